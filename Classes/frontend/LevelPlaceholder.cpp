/*
 * Shows the level number centred on a coloured layer until the back key replaces the scene with
 * the level map. scene hands the number through create to init, which keeps it and builds the
 * title from it.
 */
#include "Classes/frontend/LevelPlaceholder.h"

#include "Classes/frontend/QuintalooLevel.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"

#include <string>

eng::Scene* LevelPlaceholder::scene(int level) {
    eng::Scene* s = eng::Scene::create();
    // When set-up fails the caller still gets a scene, only an empty one.
    if (LevelPlaceholder* layer = create(level)) s->addChild(layer);
    return s;
}

LevelPlaceholder* LevelPlaceholder::create(int level) { return eng::createWith<LevelPlaceholder>(level); }

bool LevelPlaceholder::init(int level) {
    if (!Layer::init()) return false;
    levelNumber = level;
    // keyBackClicked depends on key events being switched on here.
    setKeypadEnabled(true);
    const eng::Size win = eng::Director::instance().getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B(40, 90, 160, 255)));
    title = eng::Label::create("Level " + std::to_string(level), "Cars", 64);
    title->setPosition(win.width / 2, win.height / 2);
    // z 1 keeps the title in front of the colour layer.
    addChild(title, 1);
    eng::log("Level %d is not built yet: placeholder shown", level);
    return true;
}

void LevelPlaceholder::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
