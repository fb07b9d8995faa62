/*
 * Checks how skeleton descriptions and atlases turn into data, before any playing takes place.
 * SkeletonData::load takes file names and a scale, SkeletonData::parse takes the text itself, and
 * SkeletonAtlas::parse supplies regions whose sizes stand in when an attachment gives none. The
 * lookups return bones, slots, skins and animations that the tests compare with known values. The
 * last tests show how much bad input is tolerated: a wrong field costs itself, a description with
 * no usable bone list gives an empty skeleton.
 */
#include "platform/skeleton/SkeletonAtlas.h"
#include "platform/skeleton/SkeletonData.h"

#include "tests/platform/files/LogCapture.h"
#include "tests/platform/particles/FxTestSupport.h"

#include <gtest/gtest.h>

namespace {

using eng::SkeletonAtlas;
using eng::SkeletonData;

class SkeletonDataTest : public testing_support::FxFixture {};

TEST_F(SkeletonDataTest, AnimationDurationIsTheLatestKeyOfAnyTimeline) {
    const struct {
        const char* file;
        const char* animation;
        float duration;
    } cases[] = {
        {"kid.json", "idle", 1.0f},
        {"kid.json", "Idle_Eyeblink", 0.25f},
        {"kid.json", "walk", 0.8f}, // bone keys end at 0.6; an event at 0.8
        {"kid4.json", "wave", 1.5f}, // a draw-order key that is not played
    };
    for (const auto& c : cases) {
        const auto data = SkeletonData::load(c.file, "", 1);
        const SkeletonData::Animation* a = data->findAnimation(c.animation);
        ASSERT_NE(a, nullptr) << c.file << " " << c.animation;
        // Every timeline counts, even one that moves no bone. For walk this gives 0.8 s and not
        // 0.6 s, and the playing tests rely on it: an animation queued behind walk starts at the
        // 0.8 s mark.
        EXPECT_FLOAT_EQ(a->duration, c.duration) << c.file << " " << c.animation;
    }
}

TEST_F(SkeletonDataTest, ReadsSetupPoseSkinsAndAtlasSizes) {
    // The scale of 2 applies to lengths, positions and sizes. The playing tests load the same file
    // at scale 1, where the box is 100 x 140 and the body 40 wide; here they are 200 x 280 and 80.
    const auto data = SkeletonData::load("kid.json", "kid.atlas", 2);
    ASSERT_EQ(data->bones().size(), 4u);
    // findBone gives an index into bones(), and parent is an index of the same kind, which is why
    // the two can be compared directly below.
    const SkeletonData::Bone& head = data->bones()[size_t(data->findBone("head"))];
    EXPECT_EQ(head.parent, data->findBone("torso"));
    EXPECT_FLOAT_EQ(head.x, 100); // 50, scaled by 2
    EXPECT_FLOAT_EQ(head.length, 40);
    EXPECT_FLOAT_EQ(data->bones()[2].rotation, 90); // angles are not scaled
    EXPECT_EQ(data->bounds(), eng::Rect(-100, 0, 200, 280));
    ASSERT_EQ(data->slots().size(), 4u);
    EXPECT_EQ(data->slots()[2].attachment, "eyes_open");

    const SkeletonData::Skin* skin = data->defaultSkin();
    ASSERT_NE(skin, nullptr);
    // An attachment is looked up by slot index and name together, within one skin.
    const SkeletonData::Attachment* body = skin->find(data->findSlot("body"), "body");
    const SkeletonData::Attachment* headAtt = skin->find(data->findSlot("head"), "head");
    const SkeletonData::Attachment* box = skin->find(data->findSlot("shadow"), "hitbox");
    // Stops the test before a missing attachment is dereferenced.
    ASSERT_TRUE(body && headAtt && box);
    EXPECT_FLOAT_EQ(body->width, 80); // from the description
    EXPECT_FLOAT_EQ(headAtt->width, 72); // no size given: the atlas region's, scaled
    EXPECT_FLOAT_EQ(headAtt->height, 72);
    // The hit box is kept in the data but marked as not drawn, so it adds no quad when the
    // skeleton is rendered.
    EXPECT_FALSE(box->drawn);

    // The newer layout: skins as a list, rotations as "value", regions as "bounds:".
    const auto v4 = SkeletonData::load("kid4.json", "kid4.atlas", 1);
    // With a size of 60 x 80 and no corner, the box starts at x = -60 / 2 = -30 and y = 0.
    EXPECT_EQ(v4->bounds(), eng::Rect(-30, 0, 60, 80)); // no corner given: root at the bottom middle
    ASSERT_EQ(v4->skins().size(), 2u);
    const SkeletonData::Attachment* party = v4->findSkin("party")->find(0, "arm");
    ASSERT_NE(party, nullptr);
    // The attachment goes by the same name in each skin, and the region behind it is what differs:
    // "arm" in the party skin points to "arm_party", whose 30 x 12 it takes over.
    EXPECT_EQ(party->region, "arm_party");
    EXPECT_FLOAT_EQ(party->width, 30);
    EXPECT_FLOAT_EQ(party->height, 12);
    const auto& keys = v4->findAnimation("wave")->bones.at(0).keys;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FLOAT_EQ(keys[1].a, 45);
}

TEST_F(SkeletonDataTest, AtlasReaderIsLenient) {
    // A name after a blank line opens a page, and later names without a colon open regions that
    // belong to it. The text mixes spacing, has a key the reader does not know, uses both ways of
    // giving a size and starts with a blank line; none of this may stop the reading.
    const SkeletonAtlas atlas = SkeletonAtlas::parse("\n"
                                                     "a.png\n"
                                                     "size: 64,64\n"
                                                     "one\n"
                                                     "  xy: 1, 2\n"
                                                     "  size: 10, 20\n"
                                                     "  what: ever\n"
                                                     "two\n"
                                                     "  bounds:3,4,5,6\n"
                                                     "\n"
                                                     "b.png\n"
                                                     "size: 32,32\n"
                                                     "three\n"
                                                     "  size: 7\n");
    EXPECT_EQ(atlas.pages(), (std::vector<std::string>{"a.png", "b.png"}));
    ASSERT_EQ(atlas.regionCount(), 3u);
    EXPECT_EQ(atlas.find("one")->width, 10);
    EXPECT_EQ(atlas.find("one")->height, 20);
    // The four numbers of "bounds" are x, y, width and height, so 3,4,5,6 puts x at 3 and the
    // height at 6.
    EXPECT_EQ(atlas.find("two")->x, 3);
    EXPECT_EQ(atlas.find("two")->height, 6);
    EXPECT_EQ(atlas.find("three")->page, "b.png");
    EXPECT_EQ(atlas.find("three")->width, 7);
    // A missing second number reads as 0 and does not cost the region.
    EXPECT_EQ(atlas.find("three")->height, 0);
    // Page names are kept apart from regions and cannot be found as one.
    EXPECT_EQ(atlas.find("a.png"), nullptr);
}

TEST_F(SkeletonDataTest, UnusableDescriptionsGiveAnEmptySkeletonAndALogLine) {
    const struct {
        const char* json;
        const char* logPart;
    } cases[] = {
        {"{ \"bones\": [ {\"name\": \"root\"}, ", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {"{ \"skeleton\": {} }", "no \"bones\" list"},
        {"{ \"bones\": {} }", "no \"bones\" list"},
    };
    for (const auto& c : cases) {
        testing_support::LogCapture logs;
        // Even for unusable text the result is an object and not null, so callers can ask
        // isEmpty() directly. The null argument means that there is no atlas.
        const auto data = SkeletonData::parse(c.json, nullptr, 1, "inline.json");
        EXPECT_TRUE(data->isEmpty()) << c.json;
        EXPECT_TRUE(data->animations().empty()) << c.json;
        EXPECT_EQ(logs.count(c.logPart), 1u) << c.json;
    }
    // Wrongly typed or dangling fields cost only themselves.
    testing_support::LogCapture logs;
    const auto odd = SkeletonData::parse(R"({"bones": [{"name": "root", "x": "far"}, {"name": "a", "parent": "nobody"}],
        "slots": [{"name": "s", "bone": "ghost"}],
        "animations": {"go": {"bones": {"ghost": {"rotate": [{"time": 2}]}}}}})",
                                         nullptr, 1, "odd.json");
    ASSERT_EQ(odd->bones().size(), 2u);
    // The text "far" is no number, so x stays at 0 and the bone itself is kept.
    EXPECT_FLOAT_EQ(odd->bones()[0].x, 0);
    // A bone with an unknown parent is kept too, as one without a parent, which is what -1 stands
    // for. A slot on an unknown bone is dropped instead.
    EXPECT_EQ(odd->bones()[1].parent, -1);
    EXPECT_TRUE(odd->slots().empty());
    // The rotation key at 2 s still counts towards the duration, although its bone does not exist.
    EXPECT_FLOAT_EQ(odd->findAnimation("go")->duration, 2);
    EXPECT_EQ(logs.count("unknown parent 'nobody'"), 1u);
    // "ghost" is reported twice, once for the slot and once for the animation.
    EXPECT_EQ(logs.count("unknown bone 'ghost'"), 2u);
}

} // namespace
