/*
 * Runs the small shared helpers (analytics hits, sprite effects, z-order action, mask, particle
 * bursts, sprite and label factories) inside a live scene and observes them through the log, the
 * audio call record and node properties. Time is driven by stepping frames, at 60 to the second,
 * so delays are checked by counting frames on either side of the deadline. The HTTP tests are the
 * exception: they talk to a local server in real time and need both waiting and stepping.
 * Analytics settings travel through environment variables, which are cleared after each test.
 */
#include "Classes/core/CreateHelpers.h"
#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/MaskNode.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/ZorderChange.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::EngineFixture;

// Like a plain line recorder but with the level and order kept, so tests can check which line
// follows which. The destructor restores the previous sink, which must happen before the captured
// pointer dangles.
struct Lines {
    std::vector<std::pair<eng::LogLevel, std::string>> all;
    eng::LogSink old;
    Lines() {
        old = eng::setLogSink([this](eng::LogLevel l, std::string_view t) { all.emplace_back(l, std::string(t)); });
    }
    ~Lines() { eng::setLogSink(old); }
    bool has(const std::string& s) const {
        for (const auto& l : all)
            if (l.second == s) return true;
        return false;
    }
    // Returns the number of lines when the text is absent, so callers compare the result with the
    // size before indexing.
    size_t index(const std::string& s) const {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].second == s) return i;
        return all.size();
    }
};

class ToolkitTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetGameState();
        eng::AudioEngine::instance().resetForTests();
    }
    void TearDown() override {
        // The environment belongs to the whole process; left set, these would make the test that
        // expects no endpoint send a real hit.
        unsetenv("QUINTALOO_ANALYTICS_ENDPOINT");
        unsetenv("QUINTALOO_ANALYTICS_TRACKING_ID");
        EngineFixture::TearDown();
    }
    // Steps frames until the client has delivered every completion.
    void settleHttp() {
        // The sleep gives the network real time and the step lets the completion be handed over.
        // After 500 rounds, about 2.5 s of sleeping, it gives up without failing, so the caller's
        // own checks must notice a missing answer.
        for (int i = 0; i < 500 && eng::HttpClient::getInstance()->pendingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            step();
        }
    }
};

TEST_F(ToolkitTest, HitUrlHasEveryParameterInOrder) {
    const std::string url = GoogleAnalytics::hitUrl("http://h/collect", "UA-1", 1024, 768, "QuintalooLevel");
    // The tracking id appears twice: alone as tid, and appended to the encoded app name as cid.
    // The two sizes join into sr=1024x768, and the screen name goes into cd.
    EXPECT_EQ(url, "http://h/collect?v=1&ul=en-us&t=appview&sr=1024x768&an=Quintaloo%20App&a=448166238&tid=UA-1"
                   "&aid=com.tarvello.quintalooapp&cid=Quintaloo%20AppUA-1&_u=.sB&av=1.0.5&_v=ma1b3"
                   "&cd=QuintalooLevel&qt=2500&z=185");
}

TEST_F(ToolkitTest, NoEndpointSendsNothingAndSaysSo) {
    Lines log;
    GoogleAnalytics* ga = GoogleAnalytics::create();
    scene->addChild(ga);
    ga->call_google_analytics("QuintalooMain");
    EXPECT_EQ(eng::HttpClient::getInstance()->pendingCount(), 0u);
    EXPECT_TRUE(log.has("analytics: no endpoint configured; hit for QuintalooMain not sent"));
}

TEST_F(ToolkitTest, HitsReachTheEndpointAndTheLayerOutlivesItsScene) {
    test::LoopbackServer server;
    // The 100 ms delay keeps the answer away until both layers have been removed from the scene.
    server.answer("/collect", {200, "ok", "", std::chrono::milliseconds(100)});
    setenv("QUINTALOO_ANALYTICS_ENDPOINT", server.url("/collect").c_str(), 1);
    setenv("QUINTALOO_ANALYTICS_TRACKING_ID", "UA-TEST", 1);
    // Objects still waiting in the pool from earlier work would inflate the starting count, so
    // they are released before it is taken.
    eng::AutoreleasePool::instance().drain();
    const int64_t before = eng::Ref::liveObjects();
    Lines log;
    for (int i = 0; i < 2; ++i) {
        GoogleAnalytics* ga = GoogleAnalytics::create();
        scene->addChild(ga);
        ga->call_google_analytics("QuintalooLevel");
        ga->removeFromParent(); // the scene is left before the answer
    }
    step();
    settleHttp();
    ASSERT_TRUE(server.waitForRequests(2, std::chrono::seconds(5)));
    const auto lines = server.requestLines();
    EXPECT_EQ(lines[0], lines[1]) << "the same screen sends identical hits";
    EXPECT_NE(lines[0].find("&cd=QuintalooLevel&qt=2500&z=185"), std::string::npos);
    EXPECT_TRUE(log.has("analytics: hit for QuintalooLevel sent"));
    // The completion is logged as four consecutive lines, checked by their offsets from this first
    // one.
    const size_t done = log.index("POST test1 completed");
    ASSERT_LT(done, log.all.size());
    EXPECT_EQ(log.all[done + 1].second, "response code: 200");
    EXPECT_EQ(log.all[done + 2].second, "response code: HTTP Status Code: 200, tag = POST test1");
    EXPECT_EQ(log.all[done + 3].second, "Success. Thank You");
    step();
    EXPECT_EQ(eng::Ref::liveObjects(), before) << "no layer leaks per hit";
}

