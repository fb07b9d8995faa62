#include "bench/BusyScenes.h"

#include "Classes/core/GameState.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/musicalchairs/P4_V12_MusicalChair.h"
#include "Classes/partybags/BagItemList.h"
#include "Classes/partybags/P2_V6_making_chooes_bag.h"
#include "Classes/partybags/P2_V6_making_party_bags_main.h"
#include "Classes/piggy/P6_V17_Piggy.h"
#include "Classes/piggy/PiggyCast.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/platform/files/TempDir.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#ifndef BUSY_SCENES_DATA_DIR
#define BUSY_SCENES_DATA_DIR "data"
#endif

namespace {

// Bag 2 of the bag choice, as the level script picks it.
constexpr int kChosenBag = 2;
constexpr int kStickers = 8;
// Where the stickers end up, about the bag's centre (512, 384).
constexpr eng::Vec2 kStickerSpots[kStickers] = {{440, 300}, {584, 300}, {440, 470}, {584, 470},
                                                {512, 250}, {512, 520}, {410, 384}, {614, 384}};
constexpr eng::Vec2 kBagCentre{512, 384};
constexpr eng::Vec2 kWorkshopComplete{180, 700};
// Inside the drop zone with the toy's bottom centre under the finger.
constexpr eng::Vec2 kIntoBag{560, 560};

constexpr eng::Vec2 kRadio{161, 600};

constexpr eng::Vec2 kSelectionButton{186, 699};
constexpr eng::Vec2 kPiggyBank{445, 363};

// The level map's cards fly in for 3 s on the first visit; the drag lock ends at 3.5 s.
constexpr float kLevelMapSettles = 4;

// The musical-chairs music stops 7 s after the radio tap at the earliest;
// the build returns 1 s into the round.
constexpr float kRoundShortest = 7;
constexpr float kIntoRound = 1;

// The layer of class L in the running scene, or null.
template <class L>
L* runningLayer() {
    eng::Scene* scene = eng::Director::instance().getActiveScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* l = dynamic_cast<L*>(child)) return l;
    return nullptr;
}

eng::Vec2 centreOf(const eng::Node* n) {
    const eng::Size size = n->getContentSize();
    return n->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Scrolls a side list so that item i rests at the panel's foot (as near as
// the list's end allows) and gives its centre.
eng::Vec2 listItem(BagItemList* list, int i, float spacing) {
    list->setContentOffset(eng::Vec2(0, std::max(-spacing * float(i - 1), list->minContainerOffset().y)));
    return centreOf(list->item(i));
}

} // namespace

struct BusyScenes::Saved {
    eng::LogSink sink;
    std::vector<std::string> searchPaths;
    testing_support::TempDir writable;
};

BusyScenes::BusyScenes(uint64_t seed) : saved_(std::make_unique<Saved>()), seed_(seed) {
    // Every touch handler and per-frame update logs; a benchmark's output
    // has no room for it, and a sink that drops lines costs least.
    saved_->sink = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    eng::FileUtils& files = eng::FileUtils::instance();
    saved_->searchPaths = files.searchPaths();
    files.setSearchPaths({dataDirectory()});
    files.setWritableDirectory(saved_->writable.path());
}

BusyScenes::~BusyScenes() {
    eng::Director::instance().reset();
    eng::TextureCache::instance().clear();
    eng::AutoreleasePool::instance().drain();
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setSearchPaths(saved_->searchPaths);
    files.setWritableDirectory("");
    eng::UserSettings::instance().reloadForTests();
    eng::resetRandom();
    resetGameState();
    eng::setLogSink(std::move(saved_->sink));
}

std::string BusyScenes::dataDirectory() { return BUSY_SCENES_DATA_DIR; }

const char* BusyScenes::nameOf(BusyScene which) {
    switch (which) {
    case BusyScene::PartyBagWorkshop: return "party_bag_workshop";
    case BusyScene::MusicalChairsRound: return "musical_chairs_round";
    case BusyScene::PiggyFloor: return "piggy_floor";
    case BusyScene::LevelMap: return "level_map";
    }
    return "?";
}

