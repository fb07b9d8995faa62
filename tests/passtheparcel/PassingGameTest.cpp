/*
 * Drives the passing scene with taps and clock steps and judges it by the audio log, node
 * positions and running animations. A round is steered by globals that outlive the scene:
 * check_gift selects the layer, change_gift the spot that has the parcel, check_which_char and
 * check_girl the children, and the two only_once flags mark work already done in this play. They
 * are set before the scene opens, because its set-up reads them. A tap on the radio then starts
 * the passing, and a second tap stops it and leads to the unwrapping scene. Layer 8 opens the
 * final instead.
 */
#include "Classes/core/GameState.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/passtheparcel/P5_V15_gift.h"
#include "Classes/passtheparcel/P5_V15_gift_open.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/passtheparcel/ParcelFixture.h"

namespace {

using eng::Vec2;
using Room = LivingRoomScenery;

// This point lies on the radio and on the sofa behind it, so one tap shows which of the two takes
// the touch.
constexpr Vec2 kRadio{492, 400};
constexpr const char* kPartyMusic = "Music 2.mp3";
constexpr const char* kLevelTheme = "LEVEL SCREENQuintaloo.mp3";

class PassingGameTest : public ptp::ParcelFixture {
protected:
    P5_V15_gift* open() { return start<P5_V15_gift>(P5_V15_gift::scene()); }

    // The picks as the choosing scene leaves them (character numbers).
    static void pick(std::initializer_list<int> characters) {
        // Picks are stored from index 1, matching the holder numbers.
        int k = 1;
        for (int c : characters) check_which_char[k++] = c;
    }
    // A later round of a play in which boy 1, girl 1, boy 2 and girl 2 were picked.
    P5_V15_gift* openLaterRound(int layer, int spot) {
        // Character numbers alternate between boys and girls: 1 is boy 1, 2 is girl 1, 3 is boy 2
        // and 4 is girl 2. The rewrite has to run on these raw numbers before the flag below marks
        // it as done.
        pick({1, 2, 3, 4});
        P5_V15_gift::check_charcter_main();
        only_once_check_char = 1;
        // With this flag set the scene skips the long explanation of the rules and enables touch
        // after about two seconds instead of ten.
        only_once_vocal = 1;
        check_gift = layer;
        change_gift = spot;
        P5_V15_gift* s = open();
        // Touch comes on at about 2 s in a later round, so a tap straight after this helper is
        // accepted. Clearing the log afterwards drops the entry prompt from what the tests
        // compare.
        wait(2.1f);
        clearAudio();
        return s;
    }
    static std::string anim(eng::SkeletonAnimation* who) { return who->currentAnimationName(0); }
    // Asks for an animation under the file's own name; a positive duration counts as proof that
    // the skeleton was made from that file.
    static bool madeFrom(eng::SkeletonAnimation* who, const char* json) { return who->animationDuration(json) > 0; }
};

TEST_F(PassingGameTest, PicksAreRewrittenOncePerPlayIntoTheHoldersFiles) {
    pick({4, 3, 8, 1});
    P5_V15_gift* s = open();
    EXPECT_EQ(logCount("check_which_char[1]==4", eng::LogLevel::Normal), 1u);
    EXPECT_EQ(logCount("check_which_char[3]==8", eng::LogLevel::Normal), 1u);
    // An even pick c is girl c / 2 and an odd one boy (c + 1) / 2. So 4, 3, 8, 1 become girl 2,
    // boy 2, girl 4 and boy 1.
    const int numbers[] = {2, 2, 4, 1}, girls[] = {1, 0, 1, 0};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(check_which_char[k], numbers[k - 1]) << k;
        EXPECT_EQ(check_girl[k], girls[k - 1]) << k;
    }
    EXPECT_TRUE(madeFrom(s->holder(1), "Girl-2-gift.json"));
    EXPECT_TRUE(madeFrom(s->holder(2), "Boy_2_Gift.json"));
    EXPECT_TRUE(madeFrom(s->holder(3), "Girl-4.json"));
    EXPECT_TRUE(madeFrom(s->holder(4), "Boy-1-Gift.json"));
    EXPECT_EQ(s->holder(1)->getZOrder(), 5);
    EXPECT_EQ(s->holder(3)->getZOrder(), 7);
    EXPECT_EQ(s->holder(2)->getScaleX(), -0.6f);
    EXPECT_EQ(s->holder(3)->getPosition(), Vec2(175, 80));
    EXPECT_EQ(anim(s->holder(4)), "gift_idle");

