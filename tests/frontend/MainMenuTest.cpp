// The main menu: the language it settles on, its controls under the squeeze,
// the host's squeeze requests, the sound switch and the title lock.
#include "Classes/core/AppDelegate.h"
#include "Classes/core/HostRequests.h"
#include "Classes/frontend/LanguageSelection.h"
#include "Classes/frontend/QuintalooMain.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

using frontend_test::FrontendTest;
using Strings = std::vector<std::string>;

// The squeeze holds x = 512 and y = 768 fixed and scales distances from them. With (460, 213), sx
// 0.8 and sy 0.5, x is 512 - 52 * 0.8 = 470.4 and y is 768 - 555 * 0.5 = 490.5. With sy = 1 the
// height comes back unchanged.
eng::Vec2 squeezed(eng::Vec2 p, float sx, float sy) { return {512 + (p.x - 512) * sx, 768 - (768 - p.y) * sy}; }

class MainMenu : public FrontendTest {
protected:
    // The step after replaceScene lets the new screen come up before its layer is looked up. A
    // menu pointer from an earlier call belongs to the replaced scene, so tests take the new one.
    QuintalooMain* open() {
        eng::Director::instance().replaceScene(QuintalooMain::scene());
        step();
        return screenLayer<QuintalooMain>();
    }
    // Past the intro and the title lock, between two pulses of the sound button.
    QuintalooMain* openSettled() {
        QuintalooMain* menu = open();
        wait(5.6f);
        // Drops the sounds and volume calls of the intro, so that later lists hold just what the
        // test itself triggers.
        eng::AudioEngine::instance().clearCalls();
        return menu;
    }
};

