// The road through the front end: splash, main menu, level map, a level and
// back, as the child drives it with taps and the back key.
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/QuintalooMain.h"
#include "Classes/frontend/SplashScreen.h"
#include "platform/menu/MenuItem.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

using frontend_test::FrontendTest;
using Strings = std::vector<std::string>;

// Where a main-menu point lands on the screen under the squeeze (sx, sy)
// about the top centre.
eng::Vec2 squeezed(eng::Vec2 p, float sx, float sy) { return {512 + (p.x - 512) * sx, 768 - (768 - p.y) * sy}; }

class Road : public FrontendTest {};

TEST_F(Road, SplashToLevelMapToALevelAndBack) {
    eng::Director::instance().replaceScene(SplashScreen::scene());
    step();
    ASSERT_EQ(screen(), "SplashScreen");

    // Taps and the back key change nothing during the splash.
    tap(512, 384);
    backKey();
    wait(1.9f);
    EXPECT_EQ(screen(), "SplashScreen");
    EXPECT_TRUE(musicTrace().empty());

    ASSERT_TRUE(runUntilScreen("QuintalooMain", 0.2f));
    EXPECT_EQ(musicTrace(), (Strings{"play MAIN SCREENQuintaloo.mp3 loop", "volume 0.30", "volume 0.30"}));
    EXPECT_TRUE(logged("analytics: no endpoint configured; hit for QuintalooMain not sent"));
    EXPECT_TRUE(logged("LanguageID IsLocalAppLanguage false 10"));

    // The controls are in place once the intro is over.
    wait(6.0f);
    eng::AudioEngine::instance().clearCalls();
    const eng::Vec2 play = squeezed({600, 335}, ScaleingRatio, 1.0f);
    tap(play.x, play.y);
    EXPECT_EQ(played(), (Strings{"Play Button.mp3"}));
    tap(play.x, play.y); // touches are off during the wait
    EXPECT_EQ(played(), (Strings{"Play Button.mp3"}));
    wait(0.9f);
    EXPECT_EQ(screen(), "QuintalooMain");
    ASSERT_TRUE(runUntilScreen("QuintalooLevel", 0.2f));
    EXPECT_EQ(musicTrace(),
              (Strings{"volume 0.30", "stop", "play LEVEL SCREENQuintaloo.mp3 loop", "volume 0.20"}));
    EXPECT_TRUE(logged("analytics: no endpoint configured; hit for QuintalooLevel not sent"));

    // First visit: the cards fly in; a tap on the centred card still counts.
    wait(3.5f);
    eng::AudioEngine::instance().clearCalls();
    tap(512, 409);
    QuintalooLevel* map = screenLayer<QuintalooLevel>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isLevelChosen());
    EXPECT_EQ(isScrollLayerFirstTime, 1);
    EXPECT_EQ(played(), (Strings{"particle.mp3", "other button.mp3"}));
    EXPECT_EQ(childrenOf<eng::ParticleSystem>(map).size(), 1u) << "the fireworks";
    EXPECT_FALSE(map->backButton()->isEnabled());
    EXPECT_FALSE(map->languageButton()->isEnabled());
    EXPECT_TRUE(logged("Hello"));
    EXPECT_TRUE(logged("You Are in Level 1"));

    wait(0.45f);
    EXPECT_EQ(screen(), "QuintalooLevel");
    ASSERT_TRUE(runUntilScreen("Playarea1_View1", 0.1f));
    wait(1.0f);
    eng::AudioEngine::instance().playEffect("voice.mp3", true);
    backKey();
    step();
    EXPECT_EQ(screen(), "QuintalooLevel");
    EXPECT_EQ(eng::AudioEngine::instance().activeEffectCount(), 0u);

    // The back key on the level map stops the effects and opens the main menu,
    // which leaves the level theme running.
    step(10);
    eng::AudioEngine::instance().clearCalls();
    eng::AudioEngine::instance().playEffect("voice.mp3", true);
    backKey();
    step();
    EXPECT_EQ(screen(), "QuintalooMain");
    EXPECT_EQ(eng::AudioEngine::instance().activeEffectCount(), 0u);
    EXPECT_EQ(eng::AudioEngine::instance().currentMusicFile(), "LEVEL SCREENQuintaloo.mp3");
    EXPECT_EQ(musicTrace(), (Strings{"volume 0.30"}));

    // The main menu's back key never leaves.
    backKey();
    step(5);
    EXPECT_EQ(screen(), "QuintalooMain");
    EXPECT_TRUE(logged("Back Key Click"));
}

