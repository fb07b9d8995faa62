// The setting panel as a party scene carries it: gear, home and sound.
#include "Classes/frontend/SettingPanel.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Layer.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

using frontend_test::FrontendTest;
using Strings = std::vector<std::string>;

// Open positions: one and two item heights (80) below the gear at (950, 700).
constexpr eng::Vec2 kGear(950, 700);
constexpr eng::Vec2 kHome(950, 620);
constexpr eng::Vec2 kSound(950, 540);

// Each test puts a panel into the fixture's scene and taps it through the window, so hit testing
// and the enabled state of the items are covered as well.
class Panel : public FrontendTest {
protected:
    // A party-scene stand-in carrying a fresh panel at z 1000.
    SettingPanel* addPanel() {
        // The layer between scene and panel lets a test take the whole carrier away by removing
        // the panel's parent.
        eng::Layer* sceneLayer = eng::Layer::create();
        scene->addChild(sceneLayer);
        SettingPanel* panel = SettingPanel::create();
        sceneLayer->addChild(panel, 1000);
        step();
        eng::AudioEngine::instance().clearCalls();
        return panel;
    }
    SettingPanel* openPanel() {
        SettingPanel* panel = addPanel();
        tap(kGear.x, kGear.y);
        // Opening takes one second and the items refuse taps until then, so the wait goes just
        // past it.
        wait(1.05f);
        eng::AudioEngine::instance().clearCalls();
        return panel;
    }
};

TEST_F(Panel, SoundButtonFollowsItsVolumeRule) {
    struct Case {
        int flag, effect;
        int flagAfter;
        float volume;
        const char* picture;
    };
    // The effect flag wins: with 1 the volume is 1.0 even when the switch goes off. With 0 it is
    // 0.2 for flag 1 and silent otherwise, so {0, 0} turns to flag 1 and 0.2. A flag of 5 is
    // neither on nor off: the tap leaves it as it is and the picture shows off.
    const Case cases[] = {
        {1, 0, 0, 0.0f, "Setting_soundof.png"}, {0, 0, 1, 0.2f, "Setting_soundon.png"},
        {1, 1, 0, 1.0f, "Setting_soundof.png"}, {0, 1, 1, 1.0f, "Setting_soundon.png"},
        {5, 0, 5, 0.0f, "Setting_soundof.png"}, {5, 1, 5, 1.0f, "Setting_soundof.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + "/" + std::to_string(c.effect));
        sound_flag = c.flag;
        sound_flag_effect = c.effect;
        SettingPanel* panel = openPanel();
        // 0.5 is none of the expected volumes, so the value read after the tap must have been set
        // by the tap.
        eng::AudioEngine::instance().setBackgroundMusicVolume(0.5f);
        tap(kSound.x, kSound.y);
        EXPECT_EQ(sound_flag, c.flagAfter);
        EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getBackgroundMusicVolume(), c.volume);
        EXPECT_EQ(pictureOf(panel->sound()->getNormalImage()), c.picture);
        EXPECT_EQ(pictureOf(panel->sound()->getSelectedImage()), c.picture);
        // The rule is asked with the flag as it stands after the toggle, since the new state
        // decides the volume.
        EXPECT_FLOAT_EQ(SettingPanel::soundVolumeFor(c.flagAfter, c.effect), c.volume);
        EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying()) << "never starts a track";
        // Takes this panel out before the next pass, whose taps at the same points would otherwise
        // meet two panels.
        panel->getParent()->removeFromParent();
    }
}

TEST_F(Panel, ShowsTheSoundPictureOfTheSwitchFromTheStart) {
    for (int flag : {0, 1}) {
        sound_flag = flag;
        // The panel stays closed: the picture must be right from creation, without a tap to
        // refresh it.
        SettingPanel* panel = addPanel();
        EXPECT_EQ(pictureOf(panel->sound()->getNormalImage()),
                  flag ? "Setting_soundon.png" : "Setting_soundof.png");
    }
}