int BusyScenes::busyFrames(BusyScene which) {
    if (which == BusyScene::MusicalChairsRound) return int(std::lround((kRoundShortest - kIntoRound) * 60)) - 1;
    // The others stay as they are for as long as nobody touches them.
    return 1 << 30;
}

eng::Layer* BusyScenes::build(BusyScene which) {
    switch (which) {
    case BusyScene::PartyBagWorkshop: return static_cast<eng::Layer*>(partyBagWorkshop());
    case BusyScene::MusicalChairsRound: return static_cast<eng::Layer*>(musicalChairsRound());
    case BusyScene::PiggyFloor: return static_cast<eng::Layer*>(piggyFloor());
    case BusyScene::LevelMap: return static_cast<eng::Layer*>(levelMap());
    }
    return nullptr;
}

// A fresh engine and game state under the generated data, as a launch has them.
bool BusyScenes::start() {
    problem_.clear();
    if (!std::filesystem::exists(std::filesystem::path(dataDirectory()) / ".generated")) {
        problem_ = "no generated game data in " + dataDirectory() + " (build the game_data target)";
        return false;
    }
    eng::Director& d = eng::Director::instance();
    d.reset();
    d.setFrameSize(1024, 768);
    d.setDesignResolutionSize(1024, 768);
    eng::TextureCache::instance().clear();
    eng::AutoreleasePool::instance().drain();
    eng::AudioEngine::instance().resetForTests();
    eng::UserSettings::instance().reloadForTests();
    resetGameState();
    LanguageID = 10; // English
    eng::seedRandom(seed_);
    return true;
}

template <class L>
L* BusyScenes::fail(const char* what) {
    problem_ = what;
    return nullptr;
}

template <class L>
L* BusyScenes::open(eng::Scene* (*makeScene)(), const char* failure) {
    if (!start()) return nullptr;
    eng::Director::instance().runWithScene(makeScene());
    step();
    L* layer = runningLayer<L>();
    return layer ? layer : fail<L>(failure);
}

P2_V6_making_party_bags_main* BusyScenes::partyBagWorkshop() {
    using Workshop = P2_V6_making_party_bags_main;
    auto* s = open<Workshop>(
        [] {
            check_bag = kChosenBag;
            return Workshop::scene();
        }, "the workshop did not start");
    if (!s) return nullptr;
    wait(1.1f); // the lists' items fly in

    // Stage 0: each sticker comes in at the bag's centre, is moved to its
    // spot with one finger, then turned and stretched there with two (the
    // second finger close by, so that it stays off the other stickers).
    for (int i = 1; i <= kStickers; ++i) {
        const eng::Vec2 item = listItem(s->stickerListView(), i, 150);
        down(3, item.x, item.y);
        up(3, item.x, item.y);
        wait(0.6f);
        const eng::Vec2 spot = kStickerSpots[i - 1];
        down(0, kBagCentre.x, kBagCentre.y);
        for (int k = 1; k <= 6; ++k) {
            step();
            const eng::Vec2 at = kBagCentre + (spot - kBagCentre) * (float(k) / 6);
            move(0, at.x, at.y);
        }
        up(0, spot.x, spot.y);
        step(6);
        // Each move of finger 1 carries both; the first only records their angle.
        down(0, spot.x, spot.y);
        down(1, spot.x, spot.y + 30);
        step(6);
        moveBoth(0, spot, 1, spot + eng::Vec2(4, 31));
        step(6);
        moveBoth(0, spot, 1, spot + eng::Vec2(12, 34));
        step(6);
        up(1, spot.x + 12, spot.y + 34);
        up(0, spot.x, spot.y);
        wait(0.3f);
    }
    if (s->stickerBoard().added() != kStickers) return fail<Workshop>("the stickers were not added");
    tap(kWorkshopComplete.x, kWorkshopComplete.y);
    wait(1.5f);
    if (s->getStage() != 1) return fail<Workshop>("the sticker stage did not end");

    // Stage 1: each toy is taken as the finger slides off its item and
    // drops into the bag as soon as it meets the drop zone.
    for (int i = 1; i <= 6; ++i) {
        const eng::Vec2 item = listItem(s->toyListView(), i, 180);
        down(3, item.x, item.y);
        step(3);
        move(3, item.x - 70, item.y);
        step(3);
        move(3, kIntoBag.x, kIntoBag.y);
        step(3);
        up(3, kIntoBag.x, kIntoBag.y);
        wait(0.5f);
    }
    if (s->toyBox().placed() != 6) return fail<Workshop>("the six toys are not in the bag");
    wait(1.5f); // the lists leave, the completion button pulses
    return s;
}

