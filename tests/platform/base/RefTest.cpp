/*
 * Checks reference counting with the autorelease pool, the two-line assertion log and the edge
 * rules of rectangles. The counting tests compare the number of live objects before and after, so
 * a leak or an early free shows as a difference.
 */
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Geometry.h"
#include "platform/base/Log.h"
#include "platform/base/RefArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Set-up succeeds or fails as the argument passed through createWith() says.
struct Probe : eng::Ref {
    bool ok = true;
    bool init(bool succeed) { return ok = succeed; }
};

TEST(Ref, CreateAutoreleasesAndFailedSetUpYieldsNull) {
    const auto before = eng::Ref::liveObjects();
    Probe* p = eng::createWith<Probe>(true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(eng::AutoreleasePool::instance().contains(p));
    EXPECT_EQ(eng::createWith<Probe>(false), nullptr);
    // Just the first probe is counted: the failed one is gone before the pool is drained.
    EXPECT_EQ(eng::Ref::liveObjects(), before + 1);
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(eng::Ref::liveObjects(), before);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    const auto before = eng::Ref::liveObjects();
    eng::RefArray* arr = eng::RefArray::create();
    arr->retain();
    Probe* p = eng::createWith<Probe>(true);
    arr->add(p);
    eng::AutoreleasePool::instance().drain();
    // The drain drops the pool's reference and leaves the array's. Releasing the array below then
    // frees both objects.
    EXPECT_EQ(p->referenceCount(), 1u);
    EXPECT_EQ(arr->count(), 1u);
    arr->release();
    EXPECT_EQ(eng::Ref::liveObjects(), before);
}

TEST(Log, AssertionLogsMessageThenLocationAtErrorLevelAndCarriesOn) {
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    auto old = eng::setLogSink([&](eng::LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
    ENG_ASSERT(1 == 2, "Invalid sprite for object");
    eng::log("%d View Scale", 85);
    eng::setLogSink(old);
    // The failed assertion gives two lines, message and location, and the plain log call the
    // third.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, eng::LogLevel::Error);
    EXPECT_NE(lines[0].second.find("Invalid sprite for object"), std::string::npos);
    EXPECT_EQ(lines[1].first, eng::LogLevel::Error);
    EXPECT_NE(lines[1].second.find("RefTest.cpp"), std::string::npos);
    EXPECT_EQ(lines[2], std::make_pair(eng::LogLevel::Normal, std::string("85 View Scale")));
}

TEST(Rect, EmptyRectContainsNothingAndEdgesAreInclusive) {
    EXPECT_FALSE(eng::Rect(0, 0, 0, 10).containsPoint({0, 0}));
    EXPECT_TRUE(eng::Rect(0, 0, 10, 10).containsPoint({10, 10}));
    EXPECT_FALSE(eng::Rect(0, 0, 10, 10).containsPoint({10.01f, 5}));
    // The two rectangles share just the corner (10, 10), which counts as meeting.
    EXPECT_TRUE(eng::Rect(0, 0, 10, 10).intersectsRect(eng::Rect(10, 10, 5, 5)));
}

} // namespace
