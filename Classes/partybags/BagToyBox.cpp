/*
 * Creates toys, moves the dragged one and fills the bag's places in a fixed order. A toy goes from
 * take() or pickUpAt() through follow() to either drop() or discardDragged(), and draggedToy holds
 * its tag on the way, 0 meaning none. drop() does not test the zone itself, so meetsZone() has to
 * be asked first. The count of placed toys doubles as the index of the next free place and only
 * grows.
 */
#include "Classes/partybags/BagToyBox.h"

#include "platform/scene/Sprite.h"

#include <cmath>
#include <cstdio>

namespace {

// Two rows of three, filled left to right and upper row first. The same index in kParticlePlaces
// lies 53 to 55 higher.
const eng::Vec2 kToyPlaces[BagToyBox::kPlaceCount] = {{404, 540}, {520, 540}, {627, 540},
                                                      {404, 500}, {520, 500}, {627, 500}};
const eng::Vec2 kParticlePlaces[BagToyBox::kPlaceCount] = {{404, 593}, {520, 593}, {627, 593},
                                                           {404, 555}, {520, 555}, {627, 555}};
const eng::Vec2 kWaitingPlace(8787878, 384);

} // namespace

// An index outside 0 to 5 gives a default point, so the -1 from a refused drop() can be passed in.
eng::Vec2 BagToyBox::toyPlace(int place) {
    return place >= 0 && place < kPlaceCount ? kToyPlaces[place] : eng::Vec2();
}

eng::Vec2 BagToyBox::particlePlace(int place) {
    return place >= 0 && place < kPlaceCount ? kParticlePlaces[place] : eng::Vec2();
}

eng::Sprite* BagToyBox::take(eng::Node* layer, int n) {
    char file[48];
    std::snprintf(file, sizeof file, "P2_V6_images_panel_toy-%d.png", n);
    eng::Sprite* s = eng::Sprite::create(file);
    s->setScale(1);
    s->setPosition(kWaitingPlace);
    layer->addChild(s, kWaitingZ, nextToyTag);
    toys.push_back({s, n});
    toyNumber = n;
    toyTaken = true;
    draggedToy = nextToyTag;
    ++nextToyTag;
    return s;
}

void BagToyBox::follow(eng::Vec2 point) {
    eng::Sprite* s = dragged();
    if (!s) return;
    s->setPosition(point);
    if (eng::Node* layer = s->getParent()) layer->reorderChild(s, kDraggedZ);
    // The anchor stays like this after the drop, so a place in kToyPlaces then marks the toy's
    // bottom centre.
    s->setAnchorPoint(eng::Vec2(0.5f, 0));
}

bool BagToyBox::meetsZone() const {
    // With every place taken a toy has nowhere to go; it stays in the hand.
    const eng::Sprite* s = dragged();
    return s && !isFull() && s->boundingBox().intersectsRect(dropZone());
}

int BagToyBox::drop() {
    eng::Sprite* s = dragged();
    if (!s || isFull()) return -1;
    const int place = toysPlaced;
    if (eng::Node* layer = s->getParent()) layer->reorderChild(s, kInBagZ);
    s->stopAllActions();
    s->setPosition(kToyPlaces[place]);
    ++toysPlaced;
    draggedToy = 0;
    return place;
}

void BagToyBox::discardDragged() {
    // Erasing invalidates the iterator, so the loop stops at the first match. With nothing dragged
    // no tag matches, as toy tags start at 2000.
    for (auto it = toys.begin(); it != toys.end(); ++it) {
        if (it->sprite->getTag() != draggedToy) continue;
        it->sprite->removeFromParent();
        toys.erase(it);
        break;
    }
    draggedToy = 0;
}

bool BagToyBox::standsInPlace(const eng::Sprite* s) {
    const eng::Vec2 p = s->getPosition();
    // For the place (404, 540) this accepts x from 399 to 409 and y from 535 to 545.
    for (const eng::Vec2& place : kToyPlaces)
        if (std::fabs(p.x - place.x) <= kPlaceTolerance && std::fabs(p.y - place.y) <= kPlaceTolerance) return true;
    return false;
}

int BagToyBox::pickUpAt(eng::Vec2 point) {
    int picked = 0;
    for (auto it = toys.rbegin(); it != toys.rend(); ++it) {
        const eng::Sprite* s = it->sprite.get();
        if (!s->boundingBox().containsPoint(point)) continue;
        // A toy in the bag ends the search, so loose toys older than it are not reached. If loose
        // toys 2003 and 2001 lie under the point, 2003 is set first, then 2001 replaces it, and
        // the result is 2.
        if (standsInPlace(s)) break;
        draggedToy = s->getTag();
        toyNumber = it->number;
        ++picked;
    }
    return picked;
}

// The pointer goes into the vector, so it must not be kept across take() or discardDragged().
const BagToyBox::Toy* BagToyBox::find(int tag) const {
    for (const Toy& t : toys)
        if (t.sprite->getTag() == tag) return &t;
    return nullptr;
}

eng::Sprite* BagToyBox::toy(int tag) const {
    const Toy* t = find(tag);
    return t ? t->sprite.get() : nullptr;
}

eng::Sprite* BagToyBox::dragged() const { return draggedToy != 0 ? toy(draggedToy) : nullptr; }
