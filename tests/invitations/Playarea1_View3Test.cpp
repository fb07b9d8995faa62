// The postcards scene: eight photos, eight names, eight cards posted.
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/invitations/Playarea1_View3.h"
#include "Classes/invitations/Playarea1_View4.h"
#include "platform/scene/Label.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/text/Utf8.h"
#include "platform/ui/EditBox.h"
#include "tests/invitations/Level2Fixture.h"

namespace {

using level2test::Strings;

// A held photo is drawn 50 above the finger, so with the finger here the photo itself is at (653,
// 530).
const eng::Vec2 kOnCard{653, 480}; // a photo held here covers the card's photo place
const eng::Vec2 kOnPostcard{760, 484};

// Every test starts on a freshly opened scene, and a test that needs a clean card halfway through
// calls open() again.
class PostcardsScene : public level2test::Level2Test {
protected:
    void SetUp() override {
        // The base set-up comes first: it writes the pictures and sets the language, and the scene
        // needs both while it is being built.
        Level2Test::SetUp();
        open();
    }
    // The replacement takes effect on the next step, so the layer is looked up after it. scene and
    // box are renewed together, because pointers taken before this call belong to the replaced
    // scene.
    void open() {
        eng::Director::instance().replaceScene(Playarea1_View3::scene());
        step();
        scene = layer<Playarea1_View3>();
        ASSERT_NE(scene, nullptr);
        box = scene->nameEditBox();
    }

    // Eight places 126 apart: friend 1 at x = 70, friend 8 at 70 + 126 * 7 = 952.
    static eng::Vec2 panelPlace(int friendNo) { return {70 + 126.0f * (friendNo - 1), 195}; }
    // Picks the friend up from the panel and lets go over the card.
    void dropPhoto(int friendNo) {
        // The card takes the photo during the move, before the finger lifts; the name-first test
        // below relies on that moment.
        down(1, panelPlace(friendNo));
        move(1, kOnCard);
        up(1, kOnCard);
    }
    void type(const std::string& text) {
        // The scene opens the keyboard by itself about a second after a photo lands, so it is
        // opened here just when that has not happened.
        if (!box->isKeyboardOpen()) box->ShowKeyboard();
        box->insertText(text);
        box->closeKeyboard();
    }
    // A new press followed by a move across the postcard. The press matters: a card finished while
    // no finger is down is not marked ready until the next stroke.
    void postStroke() { stroke({700, 440}, kOnPostcard); }
    // A photo, then the name once the keyboard has opened by itself.
    void writeCard(int friendNo, const std::string& name) {
        dropPhoto(friendNo);
        // The keyboard opens 1 s after the drop and the hand appears 0.5 s after the keyboard
        // closes; both waits add 0.05 s so that the timers have surely fired.
        wait(1.05f);
        ASSERT_TRUE(box->isKeyboardOpen()) << "friend " << friendNo;
        box->insertText(name);
        box->closeKeyboard();
        wait(0.55f);
    }
    float nameFontSize() const { return box->getTextLabel()->getFontSize(); }
    // Posted cards are recognised by z-order 49, one below the 50 that the post box frame takes
    // during a flight. They remain children of the scene after landing, merely hidden, so after i
    // posts the list holds i cards.
    std::vector<eng::Sprite*> flyingCards() const {
        std::vector<eng::Sprite*> out;
        for (eng::Sprite* s : childrenOf<eng::Sprite>(scene))
            if (s->getZOrder() == 49) out.push_back(s);
        return out;
    }

