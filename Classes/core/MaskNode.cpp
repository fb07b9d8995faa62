/*
 * Holds a picture and a mask and draws both into one render texture. init retains the two and adds
 * the texture as a child, mask() fills it, and the destructor gives the references back. The
 * picture and the mask are not added as children here, so the node's own references are what keep
 * them alive between calls to mask().
 */
#include "Classes/core/MaskNode.h"

#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/render/Renderer.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"

MaskNode* MaskNode::createMaskForObject(eng::Node* object, eng::Sprite* mask) {
    return eng::createWith<MaskNode>(object, mask);
}

bool MaskNode::init(eng::Node* object, eng::Sprite* mask) {
    ENG_ASSERT(object != nullptr, "Invalid sprite for object");
    ENG_ASSERT(mask != nullptr, "Invalid sprite for mask");
    // Carrying on with a null picture or mask would crash at the first draw:
    // the create fails instead.
    if (!object || !mask) return false;
    maskedObject = object;
    maskedObject->retain();
    maskSprite = mask;
    maskSprite->retain();
    // ZERO discards the mask's own colour and alpha. Picture alpha 1 under mask alpha 0.25 becomes
    // 1 * (1 - 0.25) = 0.75.
    maskSprite->setBlendFunc(eng::BlendFunc{eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA});

    const eng::Size win = eng::Director::instance().getWinSize();
    eng::RenderTexture* texture =
        eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    // masked is still null on this path, which is why the destructor tests each pointer before
    // releasing it.
    if (!texture) return false;
    setMasked(texture);
    masked->getSprite()->setBlendFunc(eng::BlendFunc{eng::blend::SRC_ALPHA, eng::blend::ONE_MINUS_SRC_ALPHA});
    masked->setPosition(win.width / 2, win.height / 2);
    addChild(masked);
    return true;
}

MaskNode::~MaskNode() {
    if (maskSprite) maskSprite->release();
    if (maskedObject) maskedObject->release();
    if (masked) masked->release();
}

void MaskNode::setMasked(eng::RenderTexture* texture) {
    // Retained before the old one is released, so passing the texture already held cannot destroy
    // it in between.
    if (texture) texture->retain();
    if (masked) masked->release();
    masked = texture;
}

void MaskNode::mask() {
    if (!masked || !maskedObject || !maskSprite) return;
    masked->beginWithClear(0, 0, 0, 0);
    if (eng::Renderer* r = eng::Renderer::current()) {
        maskedObject->visit(*r, eng::AffineTransform::identity());
        r->setColorMask(false, false, false, true);
        maskSprite->visit(*r, eng::AffineTransform::identity());
        // The colour mask stays set on the renderer, so full writes come back before end();
        // otherwise later drawing would change alpha only.
        r->setColorMask(true, true, true, true);
    }
    masked->end();
}
