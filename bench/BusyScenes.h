#pragma once
// The game's busiest screens, built from the game's own classes on the
// build's generated placeholder data and brought to their busy state the way
// a child gets there: fixed 1/60 s frames, injected touches, seeded random
// draws. For benchmarks, which then step or draw the running scene.
//
// A BusyScenes sets the engine up as the game runs (a 1024 x 768 frame and
// design size, the generated data alone on the search path, a scratch
// writable directory, fresh settings and game globals, English, silenced
// log lines) and puts it all back when it goes. It creates no renderer: a
// caller that draws makes its own current before it builds a scene.
//
//     BusyScenes scenes;
//     if (!scenes.build(BusyScene::LevelMap)) skip(scenes.problem());
//     for (...) eng::Director::instance().mainLoop(BusyScenes::kDt);
//
// A scene stays busy for busyFrames() frames after its build (the musical
// chairs round ends; the others stay as they are); a benchmark that steps
// longer builds it again.
#include "platform/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Layer;
class Scene;
} // namespace eng
class P2_V6_making_party_bags_main;
class P4_V12_MusicalChair;
class P6_V17_Piggy;
class QuintalooLevel;

enum class BusyScene {
    // The bag workshop: eight stickers moved, turned and pinched about the bag, then six toys in it.
    PartyBagWorkshop,
    // The musical-chairs room a second into its first round: the children run, the notes fly.
    MusicalChairsRound,
    // The piggy bank broken, its twenty coins lying on the floor.
    PiggyFloor,
    // The level map settled after the cards flew in, each card updated every frame.
    LevelMap,
};

class BusyScenes {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // The seed goes to eng::seedRandom before each build.
    explicit BusyScenes(uint64_t seed = 1234);
    ~BusyScenes();
    BusyScenes(const BusyScenes&) = delete;
    BusyScenes& operator=(const BusyScenes&) = delete;

    // The scene running in its busy state, replacing whatever ran; null when
    // the data is missing or the scene did not get there (problem() says why).
    eng::Layer* build(BusyScene which);
    P2_V6_making_party_bags_main* partyBagWorkshop();
    P4_V12_MusicalChair* musicalChairsRound();
    P6_V17_Piggy* piggyFloor();
    QuintalooLevel* levelMap();

    // How many frames the scene stays in its busy state after its build.
    static int busyFrames(BusyScene which);
    static const char* nameOf(BusyScene which);
    // The generated data directory the scenes load from.
    static std::string dataDirectory();

    const std::string& problem() const { return problem_; }

    // Fixed steps, and touches at design points (origin bottom left) sent as
    // the host sends them.
    static void step(int frames = 1);
    static void wait(float seconds);
    static void down(int id, float x, float y);
    static void move(int id, float x, float y);
    static void up(int id, float x, float y);
    static void tap(float x, float y, int id = 0);
    // Two fingers moving in one event, as the host sends a pinch or a turn.
    static void moveBoth(int a, eng::Vec2 pa, int b, eng::Vec2 pb);

private:
    struct Saved;
    bool start();
    template <class L>
    L* fail(const char* what);
    // A fresh start(), the scene made and run, its first frame stepped; its layer of class L.
    template <class L>
    L* open(eng::Scene* (*makeScene)(), const char* failure);

    std::unique_ptr<Saved> saved_;
    uint64_t seed_;
    std::string problem_;
};