    // Both are set by open(); the fixture does not delete them.
    Playarea1_View3* scene = nullptr;
    eng::EditBox* box = nullptr;
};

TEST_F(PostcardsScene, SetUpLaysOutTheCardThePanelAndTheWalk) {
    EXPECT_EQ(played(), (Strings{"let's paste the photograph of the friends.mp3"}));
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(scene->friendPhoto(i)->getPosition(), panelPlace(i)) << i;
        EXPECT_EQ(pictureOf(scene->friendPhoto(i)), "P1_V3_Panel_character0" + std::to_string(i) + ".png");
    }
    // Friends are numbered from 1 to 8, and a number just outside that range gives null instead of
    // a neighbouring object.
    EXPECT_EQ(scene->friendPhoto(0), nullptr);
    EXPECT_EQ(scene->friendPhoto(9), nullptr);
    EXPECT_FALSE(scene->cardPhotoSprite()->isVisible());
    EXPECT_EQ(scene->toLabelNode()->getString(), "To :");
    EXPECT_EQ(box->getPlaceHolder(), "Enter name");
    EXPECT_EQ(box->getMaxLength(), 10);
    EXPECT_EQ(box->getInputMode(), eng::EditBox::InputMode::SingleLine);
    EXPECT_EQ(box->getPosition(), eng::Vec2(818, 474));
    EXPECT_EQ(box->getZOrder(), 4);
    EXPECT_FALSE(scene->completionButton()->isVisible());
    EXPECT_EQ(scene->completionButton()->getZOrder(), 1000);
    EXPECT_TRUE(logged("analytics: no endpoint configured; hit for Playarea1_View3 not sent"));

    // The children walk in for 3 s; then both queue their idle at half speed.
    EXPECT_EQ(scene->girlNode()->currentAnimationName(0), "slow_walk_happy");
    wait(3.05f);
    for (eng::SkeletonAnimation* kid : {scene->boyNode(), scene->girlNode()}) {
        EXPECT_FLOAT_EQ(kid->getTimeScale(), 0.5f);
        // The walk's cycle ends with the walk itself: the idle follows at once.
        EXPECT_EQ(kid->currentAnimationName(0), "Idle");
        EXPECT_TRUE(kid->isCurrentLooping(0));
    }
    EXPECT_EQ(scene->girlNode()->getPosition(), eng::Vec2(250, 280));
    EXPECT_EQ(scene->boyNode()->getPosition(), eng::Vec2(120, 210));
}

