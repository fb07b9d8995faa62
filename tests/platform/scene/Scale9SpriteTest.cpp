/*
 * Checks how a picture is cut into nine pieces by its cap insets and stretched to a requested
 * size. The box is visited with the recording renderer, and pieces() turns the recorded quads back
 * into plain rectangles in a fixed order, so the tests can compare positions and texture areas
 * without depending on the order in which the quads were emitted.
 */
#include "NodeTestSupport.h"

#include "platform/scene/Scale9Sprite.h"

#include <algorithm>

namespace {

using eng::Quad;
using eng::Rect;
using eng::Scale9Sprite;
using eng::Size;

using Scale9SpriteTest = nodetest::NodeFixture;

// Each quad as (x, y, w, h) in node space and its texture rectangle in pixels
// of a 30 x 30 picture (origin top-left), sorted bottom row first.
struct Piece {
    Rect dst, src;
};

std::vector<Piece> pieces(const std::vector<Quad>& quads) {
    std::vector<Piece> out;
    for (const Quad& q : quads) {
        // The texture rectangle starts at the top left vertex because v grows downwards, whereas
        // node y grows upwards. Its height is therefore bottom v minus top v. The factor 30 turns
        // 0..1 coordinates into pixels and holds only for 30 x 30 pictures.
        out.push_back({Rect(q.bl.pos.x, q.bl.pos.y, q.tr.pos.x - q.bl.pos.x, q.tr.pos.y - q.bl.pos.y),
                       Rect(q.bl.u * 30, q.tl.v * 30, (q.tr.u - q.bl.u) * 30, (q.bl.v - q.tl.v) * 30)});
    }
    // Sorts by row, then by column, so with all nine pieces present the one in row r and column c
    // is at index r * 3 + c.
    std::sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) {
        if (a.dst.minY() != b.dst.minY()) return a.dst.minY() < b.dst.minY();
        return a.dst.minX() < b.dst.minX();
    });
    return out;
}

::testing::AssertionResult rectNear(const Rect& got, const Rect& want) {
    if (nodetest::nearly(got.minX(), want.minX()) && nodetest::nearly(got.minY(), want.minY()) &&
        nodetest::nearly(got.size.width, want.size.width) && nodetest::nearly(got.size.height, want.size.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.minX() << "," << got.minY() << "," << got.size.width << ","
                                         << got.size.height << ")";
}

TEST_F(Scale9SpriteTest, StretchesOnlyTheCentreAndEdgesAlongTheirAxis) {
    writePng("box.png", 30, 30);
    // Insets: left 5, top 10, centre 15 x 10, so right 10 and bottom 10.
    Scale9Sprite* box = Scale9Sprite::create("box.png", Rect(5, 10, 15, 10));
    EXPECT_EQ(box->getContentSize(), Size(30, 30));
    box->setPreferredSize(Size(100, 60));
    EXPECT_EQ(box->getContentSize(), Size(100, 60));
    box->setAnchorPoint({0, 0});

    box->visit(recorder, eng::AffineTransform::identity());
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto p = pieces(recorder.calls[0].quads);
    ASSERT_EQ(p.size(), 9u);
    // The caps keep their size and the centre takes the rest: 100 - 5 - 10 = 85 wide and 60 - 10 -
    // 10 = 40 high. The last column thus starts at 5 + 85 = 90 and the top row at 10 + 40 = 50.
    const float colX[] = {0, 5, 90}, colW[] = {5, 85, 10};
    const float srcX[] = {0, 5, 20}, srcW[] = {5, 15, 10};
    const float rowY[] = {0, 10, 50}, rowH[] = {10, 40, 10};
    const float srcY[] = {20, 10, 0}, srcH[] = {10, 10, 10}; // bottom row of the node = last picture rows
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const Piece& piece = p[size_t(r * 3 + c)];
            EXPECT_TRUE(rectNear(piece.dst, Rect(colX[c], rowY[r], colW[c], rowH[r]))) << r << "," << c;
            EXPECT_TRUE(rectNear(piece.src, Rect(srcX[c], srcY[r], srcW[c], srcH[r]))) << r << "," << c;
        }
}

TEST_F(Scale9SpriteTest, SmallerThanItsCapsShrinksTheCapsAndDropsTheCentre) {
    writePng("box.png", 30, 30);
    Scale9Sprite* box = Scale9Sprite::create("box.png"); // thirds: caps of 10
    EXPECT_EQ(box->getCapInsets(), Rect(10, 10, 10, 10));
    box->setAnchorPoint({0, 0});
    // The two side caps need 20 but only 10 is available, so each shrinks to 5 and no width is
    // left for the centre. The height of 40 still exceeds the 20 needed by the top and bottom
    // caps, so all three rows stay: 2 x 3 = 6 pieces.
    box->setContentSize(Size(10, 40));
    box->visit(recorder, eng::AffineTransform::identity());
    const auto p = pieces(recorder.quads());
    // Two columns of 5 (no centre column), three rows.
    ASSERT_EQ(p.size(), 6u);
    for (const Piece& piece : p) {
        EXPECT_NEAR(piece.dst.size.width, 5, 1e-3);
        EXPECT_LE(piece.dst.maxX(), 10 + 1e-3);
    }
}

TEST_F(Scale9SpriteTest, InsetsOutsideThePictureAreLoggedAndReplacedByThirds) {
    writePng("box.png", 30, 30);
    testing_support::LogCapture log;
    // The insets start at x 20 and are 20 wide, so they end at 40, beyond the 30 pixel picture.
    // The replacement is a third of 30, which is 10, on every side.
    Scale9Sprite* box = Scale9Sprite::create("box.png", Rect(20, 0, 20, 10));
    EXPECT_EQ(log.count("cap insets"), 1u);
    EXPECT_EQ(box->getCapInsets(), Rect(10, 10, 10, 10));
}

} // namespace
