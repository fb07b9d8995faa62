#pragma once
// A text sticker on the invitation card, with its close button.
//
// The picture is "P1_V2_Text_<text>_<language>.png". The close button
// ("close_bag.png", child tag 1, z 100) sits on the sticker's top-right corner
// and is hidden until the card maker shows the close buttons. A deleted
// sticker is not removed: it is parked far outside the window at
// (15000, 1221), where nothing can hit it or capture it.
#include "platform/scene/Sprite.h"

class CardSticker : public eng::Sprite {
public:
    static constexpr int kCloseButtonTag = 1;
    static constexpr float kParkedX = 15000;
    static constexpr float kParkedY = 1221;

    // Text 1 to 7 in a language; scaled by the window factors, close button hidden.
    static CardSticker* create(int text, int language);
    bool init(int text, int language);

    eng::Sprite* closeButton() const { return close; }
    void setCloseButtonShown(bool shown);
    bool isCloseButtonShown() const;
    // True when the button shows and `parentPoint` (the sticker's parent's
    // space) lies on it.
    bool isCloseButtonHit(eng::Vec2 parentPoint) const;

    void park();
    bool isParked() const { return getPositionX() == kParkedX; }

    int textNumber() const { return text; }

    std::string typeName() const override { return "CardSticker"; }

private:
    eng::Sprite* close = nullptr;
    int text = 0;
};
