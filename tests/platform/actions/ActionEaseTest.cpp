// The eases: exact endpoints, their shapes, and eased composites.
#include "platform/actions/CallFunc.h"
#include "platform/actions/EaseBackIn.h"
#include "platform/actions/EaseBackInOut.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/EaseBounceIn.h"
#include "platform/actions/EaseBounceInOut.h"
#include "platform/actions/EaseBounceOut.h"
#include "platform/actions/EaseElasticIn.h"
#include "platform/actions/EaseElasticInOut.h"
#include "platform/actions/EaseElasticOut.h"
#include "platform/actions/EaseExponentialIn.h"
#include "platform/actions/EaseExponentialInOut.h"
#include "platform/actions/EaseExponentialOut.h"
#include "platform/actions/EaseIn.h"
#include "platform/actions/EaseInOut.h"
#include "platform/actions/EaseOut.h"
#include "platform/actions/EaseSineIn.h"
#include "platform/actions/EaseSineInOut.h"
#include "platform/actions/EaseSineOut.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/actions/ScaleTo.h"
#include "platform/base/RefPtr.h"
#include "tests/platform/actions/ActionTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using actions_test::ActionTest;
using eng::Vec2;

// Where the curve is slow: at the start, at the end, or at both ends with the fast part in the
// middle.
enum class Kind { In, Out, InOut };

// One row of the table below. Both tests that loop over the table pick up a new row without
// further changes.
struct EaseCase {
    const char* name;
    // Wraps the given action in the ease. The function hides that some eases take a rate or a
    // period and others just the action.
    std::function<eng::ActionEase*(eng::ActionInterval*)> make;
    Kind kind;
    bool overshoots; // leaves [0, 1] between the ends
};

const EaseCase kEases[] = {
    {"In", [](eng::ActionInterval* a) { return eng::EaseIn::create(a, 2.5f); }, Kind::In, false},
    {"Out", [](eng::ActionInterval* a) { return eng::EaseOut::create(a, 2.5f); }, Kind::Out, false},
    {"InOut", [](eng::ActionInterval* a) { return eng::EaseInOut::create(a, 2.5f); }, Kind::InOut, false},
    {"SineIn", [](eng::ActionInterval* a) { return eng::EaseSineIn::create(a); }, Kind::In, false},
    {"SineOut", [](eng::ActionInterval* a) { return eng::EaseSineOut::create(a); }, Kind::Out, false},
    {"SineInOut", [](eng::ActionInterval* a) { return eng::EaseSineInOut::create(a); }, Kind::InOut, false},
    {"ExponentialIn", [](eng::ActionInterval* a) { return eng::EaseExponentialIn::create(a); }, Kind::In, false},
    {"ExponentialOut", [](eng::ActionInterval* a) { return eng::EaseExponentialOut::create(a); }, Kind::Out, false},
    {"ExponentialInOut", [](eng::ActionInterval* a) { return eng::EaseExponentialInOut::create(a); }, Kind::InOut,
     false},
    {"BackIn", [](eng::ActionInterval* a) { return eng::EaseBackIn::create(a); }, Kind::In, true},
    {"BackOut", [](eng::ActionInterval* a) { return eng::EaseBackOut::create(a); }, Kind::Out, true},
    {"BackInOut", [](eng::ActionInterval* a) { return eng::EaseBackInOut::create(a); }, Kind::InOut, true},
    {"BounceIn", [](eng::ActionInterval* a) { return eng::EaseBounceIn::create(a); }, Kind::In, false},
    {"BounceOut", [](eng::ActionInterval* a) { return eng::EaseBounceOut::create(a); }, Kind::Out, false},
    {"BounceInOut", [](eng::ActionInterval* a) { return eng::EaseBounceInOut::create(a); }, Kind::InOut, false},
    {"ElasticIn", [](eng::ActionInterval* a) { return eng::EaseElasticIn::create(a); }, Kind::In, true},
    {"ElasticOut", [](eng::ActionInterval* a) { return eng::EaseElasticOut::create(a); }, Kind::Out, true},
    {"ElasticInOut", [](eng::ActionInterval* a) { return eng::EaseElasticInOut::create(a, 0.45f); }, Kind::InOut,
     true},
};

class ActionEaseTest : public ActionTest {};

