#pragma once
// Stands in for a level's entry scene until that level is built: the level
// number on a plain background, and the back key (the only way out) stops
// every effect and returns to the level map, as a party scene's does.
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace eng {
class Label;
}

class LevelPlaceholder : public eng::Layer {
public:
    // A new scene holding a placeholder for `level` (1 to 10).
    static eng::Scene* scene(int level);
    static LevelPlaceholder* create(int level);
    bool init(int level);

    void keyBackClicked() override;

    int level() const { return levelNumber; }

private:
    int levelNumber = 0;
    eng::Label* title = nullptr;
};
