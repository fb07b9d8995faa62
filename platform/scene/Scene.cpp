/*
 * Sizes a screen's root node to the window and names the screen after its first Layer child, or
 * after the scene's own type without one.
 */
#include "platform/scene/Scene.h"

#include "platform/director/Director.h"
#include "platform/scene/Layer.h"

namespace eng {

Scene* Scene::create() { return createWith<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    return true;
}

std::string Scene::screenName() const {
    for (Node* child : getChildren())
        if (dynamic_cast<Layer*>(child)) return child->typeName();
    return typeName();
}

} // namespace eng
