#include "Classes/core/CreateHelpers.h"

#include "platform/director/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"

namespace {

eng::Size windowFactors() {
    const eng::Size win = eng::Director::instance().getWinSize();
    return {win.width / 1024.0f, win.height / 768.0f};
}

eng::Sprite* placedSprite(const char* file, float x, float y) {
    const eng::Size f = windowFactors();
    eng::Sprite* s = eng::Sprite::create(file);
    s->setPosition(x * f.width, y * f.height);
    s->setScale(f.width, f.height);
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
    const eng::Size f = windowFactors();
    eng::Label* label = eng::Label::create(text, font, fontSize * 2);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.7f));
    label->setPosition(x * f.width, y * f.height);
    label->setScale(f.width * 0.5f);
    parent->addChild(label, 1);
    return label;
}