TEST_F(ToolkitTest, NotFoundIsReceivedAndAClosedPortIsLoggedAsFailed) {
    test::LoopbackServer server;
    server.answer("/collect", {404, "nope", "", {}});
    setenv("QUINTALOO_ANALYTICS_ENDPOINT", server.url("/collect").c_str(), 1);
    Lines log;
    GoogleAnalytics* ga = GoogleAnalytics::create();
    scene->addChild(ga);
    ga->call_google_analytics("QuintalooMain");
    settleHttp();
    // A 404 is still an answer: its code is logged, but neither the success line nor the failure
    // line. The log keeps growing, so these absences have to be checked before the closed-port hit
    // adds "response failed".
    EXPECT_TRUE(log.has("response code: 404"));
    EXPECT_FALSE(log.has("Success. Thank You"));
    EXPECT_FALSE(log.has("response failed"));

    test::ClosedPort closed;
    // The same layer is reused, which works because the endpoint is looked up on each call and not
    // stored at creation.
    setenv("QUINTALOO_ANALYTICS_ENDPOINT", closed.url("/collect").c_str(), 1);
    ga->call_google_analytics("QuintalooMain");
    settleHttp();
    EXPECT_TRUE(log.has("response failed"));
}

TEST_F(ToolkitTest, SquareJellyPopsInOnItsTimetable) {
    eng::Sprite* s = eng::Sprite::create("jelly.png");
    s->setScale(0);
    scene->addChild(s);
    SpriteEffects::BouncingJelly_Square(s, 0.1f, 0.5f);
    // Started between frames, so frame 1 is its first step: frame n ends at n/60 s.
    auto after = [&](int frame) {
        while (eng::Director::instance().getFrameCount() < static_cast<uint64_t>(frame)) step();
        // Frames only move forward, so ask for them in rising order; an earlier frame would simply
        // return the current scale.
        return std::make_pair(s->getScaleX(), s->getScaleY());
    };
    // The 0.5 s delay lasts 30 frames, and each 0.1 s stage after it lasts 6. Frame 29 is
    // therefore still hidden, frame 36 is the wide stretch, frame 42 the narrow rebound, and frame
    // 49 lies one past the end at 48.
    EXPECT_EQ(after(29), std::make_pair(0.0f, 0.0f)) << "invisible for 0.5 s";
    auto a = after(36); // 0.6 s
    EXPECT_NEAR(a.first, 1.2f, 1e-3f);
    EXPECT_NEAR(a.second, 0.9f, 1e-3f);
    auto b = after(42); // 0.7 s
    EXPECT_NEAR(b.first, 0.85f, 1e-3f);
    EXPECT_NEAR(b.second, 1.0f, 1e-3f);
    EXPECT_EQ(after(49), std::make_pair(1.0f, 1.0f)) << "ends exactly on the window factors";

    eng::Sprite* round = eng::Sprite::create("jelly.png");
    // The axes start unequal to show that both finish at exactly 1, whatever scale the sprite had.
    round->setScale(0, 0.3f);
    scene->addChild(round);
    SpriteEffects::BouncingJelly_Circle(round, 0.1f, 0);
    step(30);
    EXPECT_EQ(round->getScaleX(), 1.0f);
    EXPECT_EQ(round->getScaleY(), 1.0f);
}

TEST_F(ToolkitTest, ZorderChangeInsideASequence) {
    eng::Node* parent = eng::Node::create();
    scene->addChild(parent);
    eng::Node* n = eng::Node::create();
    parent->addChild(n, 1);
    unsigned int z = 7;
    n->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), ZorderChange::create(z)}));
    // The 0.5 s delay is 30 frames: after 29 the old order still holds, and two more carry the
    // sequence past the change.
    step(29);
    EXPECT_EQ(n->getZOrder(), 1);
    step(2);
    EXPECT_EQ(n->getZOrder(), 7);
    EXPECT_EQ(n->numberOfRunningActions(), 0u) << "nothing after it: the sequence ends at once";
}

