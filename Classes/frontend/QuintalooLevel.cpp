/*
 * Builds the level map, then turns a card tap into a scene change in two steps. init sets up
 * music, host calls, scenery, two dropping buttons and the tagged cards handed to the scroller.
 * Selection checks the tag, stores it in chosenLevel and schedules next_phase, which looks the
 * level up in the scene table and replaces the scene. isopen_multi_lang, shared with the language
 * pop-up, decides whether the back key removes the pop-up or leaves the map.
 */
#include "Classes/frontend/QuintalooLevel.h"

#include "Classes/album/P7_V18_Album.h"
#include "Classes/cake/P3_V7_Cake.h"
#include "Classes/cake/P3_V9_Cake.h"
#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ScrollLayer.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/GardenScenery.h"
#include "Classes/frontend/LanguageSelection.h"
#include "Classes/frontend/QuintalooMain.h"
#include "Classes/invitations/Playarea1_View1.h"
#include "Classes/invitations/Playarea1_View3.h"
#include "Classes/musicalchairs/P4_V10_MusicalChair.h"
#include "Classes/musicalchairs/P4_V11_MusicalChair.h"
#include "Classes/partybags/P2_V5_making_party_bags.h"
#include "Classes/passtheparcel/P5_V13_PassTheParcel.h"
#include "Classes/piggy/P6_V16_Piggy.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBounceOut.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/RefArray.h"
#include "platform/director/Director.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kClick = "other button.mp3";
constexpr const char* kLevelTheme = "LEVEL SCREENQuintaloo.mp3";

// The first scene of each level, by card tag (level 1 first). Each opens
// without a transition.
using SceneFactory = eng::Scene* (*)();
// A scene is built only when its entry is called. The size is fixed by kLevelCount, so raising
// that count without adding an entry would leave a null pointer for entryScene to call.
constexpr SceneFactory kLevelEntries[QuintalooLevel::kLevelCount] = {
    [] { return Playarea1_View1::scene(); },
    [] { return Playarea1_View3::scene(); },
    [] { return P2_V5_making_party_bags::scene(); },
    [] { return P3_V7_Cake::scene(); },
    [] { return P3_V9_Cake::scene(); },
    [] { return P4_V10_MusicalChair::scene(); },
    [] { return P4_V11_MusicalChair::scene(); },
    [] { return P5_V13_PassTheParcel::scene(); },
    [] { return P6_V16_Piggy::scene(); },
    [] { return P7_V18_Album::scene(); },
};

// A button alone in its menu at `position`, dropped in from 1000 below.
eng::MenuItemImage* droppingButton(eng::Node* parent, const char* file, eng::Vec2 position,
                                   eng::MenuCallback callback) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(file, file, std::move(callback));
    // This is also the resting scale that Button_Effects returns to, so change both together.
    item->setScale(0.9f, 1.0f);
    eng::Menu* menu = eng::Menu::create({item});
    // The menu starts 1000 too low and the relative move below adds the same 1000, so the two must
    // match: the back button starts at y -300 and lands at 700.
    menu->setPosition(position.x, position.y - 1000);
    // z 50 puts the buttons above the cards (30) and the fireworks (40), but below the language
    // pop-up (1000).
    parent->addChild(menu, 50);
    menu->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.0), eng::EaseBounceOut::create(eng::MoveBy::create(1.0, eng::Vec2(0, 1000)))}));
    return item;
}

} // namespace

eng::Scene* QuintalooLevel::scene() {
    eng::Scene* s = eng::Scene::create();
    if (QuintalooLevel* layer = create()) s->addChild(layer);
    return s;
}

QuintalooLevel* QuintalooLevel::create() { return eng::createWith<QuintalooLevel>(); }

eng::Scene* QuintalooLevel::entryScene(int level) {
    // The check guards the table index: level 1 reads slot 0 and level 10 reads slot 9.
    if (level < 1 || level > kLevelCount) return nullptr;
    return kLevelEntries[level - 1]();
}

bool QuintalooLevel::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("QuintalooLevel");

    setKeypadEnabled(true);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (sound_flag == 1) audio.setBackgroundMusicVolume(0.3f);

    demoClass::ZemPromotion_ShowMoreButton();
    demoClass::ShowFullScreenAd();
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);

    if (sound_flag == 1) {
        audio.stopBackgroundMusic();
        audio.playBackgroundMusic(kLevelTheme, true);
        audio.setBackgroundMusicVolume(0.2f);
    }

    // The background is added before the garden because they share z 0, where later children are
    // drawn over earlier ones.
    background = GardenScenery::still(this, "ipedbgParty.png", eng::Vec2(512, 384));
    eng::log("iped");

    using eng::Vec2;
    GardenScenery::garden(this);
    GardenScenery::sway(this, "sun-flower.png", Vec2(170, 85), Vec2(0.6f, 0.2f), 2, 1, 1);
    GardenScenery::sway(this, "flowe.png", Vec2(930, 90), Vec2(0.6f, 0.2f), 2, 1.5f, 1);
    GardenScenery::sway(this, "bg_flower2.png", Vec2(260, 403), Vec2(0.6f, 0.2f), 2, 1, 1);
    GardenScenery::sway(this, "bg_flower.png", Vec2(518, 388), Vec2(0.6f, 0.2f), 2, 2, 2);
    GardenScenery::pulse(this, "flower.png", Vec2(584, 127), 1.0f, 1.0f);

    backItem = droppingButton(this, "backParty.png", Vec2(60, 700), [this](eng::Ref* s) { Call_Back(s); });
    languageItem =
        droppingButton(this, "multiParty.png", Vec2(200, 700), [this](eng::Ref* s) { Call_MultiLanguage(s); });

    eng::RefArray* cards = eng::RefArray::create();
    for (int n = 1; n <= kLevelCount; ++n) {
        char file[32];
        std::snprintf(file, sizeof file, "Party_phase%d.png", n);
        eng::MenuItemImage* card = eng::MenuItemImage::create(file, file, [this](eng::Ref* s) { Selection(s); });
        card->setScale(1.0f);
        // Tags count from 1, as Selection and entryScene do; a card tagged 0 would be refused.
        card->setTag(n);
        eng::log("Tag from arrray :  %d", n);
        cards->add(card);
    }
    scrollLayer = ScrollLayer::create(cards, eng::Rect(10, 80, 1024, 500));
    // Without a scroller the map has no cards, yet init still succeeds and the two buttons remain.
    if (scrollLayer) addChild(scrollLayer, 30);

    // A pulse takes three steps of 0.2 s, 0.6 s in all, so it ends well before the next one 3 s
    // later.
    schedule(&QuintalooLevel::Button_Effects, 3.0f);
    return true;
}

