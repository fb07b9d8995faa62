// The postman scene, and level 2 as a whole: from its card on the level map
// through both scenes and back.
#include "Classes/core/GameState.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/invitations/Playarea1_View3.h"
#include "Classes/invitations/Playarea1_View4.h"
#include "platform/director/TransitionScene.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/EditBox.h"
#include "tests/invitations/Level2Fixture.h"

namespace {

using level2test::Strings;

// Where the child's finger goes at each step.
const eng::Vec2 kBagByPostman{816, 281};
// The bag settles on exactly this point, wherever near it the finger lets go.
const eng::Vec2 kBagOnGround{564, 273};
const eng::Vec2 kBeforeTheBox{560, 270}; // the carried bag meets its spot here
const eng::Vec2 kPostBoxDoor{440, 450};
const eng::Vec2 kCardsInBox{420, 450};
// Centre of the bag's opening; cards let go within 50 of it go in.
const eng::Vec2 kCardsInBag{562, 243};
const eng::Vec2 kOpenBag{563, 300};
// Once closed again, the bag stands one unit to the right of where it was first put down.
const eng::Vec2 kClosedBag{565, 273};
// The finger lets go at y = 300 but the bag settles at kBagByPostman, y = 281.
const eng::Vec2 kPostmansHand{816, 300};
const eng::Vec2 kCompletion{847, 693};

// Each helper sends the touches of one step and checks nothing. The steps build on one another in
// the order of playToTheEnd(), so a helper called too early passes silently and shows up only in a
// later check.
class PostmanScene : public level2test::Level2Test {
protected:
    void SetUp() override {
        Level2Test::SetUp();
        eng::Director::instance().replaceScene(Playarea1_View4::scene());
        step();
        scene = layer<Playarea1_View4>();
        ASSERT_NE(scene, nullptr);
    }

    // The postman's walk takes 3 s, and the bag cannot be taken before he has arrived.
    void arrive() { wait(3.05f); }
    void bagToTheGround() { stroke(kBagByPostman, kBeforeTheBox); }
    void openTheBag() { tap(kBagOnGround); }
    void openThePostBox() { tap(kPostBoxDoor); }
    void cardsIntoTheBag() { stroke(kCardsInBox, kCardsInBag); }
    void closeTheBag() { tap(kOpenBag); }
    void bagToThePostman() { stroke(kClosedBag, kPostmansHand); }
    void playToTheEnd() {
        arrive();
        bagToTheGround();
        openTheBag();
        openThePostBox();
        cardsIntoTheBag();
        closeTheBag();
        bagToThePostman();
        // He leaves half a second after getting the bag back, and the scene counts as done from
        // that moment.
        wait(0.55f);
    }
    // Gives false if the hand is already there, so true proves that it was hidden and then
    // appeared. It also moves the scene 0.55 s on, which counts towards the timings of whatever
    // follows.
    bool handShowsAfterHalfASecond() {
        if (scene->hint()->isVisible()) return false;
        wait(0.55f);
        return scene->hint()->isVisible();
    }
    // The level map logs one such line each time it is entered. The count covers the log so far,
    // so callers compare two readings.
    int levelMapEntries() const {
        int n = 0;
        for (const std::string& l : lines) n += l == "analytics: no endpoint configured; hit for QuintalooLevel not sent";
        return n;
    }

