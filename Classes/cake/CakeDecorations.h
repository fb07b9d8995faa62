#pragma once
// What the child puts on the cake in the decorating scene: five categories,
// each in five variants, shown by decoration sprites that wait hidden on the
// cake until their category is first used.
//
//   1 gems          five sprites, one per variant; only the chosen one shows
//   2 cream         one sprite, showing the chosen variant's picture
//   3 strawberries  three sprites, all showing the chosen variant
//   4 small creams  nine sprites, all showing the chosen variant
//   5 candles       three sprites (standing on their bottom), likewise
// A later variant of a category replaces the earlier one; the sprites keep
// the frame of their first picture.
#include <string>

namespace eng {
class Node;
class Sprite;
} // namespace eng

class CakeDecorations {
public:
    static constexpr int kCategoryCount = 5;
    static constexpr int kVariantCount = 5;
    enum Category { kGems = 1, kCream = 2, kStrawberries = 3, kSmallCreams = 4, kCandles = 5 };
    static constexpr int kGemCount = 5;
    static constexpr int kStrawberryCount = 3;
    static constexpr int kSmallCreamCount = 9;
    static constexpr int kCandleCount = 3;

    // The side panel's picture for variant `variant` (1 to 5) of a category
    // (1 to 5); a category's button shows its variant 1. Empty when out of range.
    static std::string panelPicture(int category, int variant);
    // The picture a decoration of the category shows for a variant.
    static std::string decorationPicture(int category, int variant);

    // The hidden decorations, added to the layer at full size.
    void create(eng::Node* layer);
    // Puts variant `variant` of `category` on the cake; out-of-range numbers
    // change nothing.
    void place(int category, int variant);

    // ---- for tests and the runner ----
    eng::Sprite* gem(int number) const;        // 1 to 5
    eng::Sprite* cream() const { return bigCream; }
    eng::Sprite* strawberry(int number) const; // 1 to 3
    eng::Sprite* smallCream(int number) const; // 1 to 9
    eng::Sprite* candle(int number) const;     // 1 to 3

private:
    eng::Sprite* gemDecorations[kGemCount] = {};
    eng::Sprite* bigCream = nullptr;
    eng::Sprite* strawberries[kStrawberryCount] = {};
    eng::Sprite* smallCreams[kSmallCreamCount] = {};
    eng::Sprite* candles[kCandleCount] = {};
};