TEST_F(MainMenu, SettlesTheLanguageFromTheDeviceOrTheStoredChoice) {
    struct Case {
        const char* device;
        int stored; // -100: nothing stored
        int language;
        const char* logo;
        const char* line;
    };
    // A stored choice beats the device: "fr" alone gives 1, "fr" with 5 stored gives 5. Device
    // codes without a language of their own, such as "hr" and "xx", fall back to 10. A stored
    // value out of range also gives 10, but the log line still says true because a choice was
    // stored.
    const Case cases[] = {
        {"fr", -100, 1, "FrenchParty.png", "LanguageID IsLocalAppLanguage false 1"},
        {"hr", -100, 10, "EnglishParty.png", "LanguageID IsLocalAppLanguage false 10"},
        {"en", -100, 10, "EnglishParty.png", "LanguageID IsLocalAppLanguage false 10"},
        {"zh", -100, 0, "ChineseParty.png", "LanguageID IsLocalAppLanguage false 0"},
        {"xx", -100, 10, "EnglishParty.png", "LanguageID IsLocalAppLanguage false 10"},
        {"fr", 5, 5, "KorianParty.png", "LanguageID IsLocalAppLanguage true 5"},
        {"fr", 10, 10, "EnglishParty.png", "LanguageID IsLocalAppLanguage true 10"},
        // A damaged file: never a file name the game lacks, and the value stays stored.
        {"fr", 99, 10, "EnglishParty.png", "LanguageID IsLocalAppLanguage true 10"},
        {"de", -1, 10, "EnglishParty.png", "LanguageID IsLocalAppLanguage true 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " stored " + std::to_string(c.stored));
        eng::UserSettings& settings = eng::UserSettings::instance();
        settings.reloadForTests();
        // The file goes between two reloads, so the second finds nothing on disk and no choice
        // from the previous case leaks into this one.
        std::filesystem::remove(settings.filePath());
        settings.reloadForTests();
        // The flag and the id are written together, as a real choice leaves them. The marker for
        // "nothing stored" is -100 because -1 is itself one of the damaged values tested.
        if (c.stored != -100) {
            settings.setBool("IsLocalAppLanguage", true);
            settings.setInt("MyMultiLanguageID", c.stored);
        }
        eng::DeviceInfo::setLanguageOverride(c.device);
        // Several cases expect the same log line, so a line left over from the case before would
        // let this one pass wrongly.
        lines.clear();
        QuintalooMain* menu = open();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(LanguageID, c.language);
        EXPECT_EQ(pictureOf(menu->logoSprite()), c.logo);
        EXPECT_TRUE(logged(c.line));
        if (c.stored != -100) {
            EXPECT_EQ(settings.getInt("MyMultiLanguageID"), c.stored);
        }
    }
}

TEST_F(MainMenu, LogoPicturesCoverEveryLanguageAndNothingElse) {
    // The position in this list is the language id, so the order matters: 5 is the Korean picture
    // and 10 the English one.
    const Strings logos = {"ChineseParty.png", "FrenchParty.png",    "GermanParty.png", "SpanishParty.png",
                           "RussianParty.png", "KorianParty.png",    "JapanerseParty.png", "DutchParty.png",
                           "ArabicParty.png",  "HindiParty.png",     "EnglishParty.png"};
    for (int id = 0; id <= 10; ++id) EXPECT_EQ(QuintalooMain::logoPictureFor(id), logos[static_cast<size_t>(id)]);
    // Just outside the range on both sides, then far outside. EXPECT_STREQ compares the
    // characters; plain equality on C strings would compare addresses.
    for (int id : {-1, 11, 19, 54}) EXPECT_STREQ(QuintalooMain::logoPictureFor(id), "EnglishParty.png");
}

TEST_F(MainMenu, AChoiceMadeInThePopUpSurvivesARestart) {
    // With nothing stored, "fr" settles on 1, so the 5 expected below shows that the choice made
    // in the pop-up won over the device.
    eng::DeviceInfo::setLanguageOverride("fr");
    openSettled();
    tap(squeezed({100, 700}, ScaleingRatio, 1).x, 700);
    wait(1.1f);
    ASSERT_NE(language_main, nullptr);
    // The pop-up is a child of the squeezed menu and is drawn squeezed too.
    const eng::Vec2 korean = squeezed(LanguageSelection::buttonPosition(5), ScaleingRatio, 1);
    tap(korean.x, korean.y);
    step();
    // The choice brings up a new menu, so the layer is fetched again after the step.
    QuintalooMain* menu = screenLayer<QuintalooMain>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(LanguageID, 5);
    EXPECT_EQ(pictureOf(menu->logoSprite()), "KorianParty.png");
    EXPECT_EQ(isopen_multi_lang, 0);

    // The process ends; the next one starts from what was flushed to disk.
    eng::Director::instance().reset();
    // Globals are reset before the settings are read back, so LanguageID can't simply keep its 5
    // from the first half of the test.
    resetGameState();
    eng::UserSettings::instance().reloadForTests();
    eng::Director::instance().setFrameSize(1024, 768);
    {
        AppDelegate app;
        ASSERT_TRUE(app.run());
        EXPECT_EQ(LanguageID, 5) << "start-up takes the stored choice";
        step();
        EXPECT_EQ(screen(), "SplashScreen");
        ASSERT_TRUE(runUntilScreen("QuintalooMain", 2.2f));
        EXPECT_EQ(LanguageID, 5);
        EXPECT_EQ(pictureOf(screenLayer<QuintalooMain>()->logoSprite()), "KorianParty.png");
    }
}

TEST_F(MainMenu, ControlsAreHitWhereTheSqueezeDrawsThem) {
    // Device squeeze 0.8, and the host asks for 50 % height.
    ScaleingRatio = 0.8f;
    QuintalooMain* menu = openSettled();
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->getScaleX(), 0.8f);
    // 1.25 is 1 / 0.8: the background is widened by exactly what the squeeze takes away.
    EXPECT_FLOAT_EQ(menu->backgroundSprite()->getScaleX(), 1.25f);
    HostRequests::ScaleMyView("50");
    wait(0.6f);
    // The cleared flag shows that the request was taken. It changes the height alone, to 50 / 100
    // = 0.5, and the device's 0.8 stays on the width.
    EXPECT_FALSE(IsScaleWithAnimation.load());
    EXPECT_FLOAT_EQ(menu->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(menu->getScaleY(), 0.5f);

    // Where a control is drawn on screen, it is hit; where it would be
    // without the squeeze, it is not.
    const eng::Vec2 sound = squeezed({460, 213}, 0.8f, 0.5f);
    tap(sound.x, sound.y);
    EXPECT_EQ(sound_flag, 0);
    // The switch is a toggle, so a wrong hit here would bring the flag back to 1. The next tap at
    // the drawn place then does so, which proves that the earlier miss was due to the position.
    tap(460, 213);
    EXPECT_EQ(sound_flag, 0);
    tap(sound.x, sound.y);
    EXPECT_EQ(sound_flag, 1);

    const eng::Vec2 logo = squeezed({500, 583}, 0.8f, 0.5f);
    eng::AudioEngine::instance().clearCalls();
    tap(logo.x, logo.y);
    EXPECT_EQ(played(), (Strings{"quintaloo kids game.mp3"}));
    EXPECT_TRUE(menu->isTitleLocked());

    const eng::Vec2 language = squeezed({100, 700}, 0.8f, 0.5f);
    tap(100, 700);
    // The pop-up opens with a delay, so the miss is given as long as the real tap below before the
    // check.
    wait(1.1f);
    EXPECT_EQ(language_main, nullptr);
    tap(language.x, language.y);
    wait(1.1f);
    EXPECT_NE(language_main, nullptr);
    EXPECT_EQ(isopen_multi_lang, 1);
    // The pop-up is closed before the play button is tried, so that it can't take the taps meant
    // for the menu.
    backKey();
    EXPECT_EQ(isopen_multi_lang, 0);

    const eng::Vec2 play = squeezed({600, 335}, 0.8f, 0.5f);
    // The miss comes first because a hit leaves this screen. Under the squeeze the button is drawn
    // at (582.4, 551.5).
    tap(600, 335);
    wait(1.1f);
    EXPECT_EQ(screen(), "QuintalooMain");
    tap(play.x, play.y);
    EXPECT_TRUE(runUntilScreen("QuintalooLevel", 1.1f));
}

TEST_F(MainMenu, SqueezeRequestsThatWouldFoldTheMenuAwayAreRefused) {
    for (const char* text : {"0", "abc", "-5"}) {
        SCOPED_TRACE(text);
        // A fresh menu for each text starts at full height, so a scale of 1 afterwards means this
        // request changed nothing.
        QuintalooMain* menu = open();
        HostRequests::ScaleMyView(text);
        wait(0.6f);
        EXPECT_FALSE(IsScaleWithAnimation.load()) << "the request is taken";
        EXPECT_FLOAT_EQ(menu->getScaleY(), 1.0f);
        EXPECT_FLOAT_EQ(menu->getScaleX(), ScaleingRatio);
        // "abc" is read as 0, so it logs the same percentage as "0"; "-5" keeps its sign.
        EXPECT_EQ(countLogged("ScaleMyView: " + std::string(text[0] == '-' ? "-5" : "0") +
                              " % would fold the menu away; request ignored"),
                  1u);
        // "0" and "abc" log the same message, so without this the second pass would count two of
        // them.
        lines.clear();
    }
}

TEST_F(MainMenu, ARequestMadeElsewhereIsCarriedOutOnTheMenusFirstFrame) {
    HostRequests::ScaleMyView("85");
    HostRequests::ScaleMyView("90"); // the later request wins
    wait(1.0f);                        // no main menu yet
    // The flag marks a request still waiting. Screens other than the main menu leave it set, so it
    // lasts until a menu opens.
    EXPECT_TRUE(IsScaleWithAnimation.load());
    QuintalooMain* menu = open();
    wait(0.6f);
    EXPECT_FLOAT_EQ(menu->getScaleY(), 0.9f);
}

TEST_F(MainMenu, SoundSwitchMovesTheNotesAndOnlyTheVolume) {
    QuintalooMain* menu = openSettled();
    const eng::Vec2 sound = squeezed({460, 213}, ScaleingRatio, 1);
    tap(sound.x, sound.y);
    EXPECT_EQ(sound_flag, 0);
    // Switching off sets the volume to zero and neither stops nor restarts the track, so the trace
    // holds this one call.
    EXPECT_EQ(musicTrace(), (Strings{"volume 0.00"}));
    EXPECT_EQ(played(), (Strings{"other button.mp3"}));
    // Hidden notes are moved far off the screen to the right, so their position tells whether they
    // are hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->note(i)->getPosition(), eng::Vec2(500000, 120));

    // The next main menu keeps them hidden and leaves the volume alone.
    eng::AudioEngine::instance().clearCalls();
    menu = open();
    // With the sound on, an opening menu sets the volume to 0.30. Here that call must be absent,
    // or opening the menu would undo the child's choice.
    EXPECT_TRUE(musicTrace().empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->note(i)->getPosition(), eng::Vec2(500000, 120));

    wait(5.6f);
    eng::AudioEngine::instance().clearCalls();
    tap(sound.x, sound.y);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_EQ(musicTrace(), (Strings{"volume 0.30"}));
    // Each note returns to a place of its own, so the three positions are checked one by one.
    EXPECT_EQ(menu->note(0)->getPosition(), eng::Vec2(50, 43));
    EXPECT_EQ(menu->note(1)->getPosition(), eng::Vec2(51, 40));
    EXPECT_EQ(menu->note(2)->getPosition(), eng::Vec2(52, 41));
}

TEST_F(MainMenu, TheTitleReplaysOnlyOnceItsLockHasRunOut) {
    QuintalooMain* menu = open();
    wait(3.0f); // logo not home yet at 2.1 s; the voice played at 1.1 s
    EXPECT_EQ(played(), (Strings{"quintaloo kids game.mp3"}));
    EXPECT_FALSE(menu->isTitleLocked()) << "unlocked at 2.79 s";
    const eng::Vec2 logo = squeezed({500, 583}, ScaleingRatio, 1);
    eng::AudioEngine::instance().clearCalls();
    tap(logo.x, logo.y);
    wait(2.1f);
    // The ignored tap must not renew the lock. Were it to do so, the tap 0.2 s later, about 2.3 s
    // after the replay began, would be refused too.
    tap(logo.x, logo.y); // within 2.19 s of the replay
    EXPECT_EQ(played(), (Strings{"quintaloo kids game.mp3"}));
    wait(0.2f);
    tap(logo.x, logo.y);
    EXPECT_EQ(played(), (Strings{"quintaloo kids game.mp3", "quintaloo kids game.mp3"}));
}

} // namespace
