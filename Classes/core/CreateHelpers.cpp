/*
 * Builds sprites and labels from design coordinates, fits them to the window and hands them to a
 * parent. Both sprite overloads share one placing step and differ only in whether a z order is
 * given. The window factors are read at each call, so nodes made earlier do not follow a later
 * change.
 */
#include "Classes/core/CreateHelpers.h"

#include "Classes/core/WindowFactors.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"

namespace {

eng::Sprite* placedSprite(const char* file, float x, float y) {
    const WindowFactors f = WindowFactors::current();
    eng::Sprite* s = eng::Sprite::create(file);
    s->setPosition(x * f.X, y * f.Y);
    s->setScale(f.X, f.Y);
    return s;
}

} // namespace

eng::Sprite* createSprite(eng::Node* parent, const char* file, float x, float y) {
    eng::Sprite* s = placedSprite(file, x, y);
    parent->addChild(s);
    return s;
}

eng::Sprite* createSprite(eng::Node* parent, const char* file, float x, float y, int zOrder) {
    eng::Sprite* s = placedSprite(file, x, y);
    parent->addChild(s, zOrder);
    return s;
}

eng::Label* createLabel(eng::Node* parent, const char* text, const char* font, float x, float y, float fontSize) {
    const WindowFactors f = WindowFactors::current();
    eng::Label* label = eng::Label::create(text, font, fontSize * 2);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.7f));
    label->setPosition(x * f.X, y * f.Y);
    // One factor serves both axes, so letters keep their proportions where sprites stretch. A size
    // of 30 is rendered at 60 and shown at 30 times X.
    label->setScale(f.X * 0.5f);
    parent->addChild(label, 1);
    return label;
}