TEST_F(Panel, GearOpensInOneSecondAndIgnoresTapsMeanwhile) {
    SettingPanel* panel = addPanel();
    EXPECT_FALSE(panel->home()->isEnabled());
    EXPECT_FALSE(panel->sound()->isEnabled());
    tap(kSound.x, kSound.y); // nothing there yet
    EXPECT_EQ(sound_flag, 1);

    tap(kGear.x, kGear.y);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_FALSE(panel->gear()->isEnabled());
    wait(0.5f);
    // Halfway through the opening the gear is off. If this tap counted, it would close the panel
    // and add a second click sound.
    tap(kGear.x, kGear.y);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(played(), (Strings{"other button.mp3"}));

    wait(0.55f);
    EXPECT_EQ(panel->home()->getPosition(), kHome);
    EXPECT_EQ(panel->sound()->getPosition(), kSound);
    EXPECT_TRUE(panel->gear()->isEnabled());
    EXPECT_TRUE(panel->home()->isEnabled());
    EXPECT_TRUE(panel->sound()->isEnabled());

    // Closing: the items are off at once and slide back under the gear.
    tap(kGear.x, kGear.y);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->home()->isEnabled());
    // Unlike the opening, a closing leaves the gear on, so the panel can be opened again while the
    // items still slide.
    EXPECT_TRUE(panel->gear()->isEnabled());
    wait(1.05f);
    EXPECT_EQ(panel->home()->getPosition(), kGear);
    tap(kSound.x, kSound.y);
    EXPECT_EQ(sound_flag, 1);
}

TEST_F(Panel, AClosingCancelsAnEnableStillPending) {
    SettingPanel* panel = addPanel();
    tap(kGear.x, kGear.y);
    wait(0.3f);
    panel->EnabledPanel(); // the scene re-enables during the opening
    // On the test's clock the first opening is at 0 s with its enable due at 1.0 s, this closing
    // is at 0.3 s and the second opening at 0.6 s.
    tap(kGear.x, kGear.y); // so the gear can close it
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->home()->isEnabled());

    // Opened again before the first enable was due: the items wait a full
    // second from this opening, not from the first.
    wait(0.3f);
    tap(kGear.x, kGear.y);
    EXPECT_TRUE(panel->isOpen());
    // This reaches about 1.1 s, past the first enable and short of the one due at 1.6 s. Items
    // that were on here would mean the closing had left the old enable pending.
    wait(0.5f);
    EXPECT_FALSE(panel->home()->isEnabled());
    EXPECT_FALSE(panel->gear()->isEnabled());
    wait(0.55f);
    EXPECT_TRUE(panel->home()->isEnabled());
    EXPECT_TRUE(panel->sound()->isEnabled());
}

TEST_F(Panel, EachClickStopsTheOneBefore) {
    SettingPanel* panel = openPanel();
    tap(kSound.x, kSound.y);
    // The id is kept before the second tap, because lastClickId then names the newer click.
    const unsigned first = panel->lastClickId();
    EXPECT_EQ(eng::AudioEngine::instance().effectState(first), eng::EffectState::Playing);
    tap(kSound.x, kSound.y);
    EXPECT_EQ(eng::AudioEngine::instance().effectState(first), eng::EffectState::None);
    EXPECT_EQ(eng::AudioEngine::instance().effectState(panel->lastClickId()), eng::EffectState::Playing);
}

TEST_F(Panel, DisabledAndHiddenPanelTakesNoTap) {
    SettingPanel* panel = openPanel();
    panel->DisabledPanel();
    tap(kSound.x, kSound.y);
    tap(kGear.x, kGear.y);
    EXPECT_EQ(sound_flag, 1);
    // Disabling blocks the taps without closing the panel, so it can be enabled again in the same
    // open state.
    EXPECT_TRUE(panel->isOpen());
    // Enabled again before hiding, so that the tap refused next is refused because of the hiding
    // alone.
    panel->EnabledPanel();
    panel->SettingHide();
    tap(kSound.x, kSound.y);
    EXPECT_EQ(sound_flag, 1);
    panel->SettingShow();
    tap(kSound.x, kSound.y);
    EXPECT_EQ(sound_flag, 0);
}

TEST_F(Panel, HomeStopsEveryEffectAndOpensTheLevelMap) {
    openPanel();
    const unsigned voice = eng::AudioEngine::instance().playEffect("voice line.mp3");
    tap(kHome.x, kHome.y);
    // Checked before the step: the effects stop within the tap itself, while the level map appears
    // on the next frame.
    EXPECT_EQ(eng::AudioEngine::instance().effectState(voice), eng::EffectState::None);
    step();
    EXPECT_EQ(screen(), "QuintalooLevel");
    EXPECT_EQ(eng::AudioEngine::instance().currentMusicFile(), "LEVEL SCREENQuintaloo.mp3");
}

} // namespace
