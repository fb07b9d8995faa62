/*
 * Runs the bag-picking scene: six bags fall in two rows, one tap chooses a bag, and the workshop
 * scene follows. init builds the pictures and queues settouch and the opening voice line, so
 * nothing can be tapped at first. touchesBegan finds the tapped bag, stores its number in the
 * global check_bag, switches touch off and schedules the scene change. check_bag has to be written
 * before that change, because the workshop builds its bag pictures from it.
 */
#include "Classes/partybags/P2_V6_making_chooes_bag.h"

#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/partybags/P2_V6_making_party_bags_main.h"
#include "Classes/partybags/VoiceDraw.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackInOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"

#include <cstdio>

int check_bag = 0;
SettingPanel* Setting14 = nullptr;

namespace {

constexpr const char* kSeparator = "============================================";

// One row per bag: where it starts, where it lands and how long it waits. A drop takes 0.5 s and
// the waits grow by 0.5 s, so each bag sets off as the one before it lands: the third waits 1.0 s
// and is down at 1.5 s.
const struct {
    eng::Vec2 start;
    eng::Vec2 landing;
    float delay;
} kDrops[P2_V6_making_chooes_bag::kBagCount] = {
    {{230, 1200}, {230, 592}, 0},   {{538, 1200}, {538, 592}, 0.5f}, {{822, 1200}, {822, 592}, 1.0f},
    {{230, 900}, {230, 300}, 1.5f}, {{538, 900}, {538, 300}, 2.0f},  {{822, 900}, {822, 300}, 2.5f},
};

} // namespace

eng::Scene* P2_V6_making_chooes_bag::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P2_V6_making_chooes_bag* layer = create()) s->addChild(layer);
    return s;
}

P2_V6_making_chooes_bag* P2_V6_making_chooes_bag::create() { return eng::createWith<P2_V6_making_chooes_bag>(); }

bool P2_V6_making_chooes_bag::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P2_V6_making_chooes_bag");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);

    Setting14 = SettingPanel::create();
    addChild(Setting14, 1000);

    setKeypadEnabled(true);
    setTouchEnabled(false);

    background = eng::Sprite::create("P2_V6_imagesbg-ipad.png");
    background->setPosition(512, 384);
    addChild(background, 1);

    for (int i = 0; i < kBagCount; ++i) {
        char file[40];
        std::snprintf(file, sizeof file, "P2_V6_images_bag0%d.png", i + 1);
        eng::Sprite* b = eng::Sprite::create(file);
        b->setScale(1);
        b->setPosition(kDrops[i].start);
        addChild(b, 1);
        eng::Action* drop = eng::EaseBackInOut::create(eng::MoveTo::create(0.5, kDrops[i].landing));
        // The first bag has no wait and runs its move directly; the others get the wait put in
        // front.
        if (kDrops[i].delay > 0) drop = eng::Sequence::create({eng::DelayTime::create(kDrops[i].delay), drop});
        b->runAction(drop);
        bags[i] = b;
    }

    scheduleOnce(&P2_V6_making_chooes_bag::settouch, 2.5f);

    // vocal_main receives only a time step, so the line to play is left for it in voiceIndex.
    voiceIndex = 1;
    unschedule(&P2_V6_making_chooes_bag::vocal_main);
    scheduleOnce(&P2_V6_making_chooes_bag::vocal_main, 1.0f);
    return true;
}

void P2_V6_making_chooes_bag::settouch(float) { setTouchEnabled(true); }

// Index 1 is the opening request and 2 to 7 are praise. The table counts from 0, so index 3 reads
// entry 2; 0 and 8 give null.
const char* P2_V6_making_chooes_bag::voiceLineFor(int index) {
    static const char* const kLines[] = {"select the favorite color bag.mp3", "wow i love that color.mp3",
                                         "it's so bright and colorful.mp3",   "this 1 is very nice.mp3",
                                         "that's my favorite.mp3",            "aww this is gonna be awesome.mp3",
                                         "beautiful.mp3"};
    if (index < 1 || index > 7) return nullptr;
    return kLines[index - 1];
}

void P2_V6_making_chooes_bag::vocal_main(float) {
    const char* line = voiceLineFor(voiceIndex);
    // A null line returns before the stop, so effects already playing go on.
    if (!line) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(line);
}

void P2_V6_making_chooes_bag::replace_sceane(float) {
    eng::Director::instance().replaceScene(P2_V6_making_party_bags_main::scene());
}

// Reads the front touch, so callers return on an empty set first.
eng::Vec2 P2_V6_making_chooes_bag::designPoint(const eng::TouchSet& touches) const {
    return eng::Director::instance().convertToGL(touches.front()->getLocationInView());
}

void P2_V6_making_chooes_bag::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);

    int picked = 0;
    // The search ends with the first hit, and 0 stands for no bag, so a hit at array index 1 is
    // stored as bag 2.
    for (int i = 0; i < kBagCount && picked == 0; ++i)
        if (bags[i]->boundingBox().containsPoint(touchPoint)) picked = i + 1;
    if (picked == 0) return;
    eng::Sprite* b = bags[picked - 1];

    pickParticle = eng::ParticleSystem::create("ForestGreen_Star_Explosion_Particle.plist");
    pickParticle->setScale(1);
    addChild(pickParticle, 10);
    // The burst takes the bag's present position, not its landing point, because the bag may still
    // be moving.
    pickParticle->setPosition(b->getPosition());

    check_bag = picked;
    eng::AudioEngine::instance().playEffect("Particle.mp3");
    SpriteEffects::BouncingJelly_Square(b, 0.1f, 0);

    voiceIndex = VoiceDraw::pick(2, 5);
    unschedule(&P2_V6_making_chooes_bag::vocal_main);
    scheduleOnce(&P2_V6_making_chooes_bag::vocal_main, 0.5f);

    // Off before the 3 s wait starts, so a second tap can't change check_bag or queue another
    // scene change.
    setTouchEnabled(false);
    scheduleOnce(&P2_V6_making_chooes_bag::replace_sceane, 3.0f);
}

void P2_V6_making_chooes_bag::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
}

void P2_V6_making_chooes_bag::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    eng::log("%s", kSeparator);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
    eng::log("%s", kSeparator);
}

void P2_V6_making_chooes_bag::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
