#pragma once
// The bag workshop opened directly, with the gestures a child makes on it:
// list items are pressed where they rest in the side panel, toys dragged out
// of the toy list into the bag.
#include "Classes/partybags/BagItemList.h"
#include "Classes/partybags/BagSticker.h"
#include "Classes/partybags/P2_V6_making_party_bags_main.h"
#include "tests/partybags/PartyBagsFixture.h"

#include <algorithm>

namespace bagtest {

class WorkshopTest : public PartyBagsTest {
protected:
    using Scene = P2_V6_making_party_bags_main;
    static constexpr int kFinger = 3;

    Scene* open() {
        Scene* s = start<Scene>(Scene::scene());
        wait(1.1f); // the lists' items have flown in
        return s;
    }

    // The world centre of a node (a list item wherever its list has it).
    static eng::Vec2 centreOf(const eng::Node* n) {
        const eng::Size size = n->getContentSize();
        return n->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    static eng::Vec2 stickerItem(const Scene* s, int i) { return centreOf(s->stickerListView()->item(i)); }
    // Scrolls the toy list so that item i shows at the panel's foot (as near
    // as the list's end allows).
    static eng::Vec2 toyItem(const Scene* s, int i) {
        BagItemList* list = s->toyListView();
        list->setContentOffset(eng::Vec2(0, std::max(-180.0f * (i - 1), list->minContainerOffset().y)));
        return centreOf(list->item(i));
    }
    static constexpr eng::Vec2 kComplete{180, 700};
    static constexpr eng::Vec2 kDelete{780, 243};
    // Inside the drop zone with the toy's bottom centre under the finger.
    static constexpr eng::Vec2 kIntoBag{560, 560};

    // A press and release on a sticker item adds one sticker.
    static void addSticker(const Scene* s, int i) {
        down(kFinger, stickerItem(s, i));
        up(kFinger, stickerItem(s, i));
    }
    // Stage 0 done with one sticker; the toy list has flown in.
    void toStageOne(Scene* s) {
        addSticker(s, 1);
        wait(0.6f);
        tap(kComplete);
        ASSERT_EQ(s->getStage(), 1);
        wait(1.1f);
    }
    // The finger slides off toy item i (inside the panel), which takes the
    // toy, and holds it at `to`.
    static void takeToy(const Scene* s, int i, eng::Vec2 to, int finger = kFinger) {
        const eng::Vec2 at = toyItem(s, i);
        down(finger, at);
        move(finger, at + eng::Vec2(-70, 0));
        move(finger, to);
    }
    static void putToyInBag(const Scene* s, int i) {
        takeToy(s, i, kIntoBag);
        up(kFinger, kIntoBag);
    }
};

} // namespace bagtest
