// The same actions over the same fixed frames give the same result, bit for
// bit: replays and scripted runs depend on it.
#include "platform/actions/BezierBy.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackInOut.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/EaseBounceOut.h"
#include "platform/actions/EaseElasticOut.h"
#include "platform/actions/EaseExponentialInOut.h"
#include "platform/actions/EaseInOut.h"
#include "platform/actions/EaseSineInOut.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/JumpBy.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/actions/Speed.h"
#include "platform/actions/TintTo.h"
#include "tests/platform/actions/ActionTestSupport.h"

#include <cstring>
#include <vector>

namespace {

using actions_test::ActionTest;
using eng::Vec2;

// The hash of the mix below after 600 frames, with this host's compiler and
// maths library. A change means action timing or arithmetic changed: find out
// why before recording a new value.
constexpr uint64_t kRecordedHash = 0x64b6834023a68efbull;

// Picks one of five action shapes by i % 5 and feeds i into offsets, targets or delays, so nodes
// with the same shape can still end differently. Node 7, for example, gets case 2.
eng::Action* mixFor(int i) {
    const float f = float(i);
    switch (i % 5) {
    case 0:
        // A round lasts 0.7 + 0.4 + 0.3 + 0.2 = 1.6 s, so the run ends in the middle of a round
        // and the hash also covers half-done steps. The opacity target stays within a byte: the
        // largest i here is 45, giving 165.
        return eng::RepeatForever::create(eng::Sequence::create(
            {eng::EaseInOut::create(eng::MoveBy::create(0.7, Vec2(30 + f, -20)), 2),
             eng::EaseBackOut::create(eng::ScaleTo::create(0.4, 1.3f)), eng::RotateBy::create(0.3, 45),
             eng::FadeTo::create(0.2, uint8_t(120 + i))}));
    case 1:
        // The finite case: 1.1 + 0.9 + 4 * 0.25 = 3.0 s. The node then rests at (500, 300 + i) for
        // the remaining frames.
        return eng::Sequence::create({eng::JumpBy::create(1.1, Vec2(40, 0), 30, 3),
                                      eng::EaseBounceOut::create(eng::MoveTo::create(0.9, Vec2(500, 300 + f))),
                                      eng::Repeat::create(eng::RotateBy::create(0.25, -30), 4)});
    case 2:
        // Both parts run at once. The factors 1.1f and 1 / 1.1f cancel only up to rounding, which
        // makes this case sensitive to small changes in the arithmetic.
        return eng::Spawn::create(
            {eng::EaseElasticOut::create(eng::MoveBy::create(2.3, Vec2(-100, 50))),
             eng::Speed::create(eng::RepeatForever::create(eng::Sequence::create(
                                    {eng::ScaleBy::create(0.3, 1.1f), eng::ScaleBy::create(0.3, 1 / 1.1f)})),
                                1.7f)});
    case 3:
        return eng::RepeatForever::create(eng::Sequence::create(
            {eng::BezierBy::create(0.8, Vec2(20, 40), Vec2(60, -40), Vec2(80, f)),
             eng::EaseSineInOut::create(eng::RotateTo::create(0.6, 180)), eng::FadeOut::create(0.3),
             eng::FadeIn::create(0.3)}));
    default:
        // The delay grows with i, from 0.2 s for node 4 to 2.45 s for node 49, so these nodes are
        // out of step. The endless part has to come last, as a sequence cannot get past it.
        return eng::Sequence::create(
            {eng::DelayTime::create(0.05 * i), eng::EaseExponentialInOut::create(eng::TintTo::create(0.5, 9, 99, 199)),
             eng::RepeatForever::create(eng::Sequence::create(
                 {eng::EaseBackInOut::create(eng::MoveBy::create(0.5, Vec2(10, 10))),
                  eng::EaseBackInOut::create(eng::MoveBy::create(0.5, Vec2(-10, -10)))}))});
    }
}

class ActionDeterminismTest : public ActionTest {
protected:
    // Builds the 50 nodes afresh, runs them and hashes their final state. The nodes are hashed in
    // creation order, and changing that order or the fields below changes the recorded value too.
    uint64_t runMix() {
        SetUp(); // the fixture's fresh director and scene, for each run
        std::vector<eng::Node*> nodes;
        for (int i = 0; i < 50; ++i) {
            eng::Node* n = addNode();
            n->setPosition(float(i * 20), float((i * 15) % 768));
            n->runAction(mixFor(i));
            nodes.push_back(n);
        }
        // Ten seconds at 60 frames a second.
        step(600);
        uint64_t h = 1469598103934665603ull; // FNV-1a
        // Works on raw bytes, so a difference in the last bit of a float counts, and so does 0
        // against -0. The unsigned multiplication wraps on overflow, which is well defined.
        auto mixIn = [&h](const void* p, size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(p);
            for (size_t k = 0; k < size; ++k) h = (h ^ bytes[k]) * 1099511628211ull;
        };
        for (eng::Node* n : nodes) {
            // Copied into plain arrays of one type, which have no padding bytes that could bring
            // undefined values into the hash.
            const float values[] = {n->getPositionX(), n->getPositionY(), n->getScaleX(), n->getScaleY(),
                                    n->getRotation()};
            mixIn(values, sizeof values);
            const uint8_t look[] = {n->getOpacity(), n->getColor().r, n->getColor().g, n->getColor().b};
            mixIn(look, sizeof look);
        }
        return h;
    }
};

TEST_F(ActionDeterminismTest, FiftyNodesOverSixHundredFramesHashTheSameEveryRun) {
    const uint64_t first = runMix();
    const uint64_t second = runMix();
    // Two runs in one process reveal state carried over from the first run. The recorded value
    // reveals a change between builds, which two equal runs cannot show.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, kRecordedHash) << std::hex << "0x" << first;
}

} // namespace