TEST_F(PostcardsScene, EightCardsWithNamesInAnyScriptArePostedAndOpenThePostman) {
    // Any UTF-8, format directives included: drawn, never logged or stored.
    const Strings names = {"Zoë", "李小龙", "Дмитрий", "سارة", "🎈🎂", "%s%n%x%d", "नमिता", "Ann"};
    // All eight cards go through the same scene without reopening it, so anything left over from
    // one card would show in the next round. The closing 2.1 s lets the card land and, after the
    // eighth, also covers the button at 1 s and the burst at 2 s.
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        clearAudio();
        dropPhoto(i);
        EXPECT_TRUE(scene->hasPhotoOnCard());
        EXPECT_FALSE(scene->friendPhoto(i)->isVisible());
        EXPECT_EQ(pictureOf(scene->cardPhotoSprite()), "P1_V3_character0" + std::to_string(i) + ".png");
        const Strings drop = played();
        // The order is friend line, tap, praise, drop. Positions 0 and 2 are left unnamed and only
        // counted. A second praise would follow if the card already had its name, as in the
        // name-first test, where five sounds are expected.
        ASSERT_EQ(drop.size(), 4u);
        EXPECT_EQ(drop[1], "face tap.mp3");
        EXPECT_EQ(drop[3], "face put tap.mp3");

        clearAudio();
        wait(1.05f);
        ASSERT_TRUE(box->isKeyboardOpen());
        EXPECT_EQ(played().back(), "let me write the names also.mp3");
        box->insertText(names[i - 1]);
        box->closeKeyboard();
        EXPECT_FALSE(box->isTouchEnabled()) << "a finished card takes no more typing";
        // The hand is still hidden at the moment the keyboard closes and shows half a second
        // later.
        EXPECT_FALSE(scene->hint()->isVisible());
        wait(0.55f);
        EXPECT_TRUE(scene->hint()->isVisible());

        clearAudio();
        postStroke();
        EXPECT_EQ(scene->cardsPosted(), i);
        EXPECT_EQ(played(), (Strings{"here it goes.mp3", "cover put in post box.mp3"}));
        // Posting resets the card at once, before the flight is over: empty name, no photo, the
        // empty picture back in its place and the hand gone.
        EXPECT_EQ(box->getText(), "");
        EXPECT_FALSE(scene->hasPhotoOnCard());
        EXPECT_FALSE(scene->hint()->isVisible());
        EXPECT_EQ(pictureOf(scene->cardPhotoSprite()), "P1_V3_character_Empty.png");
        EXPECT_EQ(flyingCards().size(), static_cast<size_t>(i));
        wait(2.1f);
    }
    for (const std::string& name : names) EXPECT_FALSE(loggedAnywhere(name)) << name;
    // Finishing this scene stores nothing; the level counts as passed only at the end of the
    // postman scene.
    EXPECT_FALSE(eng::UserSettings::instance().hasKey("Level_3_Status"));

    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isTouchEnabled());
    EXPECT_FALSE(scene->postcardSprite()->isVisible());
    EXPECT_FALSE(scene->toLabelNode()->isVisible());
    EXPECT_FALSE(scene->friendPanelSprite()->isVisible());
    EXPECT_TRUE(scene->completionButton()->isVisible()) << "shown 1 s after the last post";
    EXPECT_TRUE(wasPlayed("particle 3.mp3")) << "the completion burst 2 s after it";

    // Only the completion button reacts now.
    postStroke();
    // The card and the panel are hidden by now, so neither the stroke nor the drag may push the
    // count past eight or leave the scene.
    dropPhoto(1);
    EXPECT_EQ(scene->cardsPosted(), 8);
    EXPECT_EQ(screen(), "Playarea1_View3");
    clearAudio();
    tap({836, 700});
    EXPECT_EQ(played().front(), "next tap button.mp3");
    step();
    EXPECT_EQ(screen(), "Playarea1_View4");
}