    // The next layer's entry reads the rewritten picks as they are.
    resetEngine();
    s = open();
    // A second rewrite would show here: the stored 2 would be read as a raw pick and become girl
    // 1, and the 4 of holder 3 would become girl 2.
    EXPECT_EQ(check_which_char[1], 2);
    EXPECT_EQ(check_girl[2], 0);
    EXPECT_TRUE(madeFrom(s->holder(1), "Girl-2-gift.json"));
    EXPECT_TRUE(madeFrom(s->holder(3), "Girl-4.json"));
}

TEST_F(PassingGameTest, EveryChildHasAFilePairOfItsOwn) {
    // The file names differ in case, spaces and separators, so they can't be built from the
    // number. Each pair is spelled out, and the atlas has to belong to the same child as the json.
    const struct {
        bool girl;
        int number;
        const char* json;
        const char* atlas;
    } cases[] = {
        {true, 1, "Girl-1_Gift View.json", "Girl-1_Gift View.atlas"}, {true, 2, "Girl-2-gift.json", "Girl-2-gift.atlas"},
        {true, 3, "Girl_3.json", "Girl_3.atlas"},                     {true, 4, "Girl-4.json", "Girl-4.atlas"},
        {false, 1, "Boy-1-Gift.json", "Boy-1-Gift.atlas"},            {false, 2, "Boy_2_Gift.json", "Boy_2_Gift.atlas"},
        {false, 3, "Boy-3-gift view.json", "Boy-3-gift view.atlas"},
        {false, 4, "Boy-4-Gift View.json", "Boy-4-Gift View.atlas"},
    };
    for (const auto& c : cases) {
        const P5_V15_gift::SkeletonFiles f = P5_V15_gift::holderFiles(c.girl, c.number);
        EXPECT_EQ(f.json, c.json);
        EXPECT_EQ(f.atlas, c.atlas);
    }
    // No pick at all (the scene opened on its own) still gives a character, and says so.
    EXPECT_EQ(P5_V15_gift::holderFiles(false, 0).json, "Boy-1-Gift.json");
    EXPECT_EQ(logCount("no child 0"), 1u);
}

TEST_F(PassingGameTest, FirstEntryExplainsTheRulesLaterOnesPromptForTheRadio) {
    pick({1, 2, 3, 4});
    P5_V15_gift* s = open();
    EXPECT_EQ(s->parcelNode()->getTexture()->name(), "P5_V14_parcel01.png");
    EXPECT_EQ(s->parcelNode()->getPosition(), Vec2(168, 171));
    // The flag is already set when the scene has opened, before the lines have been played, so the
    // second entry below takes the short prompt.
    EXPECT_EQ(only_once_vocal, 1);
    wait(10.3f);
    EXPECT_EQ(played(), (std::vector<std::string>{"let's start the play.mp3",
                                                  "you need to pass the parcel in this game.mp3",
                                                  "if the music stops and you have the parcel you loose.mp3",
                                                  "switch on the music player .mp3"}));
    // Touch stays off until the spoken rules are over. At 10.3 s the last line has begun but the
    // radio neither pulses nor reacts; by 10.6 s both have changed together.
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_EQ(s->radioNode()->numberOfRunningActions(), 0u);
    wait(0.3f);
    EXPECT_TRUE(s->isTouchEnabled());
    EXPECT_EQ(s->radioNode()->numberOfRunningActions(), 1u) << "the radio pulses";

    resetEngine();
    clearAudio();
    // The two globals are independent: the layer selects the parcel picture, here 03, and the spot
    // selects where it lies, here (358, 323).
    check_gift = 3;
    change_gift = 2;
    s = open();
    EXPECT_EQ(s->parcelNode()->getTexture()->name(), "P5_V14_parcel03.png");
    EXPECT_EQ(s->parcelNode()->getPosition(), Vec2(358, 323));
    wait(1.05f);
    EXPECT_EQ(played(), std::vector<std::string>{"switch on the music player .mp3"});
    wait(0.8f);
    EXPECT_FALSE(s->isTouchEnabled());
    wait(0.2f);
    EXPECT_TRUE(s->isTouchEnabled());
}

