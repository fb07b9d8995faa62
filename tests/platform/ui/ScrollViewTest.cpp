#include "platform/menu/Menu.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/scene/NodeTestSupport.h"

#include <algorithm>

namespace {

using eng::Quad;
using eng::ScrollView;
using eng::Size;
using eng::Vec2;

class ScrollViewTest : public nodetest::NodeFixture {
protected:
    // A 270 x 565 view at (800, 120) over a 170 x 1800 list, as the side panels use.
    ScrollView* list() {
        ScrollView* v = ScrollView::create(Size(270, 565));
        v->setDirection(ScrollView::Direction::Vertical);
        v->setContentSize(Size(170, 1800));
        v->setPosition(800, 120);
        scene->addChild(v);
        return v;
    }
};

TEST_F(ScrollViewTest, ContentSizeIsTheContainersAndChildrenGoIntoIt) {
    ScrollView* v = list();
    EXPECT_EQ(v->getViewSize(), Size(270, 565));
    EXPECT_EQ(v->getContainer()->getContentSize(), Size(170, 1800));
    EXPECT_EQ(v->getContentSize(), Size(170, 1800));
    eng::Node* item = eng::Node::create();
    v->addChild(item, 21);
    EXPECT_EQ(item->getParent(), v->getContainer());
    EXPECT_EQ(item->getZOrder(), 21);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(v->minContainerOffset(), Vec2(100, 565 - 1800));
}

TEST_F(ScrollViewTest, DragsAlongItsDirectionWithinBounds) {
    ScrollView* v = list();
    down(1, 900, 300);
    EXPECT_TRUE(v->isDragging());
    move(1, 930, 250); // 50 down, 30 across: only y follows, and the higher items come into view
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -50));
    move(1, 930, 600); // 350 up: stops at the start, the lowest items showing
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    move(1, 930, 200);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -400));
    move(1, 930, 700); // outside the view (it ends at y 685): ignored
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -400));
    up(1, 930, 700);
    EXPECT_FALSE(v->isDragging());
    EXPECT_TRUE(v->isTouchMoved());

    // Repeated drags stop at the far end.
    for (int i = 0; i < 5; ++i) {
        down(1, 900, 680);
        move(1, 900, 130);
        up(1, 900, 130);
    }
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 565 - 1800));

    // Set directly, the offset is not clamped.
    v->setContentOffset(Vec2(0, 200));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 200));
}

TEST_F(ScrollViewTest, RefusesTouchesOutsideOrWhileHiddenAndSharesTheOnesItTakes) {
    ScrollView* v = list();
    std::vector<std::string> fired;
    eng::MenuItem* item = eng::MenuItem::create([&](eng::Ref*) { fired.push_back("item"); });
    item->setContentSize(Size(100, 100));
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(110, 100);
    v->addChild(menu);

    down(1, 500, 300);
    EXPECT_FALSE(v->isDragging());
    up(1, 500, 300);

    // A touch on the item: the menu (swallowing, at the menu priority) is
    // asked first and claims it, so the list, at priority 0, does not see it.
    down(1, 910, 220);
    up(1, 910, 220);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(v->isTouchMoved());

    v->setVisible(false);
    down(1, 1000, 300);
    EXPECT_FALSE(v->isDragging());
    up(1, 1000, 300);
    v->setVisible(true);

    // Switching touch off mid-drag ends the drag, so a later drag works.
    down(1, 1000, 300);
    EXPECT_TRUE(v->isDragging());
    v->setTouchEnabled(false);
    EXPECT_FALSE(v->isDragging());
    up(1, 1000, 300);
    v->setTouchEnabled(true);
    down(1, 1000, 300);
    move(1, 1000, 280);
    up(1, 1000, 280);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -20));
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDuration) {
    ScrollView* v = list();
    v->setContentOffset(Vec2(0, -600), true);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    step(1 + 5); // about half way (0.083 s of 0.15 s)
    EXPECT_LT(v->getContentOffset().y, -100);
    EXPECT_GT(v->getContentOffset().y, -500);
    step(10);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -600));
    // A drag takes over from an animation under way.
    v->setContentOffset(Vec2(0, -100), true);
    down(1, 900, 300);
    step(20);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -600));
    up(1, 900, 300);
}

TEST_F(ScrollViewTest, ClipsWhatItsContentDrawsToTheView) {
    writePng("tile.png", 100, 100);
    ScrollView* v = ScrollView::create(Size(100, 100));
    v->setPosition(50, 50); // the view covers world (50,50)-(150,150)
    scene->addChild(v);
    auto tileAt = [&](float x, float y) {
        eng::Sprite* s = eng::Sprite::create("tile.png");
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        v->addChild(s);
        return s;
    };
    tileAt(0, 0);      // exactly the view
    tileAt(50, 80);    // sticks out right and top: world (100,130)-(200,230)
    tileAt(300, 0);    // fully outside
    eng::Sprite* mirrored = tileAt(-20, 0);
    mirrored->setScaleX(-1); // world x from 30 down to -70: fully outside
    // Turned a quarter clockwise about its corner: world x 0..100, y 50..150,
    // its bottom-left corner (u 0, v 1) at world (0, 150).
    eng::Sprite* turned = tileAt(-50, 100);
    turned->setRotation(90);

    v->visit(recorder, eng::AffineTransform::identity());
    const std::vector<Quad> quads = recorder.quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_TRUE(nodetest::vertexIs(quads[0].bl, 50, 50, 0, 1));
    EXPECT_TRUE(nodetest::vertexIs(quads[0].tr, 150, 150, 1, 0));
    // The cut keeps the left half and the bottom fifth of the picture.
    EXPECT_TRUE(nodetest::vertexIs(quads[1].bl, 100, 130, 0, 1));
    EXPECT_TRUE(nodetest::vertexIs(quads[1].tr, 150, 150, 0.5f, 0.8f));
    // The turned tile loses its world-left half: the picture's bottom half.
    EXPECT_TRUE(nodetest::vertexIs(quads[2].bl, 50, 150, 0, 0.5f));
    EXPECT_TRUE(nodetest::vertexIs(quads[2].tr, 100, 50, 1, 0));

    recorder.calls.clear();
    v->setClippingToBounds(false);
    v->visit(recorder, eng::AffineTransform::identity());
    EXPECT_EQ(recorder.quads().size(), 5u);
}

} // namespace