// Samples the curve directly through ease(), without running an action on a node.
TEST_F(ActionEaseTest, EveryEaseMapsItsEndsExactlyAndHasItsShape) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The RefPtr keeps the ease alive while it is sampled, as no node holds it.
        eng::RefPtr<eng::ActionEase> e = c.make(eng::MoveTo::create(1, Vec2(1, 1)));
        ASSERT_TRUE(e);
        // Exact on purpose: an exponential or elastic formula may come out slightly off at its
        // ends, and that error would leave a node beside its target.
        EXPECT_EQ(e->ease(0), 0.0f);
        EXPECT_EQ(e->ease(1), 1.0f);
        // Starting from the end values means that only a sample outside [0, 1] can move either
        // bound.
        float lowest = 0, highest = 1;
        for (int i = 1; i < 100; ++i) {
            const float v = e->ease(i / 100.0f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Checks both ways: an ease marked as overshooting must leave the range, and one that is
        // not marked must stay inside it.
        EXPECT_EQ(lowest < 0 || highest > 1, c.overshoots) << "range " << lowest << " to " << highest;
        // Near the ends the curve is close to them (no jump onto the pinned ends).
        EXPECT_NEAR(e->ease(1e-6f), 0, 0.01);
        EXPECT_NEAR(e->ease(1 - 1e-6f), 1, 0.01);
        switch (c.kind) {
        // An ease-in lies below the straight line early on. With rate 2.5, 0.3 maps to about 0.05.
        case Kind::In: EXPECT_LT(e->ease(0.3f), 0.3f); break;
        // An ease-out lies above the line later on. With rate 2.5, 0.7 maps to 0.7^(1 / 2.5),
        // about 0.87.
        case Kind::Out: EXPECT_GT(e->ease(0.7f), 0.7f); break;
        case Kind::InOut:
            EXPECT_LT(e->ease(0.3f), 0.3f);
            EXPECT_GT(e->ease(0.7f), 0.7f);
            EXPECT_NEAR(e->ease(0.5f), 0.5f, 1e-6);
            // The second half is the first half turned about the middle point. With rate 2.5, 0.3
            // gives about 0.14 and 0.7 about 0.86.
            EXPECT_NEAR(e->ease(0.2f), 1 - e->ease(0.8f), 1e-6) << "symmetric";
            break;
        }
    }
}

