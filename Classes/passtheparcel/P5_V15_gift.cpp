/*
 * Runs the passing round and, once check_gift equals kFinal, the winner's end scene. During a
 * round a tap on the radio calls radioOn(), which keeps gift_thrown() moving the parcel round the
 * four spots, and the next tap calls radioOff(), which leaves for P5_V15_gift_open. change_gift,
 * check_gift and the picks are global, so the parcel's place survives a change of scene. Spots and
 * holders are numbered from 1, with 0 for none.
 */
#include "Classes/passtheparcel/P5_V15_gift.h"

#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/passtheparcel/P5_V15_gift_open.h"
#include "Classes/passtheparcel/ParcelSceneSupport.h"
#include "Classes/passtheparcel/PassTheParcelState.h"
#include "platform/actions/BezierTo.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackInOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <cmath>
#include <cstdio>

SettingPanel* Setting19 = nullptr;

namespace {

// Where the parcel rests, in throwing order: left front, left back, right back, right front.
constexpr eng::Vec2 kSpots[P5_V15_gift::kHolderCount] = {{168, 171}, {358, 323}, {626, 323}, {866, 171}};
// Holder number on each spot.
constexpr int kHolderOnSpot[P5_V15_gift::kHolderCount] = {3, 1, 2, 4};
constexpr eng::Vec2 kSeats[8] = {{360, 236}, {630, 239}, {175, 80}, {872, 80},
                                 {561, 91},  {316, 71},  {134, 102}, {152, 236}};
constexpr float kSpotTolerance = 10;

// The flight from each spot: the second control point; the first is the
// thrower and the end the next spot.
constexpr eng::Vec2 kThrowControl[P5_V15_gift::kHolderCount] = {{252, 460}, {484, 528}, {772, 487}, {500, 442}};

constexpr const char* kPartyMusic = "Music 2.mp3";
constexpr const char* kLevelTheme = "LEVEL SCREENQuintaloo.mp3";

} // namespace

eng::Scene* P5_V15_gift::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P5_V15_gift* layer = create()) s->addChild(layer);
    return s;
}

P5_V15_gift* P5_V15_gift::create() { return eng::createWith<P5_V15_gift>(); }

eng::Vec2 P5_V15_gift::spotPoint(int spot) {
    if (spot < 1 || spot > kHolderCount) return {};
    return kSpots[spot - 1];
}

int P5_V15_gift::holderAtSpot(int spot) {
    if (spot < 1 || spot > kHolderCount) return 0;
    return kHolderOnSpot[spot - 1];
}

// Inverse of spotPoint(), for a point already scaled to the screen, such as a node's position.
// Returns 0 between spots, which holderAtSpot() in turn maps to 0, nobody.
int P5_V15_gift::spotAt(eng::Vec2 point) {
    const WindowFactors f = WindowFactors::current();
    for (int spot = 1; spot <= kHolderCount; ++spot) {
        const eng::Vec2 s = f.at(kSpots[spot - 1]);
        if (std::fabs(point.x - s.x) <= kSpotTolerance && std::fabs(point.y - s.y) <= kSpotTolerance) return spot;
    }
    return 0;
}

// The file names follow no single pattern, so the number picks the format and is also printed into
// it: girl 3 gives Girl_3.json and Girl_3.atlas, boy 2 gives Boy_2_Gift.json. Each format must
// hold exactly one %d.
P5_V15_gift::SkeletonFiles P5_V15_gift::holderFiles(bool girl, int number) {
    static constexpr const char* kGirl[] = {"Girl-%d_Gift View", "Girl-%d-gift", "Girl_%d", "Girl-%d"};
    static constexpr const char* kBoy[] = {"Boy-%d-Gift", "Boy_%d_Gift", "Boy-%d-gift view", "Boy-%d-Gift View"};
    if (number < 1 || number > 4) {
        eng::logError("P5_V15_gift: no child %d among the %s; showing child 1", number, girl ? "girls" : "boys");
        number = 1;
    }
    char base[40];
    std::snprintf(base, sizeof base, (girl ? kGirl : kBoy)[number - 1], number);
    return {std::string(base) + ".json", std::string(base) + ".atlas"};
}