// The limit counts UTF-8 bytes, not letters: "A" is one byte and not enough, while the single
// letter "李" takes three bytes and completes the card.
TEST_F(PostcardsScene, ACardNeedsANameOfMoreThanOneByte) {
    struct Case {
        const char* name;
        bool complete;
    } cases[] = {
        {"", false}, {"A", false}, {"AB", true}, {"李", true}, {"é", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A finished or posted card changes the scene for good, so each case starts on a new one.
        open();
        writeCard(1, c.name);
        EXPECT_EQ(scene->hint()->isVisible(), c.complete);
        // An unfinished name leaves the box open to touches, so that more letters can be added; a
        // finished one locks it.
        EXPECT_EQ(box->isTouchEnabled(), !c.complete);
        postStroke();
        EXPECT_EQ(scene->cardsPosted(), c.complete ? 1 : 0);
    }
}

TEST_F(PostcardsScene, TheFirstStrokeAfterTheKeyboardClosesPostsTheCard) {
    writeCard(2, "Mia");
    // Readiness is tied to a finger being down. The next stroke both marks the card ready and
    // posts it, so the child need not stroke twice.
    EXPECT_FALSE(scene->isCardReady()) << "no finger was down when the card became ready";
    postStroke();
    EXPECT_EQ(scene->cardsPosted(), 1);
}

TEST_F(PostcardsScene, ANameFirstMakesTheCardReadyAtTheDropButThatStrokeCannotPostIt) {
    type("Leo");
    // A name without a photo is half a card, so no hand invites the child to post it.
    EXPECT_FALSE(scene->hint()->isVisible());
    clearAudio();
    down(1, panelPlace(3));
    move(1, kOnCard);
    // The finger is still down here: the photo lands during the move, and as the name is already
    // there the card is complete at once.
    EXPECT_TRUE(scene->isCardReady());
    EXPECT_FALSE(box->isTouchEnabled());
    EXPECT_EQ(played().size(), 5u) << "friend line, tap, praise, drop, praise";
    // Long enough for both the keyboard delay of 1 s and the hand delay of 0.5 s to have run out.
    wait(1.1f);
    EXPECT_FALSE(box->isKeyboardOpen()) << "the card has its name: no keyboard";
    ASSERT_TRUE(scene->hint()->isVisible());
    // The finger that brought the photo passes over the postcard without lifting. If that counted,
    // the card would be posted before the child had seen it finished.
    move(1, kOnPostcard);
    EXPECT_EQ(scene->cardsPosted(), 0);
    up(1, kOnPostcard);
    // Lifting the finger clears the readiness, and the next press brings it back.
    EXPECT_FALSE(scene->isCardReady());
    postStroke();
    EXPECT_EQ(scene->cardsPosted(), 1);
}

TEST_F(PostcardsScene, TheNameFontShrinksPerBytePastSixAndNeverBelowTheMinimum) {
    dropPhoto(1);
    wait(1.05f);
    ASSERT_TRUE(box->isKeyboardOpen());
    // Entry i is the size after i + 1 bytes: 30 up to six bytes, then one less for each further
    // byte, so ten bytes give 30 - (10 - 6) = 26.
    const float sizes[] = {30, 30, 30, 30, 30, 30, 29, 28, 27, 26};
    for (int i = 0; i < 10; ++i) {
        box->insertText("x");
        EXPECT_FLOAT_EQ(nameFontSize(), sizes[i]) << i + 1 << " bytes";
    }
    box->insertText("y");
    EXPECT_EQ(box->getText(), "xxxxxxxxxx") << "ten letters at most";
    // Back below seven bytes the size stays where the seventh byte put it.
    for (int i = 0; i < 7; ++i) box->deleteBackward();
    // On the way back the size grows to 27, 28 and 29 at nine, eight and seven bytes. From six
    // bytes down it is no longer touched, so it stays at 29 instead of returning to 30.
    EXPECT_EQ(box->getText(), "xxx");
    EXPECT_FLOAT_EQ(nameFontSize(), 29);
    box->closeKeyboard();
    wait(0.55f);
    postStroke();
    ASSERT_EQ(scene->cardsPosted(), 1);
    // Posting empties the text but leaves the font alone, and two bytes are too few to change it.
    type("ab");
    EXPECT_FLOAT_EQ(nameFontSize(), 29) << "the next card keeps the smaller size";

    // Ten letters of three or four bytes: the size bottoms out, readable.
    for (const char* longName : {"李李李李李李李李李李李李", "🎈🎈🎈🎈🎈🎈🎈🎈🎈🎈🎈"}) {
        open();
        box->ShowKeyboard();
        // The box keeps ten letters however many bytes they take. Ten letters of three bytes make
        // 30 bytes, and 30 - (30 - 6) = 6 would fall below the minimum, so the minimum applies.
        box->insertText(longName);
        EXPECT_EQ(eng::Utf8::length(box->getText()), 10u);
        EXPECT_FLOAT_EQ(nameFontSize(), Playarea1_View3::kMinNameFontSize);
        box->closeKeyboard();
    }
    // The boundary with a base of 30: 22 bytes give 30 - 16 = 14, the minimum itself, and 21 bytes
    // give 15. Any longer name is held at 14.
    EXPECT_FLOAT_EQ(Playarea1_View3::shrunkNameFontSize(30, 22), 14);
    EXPECT_FLOAT_EQ(Playarea1_View3::shrunkNameFontSize(30, 21), 15);
    EXPECT_FLOAT_EQ(Playarea1_View3::shrunkNameFontSize(30, 1000), 14);
}

TEST_F(PostcardsScene, TheTextsFollowTheLanguageAndRussianStartsSmaller) {
    const char* const to[] = {"自 :", "À :", "An :", "Para :", "Кому :", "받는 사람 :", "宛先 :", "Aan :",
                              "إلى :", "करने के लिए :", "To :"};
    const char* const hint[] = {"输入名称", "Entrez le nom", "Geben Sie Namen", "Escriba nombre",
                                "Введите имя", "이름을 입력합니다", "名前を入力します", "Voer naam in",
                                "أدخل الاسم", "नाम दर्ज करें", "Enter name"};
    // The position in both tables is the language number, with English last at 10. Numbers outside
    // 0 to 10 fall back to English, as the two checks after the loop show.
    for (int id = 0; id <= 10; ++id) {
        EXPECT_STREQ(Playarea1_View3::toText(id), to[id]) << id;
        EXPECT_STREQ(Playarea1_View3::placeholderText(id), hint[id]) << id;
    }
    EXPECT_STREQ(Playarea1_View3::toText(-1), "To :");
    EXPECT_STREQ(Playarea1_View3::placeholderText(27), "Enter name");

    // The language is set before open(), so that the scene is built with it.
    LanguageID = 4;
    open();
    EXPECT_EQ(scene->toLabelNode()->getString(), "Кому :");
    EXPECT_EQ(box->getPlaceHolder(), "Введите имя");
    box->ShowKeyboard();
    box->insertText("abcdef");
    // Russian starts at 25, and six bytes leave that untouched. The seventh sets a size worked out
    // from 30, not from 25: 30 - 1 = 29, so here the text grows.
    EXPECT_FLOAT_EQ(nameFontSize(), 25);
    box->insertText("g");
    EXPECT_FLOAT_EQ(nameFontSize(), 29);
}

TEST_F(PostcardsScene, APhotoLetGoAnywhereElseGoesBackToThePanel) {
    down(1, panelPlace(4));
    move(1, {300, 500});
    EXPECT_EQ(scene->draggedFriend(), 4);
    EXPECT_TRUE(scene->cardPhotoSprite()->isVisible()) << "the place shows while a photo is held";
    // 50 above the finger at (300, 500), and at z-order 5, one above the name box.
    EXPECT_EQ(scene->friendPhoto(4)->getPosition(), eng::Vec2(300, 550));
    EXPECT_EQ(scene->friendPhoto(4)->getZOrder(), 5);
    up(1, {300, 500});
    EXPECT_EQ(scene->draggedFriend(), 0);
    EXPECT_FALSE(scene->cardPhotoSprite()->isVisible());

    // On its way home it cannot be taken.
    wait(0.2f);
    // The press is aimed at where the photo is now, 0.2 s into its way back, so a refusal comes
    // from the flight and not from a miss.
    down(1, scene->friendPhoto(4)->getPosition());
    EXPECT_EQ(scene->draggedFriend(), 0);
    up(1, {0, 0});
    // 0.55 s since the release, when the photo has reached its panel place.
    wait(0.35f);
    EXPECT_EQ(scene->friendPhoto(4)->getPosition(), panelPlace(4));
    EXPECT_FALSE(scene->hasPhotoOnCard());

    // A finger the system cancels sends its photo home the same way.
    down(2, panelPlace(5));
    move(2, {400, 400});
    cancel(2, {400, 400});
    EXPECT_EQ(scene->draggedFriend(), 0);
    wait(0.55f);
    EXPECT_EQ(scene->friendPhoto(5)->getPosition(), panelPlace(5));
}

TEST_F(PostcardsScene, ASecondFingerCannotTakeAnotherPhotoWhileOneIsHeld) {
    down(1, panelPlace(1));
    move(1, {300, 500});
    // Finger 2 presses exactly on friend 2, which would pick that photo up if no other were held.
    // Both fingers then lift away from the card, so both photos must end in the panel.
    down(2, panelPlace(2));
    EXPECT_EQ(scene->draggedFriend(), 1);
    up(2, panelPlace(2));
    up(1, {300, 500});
    wait(0.55f);
    EXPECT_EQ(scene->friendPhoto(1)->getPosition(), panelPlace(1));
    EXPECT_EQ(scene->friendPhoto(2)->getPosition(), panelPlace(2));
}

TEST_F(PostcardsScene, APostedCardFliesIntoTheBoxAndTheChildrenCheer) {
    writeCard(6, "Noor");
    postStroke();
    // Taken straight after the stroke, before any time passes, so the values below are those at
    // the start of the flight.
    const auto cards = flyingCards();
    ASSERT_EQ(cards.size(), 1u);
    eng::Sprite* card = cards[0];
    // Mirrored left to right and turned by 180 degrees, which together amount to a top-to-bottom
    // flip.
    EXPECT_TRUE(card->isFlipX());
    EXPECT_FLOAT_EQ(card->getRotation(), 180);
    EXPECT_EQ(card->getAnchorPoint(), eng::Vec2(0.3f, 0.4f));
    EXPECT_EQ(card->getPosition(), eng::Vec2(712, 484));
    // For the flight the frame rises above the card's 49, so the card slides behind it; after
    // landing it drops back to 1.
    EXPECT_EQ(scene->postBoxFrameSprite()->getZOrder(), 50);
    // Which child cheers in a loop is left open, so the two are compared with each other instead
    // of with fixed values.
    const bool boyLoops = scene->boyNode()->isCurrentLooping(0);
    EXPECT_NE(boyLoops, scene->girlNode()->isCurrentLooping(0)) << "one cheers once, the other on";
    EXPECT_EQ(scene->boyNode()->currentAnimationName(0), "Idle_happy");
    EXPECT_EQ(scene->girlNode()->currentAnimationName(0), "Idle_happy");

    // Past the end of the 1 s flight: the card has shrunk to 0.15 at the box and is hidden, though
    // still a child of the scene.
    wait(1.05f);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->getPosition(), eng::Vec2(420, 475));
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.15f);
    EXPECT_FLOAT_EQ(card->getRotation(), 100);
    EXPECT_EQ(scene->postBoxFrameSprite()->getZOrder(), 1);
    EXPECT_TRUE(scene->isScheduled(&Playarea1_View3::Change_Mamma_Animation)) << "back to the idle 1.5 s on";
    // 1.55 s after the post the one-shot callback at 1.5 s has run and removed itself, and the
    // blinking timer has taken its place.
    wait(0.5f);
    EXPECT_FALSE(scene->isScheduled(&Playarea1_View3::Change_Mamma_Animation));
    EXPECT_TRUE(scene->isScheduled(&Playarea1_View3::EyeBlink));
}

