#pragma once
// The cake levels under test (see SceneTest for the fresh engine, globals,
// records and touches), in English, every settings write recorded, and the
// scenes' pictures and characters at the sizes of the game's data manifests
// (written once per run; see CakeData).
#include "tests/cake/CakeData.h"
#include "tests/support/SceneTest.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace caketest {

using Strings = std::vector<std::string>;

class CakeFixture : public testing_support::SceneTest {
protected:
    CakeFixture() : SceneTest(4455) {}

    void SetUp() override {
        ASSERT_FALSE(CakeData::directory().empty()) << CakeData::problem();
        SceneTest::SetUp();
        LanguageID = 10;
        eng::UserSettings::instance().setWriteObserver([this](const std::string& key, const std::string& value) {
            writes.emplace_back(key, value);
        });
    }
    std::string dataPath() const override { return CakeData::directory(); }

    static eng::Vec2 centreOf(const eng::Node* n) {
        const eng::Rect box = n->boundingBox();
        return {box.midX(), box.midY()};
    }
    static void tapOn(const eng::Node* n) { tap(centreOf(n)); }

    size_t writesOf(const std::string& key) const {
        return static_cast<size_t>(
            std::count_if(writes.begin(), writes.end(), [&](const auto& w) { return w.first == key; }));
    }

    std::vector<std::pair<std::string, std::string>> writes;
};

} // namespace caketest