const char* P5_V15_gift::titleFor(int languageId) {
    static constexpr const char* kTitles[] = {
        "P5_V14_Chinese.png", "P5_V14_French.png",   "P5_V14_German.png", "P5_V14_Spanish.png", "P5_V14_Russian.png",
        "P5_V14_Korian.png",  "P5_V14_Japanese.png", "P5_V14_Dutch.png",  "P5_V14_Arabic.png",  "P5_V14_Hindi.png",
    };
    if (languageId >= 0 && languageId < 10) return kTitles[languageId];
    return "P5_V14_English.png";
}

bool P5_V15_gift::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P5_V15_gift");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    Setting19 = SettingPanel::create();
    addChild(Setting19, 1000);
    radioReady = 1;

    background = eng::Sprite::create("P5_V13_bg-ipad.png");
    background->setPosition(f.at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 1);

    // The order matters: Entry_Effects() animates the table and radio made by BG_Objects(), and
    // buildFinal() below needs the radio and the holders.
    BG_Objects();
    Entry_Effects();
    set_Characters();

    if (check_gift != kFinal) {
        char file[40];
        std::snprintf(file, sizeof file, "P5_V14_parcel0%d.png", check_gift);
        parcel = eng::Sprite::create(file);
        parcel->setScale(f.X, f.Y);
        addChild(parcel, 7);
        parcel->setPosition(f.at(spotPoint(change_gift)));
    } else {
        buildFinal();
    }

    // The flag is 1 from the second visit of a play on: the rules are skipped and touch comes on
    // after 2 s instead of 10.5 s.
    if (only_once_vocal == 1) {
        if (check_gift == kFinal) {
            SpriteEffects::BouncingJelly_Square(radio, 0.1f, 0.8f);
        } else {
            pulseRadio();
            vocalStep = 13;
            unschedule(&P5_V15_gift::vocal_main);
            scheduleOnce(&P5_V15_gift::vocal_main, 1);
        }
        scheduleOnce(&P5_V15_gift::Touch_On, 2);
    } else {
        vocalStep = 1;
        unschedule(&P5_V15_gift::vocal_main);
        // Four calls, at about 0.5, 3.7, 6.9 and 10.1 s, speak steps 1, 2, 3 and 13, so touch and
        // the radio's pulse start just after the last line has begun.
        schedule(&P5_V15_gift::vocal_main, 3.2f, 3, 0.5f);
        scheduleOnce(&P5_V15_gift::Touch_On, 10.5f);
        only_once_vocal = 1;
        scheduleOnce(&P5_V15_gift::only_once_radio, 10.5f);
    }
    return true;
}

// Turns the freshly built scene into the end scene, so the holders and radio must exist already.
// No parcel is created on this path, which is why holderAtParcel() tests for one.
void P5_V15_gift::buildFinal() {
    const WindowFactors f = WindowFactors::current();
    char file[40];
    std::snprintf(file, sizeof file, "P5_V15_gift%d.png", check_toy_random);
    toy = eng::Sprite::create(file);
    toy->setScale(0.6f * f.X, 0.6f * f.Y);
    toy->setPosition(f.at(512, 261));
    addChild(toy, 7);

    completeButton = eng::Sprite::create("Common_complete.png");
    completeButton->setScale(f.avg());
    completeButton->setPosition(f.at(1300, 691));
    addChild(completeButton, 7);
    completeButton->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2), eng::EaseBackInOut::create(eng::MoveTo::create(0.5, f.at(840, 691)))}));
    completeButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2, 0.9f * f.avg()), eng::ScaleTo::create(0.2, f.avg())})));

    // The child at the parcel's last spot wins: with change_gift at 2 that is holder 1, who moves
    // to the middle while the others go far off screen.
    const int winner = holderAtSpot(change_gift);
    for (int k = 1; k <= kHolderCount; ++k) {
        eng::SkeletonAnimation* h = holders[k - 1];
        if (k != winner) {
            h->setPosition(f.at(51200, 384));
            continue;
        }
        h->setPosition(f.at(512, 145));
        h->setToSetupPose();
        h->addEmptyAnimation(0, 0, 0);
        h->addAnimation(0, "Idle_happy", true, 0);
    }

    title = eng::Sprite::create(titleFor(LanguageID));
    title->setPosition(f.at(512, 900));
    title->setScale(f.X, f.Y);
    addChild(title, 10);
    title->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(1, f.at(512, 612))));
    setTouchEnabled(false);

    vocalStep = 4;
    unschedule(&P5_V15_gift::vocal_main);
    schedule(&P5_V15_gift::vocal_main, 2, 1, 0.5f);

    // The entry bounce started earlier in init() would go on changing the scale, so it is stopped
    // before the size is fixed. The radio was created with a height of 0.
    radio->stopAllActions();
    radio->setScale(f.avg());

    eng::UserSettings& settings = eng::UserSettings::instance();
    // Stored as soon as the end scene is built, so it holds even if the player leaves with the
    // back key instead of the button.
    settings.setBool("Level_9_Status", true);
    settings.flush();

    particles = eng::ParticleSystem::create("Complete_Particle.plist");
    particles->setScale(f.X, f.Y);
    particles->setPosition(f.at(512, 750));
    addChild(particles, 50);
}

