#pragma once
// A nine-patch picture: corners kept at their size, edges stretched along
// one axis, the centre stretched along both.
//
// Cap insets give the stretchable centre as a rectangle of picture pixels
// (origin at the picture's top-left, like texture rectangles). An empty
// rectangle means "the middle third in each direction". Insets that do not
// fit inside the picture are logged and replaced by that default.
//
// The content size (setContentSize or setPreferredSize) is the drawn size; it
// starts as the picture's size. A size smaller than the two caps together
// shrinks the caps proportionally and drops the centre, so the patch never
// folds over itself. Colour, opacity and blending work as for Sprite; the
// anchor point is the centre.
#include "platform/base/RefPtr.h"
#include "platform/render/BlendFunc.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Node.h"

#include <string>

namespace eng {

class Scale9Sprite : public Node {
public:
    // The picture through the texture cache (missing: the placeholder).
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    // Null (logged) for a null texture.
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& capInsets = Rect());

    bool init(Texture2D* texture, const Rect& capInsets);

    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    // The picture's own size.
    Size getOriginalSize() const;

    void setCapInsets(const Rect& insets);
    // The insets in use (the default already resolved).
    const Rect& getCapInsets() const { return insets_; }

    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Texture2D> texture_;
    Rect insets_;
    BlendFunc blend_ = kDefaultBlend;
};

} // namespace eng