// The screen each level card opens.
const char* const kEntryScreens[QuintalooLevel::kLevelCount] = {
    "Playarea1_View1",     "Playarea1_View3",     "P2_V5_making_party_bags", "P3_V7_Cake",       "P3_V9_Cake",
    "P4_V10_MusicalChair", "P4_V11_MusicalChair", "P5_V13_PassTheParcel", "P6_V16_Piggy",     "P7_V18_Album"};

TEST_F(Road, EveryCardOpensItsOwnLevelHalfASecondAfterTheTap) {
    for (int level = 1; level <= QuintalooLevel::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        // A later visit opens on the page last shown; this one shows the card.
        isScrollLayerFirstTime = 1;
        Which_Page = level;
        eng::Director::instance().replaceScene(QuintalooLevel::scene());
        step(12);
        ASSERT_EQ(screen(), "QuintalooLevel");
        tap(512, 409);
        wait(0.45f);
        EXPECT_EQ(screen(), "QuintalooLevel");
        ASSERT_TRUE(runUntilScreen(kEntryScreens[level - 1], 0.1f));
    }
    EXPECT_EQ(QuintalooLevel::entryScene(0), nullptr);
    EXPECT_EQ(QuintalooLevel::entryScene(11), nullptr);
}

TEST_F(Road, OnlyTheFirstOfTwoQuickCardTapsOpensALevel) {
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
    step();
    QuintalooLevel* map = screenLayer<QuintalooLevel>();
    ASSERT_NE(map, nullptr);
    eng::MenuItem* third = eng::MenuItem::create();
    third->setTag(3);
    eng::MenuItem* seventh = eng::MenuItem::create();
    seventh->setTag(7);
    map->Selection(third);
    map->Selection(seventh);
    EXPECT_TRUE(logged("Tag :  7"));
    EXPECT_EQ(map->level(), 3);
    ASSERT_TRUE(runUntilScreen(kEntryScreens[2], 0.6f)) << "the third level, not the seventh";
}

TEST_F(Road, TheBackButtonReturnsWithoutStoppingEffects) {
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
    wait(2.5f); // the buttons have dropped in
    const unsigned voice =
        eng::AudioEngine::instance().playEffect("it's a birthday let's prepare an invitation card.mp3", true);
    tap(60, 700);
    step();
    EXPECT_EQ(screen(), "QuintalooMain");
    EXPECT_EQ(eng::AudioEngine::instance().effectState(voice), eng::EffectState::Playing);
}

TEST_F(Road, TheLevelMapLeavesTheMusicAloneWhileItIsOff) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.playBackgroundMusic("MAIN SCREENQuintaloo.mp3", true);
    audio.setBackgroundMusicVolume(0.0f);
    audio.clearCalls();
    sound_flag = 0;
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
    step();
    EXPECT_TRUE(musicTrace().empty());
    EXPECT_EQ(audio.currentMusicFile(), "MAIN SCREENQuintaloo.mp3");

    // With the music on, a return from a loud round restarts the theme at 0.2.
    sound_flag = 1;
    audio.setBackgroundMusicVolume(1.0f);
    audio.clearCalls();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
    step();
    EXPECT_EQ(musicTrace(),
              (Strings{"volume 0.30", "stop", "play LEVEL SCREENQuintaloo.mp3 loop", "volume 0.20"}));
}

} // namespace
