#pragma once
// Cuts a picture with a mask: the picture is drawn into a window-sized render
// texture, then the mask is drawn writing alpha only, with (ZERO,
// ONE_MINUS_SRC_ALPHA), so the picture survives where the mask is transparent.
// Both are drawn at their own positions in window coordinates. The result is
// a snapshot: later changes show after the next mask().
#include "platform/scene/Node.h"

namespace eng {
class RenderTexture;
class Sprite;
} // namespace eng

class MaskNode : public eng::Node {
public:
    // Null (with the assertion lines logged) when the picture or the mask is null.
    static MaskNode* createMaskForObject(eng::Node* object, eng::Sprite* mask);
    bool init(eng::Node* object, eng::Sprite* mask);

    // Renders the masked picture now, over a transparent clear.
    void mask();

    virtual eng::RenderTexture* getMasked() const { return masked; }
    virtual void setMasked(eng::RenderTexture* texture);

    ~MaskNode() override;

private:
    eng::Sprite* maskSprite = nullptr;
    eng::Node* maskedObject = nullptr;
    eng::RenderTexture* masked = nullptr;
};
