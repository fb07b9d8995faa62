// Every interval action ends exactly on its end value (positions compared
// with ==, as the scenes do), and reversible actions undo themselves exactly.
#include "platform/actions/BezierBy.h"
#include "platform/actions/BezierTo.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/Hide.h"
#include "platform/actions/JumpBy.h"
#include "platform/actions/JumpTo.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Show.h"
#include "platform/actions/Spawn.h"
#include "platform/actions/Speed.h"
#include "platform/actions/TintBy.h"
#include "platform/actions/TintTo.h"
#include "platform/actions/ToggleVisibility.h"
#include "platform/base/RefPtr.h"
#include "tests/platform/actions/ActionTestSupport.h"

#include <functional>

namespace {

using actions_test::ActionTest;
using actions_test::Look;
using eng::Vec2;

// Values for which start + (end - start) * 1 misses the end in float, so an
// action that computes its end that way fails here.
const Look kStart{Vec2(740.67f, 977.63f), 1.45f, 1.99f, 195.82f, 100, eng::Color3B{200, 100, 250}, true};
constexpr Vec2 kTo(31.35f, 139.26f);
constexpr Vec2 kBy(12.5f, -0.75f);

// Copies kStart and lets the call-back alter the copy, so an expected Look spells out just the
// fields the action may change. The rest must still hold their start values, and an action that
// disturbs another property fails its row.
Look with(std::function<void(Look&)> change) {
    Look l = kStart;
    change(l);
    return l;
}

// One row of the end-value table. The action comes from a factory that runs when its row is
// reached, so the table holds no raw action pointers across the frames that earlier rows step.
struct EndCase {
    const char* name;
    std::function<eng::Action*()> make;
    Look expected;
};

class ActionEndValueTest : public ActionTest {};

// Each row starts a fresh node at kStart, runs one action until the node is idle and compares the
// whole Look with ==, so an end value that is one float step off fails.
TEST_F(ActionEndValueTest, EveryActionEndsExactlyOnItsEndValue) {
    // Expected values repeat the arithmetic in float and in the order the action applies it.
    // RotateTo goes from 195.82 to 5.45, a difference of -190.37, so the short way is +169.63 up
    // to 365.45, yet the node must finish on 5.45 as given. RotateBy is not wrapped: 195.82 +
    // 725.5 stays above 360. TintBy clamps each channel: 200 - 50 = 150, 100 + 300 stops at 255,
    // and 250 + 5 is exactly 255.
    const EndCase cases[] = {
        {"MoveTo", [] { return eng::MoveTo::create(0.5, kTo); }, with([](Look& l) { l.position = kTo; })},
        {"MoveBy", [] { return eng::MoveBy::create(0.5, kBy); }, with([](Look& l) { l.position = l.position + kBy; })},
        {"JumpTo", [] { return eng::JumpTo::create(0.5, kTo, 80, 3); }, with([](Look& l) { l.position = kTo; })},
        {"JumpBy", [] { return eng::JumpBy::create(0.5, kBy, 10, 2); },
         with([](Look& l) { l.position = l.position + kBy; })},
        {"BezierTo", [] { return eng::BezierTo::create(0.5, Vec2(0, 0), Vec2(900, 100), kTo); },
         with([](Look& l) { l.position = kTo; })},
        {"BezierBy", [] { return eng::BezierBy::create(0.5, Vec2(50, 100), Vec2(100, -50), kBy); },
         with([](Look& l) { l.position = l.position + kBy; })},
        {"Place", [] { return eng::Place::create(kTo); }, with([](Look& l) { l.position = kTo; })},
        {"ScaleTo per axis", [] { return eng::ScaleTo::create(0.3, 0.27f, 0.66f); },
         with([](Look& l) { l.scaleX = 0.27f, l.scaleY = 0.66f; })},
        {"ScaleTo uniform", [] { return eng::ScaleTo::create(0.3, 0.27f); },
         with([](Look& l) { l.scaleX = l.scaleY = 0.27f; })},
        {"ScaleBy", [] { return eng::ScaleBy::create(0.3, 2.0f, 0.3f); },
         with([](Look& l) { l.scaleX = 1.45f * 2.0f, l.scaleY = 1.99f * 0.3f; })},
        {"RotateTo the short way over 360", [] { return eng::RotateTo::create(0.3, 5.45f); },
         with([](Look& l) { l.rotation = 5.45f; })},
        {"RotateBy", [] { return eng::RotateBy::create(0.3, 725.5f); },
         with([](Look& l) { l.rotation = 195.82f + 725.5f; })},
        {"FadeTo 253", [] { return eng::FadeTo::create(0.5, 253); }, with([](Look& l) { l.opacity = 253; })},
        {"FadeTo 1", [] { return eng::FadeTo::create(0.5, 1); }, with([](Look& l) { l.opacity = 1; })},
        {"FadeIn", [] { return eng::FadeIn::create(0.5); }, with([](Look& l) { l.opacity = 255; })},
        {"FadeOut", [] { return eng::FadeOut::create(0.5); }, with([](Look& l) { l.opacity = 0; })},
        {"TintTo", [] { return eng::TintTo::create(0.4, 10, 20, 30); },
         with([](Look& l) { l.color = eng::Color3B{10, 20, 30}; })},
        {"TintBy stops at 255", [] { return eng::TintBy::create(0.4, -50, 300, 5); },
         with([](Look& l) { l.color = eng::Color3B{150, 255, 255}; })},
        {"Hide", [] { return eng::Hide::create(); }, with([](Look& l) { l.visible = false; })},
        {"ToggleVisibility", [] { return eng::ToggleVisibility::create(); }, with([](Look& l) { l.visible = false; })},
        {"DelayTime", [] { return eng::DelayTime::create(0.2); }, kStart},
        {"CallFunc", [] { return eng::CallFunc::create([] {}); }, kStart},
        {"empty Sequence", [] { return eng::Sequence::create(std::vector<eng::Action*>{}); }, kStart},
        {"Sequence of moves",
         [] {
             // The expected position adds kBy first and the second offset after it, as the steps
             // do. Float addition depends on grouping, so adding the sum of both offsets to the
             // start could differ in the last bit.
             return eng::Sequence::create({eng::MoveBy::create(0.25, kBy), eng::MoveBy::create(0.3, Vec2(3.3f, 1))});
         },
         with([](Look& l) { l.position = l.position + kBy + Vec2(3.3f, 1); })},
        {"Spawn",
         [] {
             // The children last 0.5, 0.2 and 0.4 s and drive separate properties. Those that
             // finish early must keep their exact end values while the longest one is still
             // running.
             return eng::Spawn::create({eng::MoveTo::create(0.5, kTo), eng::ScaleTo::create(0.2, 0.27f, 0.66f),
                                        eng::RotateBy::create(0.4, 30)});
         },
         with([](Look& l) {
             l.position = kTo;
             l.scaleX = 0.27f, l.scaleY = 0.66f;
             l.rotation = 195.82f + 30;
         })},
        {"Repeat", [] { return eng::Repeat::create(eng::MoveBy::create(0.1, kBy), 3); },
         with([](Look& l) { l.position = l.position + kBy + kBy + kBy; })},
        {"Speed", [] { return eng::Speed::create(eng::MoveTo::create(1.0, kTo), 2.5f); },
         with([](Look& l) { l.position = kTo; })},
        {"eased MoveTo", [] { return eng::EaseBackOut::create(eng::MoveTo::create(0.5, kTo)); },
         with([](Look& l) { l.position = kTo; })},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* n = addNode(kStart);
        n->runAction(c.make());
        // framesUntilIdle gives -1 when the node is still busy after its limit of 1000 frames, so
        // this catches an action that never ends. ASSERT leaves the whole test, and later rows are
        // then not run.
        ASSERT_GT(framesUntilIdle(n), 0);
        EXPECT_EQ(Look::of(n), c.expected);
        n->removeFromParent();
    }
}

// Opacity is a byte, and a back-out ease passes progress 1 before it settles. At a progress of
// 1.1, for instance, 250 + 5 * 1.1 = 255.5, which rounds to 256 and would become 0 in a byte. The
// action has to clamp before it stores.
TEST_F(ActionEndValueTest, OpacityNeverWrapsWhenAnEaseOvershoots) {
    eng::Node* n = addNode();
    n->setOpacity(250);
    n->runAction(eng::EaseBackOut::create(eng::FadeTo::create(0.5, 255)));
    // Thirty frames of 1/60 s cover the full 0.5 s, so each opacity on the way is looked at and
    // not just the last one.
    for (int f = 0; f < 30; ++f) {
        step();
        // The fade runs from 250 upwards, so a wrapped value shows up as a small number below the
        // start.
        ASSERT_GE(n->getOpacity(), 250) << "frame " << f + 1;
    }
    EXPECT_EQ(n->getOpacity(), 255);
}

// Like EndCase, but typed as ActionInterval because the test needs reverse() and duration(). No
// expected Look is stored, since the start itself is the expectation.
struct ReverseCase {
    const char* name;
    std::function<eng::ActionInterval*()> make;
};

TEST_F(ActionEndValueTest, ReverseUndoesTheActionExactly) {
    // Values exact in binary, so a round trip lands back on the start bit for bit.
    const Look start{Vec2(100, 200), 2, 0.5f, 30, 0, eng::Color3B{200, 100, 250}, false};
    // The start is chosen so that each row changes something and can be undone. Opacity 0 gives
    // FadeIn room to act, and a hidden node does the same for Show and ToggleVisibility. TintBy
    // moves 200 to 150 and 100 to 130, so no channel hits a limit; a clamped channel would lose
    // the amount needed to come back.
    const ReverseCase cases[] = {
        {"MoveBy", [] { return eng::MoveBy::create(0.3, Vec2(10, -20)); }},
        {"JumpBy", [] { return eng::JumpBy::create(0.3, Vec2(8, 4), 10, 2); }},
        {"BezierBy", [] { return eng::BezierBy::create(0.3, Vec2(10, 20), Vec2(30, -10), Vec2(40, 8)); }},
        {"ScaleBy", [] { return eng::ScaleBy::create(0.3, 2, 0.5f); }},
        {"RotateBy", [] { return eng::RotateBy::create(0.3, 45); }},
        {"TintBy", [] { return eng::TintBy::create(0.3, -50, 30, 0); }},
        {"FadeIn", [] { return eng::FadeIn::create(0.3); }},
        {"Show", [] { return eng::Show::create(); }},
        {"ToggleVisibility", [] { return eng::ToggleVisibility::create(); }},
        {"Sequence",
         [] { return eng::Sequence::create({eng::MoveBy::create(0.2, Vec2(10, 0)), eng::RotateBy::create(0.1, 90)}); }},
        {"Spawn of unequal lengths",
         [] { return eng::Spawn::create({eng::MoveBy::create(0.2, Vec2(10, 0)), eng::RotateBy::create(0.5, 90)}); }},
        {"Repeat", [] { return eng::Repeat::create(eng::MoveBy::create(0.1, Vec2(3, 0)), 4); }},
        {"eased MoveBy", [] { return eng::EaseBackOut::create(eng::MoveBy::create(0.3, Vec2(10, 20))); }},
    };
    for (const ReverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* n = addNode(start);
        eng::ActionInterval* forward = c.make();
        // The reverse is made before the forward action has run, so it can't depend on anything
        // learned while running. It is held in a RefPtr because it has to outlive all the frames
        // the forward action takes.
        eng::RefPtr<eng::ActionInterval> back = forward->reverse();
        ASSERT_TRUE(back);
        EXPECT_DOUBLE_EQ(back->duration(), forward->duration());
        n->runAction(forward);
        ASSERT_GT(framesUntilIdle(n), 0);
        // Without this check a pair of actions that both do nothing would pass the round trip.
        EXPECT_NE(Look::of(n), start);
        // Runs from wherever the forward action left the node, with no reset in between.
        n->runAction(back.get());
        ASSERT_GT(framesUntilIdle(n), 0);
        EXPECT_EQ(Look::of(n), start);
        n->removeFromParent();
    }
}

// An action that goes to an absolute value doesn't know where it came from, so reverse() gives
// null and logs an error.
TEST_F(ActionEndValueTest, ActionsWithoutANaturalReverseSayNull) {
    actions_test::ErrorLog errors;
    EXPECT_EQ(eng::MoveTo::create(1, kTo)->reverse(), nullptr);
    EXPECT_EQ(eng::Place::create(kTo)->reverse(), nullptr);
    // One step without a reverse makes the whole sequence irreversible, even though its MoveBy
    // could be undone alone. The count below also requires that this logs a single line: three
    // calls, three errors.
    EXPECT_EQ(eng::Sequence::create({eng::MoveBy::create(1, kBy), eng::MoveTo::create(1, kTo)})->reverse(), nullptr);
    EXPECT_EQ(errors.lines.size(), 3u);
}

TEST_F(ActionEndValueTest, CloneRunsLikeTheOriginalWithoutSharingState) {
    eng::Node* a = addNode(kStart);
    eng::Node* b = addNode(kStart);
    // The steps mix a relative move, an absolute scale and a fade of zero duration, so the copy
    // has to carry over offsets, end values and durations alike.
    auto* original =
        eng::Sequence::create({eng::MoveBy::create(0.2, kBy), eng::ScaleTo::create(0.1, 3), eng::FadeTo::create(0, 7)});
    a->runAction(original);
    step(5); // the original is half way when the copy starts
    // Cloned while the original is inside its first move, which lasts 12 frames. The copy must
    // start from zero elapsed time and take its start position from b; inherited progress would
    // leave b short of the full kBy.
    b->runAction(original->clone());
    // Waiting for b is enough: a runs the same length and started five frames earlier, so it has
    // finished by then.
    ASSERT_GT(framesUntilIdle(b), 0);
    EXPECT_EQ(Look::of(a), Look::of(b));
    EXPECT_EQ(Look::of(b), with([](Look& l) {
                  l.position = l.position + kBy;
                  l.scaleX = l.scaleY = 3;
                  l.opacity = 7;
              }));
}

} // namespace