TEST_F(PassingGameTest, TheParcelGoesRoundWhileTheMusicPlays) {
    sound_flag = 0; // the radio plays at full volume all the same
    P5_V15_gift* s = openLaterRound(2, 1);
    tap(kRadio);
    const std::vector<eng::AudioCall> on = musicCalls();
    // The order matters: the old music stops, the volume is set, and only then does the new track
    // start, so it isn't heard at the old volume.
    ASSERT_EQ(on.size(), 3u);
    EXPECT_EQ(on[0].op, eng::AudioOp::Stop);
    EXPECT_EQ(on[1].op, eng::AudioOp::Volume);
    EXPECT_EQ(on[1].volume, 1.0f);
    EXPECT_EQ(on[2].op, eng::AudioOp::Play);
    EXPECT_EQ(on[2].file, kPartyMusic);
    EXPECT_TRUE(on[2].loop);
    EXPECT_EQ(sound_flag_effect, 1);
    EXPECT_TRUE(s->notesNode()->isVisible());
    EXPECT_EQ(s->room().prop(Room::Sofa)->numberOfRunningActions(), 0u) << "the radio takes the tap";

    // Spot 1 is holder 3's; the parcel flies to holder 1 on spot 2, then on.
    wait(1.02f);
    EXPECT_EQ(anim(s->holder(3)), "gift_throw");
    // change_gift names the receiving spot from the moment of the throw, not from the landing.
    // Here it is 2 at 1.02 s, although the parcel is only seen at that spot at 1.94 s.
    EXPECT_EQ(change_gift, 2);
    wait(0.5f); // 1.52 s
    EXPECT_TRUE(wasPlayed("try and be quick.mp3"));
    wait(0.42f); // 1.94 s
    EXPECT_EQ(s->parcelNode()->getPosition(), Vec2(358, 323));
    wait(0.1f);
    EXPECT_EQ(anim(s->holder(1)), "gift_catch");
    wait(0.8f); // 2.84 s
    EXPECT_EQ(anim(s->holder(1)), "gift_throw");
    wait(0.2f); // 3.04 s
    EXPECT_EQ(change_gift, 3);
    // One leg of the circle takes two seconds, so 3.04, 5.04 and 7.04 s find the spots 3, 4 and,
    // after the wrap, 1.
    wait(2.0f);
    EXPECT_EQ(change_gift, 4);
    wait(2.0f);
    EXPECT_EQ(change_gift, 1) << "round the circle";
    EXPECT_TRUE(wasPlayed("very clever.mp3"));
}

TEST_F(PassingGameTest, StoppingTheMusicMakesTheHolderSmileAndOpensTheParcel) {
    // The theme is started again in both cases. With sound_flag 0 it runs at volume 0, so the
    // track is in place even though nothing is heard.
    const struct {
        int soundFlag;
        float themeVolume;
    } cases[] = {{1, 0.2f}, {0, 0.0f}};
    for (const auto& c : cases) {
        resetEngine();
        sound_flag = c.soundFlag;
        P5_V15_gift* s = openLaterRound(4, 1);
        tap(kRadio);
        // The parcel landed before 2 s and the next throw comes at about 3 s, so 2.5 s falls in
        // the rest between them. That is what gives the stop a holder who can smile.
        wait(2.5f); // the parcel rests with holder 1 on spot 2
        clearAudio();
        tap(kRadio);
        const std::vector<eng::AudioCall> off = musicCalls();
        ASSERT_EQ(off.size(), 3u);
        EXPECT_EQ(off[0].op, eng::AudioOp::Stop);
        EXPECT_EQ(off[1].volume, c.themeVolume);
        EXPECT_EQ(off[2].file, kLevelTheme);
        EXPECT_TRUE(off[2].loop);
        EXPECT_EQ(sound_flag_effect, 0);
        EXPECT_EQ(anim(s->holder(1)), "Idle_happy");
        EXPECT_FALSE(s->notesNode()->isVisible());
        EXPECT_FALSE(s->isRadioPlaying());
        EXPECT_FALSE(s->isTouchEnabled());

        // The scene changes about two seconds after the stop: 1.9 s is still before it and 2.05 s
        // after it.
        wait(1.9f);
        clearAudio();
        tap(kRadio);
        EXPECT_TRUE(musicCalls().empty()) << "touch is off until the scene changes";
        EXPECT_EQ(layer<P5_V15_gift>(), s);
        wait(0.15f);
        EXPECT_NE(layer<P5_V15_gift_open>(), nullptr);
        EXPECT_EQ(change_gift, 2);
        // Passing leaves the layer number alone. The unwrapping scene raises it once the layer is
        // off.
        EXPECT_EQ(check_gift, 4);
    }
}

