#pragma once
// Draws the placeholder pictures: a solid colour derived from the file name,
// a thin darker outline, and the file name written on it, so that a screenshot
// of any scene shows which picture is where and how big it is.
//
// Pictures whose transparency the game relies on keep it: a transparent
// margin all round (`margin`), only a border of the given thickness
// (`hollow`, for frames and overlays drawn over other things), only one
// rectangle of the canvas (`opaque`, for layered pictures that share one
// position), or an ellipse with a soft edge (`shape=disc`, particle textures).
#include "platform/base/Geometry.h"
#include "platform/image/Image.h"
#include "tools/datagen/Manifest.h"

#include <string>
#include <string_view>

namespace datagen {

struct PictureStyle {
    int margin = 0;
    int hollow = 0; // 0: filled
    bool hasOpaqueRect = false;
    int opaqueX = 0, opaqueY = 0, opaqueW = 0, opaqueH = 0; // top-left origin
    bool disc = false;
    bool hasFill = false;
    eng::Color4B fill;
    bool label = true;
    // Frames of an animation get a marker that moves from frame to frame.
    int frameIndex = -1;
    int frameCount = 0;

    // The style a picture or frame row asks for (its details are already checked).
    static PictureStyle fromRow(const ManifestRow& row);
};

class PlaceholderPainter {
public:
    // `fontPath` is the font the names are written in; if it cannot be opened
    // the pictures come out without their names.
    explicit PlaceholderPainter(std::string fontPath);

    eng::Image paint(const std::string& name, int width, int height, const PictureStyle& style) const;

    // A filled, outlined block with a label, for atlas pages; clipped to the image.
    void paintBlock(eng::Image& image, int x, int y, int w, int h, eng::Color4B colour,
                    const std::string& label) const;

    // The colour a name is drawn in: stable across runs, spread over the hues.
    static eng::Color4B colourFor(std::string_view name);

private:
    // Writes `text` centred in the rectangle, as large as fits (up to 32 px).
    void drawLabel(eng::Image& image, int x, int y, int w, int h, const std::string& text,
                   eng::Color4B background) const;

    std::string fontPath_;
};

} // namespace datagen