void QuintalooLevel::Button_Effects(float) {
    // The pulse scales the item while the opening drop moves the menu around it, so the two
    // actions work on different nodes.
    for (eng::MenuItemImage* item : {backItem, languageItem}) {
        item->runAction(eng::Sequence::create({eng::DelayTime::create(0.2), eng::ScaleTo::create(0.2, 1.0f, 1.1f),
                                               eng::ScaleTo::create(0.2, 0.9f, 1.0f)}));
    }
}

void QuintalooLevel::Selection(eng::Ref* sender) {
    // Set ahead of the checks below, so even a refused tap sets it.
    isScrollLayerFirstTime = 1;
    auto* card = dynamic_cast<eng::Node*>(sender);
    const int tag = card ? card->getTag() : eng::Node::kInvalidTag;
    eng::log("Tag :  %d", tag);
    // The cards are not disabled during the half-second wait. Without this latch a second tap
    // would overwrite chosenLevel and play the effects again.
    if (levelChosen == 1 || tag < 1 || tag > kLevelCount) return;
    levelChosen = 1;
    chosenLevel = tag;

    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.playEffect("particle.mp3", false);
    audio.playEffect(kClick, false);
    eng::ParticleSystem* fireworks = eng::ParticleSystem::create("fireworkstars.plist");
    fireworks->setPosition(512, 384);
    addChild(fireworks, 40);

    // With both buttons off, neither can leave the map or open the pop-up before next_phase runs.
    backItem->setEnabled(false);
    languageItem->setEnabled(false);
    // The scheduled method receives only a time, so the level travels in chosenLevel.
    scheduleOnce(&QuintalooLevel::next_phase, 0.5f);
    if (tag == 1) eng::log("Hello");
    eng::log("You Are in Level %d", tag);
}

void QuintalooLevel::next_phase(float) {
    eng::log("Hello  %d", chosenLevel);
    demoClass::ZemPromotion_HideMoreButton();
    // The next scene is fully built before the current one is replaced; a null scene would leave
    // the map showing.
    if (eng::Scene* next = entryScene(chosenLevel)) eng::Director::instance().replaceScene(next);
}

void QuintalooLevel::Call_Back(eng::Ref*) {
    eng::AudioEngine::instance().playEffect(kClick, false);
    eng::Director::instance().replaceScene(QuintalooMain::scene());
}

void QuintalooLevel::Call_MultiLanguage(eng::Ref*) {
    // The value 2 names the level map as the opener; closePopup and keyBackClicked both test for
    // it.
    isopen_multi_lang = 2;
    eng::AudioEngine::instance().playEffect(kClick, false);
    islanguageopen = true;
    LanguageSelection* popup = LanguageSelection::create();
    // Kept so the back key can remove the pop-up; it is null when creation fails, which is why
    // keyBackClicked checks it.
    Multi_LevelScreen = popup;
    if (popup) addChild(popup, 1000);
}

void QuintalooLevel::keyBackClicked() {
    // The flag, not the pointer, tells whether the pop-up is open: closePopup parks the layer and
    // sets the flag to 0 but leaves the pointer set. After a tap on the close button, the back key
    // therefore leaves the map at once.
    if (isopen_multi_lang == 2) {
        if (Multi_LevelScreen) removeChild(Multi_LevelScreen);
        // Removal ends the parent's hold on the pop-up, so the pointer must not be used again.
        Multi_LevelScreen = nullptr;
        demoClass::ZemPromotion_ShowHomeScreenPopup(false);
        demoClass::ZemPromotion_ShowMoreButton();
        isopen_multi_lang = 0;
        islanguageopen = false;
        // Returning here keeps one key press from both closing the pop-up and leaving the map.
        return;
    }
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooMain::scene());
}

void QuintalooLevel::recordTouch(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = touches.front()->getLocation();
}

void QuintalooLevel::touchesBegan(const eng::TouchSet& touches) { recordTouch(touches); }
void QuintalooLevel::touchesMoved(const eng::TouchSet& touches) { recordTouch(touches); }

void QuintalooLevel::touchesEnded(const eng::TouchSet& touches) {
    // Leaving early keeps an older point from being logged as if it were this release.
    if (touches.empty()) return;
    recordTouch(touches);
    eng::log("POSX*%0.0f,POSY*%0.0f", touchPoint.x, touchPoint.y);
}
