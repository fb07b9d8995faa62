// The language pop-up over the main menu and over the level map: it shields
// the screen below, closes by its button or the back key, and a choice is
// stored and reopens the main menu.
#include "Classes/core/ScrollLayer.h"
#include "Classes/frontend/LanguageSelection.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/QuintalooMain.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

using frontend_test::FrontendTest;
using Strings = std::vector<std::string>;

// Pulls x towards the centre line at 512 and leaves y alone, to find where a control of a squeezed
// screen is really shown. With sx = 0.85, x = 100 becomes 512 - 412 x 0.85 = 161.8; with sx = 1
// nothing moves.
eng::Vec2 squeezed(eng::Vec2 p, float sx) { return {512 + (p.x - 512) * sx, p.y}; }

// Opens the pop-up by tapping the real button and not by creating it directly, so the globals and
// the touch handling are set up by the screen that owns it.
class Popup : public FrontendTest {
protected:
    // The main menu, settled, with its pop-up open.
    QuintalooMain* openOverMainMenu() {
        eng::Director::instance().replaceScene(QuintalooMain::scene());
        wait(5.6f);
        const eng::Vec2 button = squeezed({100, 700}, ScaleingRatio);
        tap(button.x, button.y);
        wait(1.1f);
        // Drops the sounds made while opening, so that played() lists just what the test itself
        // causes.
        eng::AudioEngine::instance().clearCalls();
        return screenLayer<QuintalooMain>();
    }
    // The level map, settled (later visit, so the strip is ready), pop-up open.
    QuintalooLevel* openOverLevelMap() {
        isScrollLayerFirstTime = 1;
        eng::Director::instance().replaceScene(QuintalooLevel::scene());
        wait(2.5f);
        // No squeeze here: the level map's controls are hit at plain design points, unlike those
        // of the main menu.
        tap(200, 700);
        eng::AudioEngine::instance().clearCalls();
        return screenLayer<QuintalooLevel>();
    }
    // Null means that the opener has no pop-up child, which is the state the back key leaves.
    // After the close button the tests ask the pop-up itself through isParked(), so it must still
    // be alive then.
    static LanguageSelection* popup(eng::Layer* opener) {
        std::vector<LanguageSelection*> found = childrenOf<LanguageSelection>(opener);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(Popup, OverTheMainMenuItTakesEveryTapAndTheCloseButtonGivesThemBack) {
    QuintalooMain* menu = openOverMainMenu();
    ASSERT_NE(menu, nullptr);
    LanguageSelection* pop = popup(menu);
    ASSERT_NE(pop, nullptr);
    // Each opener has its own global pointer and number: language_main with 1 for the main menu,
    // Multi_LevelScreen with 2 for the level map. Closing puts the number back to 0.
    EXPECT_EQ(language_main, pop);
    EXPECT_EQ(isopen_multi_lang, 1);

    // The controls below do not react, and the dimmed background makes no sound.
    const eng::Vec2 sound = squeezed({460, 213}, ScaleingRatio);
    const eng::Vec2 play = squeezed({600, 335}, ScaleingRatio);
    tap(sound.x, sound.y);
    tap(play.x, play.y);
    tap(squeezed({900, 100}, ScaleingRatio).x, 100);
    // Gives a wrongly started screen change or sound time to show up before the checks.
    wait(1.1f);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_EQ(screen(), "QuintalooMain");
    EXPECT_TRUE(played().empty());

    const eng::Vec2 close = squeezed({815, 715}, ScaleingRatio);
    tap(close.x, close.y);
    EXPECT_TRUE(pop->isParked());
    EXPECT_EQ(isopen_multi_lang, 0);
    EXPECT_EQ(played(), (Strings{"other button.mp3"}));

    // The same point did nothing while the pop-up was open. Now it turns the sound off, which
    // proves that the earlier tap was on the control and was held back, not simply a miss.
    tap(sound.x, sound.y);
    EXPECT_EQ(sound_flag, 0) << "the menu takes taps again";
}

TEST_F(Popup, TheBackKeyClosesItFirstAndOnlyThen) {
    QuintalooMain* menu = openOverMainMenu();
    ASSERT_NE(popup(menu), nullptr);
    backKey();
    EXPECT_EQ(popup(menu), nullptr);
    EXPECT_EQ(isopen_multi_lang, 0);
    // One press must do one thing. The line is missing after the first press, so the menu did not
    // handle that one; the second press gets through to it.
    EXPECT_FALSE(logged("Back Key Click"));
    backKey();
    EXPECT_TRUE(logged("Back Key Click"));
    step();
    EXPECT_EQ(screen(), "QuintalooMain");

    QuintalooLevel* map = openOverLevelMap();
    ASSERT_NE(popup(map), nullptr);
    EXPECT_EQ(isopen_multi_lang, 2);
    EXPECT_TRUE(islanguageopen);
    backKey();
    // A step runs before the check because a screen change shows up a frame later. Without it, a
    // press that both closed the pop-up and left the map could go unnoticed.
    step();
    EXPECT_EQ(screen(), "QuintalooLevel");
    EXPECT_EQ(popup(map), nullptr);
    EXPECT_EQ(isopen_multi_lang, 0);
    EXPECT_FALSE(islanguageopen);
    backKey();
    step();
    EXPECT_EQ(screen(), "QuintalooMain");
}

TEST_F(Popup, OverTheLevelMapNeitherCardsNorButtonsNorTheStripReact) {
    QuintalooLevel* map = openOverLevelMap();
    ASSERT_NE(map, nullptr);
    LanguageSelection* pop = popup(map);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(Multi_LevelScreen, pop);

    tap(512, 409); // the centred card
    tap(60, 700);  // the back button
    down(1, {700, 409});
    // A slide of 400 units would carry the strip along if it got through; the scroller must still
    // be at 0 afterwards.
    move(1, {300, 409});
    up(1, {300, 409});
    wait(1.0f);
    EXPECT_EQ(screen(), "QuintalooLevel");
    EXPECT_FALSE(map->isLevelChosen());
    EXPECT_FLOAT_EQ(map->scroller()->getPositionX(), 0.0f);
    EXPECT_TRUE(played().empty());

    tap(815, 715);
    EXPECT_TRUE(pop->isParked());
    EXPECT_EQ(isopen_multi_lang, 0);
    EXPECT_FALSE(islanguageopen);
    tap(512, 409);
    EXPECT_TRUE(map->isLevelChosen()) << "the cards take taps again";
}

TEST_F(Popup, AChoiceIsStoredFlushedAndReopensTheMainMenu) {
    struct Case {
        int id;
        bool fromLevelMap;
    };
    // Covers both openers and both ends of the id range, 0 and 10.
    for (const Case c : {Case{3, true}, Case{10, false}, Case{0, true}}) {
        SCOPED_TRACE(c.id);
        LanguageID = 10;
        float sx = 1;
        if (c.fromLevelMap) {
            openOverLevelMap();
        } else {
            openOverMainMenu();
            // The pop-up is squeezed along with the main menu but not on the level map, so the
            // same button has to be tapped at a different x.
            sx = ScaleingRatio;
        }
        const eng::Vec2 at = squeezed(LanguageSelection::buttonPosition(c.id), sx);
        tap(at.x, at.y);
        EXPECT_EQ(played(), (Strings{"other button.mp3"}));
        // The flags are cleared by the tap itself, before any frame runs; the new screen is seen
        // after the next step.
        EXPECT_EQ(isopen_multi_lang, 0);
        EXPECT_FALSE(islanguageopen);
        step();
        ASSERT_EQ(screen(), "QuintalooMain");
        EXPECT_EQ(LanguageID, c.id);

        // On disk at once, not only in memory.
        eng::UserSettings::instance().reloadForTests();
        EXPECT_TRUE(eng::UserSettings::instance().getBool("IsLocalAppLanguage"));
        // The default is -1 because 0 is a real language id, so a missing entry cannot pass for a
        // stored choice of 0.
        EXPECT_EQ(eng::UserSettings::instance().getInt("MyMultiLanguageID", -1), c.id);
    }
    // After a choice from the level map the strip drags again at once.
    isScrollLayerFirstTime = 1;
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
    wait(0.5f);
    down(1, {700, 409});
    move(1, {500, 409});
    // The strip follows the finger one to one: from 700 to 500 is -200. This comes just 0.5 s
    // after the map opens, against the 2.5 s the helper waits.
    EXPECT_FLOAT_EQ(screenLayer<QuintalooLevel>()->scroller()->getPositionX(), -200.0f);
    up(1, {500, 409});
}

TEST_F(Popup, ButtonsLieOnTheirGrid) {
    // Ids run left to right, then down: id = 3 x row + column. Id 10 is row 3, column 1, at (510,
    // 170). The rows are 150, 170 and 150 apart, so y cannot be worked out from one fixed step.
    const eng::Vec2 expected[] = {{310, 640}, {510, 640}, {710, 640}, {310, 490}, {510, 490}, {710, 490},
                                  {310, 320}, {510, 320}, {710, 320}, {310, 170}, {510, 170}};
    LanguageSelection* pop = LanguageSelection::create();
    ASSERT_NE(pop, nullptr);
    for (int id = 0; id < LanguageSelection::kLanguageCount; ++id) {
        EXPECT_EQ(LanguageSelection::buttonPosition(id), expected[id]);
        eng::MenuItemImage* item = pop->languageButton(id);
        ASSERT_NE(item, nullptr);
        // The grid point belongs to the item's parent, not to the item, so moving a button means
        // moving that parent.
        EXPECT_EQ(item->getParent()->getPosition(), expected[id]);
        EXPECT_EQ(item->getTag(), id);
        EXPECT_EQ(pictureOf(dynamic_cast<eng::MenuItemSprite*>(item)->getNormalImage()),
                  "Language_" + std::to_string(id) + ".png");
    }
}

} // namespace
