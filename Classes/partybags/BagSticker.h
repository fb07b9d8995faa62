#pragma once
// A sticker on the party bag, with its close button.
//
// The picture is "P2_V6_images_emojis<n>.png", at scale 1. The close button
// ("close_bag.png", child tag 1, z 100) sits on the sticker's top-right
// corner, hidden until the workshop shows the close buttons. Pinching the
// sticker scales the close button the other way (see BagStickerBoard), so
// the button keeps a tappable size whatever the sticker's.
#include "platform/scene/Sprite.h"

class BagSticker : public eng::Sprite {
public:
    static constexpr int kCloseButtonTag = 1;

    static BagSticker* create(int picture);
    bool init(int picture);

    eng::Sprite* closeButton() const { return close; }
    void setCloseButtonShown(bool shown);
    bool isCloseButtonShown() const;
    // True when the button shows and `parentPoint` (in the sticker's parent's
    // space) lies on it.
    bool isCloseButtonHit(eng::Vec2 parentPoint) const;

    int pictureNumber() const { return picture; }

    std::string typeName() const override { return "BagSticker"; }

private:
    eng::Sprite* close = nullptr;
    int picture = 0;
};
