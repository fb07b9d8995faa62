/*
 * Turns a category and variant into picture names and shows the choice on the cake. create builds
 * the sprites hidden, and place later makes those of one category visible, so create has to run
 * before the first place. Gems are swapped by visibility among ready-made sprites, while the other
 * categories change the picture of sprites shared by their variants. Numbers from callers count
 * from 1, the arrays from 0.
 */
#include "Classes/cake/CakeDecorations.h"

#include "Classes/cake/CakeNodes.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Sprite.h"

#include <cstdio>

namespace {

using N = CakeNodes;

bool inRange(int n, int last) { return n >= 1 && n <= last; }

std::string numbered(const char* pattern, int n) {
    // The longest name built here, P3_V9_Move_SmallCream_5.png, has 27 characters, so 48 leaves
    // room; snprintf would cut a longer one short, not overrun the buffer.
    char name[48];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Sized by the counts in the header: raising a count without adding a place leaves the new entry
// default-constructed, with no compile error.
const eng::Vec2 kStrawberryPlaces[CakeDecorations::kStrawberryCount] = {{560, 479}, {745, 488}, {645, 451}};
const eng::Vec2 kSmallCreamPlaces[CakeDecorations::kSmallCreamCount] = {
    {489, 498}, {557, 516}, {728, 524}, {792, 502}, {778, 452}, {692, 434}, {596, 423}, {533, 436}, {491, 459}};
const eng::Vec2 kCandlePlaces[CakeDecorations::kCandleCount] = {{529, 459}, {615, 440}, {738, 446}};

eng::Sprite* hidden(eng::Node* layer, const std::string& file, eng::Vec2 at, eng::Vec2 anchor, int z) {
    eng::Sprite* s = N::sprite(layer, file.c_str(), at, anchor, z);
    s->setVisible(false);
    return s;
}

void show(eng::Sprite* s, const std::string& picture) {
    N::setPicture(s, picture.c_str());
    s->setVisible(true);
}

} // namespace

std::string CakeDecorations::panelPicture(int category, int variant) {
    static const char* const patterns[kCategoryCount] = {"P3_V9_btn_gems_%d.png", "P3_V9_btn_cream_%d.png",
                                                         "P3_V9_btn_Straberry_%d.png", "P3_V9_btn_SmallCream_%d.png",
                                                         "P3_V9_btn_Candle_%d.png"};
    if (!inRange(category, kCategoryCount) || !inRange(variant, kVariantCount)) return {};
    return numbered(patterns[category - 1], variant);
}

// Category 3, variant 2 picks patterns[2] and gives P3_V9_Move_Stroberry_2.png. The names differ
// from the panel's in more than the prefix, so one table can't be derived from the other.
std::string CakeDecorations::decorationPicture(int category, int variant) {
    static const char* const patterns[kCategoryCount] = {"P3_V9_Move_Gems_%d.png", "P3_V9_Move_Bigcream_%d.png",
                                                         "P3_V9_Move_Stroberry_%d.png", "P3_V9_Move_SmallCream_%d.png",
                                                         "P3_V9_Move_candle_%d.png"};
    if (!inRange(category, kCategoryCount) || !inRange(variant, kVariantCount)) return {};
    return numbered(patterns[category - 1], variant);
}

void CakeDecorations::create(eng::Node* layer) {
    // Gem i shows variant i + 1 for good, which is why place never changes a gem's picture.
    for (int i = 0; i < kGemCount; ++i)
        gemDecorations[i] = hidden(layer, decorationPicture(kGems, i + 1), {647, 427}, N::kCentre, 11);
    bigCream = hidden(layer, decorationPicture(kCream, 1), {651, 511}, N::kCentre, 12);
    for (int i = 0; i < kStrawberryCount; ++i)
        strawberries[i] = hidden(layer, decorationPicture(kStrawberries, 1), kStrawberryPlaces[i], N::kCentre, 13);
    for (int i = 0; i < kSmallCreamCount; ++i)
        smallCreams[i] = hidden(layer, decorationPicture(kSmallCreams, 1), kSmallCreamPlaces[i], N::kCentre, 13);
    for (int i = 0; i < kCandleCount; ++i)
        candles[i] = hidden(layer, decorationPicture(kCandles, 1), kCandlePlaces[i], N::kBottomCentre, 13);
}

void CakeDecorations::place(int category, int variant) {
    // Checked before any lookup, so variant - 1 below stays within the five gems and the picture
    // name is never empty.
    if (!inRange(category, kCategoryCount) || !inRange(variant, kVariantCount)) return;
    const std::string picture = decorationPicture(category, variant);
    switch (category) {
    case kGems:
        // All gems are hidden first, so the earlier choice goes away whichever it was; choosing
        // the same variant again leaves it showing.
        for (eng::Sprite* g : gemDecorations) g->setVisible(false);
        gemDecorations[variant - 1]->setVisible(true);
        break;
    case kCream: show(bigCream, picture); break;
    case kStrawberries:
        for (eng::Sprite* s : strawberries) show(s, picture);
        break;
    case kSmallCreams:
        for (eng::Sprite* s : smallCreams) show(s, picture);
        break;
    case kCandles:
        for (eng::Sprite* s : candles) show(s, picture);
        break;
    default: break;
    }
}

// Null outside 1 to 5, and also before create has filled the array.
eng::Sprite* CakeDecorations::gem(int number) const {
    return inRange(number, kGemCount) ? gemDecorations[number - 1] : nullptr;
}
eng::Sprite* CakeDecorations::strawberry(int number) const {
    return inRange(number, kStrawberryCount) ? strawberries[number - 1] : nullptr;
}
eng::Sprite* CakeDecorations::smallCream(int number) const {
    return inRange(number, kSmallCreamCount) ? smallCreams[number - 1] : nullptr;
}
eng::Sprite* CakeDecorations::candle(int number) const {
    return inRange(number, kCandleCount) ? candles[number - 1] : nullptr;
}