void P5_V15_gift::BG_Objects() {
    const WindowFactors f = WindowFactors::current();
    scenery.build(this, 2);

    table = eng::Sprite::create("P5_V14_table.png");
    // Anchored at the bottom edge and created with a height of 0, so it rises from its base when
    // scaled up. The radio is set up alike.
    table->setAnchorPoint(eng::Vec2(0.5f, 0));
    table->setPosition(f.at(485, 189));
    table->setScale(f.X, 0);
    addChild(table, 1);

    radio = eng::Sprite::create("P5_V14_radio.png");
    radio->setAnchorPoint(eng::Vec2(0.5f, 0));
    radio->setPosition(f.at(492, 358));
    radio->setScale(f.X, 0);
    addChild(radio, 1);

    notes = eng::ParticleSystem::create("note_lightBlue.plist");
    notes->setPosition(f.at(490, 410));
    notes->setScale(0);
    addChild(notes, 100);
    notes->setVisible(false);
    notes->runAction(eng::Sequence::create({eng::DelayTime::create(2), eng::ScaleTo::create(1, f.X, f.Y)}));

    scheduleOnce(&P5_V15_gift::Entry_Effects, 0.2f);
}

void P5_V15_gift::Entry_Effects(float) {
    scenery.popUp();
    SpriteEffects::BouncingJelly_Square(table, 0.1f, 0.8f);
    SpriteEffects::BouncingJelly_Square(radio, 0.1f, 0.8f);
}

// Splits the picked numbers 1 to 8 into a child number and a girl flag: 5 becomes 3, a boy, and 6
// becomes 3 with check_girl set. It overwrites its own input, so a second run would turn that 3
// into 2.
void P5_V15_gift::check_charcter_main() {
    for (int k = 1; k <= kHolderCount; ++k) {
        const int c = check_which_char[k];
        check_which_char[k] = (c + 1) / 2;
        if (c % 2 == 0) check_girl[k] = 1;
    }
}

void P5_V15_gift::set_Characters() {
    const WindowFactors f = WindowFactors::current();
    for (int i = 0; i < 8; ++i) seats[i] = kSeats[i];
    for (int k = 1; k <= kHolderCount; ++k) {
        eng::log("check_which_char[%d]==%d", k, check_which_char[k]);
    }
    // init() runs again for every round while the picks are decoded in place, so this global flag
    // limits the decoding to once per play.
    if (only_once_check_char == 0) {
        check_charcter_main();
        only_once_check_char = 1;
    }
    for (int k = 1; k <= kHolderCount; ++k) {
        const SkeletonFiles files = holderFiles(check_girl[k] == 1, check_which_char[k]);
        eng::SkeletonAnimation* h = eng::SkeletonAnimation::createWithFile(files.json, files.atlas, 1);
        h->setAnimation(0, "gift_idle", true);
        // Holders 2 and 4 sit on the right and face the circle mirrored.
        const bool mirrored = k == 2 || k == 4;
        h->setScale((mirrored ? -0.6f : 0.6f) * f.X, 0.6f * f.Y);
        h->setTimeScale(1);
        h->setPosition(f.at(seats[k - 1]));
        addChild(h, 7);
        holders[k - 1] = h;
    }
    reorderChild(holders[0], 5); // the back row
    reorderChild(holders[1], 5);
}

