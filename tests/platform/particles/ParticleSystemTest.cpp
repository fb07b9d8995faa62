/*
 * Checks particle systems by stepping a running scene and comparing particle counts, positions and
 * drawn quads with worked-out values. step(n) advances n frames of 1/60 s, so the emission rate
 * times n/60 gives the expected count until particles start to die or the limit is reached.
 * Systems come from description files in the fixture's data directories, from a ParticleConfig
 * filled in by the test, or empty. They are added to the scene before they are stepped, and tests
 * that depend on random values seed the source first.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/base/Random.h"
#include "platform/render/Texture2D.h"
#include "tests/platform/files/LogCapture.h"
#include "tests/platform/particles/FxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::ParticleConfig;
using eng::ParticleSystem;
using eng::Vec2;

class ParticleSystemTest : public testing_support::FxFixture {
protected:
    void TearDown() override {
        // The random source is shared, so a seed left in place would carry over into later tests.
        eng::resetRandom();
        FxFixture::TearDown();
    }
};

TEST_F(ParticleSystemTest, ReadsTheDescriptionFile) {
    eng::seedRandom(1);
    ParticleSystem* ps = ParticleSystem::create("burst.plist");
    ASSERT_NE(ps, nullptr);
    const ParticleConfig& c = ps->config();
    EXPECT_FLOAT_EQ(ps->getDuration(), 0.2f);
    EXPECT_EQ(ps->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 120);
    EXPECT_FLOAT_EQ(c.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.angleVar, 30);
    EXPECT_FLOAT_EQ(c.speed, 150);
    EXPECT_FLOAT_EQ(c.speedVar, 20);
    EXPECT_EQ(c.gravity, Vec2(0, -300));
    EXPECT_FLOAT_EQ(c.radialAccel, 5);
    EXPECT_FLOAT_EQ(c.tangentialAccel, -7);
    EXPECT_EQ(c.startColor, (eng::Color4F{1, 0.5f, 0.25f, 1}));
    EXPECT_FLOAT_EQ(c.startColorVar.g, 0.1f);
    EXPECT_EQ(c.finishColor, (eng::Color4F{1, 1, 1, 0}));
    EXPECT_FLOAT_EQ(c.startSize, 32);
    EXPECT_FLOAT_EQ(c.startSizeVar, 4);
    EXPECT_FLOAT_EQ(c.finishSize, 8);
    EXPECT_FLOAT_EQ(c.finishSpin, 180);
    EXPECT_EQ(c.sourcePosVar, Vec2(10, 5));
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(ps->getBlendFunc(), eng::kAdditiveBlend);
    EXPECT_EQ(c.textureFileName, "spark.png");
    // The picture beside the description is the real one, not the embedded data.
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_FALSE(ps->getTexture()->isPlaceholder());
    EXPECT_EQ(ps->getTexture()->pixelsWide(), 8);
    // A freshly created system is active but has no particles until it is stepped.
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ComputesTheRateWhenTheFileGivesNoneAndShowsAPlaceholderForAMissingPicture) {
    testing_support::LogCapture logs;
    ParticleSystem* ps = ParticleSystem::create("steady.plist");
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 30); // 30 particles / 1 s of life
    // -1 stands for no end: ASteadySystemFillsToRateTimesLife still finds this system full after
    // 210 frames.
    EXPECT_FLOAT_EQ(ps->getDuration(), -1);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_TRUE(ps->getTexture()->isPlaceholder());
    EXPECT_EQ(logs.count("no-such-picture.png"), 1u);
}

TEST_F(ParticleSystemTest, AnUnusableFileGivesAnEmptySystemAndALogLine) {
    for (const char* file : {"truncated.plist", "no-such-file.plist"}) {
        SCOPED_TRACE(file);
        testing_support::LogCapture logs;
        ParticleSystem* ps = ParticleSystem::create(file);
        ASSERT_NE(ps, nullptr);
        // Either wording will do, but just one of the two may be logged, hence the sum of both
        // counts.
        EXPECT_EQ(logs.count(std::string("ParticleSystem: ") + "cannot read particle description '" + file + "'") +
                      logs.count(std::string("ParticleSystem: '") + file + "' is not a particle description"),
                  1u);
        EXPECT_EQ(logs.count("the system stays empty"), 1u);
        scene->addChild(ps);
        // A restart does not bring an empty system to life: it still emits nothing and stays
        // inactive.
        ps->resetSystem();
        step(30);
        EXPECT_EQ(ps->getParticleCount(), 0u);
        EXPECT_FALSE(ps->isActive());
        EXPECT_EQ(ps->getParent(), scene); // no auto-remove unless asked
    }
    ParticleSystem* empty = ParticleSystem::createEmpty();
    scene->addChild(empty);
    step(5);
    EXPECT_EQ(empty->getParticleCount(), 0u);
    EXPECT_TRUE(empty->isFinished());
}

TEST_F(ParticleSystemTest, AFiniteBurstEndsAndStaysAChild) {
    eng::seedRandom(3);
    ParticleSystem* ps = ParticleSystem::create("burst.plist");
    scene->addChild(ps);
    step(11); // 11/60 s < 0.2 s: still emitting
    EXPECT_TRUE(ps->isActive());
    step(1); // 0.2 s of emission: 120/s gives 24, within the 40 allowed
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 24u);
    step(6);
    EXPECT_EQ(ps->getParticleCount(), 24u); // no new ones, none dead yet (0.3 s)
    // 48 frames in all are 0.8 s, past the 0.7 s at which the last-born particles die.
    step(30);                               // 0.5 s life is long over
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(ps->getParent(), scene);

    // A restart plays the burst again from the start.
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    // The same 24 after 12 frames shows that the emission clock starts from zero again rather than
    // going on from the finished run.
    step(12);
    EXPECT_EQ(ps->getParticleCount(), 24u);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesTheSystemOutOnceTheLastParticleDied) {
    eng::seedRandom(3);
    ParticleSystem* ps = ParticleSystem::create("burst.plist");
    ps->setAutoRemoveOnFinish(true);
    // Auto-removal drops the scene's reference, and the test still reads ps afterwards.
    eng::RefPtr<ParticleSystem> keep(ps);
    scene->addChild(ps);
    step(12);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParent(), scene); // stopped, but particles are still out
    // 41 frames are 0.683 s, just short of 0.7 s; the 2 more below make 0.717 s, just past it.
    step(29);                          // the last-born (at 0.2 s) live until 0.7 s
    EXPECT_GT(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), scene);
    step(2);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StopSystemEndsEmissionAndLetsParticlesLive) {
    ParticleSystem* ps = ParticleSystem::create("steady.plist");
    scene->addChild(ps);
    step(30);
    EXPECT_EQ(ps->getParticleCount(), 15u); // 30/s for 0.5 s
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    // 60 frames are 1 s, and the first particle came out at the second frame, so it is about 0.97
    // s old.
    step(30); // the oldest is not yet 1 s old: none has died, none was added
    EXPECT_EQ(ps->getParticleCount(), 15u);
    EXPECT_FALSE(ps->isFinished());
    // 95 frames are 1.58 s, past the 1.5 s at which the youngest dies.
    step(35); // the youngest, born at 0.5 s, has lived its second
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_TRUE(ps->isFinished());
}

TEST_F(ParticleSystemTest, ASteadySystemFillsToRateTimesLife) {
    ParticleSystem* ps = ParticleSystem::create("steady.plist");
    scene->addChild(ps);
    // Each row's frames are added to those before, so the checks fall at 1, 2, 30, 90 and 210
    // frames. At 30 per second a frame is worth half a particle, and the fraction is carried over:
    // none after one frame, one after two. Once the first second is over, births and deaths
    // balance at 30 per second times 1 s = 30.
    const struct {
        int frames;
        size_t count;
    } expected[] = {{1, 0}, {1, 1}, {28, 15}, {60, 30}, {120, 30}};
    int total = 0;
    for (const auto& e : expected) {
        step(e.frames);
        total += e.frames;
        EXPECT_EQ(ps->getParticleCount(), e.count) << "after " << total << " frames";
    }
}

TEST_F(ParticleSystemTest, ASeededRandomSourceReplaysTheSameParticles) {
    auto run = [&](uint64_t seed) {
        // Seeding comes before the system is created, so whatever it draws comes from the seed.
        eng::seedRandom(seed);
        ParticleSystem* ps = ParticleSystem::create("scatter.plist");
        scene->addChild(ps);
        std::vector<size_t> counts;
        for (int i = 0; i < 8; ++i) {
            step(10);
            counts.push_back(ps->getParticleCount());
        }
        std::vector<Vec2> where;
        for (size_t i = 0; i < ps->getParticleCount(); ++i) where.push_back(ps->particlePosition(i));
        // A system left in the scene would go on being stepped in the next run and take draws from
        // the same random source.
        ps->removeFromParent();
        return std::make_pair(counts, where);
    };
    const auto a = run(11);
    const auto b = run(11);
    const auto c = run(12);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // The counts are not compared here, since different seeds may well give equal counts.
    EXPECT_NE(a.second, c.second);
    // Well populated, so the comparison above means something.
    EXPECT_GT(a.first.back(), 20u);
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    ParticleSystem* ps = ParticleSystem::create("steady.plist"); // speed 0, no spread
    ps->setPosition(100, 100);
    scene->addChild(ps);
    // 10 frames at 30 per second give 5 particles, and 10 more give 5 others at the new place.
    // None is old enough to die by then, which the comparison of atOld with before relies on.
    step(10);
    const size_t before = ps->getParticleCount();
    ASSERT_GT(before, 0u);
    ps->setPosition(500, 300);
    step(10);
    ASSERT_GT(ps->getParticleCount(), before);
    size_t atOld = 0, atNew = 0;
    for (size_t i = 0; i < ps->getParticleCount(); ++i) {
        const Vec2 p = ps->particlePosition(i);
        if (p.distance(Vec2(100, 100)) < 1e-3f) ++atOld;
        else if (p.distance(Vec2(500, 300)) < 1e-3f) ++atNew;
    }
    EXPECT_EQ(atOld, before);
    EXPECT_EQ(atOld + atNew, ps->getParticleCount());
}

TEST_F(ParticleSystemTest, GravityAndRadialModesMoveParticlesAsDescribed) {
    ParticleConfig g;
    // With room for one particle, index 0 stays the same one for all 31 frames, and its life of 10
    // s outlasts them.
    g.maxParticles = 1;
    g.emissionRate = 60; // one in the first frame
    g.lifespan = 10;
    g.angle = 0;
    g.speed = 60;
    g.gravity = Vec2(0, -120);
    g.startSize = 4;
    ParticleSystem* gravity = ParticleSystem::createWithConfig(g);
    scene->addChild(gravity);

    ParticleConfig r;
    r.mode = ParticleConfig::Mode::Radial;
    r.maxParticles = 1;
    r.emissionRate = 60;
    r.lifespan = 1;
    r.angle = 0;
    // Over its life of 1 s the radius goes from 100 to 40, so halfway it is 100 - 60 / 2 = 70.
    r.maxRadius = 100;
    r.minRadius = 40;
    r.rotatePerSecond = 90;
    r.startSize = 4;
    ParticleSystem* radial = ParticleSystem::createWithConfig(r);
    radial->setPosition(500, 500);
    scene->addChild(radial);

    step(1); // born at the emitter
    ASSERT_EQ(gravity->getParticleCount(), 1u);
    EXPECT_EQ(gravity->particlePosition(0), Vec2(0, 0));
    // Angle 0 and radius 100 put the new particle at (500 + 100, 500).
    EXPECT_LT(radial->particlePosition(0).distance(Vec2(600, 500)), 1e-3f);
    step(30); // half a second later
    const Vec2 p = gravity->particlePosition(0);
    EXPECT_NEAR(p.x, 30, 0.01f); // 60 px/s across
    // Free fall over half a second gives 120 * 0.25 / 2 = 15 down; the looser bound leaves room
    // for how single frames add up.
    EXPECT_LT(p.y, -10);         // and falling
    // Radial: a quarter turn slower than 90 deg/s (45 deg), radius 100 -> 70.
    const Vec2 q = radial->particlePosition(0) - Vec2(500, 500);
    EXPECT_NEAR(q.length(), 70, 0.1f);
    EXPECT_NEAR(std::atan2(q.y, q.x) * 180 / 3.14159265f, 45, 0.1f);
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleWithItsTextureAndBlend) {
    eng::seedRandom(5);
    ParticleSystem* ps = ParticleSystem::create("burst.plist");
    ps->setPosition(200, 100);
    scene->addChild(ps);
    step(6);
    ASSERT_GT(ps->getParticleCount(), 0u);
    testing_support::RecordingRenderer r;
    ps->visit(r, eng::AffineTransform::identity());
    ASSERT_EQ(r.batches.size(), 1u);
    EXPECT_EQ(r.batches[0].texture, ps->getTexture());
    EXPECT_EQ(r.batches[0].blend, eng::kAdditiveBlend);
    ASSERT_EQ(r.batches[0].quads.size(), ps->getParticleCount());
    // Each quad is centred on its particle and as wide as the particle is big
    // (the quad may be turned, so compare the diagonal).
    for (size_t i = 0; i < ps->getParticleCount(); ++i) {
        const eng::Quad& q = r.batches[0].quads[i];
        // Opposite corners of a square keep their midpoint and their distance when it is turned,
        // and that distance is the side times the square root of 2.
        const Vec2 centre = (q.bl.pos + q.tr.pos) * 0.5f;
        EXPECT_LT(centre.distance(ps->particlePosition(i)), 0.01f);
        EXPECT_NEAR(q.bl.pos.distance(q.tr.pos), ps->particles()[i].size * std::sqrt(2.0f), 0.01f);
    }

    // Nothing out, nothing drawn.
    testing_support::RecordingRenderer none;
    ParticleSystem::createEmpty()->visit(none, eng::AffineTransform::identity());
    EXPECT_TRUE(none.batches.empty());
}

} // namespace
