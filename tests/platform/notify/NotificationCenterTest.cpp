/*
 * Checks the notification centre's rules for changing observers while a post is running, and
 * message boxes shown from several threads at once. Both are reached through instance() and
 * outlive a single test, so each test has to clean up behind itself: the fixture's TearDown
 * removes the observers of its targets, and the message box test clears the listener and the
 * records. Handlers append to calls, whose order shows who ran.
 */
#include "platform/notify/MessageBox.h"
#include "platform/notify/NotificationCenter.h"

#include "platform/base/Ref.h"
#include "tests/platform/files/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::NotificationCenter;

struct Target : eng::Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The handlers capture the fixture and the test's locals, so none may stay registered once
        // the test is over.
        for (auto* t : {&a, &b, &c, &d}) centre.removeAllObservers(t);
        EXPECT_EQ(centre.observerCount(), 0u);
    }

    NotificationCenter& centre = NotificationCenter::instance();
    Target a, b, c, d;
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, ObserversMayRemoveAndAddObserversDuringAPost) {
    const std::string name = "event_come_to_foreground";
    centre.addObserver(&a, name, [&](eng::Ref*) {
        calls.push_back("a");
        centre.removeObserver(&a, name); // itself, while its own handler runs
    });
    centre.addObserver(&b, name, [&](eng::Ref*) {
        calls.push_back("b");
        centre.removeAllObservers(&c); // one still waiting in this post
        centre.addObserver(&d, name, [&](eng::Ref*) { calls.push_back("d"); });
    });
    centre.addObserver(&c, name, [&](eng::Ref*) { calls.push_back("c"); });

    centre.postNotification(name);
    // c is removed before its turn, and d is added too late for the running post.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    centre.postNotification(name);
    // b runs again and adds d a second time, but a target already registered for that name is
    // ignored, so d is called once.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "d"}));
    EXPECT_FALSE(centre.hasObserver(&a, name));
}

TEST_F(NotificationCenterTest, PostsReachOnlyTheirNameAndRemovalIsPerTarget) {
    Target payload;
    eng::Ref* got = nullptr;
    centre.addObserver(&a, "x", [&](eng::Ref* obj) { got = obj; calls.push_back("a.x"); });
    centre.addObserver(&a, "x", [&](eng::Ref*) { calls.push_back("a.x again"); }); // ignored
    centre.addObserver(&a, "y", [&](eng::Ref*) { calls.push_back("a.y"); });
    centre.addObserver(&b, "x", [&](eng::Ref*) { calls.push_back("b.x"); });

    centre.postNotification("x", &payload);
    EXPECT_EQ(got, &payload);
    centre.postNotification("nobody listens");
    centre.removeAllObservers(&a);
    centre.postNotification("x");
    centre.postNotification("y");
    // The first x reaches a and b; once a is removed, the second x reaches only b and y reaches
    // nobody.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.x", "b.x", "b.x"}));

    centre.removeObserver(&b, "y"); // not registered: nothing happens
    EXPECT_TRUE(centre.hasObserver(&b, "x"));
}

TEST(MessageBox, BoxesFromManyThreadsAreAllRecordedHeardAndLogged) {
    auto& box = eng::MessageBox::instance();
    box.clearRecords();
    // Atomic because four threads show boxes at once.
    std::atomic<int> heard{0};
    box.setListener([&](const eng::MessageBoxRecord&) { heard.fetch_add(1); });
    testing_support::LogCapture log;

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 25; ++i) eng::showMessageBox("AdColony ad Available", "AdColony ad Available");
        });
    }
    for (auto& th : threads) th.join();
    // The listener refers to the local heard, so it is removed before that goes out of scope, and
    // only after the joins, so that no box goes uncounted.
    box.setListener(nullptr);

    auto records = box.records();
    ASSERT_EQ(records.size(), 100u);
    EXPECT_EQ(records.front(), (eng::MessageBoxRecord{"AdColony ad Available", "AdColony ad Available"}));
    EXPECT_EQ(heard.load(), 100);
    EXPECT_EQ(log.count("message box: AdColony ad Available: AdColony ad Available", eng::LogLevel::Normal), 100u);
    box.clearRecords();
}

} // namespace
