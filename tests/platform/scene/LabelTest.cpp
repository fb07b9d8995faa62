/*
 * Checks how a text label sizes, wraps, finds its font and draws. Expected sizes come from
 * measuring the same string through the font class or from a second label, so hardly any pixel
 * figure depends on the glyphs. The drawing test visits the label with the fixture's recording
 * renderer and inspects the recorded calls, so it needs no GL context.
 */
#include "NodeTestSupport.h"

#include "platform/scene/Label.h"
#include "platform/text/FontFace.h"

#include <filesystem>

namespace {

using eng::FontFace;
using eng::Label;
using eng::Size;

using LabelTest = nodetest::NodeFixture;

TEST_F(LabelTest, SizeIsTheMeasuredTextAndFollowsStringAndFontSize) {
    Label* label = Label::create("ab", FontFace::kFallbackPath, 20);
    ASSERT_NE(label, nullptr);
    const Size two = label->getContentSize();
    const auto metrics = FontFace::get(FontFace::kFallbackPath, 20)->measure("ab");
    EXPECT_EQ(two, Size(float(metrics.width), float(metrics.height)));
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

    label->setString("abab");
    EXPECT_GT(label->getContentSize().width, two.width);
    EXPECT_EQ(label->getContentSize().height, two.height);
    EXPECT_EQ(label->getString(), "abab");

    // The width is that of the widest line, not a sum: two equal lines keep the width of one and
    // double its height.
    label->setString("ab\nab");
    EXPECT_EQ(label->getContentSize().width, two.width);
    EXPECT_EQ(label->getContentSize().height, 2 * two.height);

    // The string goes back to "ab" first, so the font size is the only difference from the sizes
    // kept in `two`.
    label->setString("ab");
    label->setFontSize(40);
    EXPECT_GT(label->getContentSize().width, two.width);
    EXPECT_GT(label->getContentSize().height, two.height);
}

TEST_F(LabelTest, DimensionsFixTheBoxAndWrapTheText) {
    Label* label = Label::create("one two three four", FontFace::kFallbackPath, 20, Size(60, 0),
                                 eng::TextAlign::Center);
    // The height of 0 in Size(60, 0) leaves the height to the text, while 60 is the wrap width.
    // Measuring with the same limit gives the line count that the label's height must match.
    const int lines = FontFace::get(FontFace::kFallbackPath, 20)->measure("one two three four", 60).lineCount;
    EXPECT_GT(lines, 1);
    EXPECT_EQ(label->getContentSize().width, 60);
    Label* oneLine = Label::create("one", FontFace::kFallbackPath, 20);
    EXPECT_EQ(label->getContentSize().height, float(lines) * oneLine->getContentSize().height);

    // With both dimensions non-zero the box is exactly what was asked for, however little of it
    // the text fills.
    label->setDimensions(Size(300, 100));
    EXPECT_EQ(label->getContentSize(), Size(300, 100));
}

TEST_F(LabelTest, FontNamesWithoutExtensionAreFoundOnTheDataPathElseTheFallbackIsUsed) {
    std::filesystem::create_directories(data.file("fonts"));
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", data.file("fonts/Cars.ttf"));
    // The label is given neither folder nor extension, so the expected path shows that the lookup
    // supplies both "fonts/" and ".ttf".
    Label* cars = Label::create("Hi", "Cars", 20);
    EXPECT_EQ(cars->fontPath(), data.file("fonts/Cars.ttf"));

    testing_support::LogCapture log;
    Label* unknown = Label::create("Hi", "NoSuchFont", 20);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->fontPath(), FontFace::kFallbackPath);
    EXPECT_GT(unknown->getContentSize().width, 0);
    EXPECT_GE(log.count("NoSuchFont"), 1u);
}

TEST_F(LabelTest, DrawsTheCachedTextTextureTintedByColourAndOpacity) {
    Label* label = Label::create("Hello", FontFace::kFallbackPath, 24);
    label->setPosition(200, 100);
    label->setColor({200, 10, 10});
    label->setOpacity(100);
    label->visit(recorder, eng::AffineTransform::identity());
    ASSERT_EQ(recorder.calls.size(), 1u);
    eng::Texture2D* first = recorder.calls[0].texture;
    ASSERT_NE(first, nullptr);
    const Size s = label->getContentSize();
    EXPECT_EQ(first->contentSize(), s);
    const eng::Quad& q = recorder.calls[0].quads[0];
    EXPECT_TRUE(nodetest::vertexIs(q.bl, 200 - s.width / 2, 100 - s.height / 2, 0, 1));
    EXPECT_TRUE(nodetest::vertexIs(q.tr, 200 + s.width / 2, 100 + s.height / 2, 1, 0));
    EXPECT_EQ(q.bl.color, (eng::Color4B{200, 10, 10, 100}));
    // The glyphs are white, so the colour comes from the vertices alone.
    EXPECT_EQ(first->image().pixel(0, 0).r, 255);

    // Colour lives in the vertices, so a new colour must reuse the cached texture. A new string,
    // tested next, must replace it.
    label->setColor({0, 0, 255});
    label->visit(recorder, eng::AffineTransform::identity());
    EXPECT_EQ(recorder.calls[1].texture, first);

    label->setString("Hello!");
    label->visit(recorder, eng::AffineTransform::identity());
    EXPECT_NE(recorder.calls[2].texture, first);

    // Forgets the three earlier draws, so the empty list at the end proves that an empty string
    // hands nothing to the renderer.
    recorder.calls.clear();
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
    label->visit(recorder, eng::AffineTransform::identity());
    EXPECT_TRUE(recorder.calls.empty());
}

} // namespace