TEST_F(PassingGameTest, StoppedMidFlightTheParcelLandsAndNobodySmiles) {
    P5_V15_gift* s = openLaterRound(1, 4);
    tap(kRadio);
    wait(1.5f); // thrown at 1 s from spot 4 to spot 1
    tap(kRadio);
    for (int k = 1; k <= 4; ++k) EXPECT_NE(anim(s->holder(k)), "Idle_happy") << k;
    // The flight isn't cut short by the stop. Thrown at 1 s, the parcel lies on spot 1 by 1.95 s,
    // and change_gift has wrapped from 4 to 1.
    wait(0.45f);
    EXPECT_EQ(s->parcelNode()->getPosition(), Vec2(168, 171));
    EXPECT_EQ(change_gift, 1);
    EXPECT_NE(anim(s->holder(3)), "gift_catch") << "the catch was called off";
}

TEST_F(PassingGameTest, FinalShowsTheWinnerWithTheToyAndStoresProgress) {
    pick({1, 2, 3, 4});
    P5_V15_gift::check_charcter_main();
    only_once_check_char = only_once_vocal = 1;
    check_gift = 8;
    // Spots and holders are numbered differently: spot 1 belongs to holder 3, spot 2 to holder 1
    // and spot 3 to holder 2. So holder 2 is the winner here, and the others are parked far off
    // the screen.
    change_gift = 3;
    check_toy_random = 9;
    P5_V15_gift* s = open();
    EXPECT_EQ(s->parcelNode(), nullptr);
    EXPECT_EQ(s->toyNode()->getTexture()->name(), "P5_V15_gift9.png");
    EXPECT_EQ(s->holder(2)->getPosition(), Vec2(512, 145));
    for (int k : {1, 3, 4}) EXPECT_EQ(s->holder(k)->getPosition(), Vec2(51200, 384)) << k;
    EXPECT_EQ(s->titleNode()->getTexture()->name(), "P5_V14_English.png");
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_9_Status"));
    // Reading the settings back from storage discards values that were only in memory, so the
    // second check fails if the scene sets the value without flushing it.
    eng::UserSettings::instance().reloadForTests();
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_9_Status")) << "flushed at once";

    wait(0.7f);
    EXPECT_EQ(anim(s->holder(2)), "Idle_happy");
    EXPECT_EQ(played(), std::vector<std::string>{"aww you are the winner.mp3"});
    wait(1.4f); // 2.1 s
    EXPECT_TRUE(s->isTouchEnabled());
    EXPECT_EQ(s->titleNode()->getPosition(), Vec2(512, 612));
    wait(0.5f); // 2.6 s
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(840, 691));
    EXPECT_EQ(played().back(), "3 cheers for you.mp3");
    wait(3.0f);
    // Three more seconds without a new line show that the cheering isn't repeated.
    EXPECT_EQ(played().size(), 2u) << "two lines in all";

    // The radio is silent now: the tap goes on to the sofa behind it. The
    // button on the shelf bag works, and the bag jellies too.
    clearAudio();
    tap(kRadio);
    EXPECT_TRUE(musicCalls().empty());
    EXPECT_EQ(s->room().prop(Room::Sofa)->numberOfRunningActions(), 1u);
    clearAudio();
    tap(Vec2(840, 700));
    EXPECT_EQ(played(), std::vector<std::string>{"other button.mp3"});
    EXPECT_EQ(s->room().prop(Room::Beg)->numberOfRunningActions(), 1u);
    // The level map opens about half a second after the tap: the final is still there at 0.4 s and
    // gone at 0.55 s.
    wait(0.4f);
    EXPECT_EQ(layer<P5_V15_gift>(), s);
    wait(0.15f);
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

TEST_F(PassingGameTest, LeavingWhileTheRadioPlaysBringsBackTheLevelTheme) {
    // Both ways out, the back key and the home button of the panel, have to undo what the radio
    // changed, with sound on and with sound off.
    const struct {
        int soundFlag;
        bool home;
        float volume;
    } cases[] = {{1, false, 0.2f}, {0, false, 0.0f}, {1, true, 0.2f}, {0, true, 0.0f}};
    for (const auto& c : cases) {
        resetEngine();
        sound_flag = c.soundFlag;
        openLaterRound(2, 1);
        tap(kRadio);
        wait(0.5f);
        if (c.home)
            Setting19->ActionOnSettingPanel(Setting19->home());
        else
            eng::Director::instance().handleBackKey();
        // The change of scene takes effect with the next step, so the new layer can't be looked up
        // before it.
        step();
        ASSERT_NE(layer<QuintalooLevel>(), nullptr);
        const eng::AudioEngine& audio = eng::AudioEngine::instance();
        EXPECT_EQ(sound_flag_effect, 0) << c.soundFlag << c.home;
        EXPECT_EQ(audio.currentMusicFile(), kLevelTheme) << c.soundFlag << c.home;
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.volume) << c.soundFlag << c.home;
    }
}

} // namespace
