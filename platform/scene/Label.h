#pragma once
// A line (or block) of text drawn with a font file.
//
// Font names are looked up on the data search path as given, then with
// ".ttf" and ".otf" added, each also under "fonts/"; the game names its fonts
// without an extension ("Cars"). A font that is not found or cannot be used
// is replaced by the system fallback font (FontFace logs that once per name),
// so a label always shows its text. An empty name means the fallback font.
//
// Size: without dimensions the content size is the measured text (widest
// line by line count x line height). With dimensions, a width above 0 wraps
// the text at that width and becomes the content width, a height above 0
// becomes the content height; the text sits at the top of that box, aligned
// horizontally as asked, and rows below the box are cut off.
//
// The text is rasterised in white once per change of text, font, size or
// dimensions, on the first draw after the change; colour and opacity tint it
// through the vertex colour, so setColor and fades cost no re-rendering.
// The anchor point is the centre.
#include "platform/base/RefPtr.h"
#include "platform/render/BlendFunc.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Node.h"
#include "platform/text/FontFace.h"

#include <memory>
#include <string>

namespace eng {

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                         TextAlign hAlign = TextAlign::Left);

    bool init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
              TextAlign hAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    // Pixel size of the glyphs (rounded; at least 1).
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlign align);
    TextAlign getHorizontalAlignment() const { return align_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // The rasterised text, rendered now if it is out of date; null for an
    // empty text (nothing to draw).
    Texture2D* getTexture();
    // The font file in use (the fallback's path when the name was not usable).
    std::string fontPath() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Where a font name is found on the data path; the name itself when it is not.
    static std::string resolveFontFile(const std::string& fontName);

private:
    void relayout();
    void reloadFace();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlign align_ = TextAlign::Left;
    BlendFunc blend_ = kDefaultBlend;
    std::shared_ptr<FontFace> face_;
    RefPtr<Texture2D> texture_;
    bool textureDirty_ = true;
};

} // namespace eng
