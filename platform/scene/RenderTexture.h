#pragma once
// A node that owns an off-screen picture: nodes drawn between begin() and
// end() land in it, and it shows that picture where it stands.
//
//     rt->beginWithClear(0, 0, 0, 0);
//     rt->visitNode(paper);   // paper->visit(renderer, identity)
//     rt->end();
//
// Inside begin/end, world (0,0)-(width,height) covers the picture with y up,
// and a node visited with the identity transform is placed by its own
// position (the window position of a node that sits directly in a
// full-window layer). Calls nest like the renderer's targets do.
//
// Orientation, chosen to match how GL render textures behave:
// - getSprite() is this node's own child, centred on it, and flipped
//   vertically, so the render texture itself shows its picture upright;
// - its texture (getSprite()->getTexture()) holds the picture the GL way,
//   bottom row first: another sprite made from that texture shows it upside
//   down unless that sprite is flipped vertically too;
// - newImage() and saveToFile() give the picture upright (row 0 = top).
//
// The node's content size is the picture's size and its anchor the centre,
// so a render texture placed at the window centre covers the window.
//
// Runs that render nothing (no Renderer::current(), or no GL context): the
// picture keeps its size and stays transparent; begin, end and visitNode do
// nothing, newImage() is transparent and saveToFile() logs and returns false.
#include "platform/base/RefPtr.h"
#include "platform/image/Image.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Node.h"

#include <string>

namespace eng {

class Sprite;

class RenderTexture : public Node {
public:
    // RGBA8, fully transparent. Null (logged) for a size below 1 x 1.
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);

    int pixelsWide() const { return target_ ? target_->width() : 0; }
    int pixelsHigh() const { return target_ ? target_->height() : 0; }

    // Sends the draws that follow to the picture, keeping what it holds.
    void begin();
    // The same after clearing the picture to the colour (components 0..1).
    // The renderer's colour mask applies to the clear as it does to drawing.
    void beginWithClear(float r, float g, float b, float a);
    // Back to the previous target; ignored (logged) without a matching begin.
    void end();
    // Clears the picture now, outside of begin/end as well.
    void clear(float r, float g, float b, float a);
    // node->visit(renderer, identity) into the picture; only between begin and end.
    void visitNode(Node* node);
    // The renderer drawing into the picture between begin and end, else null.
    Renderer* activeRenderer() const;

    Sprite* getSprite() const { return sprite_.get(); }
    RenderTarget* getTarget() const { return target_.get(); }

    // The picture upright (row 0 = top).
    Image newImage();
    // A PNG named `fileName` in the writable directory; false (logged) when
    // nothing was rendered into a real target or the file cannot be written.
    bool saveToFile(const std::string& fileName);

    ~RenderTexture() override;

private:
    bool canRender() const;

    RefPtr<RenderTarget> target_;
    RefPtr<Sprite> sprite_;
    int began_ = 0;
};

} // namespace eng
