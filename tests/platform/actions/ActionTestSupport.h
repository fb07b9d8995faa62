#pragma once
// Shared set-up for the action tests: a running scene (EngineFixture), nodes
// added to it, and a snapshot of everything an action can change on a node.
#include "platform/actions/Action.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "tests/support/EngineFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace actions_test {

// Everything an action can drive, compared bit for bit.
struct Look {
    eng::Vec2 position;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    uint8_t opacity = 255;
    eng::Color3B color;
    bool visible = true;

    static Look of(const eng::Node* n) {
        return Look{n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(),
                    n->getColor(),    n->isVisible()};
    }
    void applyTo(eng::Node* n) const {
        n->setPosition(position);
        n->setScale(scaleX, scaleY);
        n->setRotation(rotation);
        n->setOpacity(opacity);
        n->setColor(color);
        n->setVisible(visible);
    }
    bool operator==(const Look&) const = default;
};

inline void PrintTo(const Look& l, std::ostream* os) {
    *os << "pos (" << l.position.x << ", " << l.position.y << ") scale (" << l.scaleX << ", " << l.scaleY
        << ") rot " << l.rotation << " opacity " << int(l.opacity) << " rgb (" << int(l.color.r) << ", "
        << int(l.color.g) << ", " << int(l.color.b) << ") " << (l.visible ? "visible" : "hidden");
}

class ActionTest : public testing_support::EngineFixture {
protected:
    eng::Node* addNode(const Look& look = Look{}) {
        eng::Node* n = eng::Node::create();
        look.applyTo(n);
        scene->addChild(n);
        return n;
    }
    // Frames stepped until the node runs no action, at most `limit`.
    int framesUntilIdle(eng::Node* n, int limit = 1000) {
        for (int f = 1; f <= limit; ++f) {
            step();
            if (n->numberOfRunningActions() == 0) return f;
        }
        return -1;
    }
    static void stepBy(float dt) { eng::Director::instance().mainLoop(dt); }
};

// Collects error log lines while it lives.
class ErrorLog {
public:
    ErrorLog() {
        old_ = eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
            if (level == eng::LogLevel::Error) lines.emplace_back(text);
        });
    }
    ~ErrorLog() { eng::setLogSink(old_); }
    std::vector<std::string> lines;

private:
    eng::LogSink old_;
};

} // namespace actions_test