TEST_F(ToolkitTest, MaskWithoutPictureOrMaskLogsTheAssertionAndFails) {
    Lines log;
    EXPECT_EQ(MaskNode::createMaskForObject(nullptr, eng::Sprite::create("m.png")), nullptr);
    ASSERT_GE(log.all.size(), 2u);
    // A failed check logs two lines, the message at Error level and then its source location. The
    // bound on i + 1 covers both a missing message and a missing second line.
    const size_t i = log.index("Assert failed: Invalid sprite for object");
    ASSERT_LT(i + 1, log.all.size());
    EXPECT_EQ(log.all[i].first, eng::LogLevel::Error);
    EXPECT_NE(log.all[i + 1].second.find("MaskNode.cpp"), std::string::npos);
    EXPECT_EQ(MaskNode::createMaskForObject(eng::Node::create(), nullptr), nullptr);
    EXPECT_TRUE(log.has("Assert failed: Invalid sprite for mask"));
}

TEST_F(ToolkitTest, OnePendingBurstTakesTheLatestKindAndPoint) {
    ParticleSetup* p = ParticleSetup::create();
    scene->addChild(p, 999);
    p->ResetParticle(true, eng::Vec2(100, 100), 1.0f);
    step(6);
    p->ResetParticle(false, eng::Vec2(512, 384), 1.0f);
    // The first request is now 59 frames old and the second 53, so neither second is up. Two more
    // frames bring the first to 61 and the second only to 55, yet the burst fires: the later call
    // replaced the kind and point but left the original timer running.
    step(53);
    EXPECT_TRUE(eng::AudioEngine::instance().calls().empty());
    step(2);
    const auto& calls = eng::AudioEngine::instance().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, "particle 2.mp3");
    ASSERT_EQ(p->getChildrenCount(), 1u);
    eng::Node* burst = p->getChildren()[0];
    EXPECT_EQ(burst->getZOrder(), 10000);
    EXPECT_EQ(burst->getPosition(), eng::Vec2(512, 384));
    step(600);
    EXPECT_EQ(p->getChildrenCount(), 1u) << "a finished burst stays a child";
}

TEST_F(ToolkitTest, CompletionBurstOnTheNextTickAndNothingAfterTheSceneIsLeft) {
    ParticleSetup* p = ParticleSetup::create();
    scene->addChild(p, 999);
    p->ResetParticle(true, eng::Vec2(512, 384), 0);
    step();
    ASSERT_EQ(eng::AudioEngine::instance().calls().size(), 1u);
    EXPECT_EQ(eng::AudioEngine::instance().calls()[0].file, "particle 3.mp3");

    // This burst is due after 90 frames. Replacing the scene first and then stepping 200 shows
    // that it was cancelled, not merely late.
    p->ResetParticle(false, eng::Vec2(1, 1), 1.5f);
    eng::Director::instance().replaceScene(eng::Scene::create());
    step(200);
    EXPECT_EQ(eng::AudioEngine::instance().calls().size(), 1u);
}

} // namespace

namespace {

class CreateHelpersTest : public testing_support::EngineFixture {};

TEST_F(CreateHelpersTest, SpritesAndLabelsLandAtDesignPoints) {
    eng::Sprite* s = createSprite(scene, "centre.png", 512, 384);
    EXPECT_EQ(s->getParent(), scene);
    EXPECT_EQ(s->getPosition(), eng::Vec2(512, 384));
    const eng::Rect box = s->boundingBox();
    // The position alone would match with any anchor; the middle of the box proves the sprite is
    // centred on its point.
    EXPECT_EQ(eng::Vec2(box.midX(), box.midY()), eng::Vec2(512, 384)) << "centred on the screen";
    eng::Sprite* z = createSprite(scene, "centre.png", 10, 10, 7);
    EXPECT_EQ(z->getZOrder(), 7);

    eng::Label* label = createLabel(scene, "Hello", "Cars", 100, 200, 20);
    // Font size 40 at scale 0.5 shows at the requested 20. A caller that later sets the scale to 1
    // would double the visible text.
    EXPECT_FLOAT_EQ(label->getFontSize(), 40.0f) << "rendered at twice the size";
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(label->getScaleY(), 0.5f);
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.7f));
    EXPECT_EQ(label->getZOrder(), 1);
    EXPECT_EQ(label->getPosition(), eng::Vec2(100, 200));
}

} // namespace