// Plays the line for vocalStep and moves on to that line's own next step. The intro runs 1, 2, 3,
// 13; step 13 repeats itself; the end scene uses 4 and 5; and 6 to 12 cycle, with 12 leading back
// to 6.
void P5_V15_gift::vocal_main(float) {
    struct Line {
        const char* file;
        bool stopFirst;
        int next;
    };
    // Indexed by step; steps 6 to 12 are the praise cycle while the music plays.
    static constexpr Line kLines[] = {
        {nullptr, false, 0},
        {"let's start the play.mp3", true, 2},
        {"you need to pass the parcel in this game.mp3", true, 3},
        {"if the music stops and you have the parcel you loose.mp3", true, 13},
        {"aww you are the winner.mp3", true, 5},
        {"3 cheers for you.mp3", false, 6},
        {"try and be quick.mp3", false, 7},
        {"very clever.mp3", false, 8},
        {"you doing wonderful.mp3", false, 9},
        {"hurry up.mp3", false, 10},
        {"lovely.mp3", false, 11},
        {"that's amazing.mp3", false, 12},
        {"every 1 is having fun.mp3", false, 6},
        {"switch on the music player .mp3", true, 13},
    };
    // Entry 0 has no file and only keeps step and index equal; this check keeps it from being
    // played.
    if (vocalStep < 1 || vocalStep > 13) return;
    const Line& line = kLines[vocalStep];
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (line.stopFirst) audio.stopAllEffects();
    audio.playEffect(line.file);
    vocalStep = line.next;
}

void P5_V15_gift::Touch_On(float) { setTouchEnabled(true); }

// Each call adds an endless action, so radioOn() stops the old one first; two pulses would both
// drive the scale.
void P5_V15_gift::pulseRadio() {
    const WindowFactors f = WindowFactors::current();
    radio->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.5, 0.8f * f.avg()), eng::ScaleTo::create(0.5, f.avg())})));
}

void P5_V15_gift::only_once_radio(float) { pulseRadio(); }

// Goes by where the parcel really is, because change_gift already names the next spot while the
// parcel is in the air. Gives null in mid-flight and in the end scene, so callers must test the
// result.
eng::SkeletonAnimation* P5_V15_gift::holderAtParcel() const {
    if (!parcel) return nullptr;
    const int holder = holderAtSpot(spotAt(parcel->getPosition()));
    return holder ? holders[holder - 1] : nullptr;
}

// One pass, repeated every 2 s by radioOn(): the flight takes 0.9 s, the catch shows at 1.0 s and
// the next throwing pose at 1.8 s, just before the next launch. The catch has to come after the
// landing, or holderAtParcel() would find nobody.
void P5_V15_gift::gift_thrown(float) {
    const WindowFactors f = WindowFactors::current();
    const int from = change_gift;
    if (from < 1 || from > kHolderCount || !parcel) return;
    // Wraps round the circle: from 3 the sum is 3 % 4 + 1 = 4, and from 4 it is 4 % 4 + 1 = 1.
    const int to = from % kHolderCount + 1;
    parcel->stopAllActions();
    parcel->runAction(eng::BezierTo::create(0.9, holders[holderAtSpot(from) - 1]->getPosition(),
                                            f.at(kThrowControl[from - 1]), f.at(spotPoint(to))));
    // Advanced at launch, not on landing, so stopping the radio in mid-flight still records the
    // spot the parcel is heading for.
    change_gift = to;
    unschedule(&P5_V15_gift::chnage_expresstion);
    scheduleOnce(&P5_V15_gift::chnage_expresstion, 1.0f);
    unschedule(&P5_V15_gift::chnage_expresstion_two);
    scheduleOnce(&P5_V15_gift::chnage_expresstion_two, 1.8f);
}

void P5_V15_gift::chnage_expresstion(float) {
    if (eng::SkeletonAnimation* h = holderAtParcel()) {
        h->clearTracks();
        h->setAnimation(0, "gift_catch", false);
    }
}

void P5_V15_gift::chnage_expresstion_two(float) {
    if (eng::SkeletonAnimation* h = holderAtParcel()) {
        h->clearTracks();
        h->setAnimation(0, "gift_throw", false);
    }
}