TEST_F(PostcardsScene, PostingDrawsTheCardWhenARendererRuns) {
    // Without a GL context there is no picture to measure; the remaining tests of this scene do
    // not look at the posted card's pixels.
    if (!startRenderer()) GTEST_SKIP() << "no headless GL here";
    writeCard(7, "Élodie");
    postStroke();
    ASSERT_EQ(flyingCards().size(), 1u);
    eng::Texture2D* picture = flyingCards()[0]->getTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixelsWide(), 1024);
    EXPECT_EQ(picture->pixelsHigh(), 768);
    // Carries the drawn card through its whole flight, to show that posting also completes with a
    // renderer running.
    wait(1.2f);
    EXPECT_EQ(scene->cardsPosted(), 1);
}

TEST_F(PostcardsScene, TheBackKeyReturnsToTheLevelMap) {
    // The id of a running effect is kept so that its state can be checked before the step: the key
    // handler itself stops the sound, not the later scene change.
    const unsigned voice = eng::AudioEngine::instance().playEffect("voice.mp3", true);
    eng::Director::instance().handleBackKey();
    EXPECT_EQ(eng::AudioEngine::instance().effectState(voice), eng::EffectState::None);
    step();
    EXPECT_EQ(screen(), "QuintalooLevel");
}

} // namespace
