#pragma once
// The root of a screen. Its size is the window's; it is positioned by its origin.
#include "platform/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // The class name of the screen: that of its first child layer, else "Scene".
    std::string screenName() const;
};

} // namespace eng
