#include "platform/scene/Layer.h"
#include "tests/support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

class LayerPivotTest : public EngineFixture {};

// A layer's position names its origin, but it still scales and turns about
// its anchor: a menu squeezed with the anchor at the top centre keeps its
// top centre where it was.
TEST_F(LayerPivotTest, LayerScalesAboutItsAnchorWhilePositionedByItsOrigin) {
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->convertToWorldSpace(eng::Vec2(512, 768)), eng::Vec2(512, 768));
    layer->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    layer->setScale(0.8f, 0.5f);
    EXPECT_EQ(layer->convertToWorldSpace(eng::Vec2(512, 768)), eng::Vec2(512, 768));
    EXPECT_EQ(layer->convertToWorldSpace(eng::Vec2(0, 0)), eng::Vec2(512 - 0.8f * 512, 768 - 0.5f * 768));
    layer->setScale(1);
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->convertToWorldSpace(eng::Vec2(0, 0)), eng::Vec2(10, 20));
}

} // namespace