    Playarea1_View4* scene = nullptr;
};

TEST_F(PostmanScene, TheChildHelpsThePostmanStepByStepAndLevelThreeIsStored) {
    EXPECT_EQ(played(), (Strings{"aww here comes the post man.mp3"}));
    EXPECT_EQ(scene->postmanNode()->currentAnimationName(0), "left_walk");
    arrive();
    EXPECT_EQ(played().back(), "put the bag on the ground .mp3");
    EXPECT_EQ(scene->bagSprite()->getPosition(), kBagByPostman);
    EXPECT_EQ(scene->postmanNode()->getPosition(), eng::Vec2(700, 210));
    EXPECT_EQ(scene->postmanNode()->currentAnimationName(0), "idle_happy");
    EXPECT_FLOAT_EQ(scene->boyNode()->getTimeScale(), 0.5f);
    EXPECT_TRUE(handShowsAfterHalfASecond());

    // The bag from the postman to the ground.
    clearAudio();
    down(1, kBagByPostman);
    // The opacity tells what is happening to the bag: a special value from the press on, kAtRest
    // once it has its place again. The later checks on the bag and the cards read it the same way.
    EXPECT_EQ(scene->bagSprite()->getOpacity(), Playarea1_View4::kCarriedToPostBox);
    EXPECT_FALSE(scene->hint()->isVisible());
    move(1, {700, 400});
    EXPECT_EQ(scene->bagSprite()->getPosition(), eng::Vec2(700, 400)) << "the bag follows the finger";
    // The finger stops at (560, 270), yet the bag is expected at (564, 273): reaching the spot
    // ends the drag and the bag snaps into place.
    move(1, kBeforeTheBox);
    up(1, kBeforeTheBox);
    EXPECT_EQ(played(), (Strings{"post tap.mp3", "open the bag .mp3"}));
    EXPECT_EQ(scene->bagSprite()->getPosition(), kBagOnGround);
    EXPECT_EQ(scene->bagShadowSprite()->getPosition(), eng::Vec2(564, 222));
    EXPECT_EQ(scene->bagSprite()->getOpacity(), Playarea1_View4::kAtRest);
    // The boy switches to his cheer at once, whereas the postman's is queued behind the running
    // idle; hence a current animation for one and a queue length for the other.
    EXPECT_EQ(scene->boyNode()->currentAnimationName(0), "Idle_happy");
    EXPECT_EQ(scene->postmanNode()->queuedCount(0), 1u) << "the postman's cheer waits for his idle";
    EXPECT_TRUE(handShowsAfterHalfASecond());
    EXPECT_TRUE(wasPlayed("particle 2.mp3"));

    // Tapped open.
    clearAudio();
    openTheBag();
    EXPECT_EQ(played(), (Strings{"open the post box.mp3", "postman bag open.mp3"}));
    // One sprite shows the closed bag and three together show the open one, so opening hides the
    // first and reveals the others.
    EXPECT_FALSE(scene->bagSprite()->isVisible());
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(scene->openBagSprite(i)->isVisible()) << i;
    // The hand now points at the post box, and from here on the box can be opened.
    EXPECT_EQ(scene->hint()->getPosition(), eng::Vec2(440, 406));

    // The post box opens.
    clearAudio();
    openThePostBox();
    EXPECT_EQ(played(), (Strings{"he will collect all the invitation card and deliver them.mp3", "post box open.mp3"}));
    EXPECT_EQ(pictureOf(scene->postBoxDoorSprite()), "P1_V3_post-box07.png");
    EXPECT_TRUE(scene->boxBundleSprite()->isVisible());

    // The cards go from the box into the bag.
    clearAudio();
    down(1, kCardsInBox);
    // The bundle in the box is hidden but carries the mark of the drag in its opacity. What
    // follows the finger is a second sprite, shown by the time the finger has moved.
    EXPECT_EQ(scene->boxBundleSprite()->getOpacity(), Playarea1_View4::kCardsCarried);
    EXPECT_FALSE(scene->boxBundleSprite()->isVisible());
    move(1, {500, 300});
    EXPECT_TRUE(scene->draggedBundleSprite()->isVisible());
    EXPECT_EQ(scene->draggedBundleSprite()->getPosition(), eng::Vec2(500, 300));
    // From the opening at (562, 243) this is 22 to the left and 17 up, a distance of about 28.
    move(1, {540, 260}); // within 50 of the bag's opening
    up(1, {540, 260});
    EXPECT_EQ(played(), (Strings{"cover pick.mp3", "now close the bag .mp3", "cover put in bag.mp3"}));
    // The door shuts by itself once the cards are in the bag: the picture is the one it has before
    // it is first opened.
    EXPECT_EQ(pictureOf(scene->postBoxDoorSprite()), "P1_V3_post-box03.png");
    EXPECT_TRUE(scene->bagBundleSprite()->isVisible());
    EXPECT_FALSE(scene->draggedBundleSprite()->isVisible());
    // The postman is in an animation that plays once, not in his looping idle.
    EXPECT_FALSE(scene->postmanNode()->isCurrentLooping(0));
    EXPECT_EQ(scene->hint()->getPosition(), eng::Vec2(529, 321));

    // Closed, and back to the postman.
    clearAudio();
    closeTheBag();
    EXPECT_EQ(played(), (Strings{"give him the bag back .mp3", "postman bag close.mp3"}));
    EXPECT_TRUE(scene->bagSprite()->isVisible());
    EXPECT_EQ(scene->bagSprite()->getPosition(), kClosedBag);
    EXPECT_FALSE(scene->bagBundleSprite()->isVisible());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(scene->openBagSprite(i)->isVisible()) << i;
    clearAudio();
    bagToThePostman();
    EXPECT_EQ(played(), (Strings{"post tap.mp3", "post box close.mp3"}));
    EXPECT_EQ(scene->bagSprite()->getPosition(), kBagByPostman);
    // The bag is back, but the ending is still to come after its half-second delay, and nothing is
    // stored before it.
    EXPECT_FALSE(scene->isDone());
    EXPECT_FALSE(eng::UserSettings::instance().hasKey("Level_3_Status"));

    // Half a second later he leaves and the level is stored on disk.
    wait(0.55f);
    EXPECT_TRUE(scene->isDone());
    EXPECT_FALSE(scene->bagSprite()->isVisible());
    EXPECT_FALSE(scene->bagShadowSprite()->isVisible());
    EXPECT_EQ(scene->postmanNode()->currentAnimationName(0), "left_walk");
    // Mirrored, because he now walks the other way, out to the right to x = 1500.
    EXPECT_FLOAT_EQ(scene->postmanNode()->getScaleX(), -1);
    // Reading the settings again from disk proves that the value was written out; one held in
    // memory alone would be lost here.
    eng::UserSettings::instance().reloadForTests();
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_3_Status"));
    wait(3.05f);
    EXPECT_EQ(scene->postmanNode()->getPosition(), eng::Vec2(1500, 210));
    EXPECT_TRUE(wasPlayed("particle 3.mp3"));
    EXPECT_GT(scene->completionItem()->getScale(), 0.5f) << "it popped up and pulses";

    // The completion button fades back to the level map in one second.
    clearAudio();
    tap(kCompletion);
    EXPECT_EQ(played(), (Strings{"V7_next tap button.mp3"}));
    // The change starts between 0.15 s and 0.25 s after the tap: the first look still finds this
    // scene, the second finds the fade running.
    wait(0.15f);
    EXPECT_EQ(screen(), "Playarea1_View4");
    wait(0.1f);
    auto* fade = dynamic_cast<eng::TransitionFade*>(eng::Director::instance().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->getDuration(), 1.0);
    // During the fade screen() already names the scene that is coming in.
    EXPECT_EQ(screen(), "QuintalooLevel");
    // Slightly longer than the fade, after which the level map runs by itself.
    wait(1.05f);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_EQ(screen(), "QuintalooLevel");
}

TEST_F(PostmanScene, NothingReactsBeforeThePostmanHasBroughtTheBag) {
    // One second into the walk of 3 s. The strokes start at five spots that matter later, and as
    // the log was not cleared, the entry line must still be alone in it.
    wait(1.0f);
    for (eng::Vec2 p : {kBagByPostman, kBagOnGround, kPostBoxDoor, kCardsInBox, kOpenBag})
        stroke(p, kBeforeTheBox);
    EXPECT_EQ(played(), (Strings{"aww here comes the post man.mp3"}));
    EXPECT_EQ(scene->bagSprite()->getOpacity(), Playarea1_View4::kAtRest);
    EXPECT_FALSE(scene->boxBundleSprite()->isVisible());
}

TEST_F(PostmanScene, ThePostBoxOpensOnlyOnceTheHandPointsAtIt) {
    arrive();
    clearAudio();
    // Two taps come too early: this one before the bag is on the ground, the next while it stands
    // there unopened. The sound list therefore holds just the two entries of the bag's own move.
    openThePostBox();
    bagToTheGround();
    openThePostBox();
    EXPECT_EQ(played(), (Strings{"post tap.mp3", "open the bag .mp3"}));
    EXPECT_EQ(pictureOf(scene->postBoxDoorSprite()), "P1_V3_post-box03.png");
    EXPECT_FALSE(scene->boxBundleSprite()->isVisible());
    openTheBag();
    openThePostBox();
    EXPECT_TRUE(scene->boxBundleSprite()->isVisible());

    // It opens once: a tap on the cards at once picks them up.
    clearAudio();
    down(1, kCardsInBox);
    // The same place that opened the box now gives the cards. A second opening would add its own
    // sounds to this list.
    EXPECT_EQ(played(), (Strings{"cover pick.mp3"}));
    EXPECT_EQ(scene->boxBundleSprite()->getOpacity(), Playarea1_View4::kCardsCarried);
    up(1, kCardsInBox);
}

TEST_F(PostmanScene, EveryDragLetGoShortPutsItsObjectBackAndRepeatsTheHint) {
    arrive();
    // The bag dropped on the way to the post box goes back to the postman.
    stroke(kBagByPostman, {700, 420});
    // The drop at (700, 420) is far from the spot by the post box, so the bag returns to where
    // this drag began.
    EXPECT_EQ(scene->bagSprite()->getPosition(), kBagByPostman);
    EXPECT_EQ(scene->bagSprite()->getOpacity(), Playarea1_View4::kAtRest);
    EXPECT_TRUE(handShowsAfterHalfASecond());

    bagToTheGround();
    openTheBag();
    openThePostBox();
    // The cards let go more than 50 from the bag go back into the box.
    clearAudio();
    down(1, kCardsInBox);
    // 294 - 243 = 51, one more than the reach of 50.
    move(1, {562, 294}); // 51 above the opening
    up(1, {562, 294});
    EXPECT_TRUE(scene->boxBundleSprite()->isVisible());
    EXPECT_EQ(scene->boxBundleSprite()->getOpacity(), Playarea1_View4::kAtRest);
    // While nobody carries it, the dragged bundle is parked far to the right, outside the picture.
    EXPECT_EQ(scene->draggedBundleSprite()->getPosition(), eng::Vec2(5464, 464));
    EXPECT_FALSE(scene->bagBundleSprite()->isVisible());
    EXPECT_EQ(played(), (Strings{"cover pick.mp3"}));
    EXPECT_TRUE(handShowsAfterHalfASecond());

    // A cancelled finger puts them back just the same.
    down(2, kCardsInBox);
    move(2, {500, 350});
    cancel(2, {500, 350});
    EXPECT_TRUE(scene->boxBundleSprite()->isVisible());
    // After two failed attempts the step still works, so neither the short drop nor the cancelled
    // finger left the drag half finished.
    cardsIntoTheBag();
    ASSERT_TRUE(scene->bagBundleSprite()->isVisible());

    // The closed bag dropped on the way back returns to the ground.
    closeTheBag();
    // Ends at x = 700, short of the postman at 816, so the bag goes back to the ground and not to
    // the postman's hand.
    stroke(kClosedBag, {700, 250});
    EXPECT_EQ(scene->bagSprite()->getPosition(), kClosedBag);
    EXPECT_EQ(scene->bagSprite()->getOpacity(), Playarea1_View4::kAtRest);
    EXPECT_TRUE(handShowsAfterHalfASecond());
    bagToThePostman();
    wait(0.55f);
    EXPECT_TRUE(scene->isDone());
}

TEST_F(PostmanScene, ASecondFingerOnTheCarriedBagCannotSkipTheSteps) {
    arrive();
    down(1, kBagByPostman);
    move(1, {700, 380});
    // Finger 2 lands right on the bag that finger 1 is carrying and goes to the postman's hand. If
    // this passed for the final return, the story would end without the bag ever being opened.
    down(2, {700, 380});
    move(2, kPostmansHand);
    up(2, kPostmansHand);
    up(1, kPostmansHand);
    // Longer than the half second after which a finished scene is marked done, so a wrongly
    // started ending would show.
    wait(0.6f);
    EXPECT_FALSE(scene->isDone());
    EXPECT_FALSE(eng::UserSettings::instance().hasKey("Level_3_Status"));
    EXPECT_EQ(scene->bagSprite()->getPosition(), kBagByPostman);
}

TEST_F(PostmanScene, OnceTheBagIsBackOnlyTheFirstTapOnTheCompletionButtonCounts) {
    playToTheEnd();
    ASSERT_TRUE(scene->isDone());
    wait(0.3f);
    clearAudio();
    // Each stroke starts on a spot that took part in an earlier step and ends at the postman's
    // hand; none may play a sound or bring the hand back.
    for (eng::Vec2 p : {kBagByPostman, kBagOnGround, kPostBoxDoor, kCardsInBox, kOpenBag, kClosedBag})
        stroke(p, kPostmansHand);
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(scene->hint()->isVisible());

    const int entriesBefore = levelMapEntries();
    tap(kCompletion);
    // The second tap falls before the scene change begins, so the button is still there to receive
    // it. A second reaction would start another fade and build another level map.
    wait(0.1f);
    tap(kCompletion);
    // Covers the short delay after the tap as well as the fade of one second.
    wait(1.5f);
    EXPECT_EQ(screen(), "QuintalooLevel");
    EXPECT_EQ(levelMapEntries() - entriesBefore, 1) << "one fade, one level map";
}

TEST_F(PostmanScene, TheBackKeyReturnsToTheLevelMapAtOnce) {
    arrive();
    eng::Director::instance().handleBackKey();
    step();
    // Unlike the completion button, the back key changes the scene directly: one step is enough
    // and no fade runs. Leaving this way does not store the level.
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_EQ(screen(), "QuintalooLevel");
    EXPECT_FALSE(eng::UserSettings::instance().hasKey("Level_3_Status"));
}

// ---------------------------------------------------------------- the level

class LevelTwo : public level2test::Level2Test {};

TEST_F(LevelTwo, PlaysFromTheLevelMapToItsEndAndBack) {
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
    step();
    ASSERT_EQ(screen(), "QuintalooLevel");
    QuintalooLevel* map = layer<QuintalooLevel>();
    // Built here just to check which scene belongs to level 2; the test itself enters through
    // Selection() below.
    eng::Scene* first = QuintalooLevel::entryScene(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->screenName(), "Playarea1_View3");
    // A stand-alone item with the level number as its tag takes the place of a tap on the map's
    // card.
    eng::MenuItem* card = eng::MenuItem::create();
    card->setTag(2);
    map->Selection(card);
    wait(0.6f);
    ASSERT_EQ(screen(), "Playarea1_View3");

    auto* postcards = layer<Playarea1_View3>();
    // The keyboard is opened by hand instead of waiting a second for it, and the next photo is
    // dragged while the previous card is still flying, so this is a faster pace than in the tests
    // of the single scene. "Kid 1" has five bytes: enough for a finished card, too few to shrink
    // the font.
    for (int i = 1; i <= Playarea1_View3::kFriendCount; ++i) {
        const eng::Vec2 photo{70 + 126.0f * (i - 1), 195};
        stroke(photo, {653, 480});
        eng::EditBox* box = postcards->nameEditBox();
        box->ShowKeyboard();
        box->insertText("Kid " + std::to_string(i));
        box->closeKeyboard();
        wait(0.55f);
        stroke({700, 440}, {760, 484});
        ASSERT_EQ(postcards->cardsPosted(), i);
    }
    // The button shows up 1 s after the eighth card is posted.
    wait(1.05f);
    tap({836, 700});
    step();
    ASSERT_EQ(screen(), "Playarea1_View4");

    wait(3.05f);
    // The steps follow one another without pauses, so none of them may depend on the hand having
    // appeared first.
    stroke(kBagByPostman, kBeforeTheBox);
    tap(kBagOnGround);
    tap(kPostBoxDoor);
    stroke(kCardsInBox, kCardsInBag);
    tap(kOpenBag);
    stroke(kClosedBag, kPostmansHand);
    // Half a second until the postman leaves, and the rest for the completion button to come up.
    wait(0.8f);
    tap(kCompletion);
    // At most 0.25 s until the fade starts, then 1 s of fading, so the level map stands alone by
    // now.
    wait(1.3f);
    EXPECT_EQ(screen(), "QuintalooLevel");
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    eng::UserSettings::instance().reloadForTests();
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_3_Status"));
}

} // namespace
