#pragma once
// Sprites and labels placed in design coordinates and scaled to the window
// (X = window width / 1024, Y = window height / 768; both 1 under the game's
// design size).
namespace eng {
class Node;
class Sprite;
class Label;
} // namespace eng

// A sprite at (x X, y Y), scaled by X and Y, added to the parent (owned by it).
eng::Sprite* createSprite(eng::Node* parent, const char* file, float x, float y);
eng::Sprite* createSprite(eng::Node* parent, const char* file, float x, float y, int zOrder);

// A label rendered at twice the font size and shown at half scale, so its
// text stays sharp: anchor (0.5, 0.7), at (x X, y Y), scale X 0.5, z order 1.
eng::Label* createLabel(eng::Node* parent, const char* text, const char* font, float x, float y, float fontSize);
