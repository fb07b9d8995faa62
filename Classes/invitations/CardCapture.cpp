/*
 * Draws nodes into off-screen textures, either as a plain image of the window or as a picture cut
 * to the shape of a mask. Both functions keep no state and borrow the nodes they are given.
 */
#include "Classes/invitations/CardCapture.h"

#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/render/BlendFunc.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"

eng::Image CardCapture::snapshot(const std::vector<eng::Node*>& nodes) {
    const eng::Size win = eng::Director::instance().getWinSize();
    eng::RenderTexture* picture =
        eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    // Without a texture the caller gets an empty image.
    if (!picture) return eng::Image();
    picture->setPosition(win.width / 2, win.height / 2);
    picture->begin();
    // Later nodes are drawn over earlier ones, so the order of the list matters; null entries are
    // skipped.
    for (eng::Node* node : nodes)
        if (node) picture->visitNode(node);
    picture->end();
    return picture->newImage();
}

eng::Sprite* CardCapture::maskedSprite(eng::Sprite* content, eng::Sprite* mask, float dx, float dy,
                                       const std::string& fileName) {
    // Kept so both sprites can go back to their places after drawing.
    const eng::Vec2 contentAt = content->getPosition();
    const eng::Vec2 maskAt = mask->getPosition();
    const eng::Size contentSize = content->getContentSize();
    const eng::Size maskSize = mask->getContentSize();

    eng::RenderTexture* picture =
        eng::RenderTexture::create(static_cast<int>(maskSize.width), static_cast<int>(maskSize.height));
    if (!picture) {
        eng::log("invitation card: the mask has no size (%.0f x %.0f); nothing to cut", maskSize.width,
                      maskSize.height);
        return nullptr;
    }

    // The part of the content under the mask lands on the mask-sized picture.
    content->setPosition(contentSize.width / 2 - maskAt.x + maskSize.width / 2 - dx,
                         contentSize.height / 2 - maskAt.y + maskSize.height / 2 + dy);
    // The content is moved by the same shift as the mask. For content of 1024 x 768 and a 200 x
    // 100 mask at (600, 400), with dx and dy 0, its centre goes to (12, 34).
    mask->setPosition(maskSize.width / 2, maskSize.height / 2);
    // Writes the mask's pixels unchanged, so the texture's alpha becomes the mask's shape.
    mask->setBlendFunc(eng::BlendFunc{eng::blend::ONE, eng::blend::ZERO});
    // A filtered edge would leave a soft seam of half-covered pixels.
    if (mask->getTexture()) mask->getTexture()->setAntiAlias(false);
    // Multiplies the content by the alpha already there, so the mask must be drawn first. Pixels
    // the content does not cover keep the mask's own colour.
    content->setBlendFunc(eng::BlendFunc{eng::blend::DST_ALPHA, eng::blend::ZERO});

    picture->begin();
    picture->visitNode(mask);
    picture->visitNode(content);
    picture->end();

    // A failed save is only logged; the card is still returned.
    if (!picture->saveToFile(fileName)) eng::log("invitation card: '%s' was not saved", fileName.c_str());
    eng::log("%s", eng::FileUtils::instance().writableDirectory().c_str());

    // The picture's texture holds its rows bottom first.
    eng::Sprite* card = eng::Sprite::createWithTexture(picture->getSprite()->getTexture());
    card->setFlipY(true);
    content->setPosition(contentAt);
    mask->setPosition(maskAt);
    card->setPosition(maskAt);
    return card;
}