P4_V12_MusicalChair* BusyScenes::musicalChairsRound() {
    using Room = P4_V12_MusicalChair;
    auto* s = open<Room>([] { return Room::scene(); }, "the chairs room did not start");
    if (!s) return nullptr;
    wait(1.0f); // touch comes on at 0.9 s
    tap(kRadio.x, kRadio.y);
    wait(kIntoRound);
    if (!s->isRoundActive()) return fail<Room>("the round did not start");
    return s;
}

P6_V17_Piggy* BusyScenes::piggyFloor() {
    auto* s = open<P6_V17_Piggy>([] { return P6_V17_Piggy::scene(); }, "the piggy-bank scene did not start");
    if (!s) return nullptr;
    wait(13.6f); // touch is on from 12 s, the last child arrives at 13.5 s
    for (PiggyCast::Child c : {PiggyCast::Boy2, PiggyCast::Girl3, PiggyCast::Boy4, PiggyCast::Girl1}) {
        const eng::Rect box = s->child(c)->boundingBox();
        tap(box.midX(), box.midY());
    }
    wait(0.6f); // the armed button grows from scale 0
    tap(kSelectionButton.x, kSelectionButton.y);
    wait(1.0f);
    if (s->stage() != 1) return fail<P6_V17_Piggy>("the selection did not end");
    tap(kPiggyBank.x, kPiggyBank.y);
    wait(2.3f); // the coins jump onto the floor for 2 s
    for (int i = 0; i < P6_V17_Piggy::kCoinCount; ++i)
        if (!s->goldCoin(i)->isVisible() || !s->silverCoin(i)->isVisible())
            return fail<P6_V17_Piggy>("the coins are not on the floor");
    return s;
}

QuintalooLevel* BusyScenes::levelMap() {
    auto* s = open<QuintalooLevel>([] { return QuintalooLevel::scene(); }, "the level map did not start");
    if (!s) return nullptr;
    wait(kLevelMapSettles);
    return s;
}

void BusyScenes::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::instance().mainLoop(kDt);
}

void BusyScenes::wait(float seconds) { step(int(std::lround(seconds * 60))); }

namespace {
eng::Vec2 view(float x, float y) { return {x, 768 - y}; }
} // namespace

void BusyScenes::down(int id, float x, float y) { eng::Director::instance().handleTouchesBegin({id}, {view(x, y)}); }
void BusyScenes::move(int id, float x, float y) { eng::Director::instance().handleTouchesMove({id}, {view(x, y)}); }
void BusyScenes::up(int id, float x, float y) { eng::Director::instance().handleTouchesEnd({id}, {view(x, y)}); }

void BusyScenes::moveBoth(int a, eng::Vec2 pa, int b, eng::Vec2 pb) {
    eng::Director::instance().handleTouchesMove({a, b}, {view(pa.x, pa.y), view(pb.x, pb.y)});
}

void BusyScenes::tap(float x, float y, int id) {
    down(id, x, y);
    up(id, x, y);
}