void P5_V15_gift::change_scene(float) { eng::Director::instance().replaceScene(P5_V15_gift_open::scene()); }

void P5_V15_gift::redirect_main(float) { eng::Director::instance().replaceScene(QuintalooLevel::scene()); }

void P5_V15_gift::radioOn() {
    sound_flag_effect = 1;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopBackgroundMusic();
    audio.setBackgroundMusicVolume(1.0f);
    audio.playBackgroundMusic(kPartyMusic, true);

    radio->stopAllActions();
    pulseRadio();
    vocalStep = 6;
    unschedule(&P5_V15_gift::vocal_main);
    schedule(&P5_V15_gift::vocal_main, 3.5f, eng::Scheduler::kRepeatForever, 1.5f);
    unschedule(&P5_V15_gift::chnage_expresstion_two);
    schedule(&P5_V15_gift::chnage_expresstion_two, 1.0f);
    notes->setVisible(true);
    unschedule(&P5_V15_gift::gift_thrown);
    schedule(&P5_V15_gift::gift_thrown, 2.0f, eng::Scheduler::kRepeatForever, 1.0f);
    // Makes the next radio tap stop the round, and tells onExit() that the party music has to be
    // dealt with.
    radioReady = 0;
}

// Swaps the music back for both radioOff() and onExit(). When sound_flag is not 1 the theme still
// starts, but at volume 0.
void P5_V15_gift::restoreLevelTheme() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopBackgroundMusic();
    audio.setBackgroundMusicVolume(sound_flag == 1 ? 0.2f : 0.0f);
    sound_flag_effect = 0;
    audio.playBackgroundMusic(kLevelTheme, true);
}

// Ends the round and leaves for the next scene 2 s later. Touch goes off so that the radio cannot
// be tapped on again in that gap, and radioReady is back at 1 before onExit() runs, which then
// leaves the music alone.
void P5_V15_gift::radioOff() {
    const WindowFactors f = WindowFactors::current();
    restoreLevelTheme();

    radio->stopAllActions();
    radio->setScale(f.avg());
    notes->setVisible(false);
    radioReady = 1;

    unschedule(&P5_V15_gift::gift_thrown);
    setTouchEnabled(false);
    unschedule(&P5_V15_gift::chnage_expresstion);
    unschedule(&P5_V15_gift::chnage_expresstion_two);
    unschedule(&P5_V15_gift::change_scene);
    scheduleOnce(&P5_V15_gift::change_scene, 2);

    // A parcel still in flight lands on its next spot; nobody smiles for it.
    if (eng::SkeletonAnimation* h = holderAtParcel()) {
        h->setToSetupPose();
        h->setAnimation(0, "Idle_happy", true);
    }
}

// Outside the end scene a tap on the radio starts or stops the round, depending on radioReady, and
// is used up there. Other taps go on to the scenery, in the end scene even one on the completion
// button.
void P5_V15_gift::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);

    if (check_gift == kFinal && completeButton && completeButton->boundingBox().containsPoint(touchPoint)) {
        eng::AudioEngine::instance().playEffect("other button.mp3");
        scheduleOnce(&P5_V15_gift::redirect_main, 0.5f);
    }
    if (check_gift != kFinal && radio->boundingBox().containsPoint(touchPoint)) {
        if (radioReady == 1)
            radioOn();
        else
            radioOff();
        return;
    }
    scenery.tap(touchPoint, LivingRoomScenery::passingOrder());
}

void P5_V15_gift::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
}

void P5_V15_gift::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
    parcel::logTouchPoint(touchPoint);
}

void P5_V15_gift::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}

// The branch serves an exit in mid-round, such as the back key, which does not touch the music
// itself.
void P5_V15_gift::onExit() {
    // Leaving while the radio plays would keep the party music on at full
    // volume and leave the round's music flag set, which pins the setting
    // panel's sound button to 1.0 in every later scene. The level map, set up
    // before this scene exits, may already have put its theme on.
    if (radioReady == 0) {
        radioReady = 1;
        // Compared by file name, so a theme already started by the next scene is not restarted and
        // only the flag is cleared.
        if (eng::AudioEngine::instance().currentMusicFile() == kPartyMusic)
            restoreLevelTheme();
        else
            sound_flag_effect = 0;
    }
    Layer::onExit();
}
