/*
 * Plays animations on small test skeletons and checks tracks, poses and drawing at exact frame
 * counts. A node is created from a description and an atlas, put into the scene, given animations
 * on a track and moved on with step(); the tests then read the track state, the bone rotations or
 * the quads a recording renderer collected. Expected times follow from the frame length, so
 * changing a step count means working out the numbers after it again. The later tests cover bad
 * names, unusable files, nodes off stage and skins.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "tests/platform/files/LogCapture.h"
#include "tests/platform/particles/FxTestSupport.h"

#include <gtest/gtest.h>

namespace {

using eng::SkeletonAnimation;

// kid.json: "idle" 1.0 s (torso turns 0 -> 10 -> 0 degrees), "Idle_Eyeblink"
// 0.25 s (head turns 0 -> 20, eyes closed until 0.2 s), "walk" 0.8 s.
// Frames are 1/60 s: 15 frames = 0.25 s, 48 frames = 0.8 s, 60 frames = 1 s.
class SkeletonAnimationTest : public testing_support::FxFixture {
protected:
    // The node goes straight into the scene because tracks do not advance off stage. The scene
    // also keeps it alive, so the returned pointer is good only until the node is removed.
    SkeletonAnimation* kid() {
        SkeletonAnimation* k = SkeletonAnimation::createWithFile("kid.json", "kid.atlas", 1);
        scene->addChild(k);
        return k;
    }
    // The angle is relative to the parent bone: the head rests at 0 although its parent, the
    // torso, rests at 90. The bone must exist, as the result of findBone is used unchecked.
    static float rotation(const SkeletonAnimation* k, const char* bone) {
        return k->skeleton().findBone(bone)->rotation;
    }
};

TEST_F(SkeletonAnimationTest, QueuedBlinkAfterAnEmptyEntryHandsOverToIdleExactlyAtItsEnd) {
    SkeletonAnimation* k = kid();
    k->setAnimation(0, "walk", true);
    step(10);
    // The scenes' pattern: clear, then empty entry, blink once, idle looped.
    k->clearTrack(0);
    k->addEmptyAnimation(0, 0, 0);
    EXPECT_TRUE(k->addAnimation(0, "Idle_Eyeblink", false, 0));
    EXPECT_TRUE(k->addAnimation(0, "idle", true, 0));
    EXPECT_EQ(k->currentAnimationName(0), ""); // the empty entry
    EXPECT_EQ(k->queuedCount(0), 2u);
    step(1);
    EXPECT_EQ(k->currentAnimationName(0), "Idle_Eyeblink");
    // The empty entry has no length, so it is over at once and the whole first frame already
    // counts for the blink.
    EXPECT_NEAR(k->trackTime(0), 1 / 60.0f, 1e-5f);
    EXPECT_EQ(k->queuedCount(0), 1u);
    step(13);
    EXPECT_EQ(k->currentAnimationName(0), "Idle_Eyeblink"); // 14/60 s < 0.25 s
    // The 15th frame brings the blink to exactly 0.25 s. Idle takes over in that same frame with
    // nothing left to carry over, so its time starts at 0.
    step(1);
    EXPECT_EQ(k->currentAnimationName(0), "idle");
    EXPECT_TRUE(k->isCurrentLooping(0));
    EXPECT_NEAR(k->trackTime(0), 0, 1e-5f);
    EXPECT_EQ(k->queuedCount(0), 0u);
}

TEST_F(SkeletonAnimationTest, QueuedEntryStartsAfterThePreviousOneLessMixPlusDelay) {
    // Idle starts at the end of the walk cycle during which it was added, less the mix, plus the
    // delay. Added at frame 30 (0.5 s), that cycle ends at 0.8 s, frame 48; a mix of 0.2 s makes
    // it 0.6 s, frame 36, and a delay of 0.5 s makes it 1.3 s, frame 78. Added at frame 60 (1 s),
    // the second cycle is under way and ends at 1.6 s, frame 96.
    const struct {
        const char* what;
        int framesBefore;  // walk (looping, 0.8 s) plays this long before the add
        float mix;         // walk -> idle
        float delay;
        int startFrame;    // frame at which idle becomes current
    } cases[] = {
        {"end of the first cycle", 30, 0, 0, 48},
        {"end of the cycle under way", 60, 0, 0, 96},
        {"less the mix time", 30, 0.2f, 0, 36},
        {"plus the delay", 30, 0, 0.5f, 78},
        {"mix and delay", 60, 0.25f, 0.25f, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonAnimation* k = kid();
        k->setMix("walk", "idle", c.mix);
        k->setAnimation(0, "walk", true);
        step(c.framesBefore);
        k->addAnimation(0, "idle", true, c.delay);
        // Stops one frame short of the change, so the two checks pin it to a single frame. The
        // first case steps 48 - 30 - 1 = 17 frames, sees walk, then steps once more and sees idle.
        step(c.startFrame - c.framesBefore - 1);
        EXPECT_EQ(k->currentAnimationName(0), "walk");
        step(1);
        EXPECT_EQ(k->currentAnimationName(0), "idle");
        // Each case works on a new node; the old one leaves the scene so that only one is being
        // played.
        k->removeFromParent();
    }
}

TEST_F(SkeletonAnimationTest, MixingBlendsTheOutgoingPoseIntoTheIncomingOne) {
    SkeletonAnimation* k = kid();
    k->setAnimation(0, "idle", true);
    step(30); // torso at 90 + 10
    EXPECT_NEAR(rotation(k, "torso"), 100, 1e-3f);
    k->setDefaultMix(0.5f);
    k->setEmptyAnimation(0, 0.5f); // back to the setup pose over 0.5 s
    step(15);
    // Idle goes on beneath (0.75 s in: 95) while it fades out by half.
    EXPECT_NEAR(rotation(k, "torso"), 90 + 5 * 0.5f, 0.05f);
    // The 0.5 s fade is now complete. Nothing of idle is left in the pose, and the empty entry,
    // which reports an empty name, is current.
    step(15);
    EXPECT_NEAR(rotation(k, "torso"), 90, 1e-3f);
    EXPECT_EQ(k->currentAnimationName(0), "");
}

TEST_F(SkeletonAnimationTest, SetAnimationDropsTheQueue) {
    SkeletonAnimation* k = kid();
    k->setAnimation(0, "idle", true);
    k->addAnimation(0, "Idle_Eyeblink", false);
    k->addAnimation(0, "walk", true);
    ASSERT_EQ(k->queuedCount(0), 2u);
    // Replaces the current entry and discards both waiting ones, where addAnimation would have put
    // walk behind them.
    EXPECT_TRUE(k->setAnimation(0, "walk", false));
    EXPECT_EQ(k->queuedCount(0), 0u);
    EXPECT_EQ(k->currentAnimationName(0), "walk");
    EXPECT_FALSE(k->isCurrentLooping(0));
    EXPECT_FLOAT_EQ(k->trackTime(0), 0);
    // 2 s is well past the 0.8 s of walk, so an entry left in the queue would have taken over by
    // now.
    step(120);
    EXPECT_EQ(k->currentAnimationName(0), "walk");
}

TEST_F(SkeletonAnimationTest, OneShotHoldsItsLastPoseAndLoopsWrap) {
    SkeletonAnimation* k = kid();
    k->setAnimation(0, "Idle_Eyeblink", false);
    step(6); // 0.1 s: eyes closed, head half-way
    EXPECT_EQ(k->skeleton().findSlot("eyes")->attachment, "eyes_closed");
    // The head turns evenly: 0.1 s of 0.25 s is 0.4 of the way, and 0.4 x 20 = 8 degrees.
    EXPECT_NEAR(rotation(k, "head"), 8, 1e-3f);
    step(54); // 1 s: long past its 0.25 s
    EXPECT_EQ(k->currentAnimationName(0), "Idle_Eyeblink");
    // Track time runs on after a one-shot has ended, while animation time stops at the last key.
    // Only the latter decides the pose.
    EXPECT_NEAR(k->trackTime(0), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(k->animationTime(0), 0.25f);
    EXPECT_NEAR(rotation(k, "head"), 20, 1e-4f);
    EXPECT_EQ(k->skeleton().findSlot("eyes")->attachment, "eyes_open");

    k->setAnimation(0, "idle", true);
    step(75); // 1.25 s: a quarter into the second cycle
    // Looping takes whole cycles off the track time: 1.25 s less 1 s leaves 0.25 s. That is half
    // of the rise from 0 to 10 degrees, so the torso stands at 95.
    EXPECT_NEAR(k->animationTime(0), 0.25f, 1e-4f);
    EXPECT_NEAR(rotation(k, "torso"), 95, 1e-2f);
    EXPECT_EQ(k->currentAnimationName(0), "idle");

    // A cleared track keeps the pose it left; the setup pose is asked for.
    k->clearTrack(0);
    step(10);
    EXPECT_EQ(k->currentAnimationName(0), "");
    EXPECT_NEAR(rotation(k, "torso"), 95, 1e-2f);
    k->setToSetupPose();
    EXPECT_FLOAT_EQ(rotation(k, "torso"), 90);
    EXPECT_FLOAT_EQ(rotation(k, "head"), 0);
}

TEST_F(SkeletonAnimationTest, TimeScaleTwoHalvesTheTime) {
    SkeletonAnimation* k = kid();
    k->setTimeScale(2);
    k->setAnimation(0, "walk", true);
    step(30);
    // 30 frames x 2/60 s = 1 s. This is longer than the 0.8 s cycle because track time does not
    // wrap for a looping entry.
    EXPECT_NEAR(k->trackTime(0), 1.0f, 1e-4f);
    // The blink's 0.25 s now pass in 0.125 s real time (7.5 frames).
    k->setAnimation(0, "Idle_Eyeblink", false);
    k->addAnimation(0, "idle", true);
    // Seven frames make 14/60 = 0.233 s, still short of 0.25 s; the eighth makes 0.267 s and
    // passes it.
    step(7);
    EXPECT_EQ(k->currentAnimationName(0), "Idle_Eyeblink");
    step(1);
    EXPECT_EQ(k->currentAnimationName(0), "idle");
}

TEST_F(SkeletonAnimationTest, UnknownAnimationNameIsLoggedAndChangesNothing) {
    SkeletonAnimation* k = kid();
    k->setAnimation(0, "walk", true);
    step(12);
    testing_support::LogCapture logs;
    EXPECT_FALSE(k->setAnimation(0, "dance", true));
    EXPECT_FALSE(k->addAnimation(0, "dance", false));
    EXPECT_FALSE(k->setAnimation(1, "", false));
    // One message from setAnimation and one from addAnimation: both look the name up when they are
    // called, not when the entry would start.
    EXPECT_EQ(logs.count("no animation 'dance'"), 2u);
    EXPECT_EQ(logs.count("no animation ''"), 1u);
    EXPECT_EQ(k->currentAnimationName(0), "walk");
    // Walk keeps the 0.2 s it had after 12 frames, so the refused calls did not restart it.
    EXPECT_NEAR(k->trackTime(0), 0.2f, 1e-4f);
    EXPECT_EQ(k->queuedCount(0), 0u);
    EXPECT_EQ(k->currentAnimationName(1), "");
}

TEST_F(SkeletonAnimationTest, TimeRunsOnlyOnStage) {
    SkeletonAnimation* k = SkeletonAnimation::createWithFile("kid.json", "kid.atlas");
    // The node has no parent yet and loses it again further down, so this reference is what keeps
    // it alive in both stretches.
    eng::RefPtr<SkeletonAnimation> keep(k);
    k->setAnimation(0, "idle", true);
    step(10);
    EXPECT_FLOAT_EQ(k->trackTime(0), 0);
    scene->addChild(k);
    step(10);
    EXPECT_NEAR(k->trackTime(0), 10 / 60.0f, 1e-5f);
    k->removeFromParentAndCleanup(false);
    step(10);
    // Off stage the time stands still, but it is not reset.
    EXPECT_NEAR(k->trackTime(0), 10 / 60.0f, 1e-5f);
}

TEST_F(SkeletonAnimationTest, AnUnusableSkeletonIsAValidNodeThatIgnoresAnimations) {
    for (const char* file : {"broken.json", "no-such-skeleton.json"}) {
        SCOPED_TRACE(file);
        testing_support::LogCapture logs;
        SkeletonAnimation* k = SkeletonAnimation::createWithFile(file, "kid.atlas");
        ASSERT_NE(k, nullptr);
        EXPECT_GE(logs.count(file), 1u);
        // The first check allows several lines that mention the file; the summary line must appear
        // exactly once. The capture is created anew for each file, so counts do not add up across
        // the rounds.
        EXPECT_EQ(logs.count("the skeleton stays empty"), 1u);
        scene->addChild(k);
        // A valid name is refused here too, since an empty skeleton has no animations to find. The
        // calls after it must have no effect and must not crash.
        EXPECT_FALSE(k->setAnimation(0, "idle", true));
        k->addEmptyAnimation(0, 0, 0);
        k->setToSetupPose();
        step(5);
        EXPECT_EQ(k->currentAnimationName(0), "");
        EXPECT_TRUE(k->skeleton().bones().empty());
        EXPECT_EQ(k->getContentSize(), eng::Size());
        testing_support::RecordingRenderer r;
        k->visit(r, eng::AffineTransform::identity());
        EXPECT_TRUE(r.batches.empty());
    }
}

TEST_F(SkeletonAnimationTest, DrawsAPlaceholderFigureWithinItsBounds) {
    SkeletonAnimation* k = kid();
    k->setPosition(300, 100);
    EXPECT_EQ(k->getContentSize(), eng::Size(100, 140));
    // The root stands on the position; the bounding box covers the figure.
    EXPECT_EQ(k->boundingBox(), eng::Rect(250, 100, 100, 140));

    testing_support::RecordingRenderer r;
    k->visit(r, eng::AffineTransform::identity());
    ASSERT_EQ(r.batches.size(), 1u);
    EXPECT_EQ(r.batches[0].texture, nullptr);
    // Body, head and eyes (the bounding box attachment is not drawn), then four bones.
    ASSERT_EQ(r.batches[0].quads.size(), 3u + 4u);
    const eng::Rect box = k->boundingBox();
    const float slack = 1.5f; // the bone bars' half width
    for (const eng::Quad& q : r.batches[0].quads) {
        for (const eng::QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            EXPECT_GE(v->pos.x, box.minX() - slack);
            EXPECT_LE(v->pos.x, box.maxX() + slack);
            EXPECT_GE(v->pos.y, box.minY() - slack);
            EXPECT_LE(v->pos.y, box.maxY() + slack);
        }
    }
    // The body rectangle: 40 x 60 about the middle of the torso, 85 above the root.
    const eng::Quad& body = r.batches[0].quads[0];
    EXPECT_NEAR(body.bl.pos.x, 280, 1e-3f);
    EXPECT_NEAR(body.bl.pos.y, 155, 1e-3f);
    EXPECT_NEAR(body.tr.pos.x, 320, 1e-3f);
    EXPECT_NEAR(body.tr.pos.y, 215, 1e-3f);

    // The blink swaps the eyes for a thinner picture; a mirrored node flips about the root.
    k->setAnimation(0, "Idle_Eyeblink", false);
    k->setScaleX(-1);
    testing_support::RecordingRenderer r2;
    // No step comes before this visit: the first pose of the blink must show as soon as the
    // animation is set.
    k->visit(r2, eng::AffineTransform::identity());
    const eng::Quad& eyes = r2.batches.at(0).quads.at(2);
    EXPECT_NEAR(eyes.tl.pos.y - eyes.bl.pos.y, 2, 1e-3f);
    EXPECT_NEAR((eyes.bl.pos.x + eyes.tr.pos.x) / 2, 300, 1e-3f);
    // The box is symmetrical about the root, so mirroring leaves it where it was.
    EXPECT_EQ(k->boundingBox(), eng::Rect(250, 100, 100, 140));
}

TEST_F(SkeletonAnimationTest, SkinsChooseTheirAttachments) {
    testing_support::LogCapture logs;
    SkeletonAnimation* k = SkeletonAnimation::createWithFile("kid4.json", "kid4.atlas");
    scene->addChild(k);
    // Draws into a new renderer on each call, so the first quad always comes from the skin in use
    // at that moment.
    auto armHeight = [&] {
        testing_support::RecordingRenderer r;
        k->visit(r, eng::AffineTransform::identity());
        const eng::Quad& q = r.batches.at(0).quads.at(0);
        return q.tl.pos.y - q.bl.pos.y;
    };
    EXPECT_NEAR(armHeight(), 10, 1e-3f);
    EXPECT_TRUE(k->setSkin("party"));
    EXPECT_NEAR(armHeight(), 12, 1e-3f);
    // An unknown skin is refused and "party" stays on, as the unchanged height of 12 shows below.
    EXPECT_FALSE(k->setSkin("gala"));
    EXPECT_EQ(logs.count("no skin 'gala'"), 1u);
    EXPECT_NEAR(armHeight(), 12, 1e-3f);
}

} // namespace