TEST_F(ActionEaseTest, KnownPointsOfTheCurves) {
    // Shared by all the eases below, which is fine because none of them is run.
    auto* inner = eng::MoveTo::create(1, Vec2());
    // Worked by hand: 0.5^2 = 0.25 here, then 0.25^(1/2) = 0.5, the sine of 30 degrees = 0.5,
    // 7.5625 / 2.75^2 = 1 and 1 - 2^-1 = 0.5.
    EXPECT_FLOAT_EQ(eng::EaseIn::create(inner, 2)->ease(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(eng::EaseOut::create(inner, 2)->ease(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(eng::EaseSineOut::create(inner)->ease(1.0f / 3), 0.5f);
    EXPECT_FLOAT_EQ(eng::EaseBounceOut::create(inner)->ease(1 / 2.75f), 1.0f) << "first landing";
    EXPECT_FLOAT_EQ(eng::EaseExponentialOut::create(inner)->ease(0.1f), 0.5f);
}

TEST_F(ActionEaseTest, EasedMovesEndExactlyOnTimeAndOnTheirEnd) {
    // Awkward floats: start + (end - start) misses the end here.
    const Vec2 start(740.67f, 977.63f), end(31.35f, 139.26f);
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        eng::Node* n = addNode();
        n->setPosition(start);
        n->runAction(c.make(eng::MoveTo::create(0.5, end)));
        // 0.5 s at 60 frames a second. Summing the frame times in floating point must not cost a
        // 31st frame, nor may an overshooting curve end the move early when it first passes 1.
        EXPECT_EQ(framesUntilIdle(n), 30);
        EXPECT_EQ(n->getPosition(), end);
        n->removeFromParent();
    }
}

TEST_F(ActionEaseTest, AnElasticSequenceCallsBackOnceAndEndsOnTheSumOfItsMoves) {
    // The first step takes 90 % of the time, so the elastic swings around the
    // end carry progress back and forth over the call-back between the steps.
    eng::Node* n = addNode();
    // Starts away from the origin, so the end also shows that both moves add to the starting
    // position.
    n->setPosition(10, 10);
    int calls = 0;
    // The steps meet at 0.45 / 0.5 = 0.9 of the progress. By the usual elastic formula with period
    // 0.3, the curve first shoots past 1 and then dips to about 0.875 at t = 0.3, which is back
    // inside the first move.
    n->runAction(eng::EaseElasticOut::create(
        eng::Sequence::create({eng::MoveBy::create(0.45, Vec2(100, 0)), eng::CallFunc::create([&calls] { ++calls; }),
                               eng::MoveBy::create(0.05, Vec2(0, 50))}),
        0.3f));
    bool reachedEnd = false, wentBack = false;
    for (int f = 0; f < 30; ++f) {
        step();
        // x is 110 once the first move is complete, and the second move leaves x alone. Any other
        // x after that means the first move has been partly undone.
        if (n->getPositionX() == 110) reachedEnd = true;
        else if (reachedEnd) wentBack = true;
    }
    EXPECT_TRUE(wentBack) << "the first move was taken back after it had ended";
    // Progress crosses the call-back several times, but it must fire on the first crossing alone.
    EXPECT_EQ(calls, 1);
    // (10, 10) + (100, 0) + (0, 50).
    EXPECT_EQ(n->getPosition(), Vec2(110, 60));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionEaseTest, EasedSpawnsAndRepeatsEndOnTheirEnds) {
    eng::Node* n = addNode();
    // The scale part is shorter than the move, so it is finished while the spawn still runs. It
    // must end on exactly 3 even though the back ease leaves [0, 1] on both sides.
    n->runAction(eng::EaseBackInOut::create(eng::Spawn::create(
        {eng::MoveBy::create(0.5, Vec2(30, 0)), eng::ScaleTo::create(0.2, 3)})));
    eng::Node* m = addNode();
    // Four rounds of 0.1 s end after 24 frames, inside the 30 stepped below, and add up to 4 * 7 =
    // 28.
    m->runAction(eng::EaseExponentialInOut::create(eng::Repeat::create(eng::MoveBy::create(0.1, Vec2(0, 7)), 4)));
    step(30);
    EXPECT_EQ(n->getPosition(), Vec2(30, 0));
    EXPECT_EQ(n->getScale(), 3);
    EXPECT_EQ(m->getPosition(), Vec2(0, 28));
}

// Played backwards, a slow start becomes a slow end, so In and Out swap while InOut keeps its
// type. The casts give null when reverse() returns another type.
TEST_F(ActionEaseTest, ReverseMirrorsTheCurve) {
    auto* move = eng::MoveBy::create(1, Vec2(1, 0));
    EXPECT_NE(dynamic_cast<eng::EaseBackOut*>(eng::EaseBackIn::create(move)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<eng::EaseBounceIn*>(eng::EaseBounceOut::create(move)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<eng::EaseElasticInOut*>(eng::EaseElasticInOut::create(move)->reverse()), nullptr);
    // The rate has to survive the swap, or the way back would follow a different curve.
    auto* out = dynamic_cast<eng::EaseOut*>(eng::EaseIn::create(move, 3)->reverse());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getRate(), 3);
}

TEST_F(ActionEaseTest, BadEasesAreRefused) {
    // Has to exist before the refused calls, so that it can collect their messages.
    actions_test::ErrorLog errors;
    auto* move = eng::MoveBy::create(1, Vec2(1, 0));
    EXPECT_EQ(eng::EaseIn::create(move, 0), nullptr);
    EXPECT_EQ(eng::EaseInOut::create(move, -1), nullptr);
    EXPECT_EQ(eng::EaseElasticOut::create(move, 0), nullptr);
    EXPECT_EQ(eng::EaseSineIn::create(nullptr), nullptr);
    // The sequence itself is accepted. It is the ease that refuses it, since an action without an
    // end has no progress from 0 to 1 to bend.
    auto* endless = eng::Sequence::create({move, eng::RepeatForever::create(eng::MoveBy::create(1, Vec2()))});
    EXPECT_EQ(eng::EaseSineIn::create(endless), nullptr);
    // One message for each of the five refusals, and none for building the endless sequence.
    EXPECT_EQ(errors.lines.size(), 5u);
}

} // namespace
