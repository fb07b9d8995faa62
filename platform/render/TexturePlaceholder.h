#pragma once
// The picture shown in place of one whose file is missing or unreadable: a
// solid colour derived from the name (the same name always gets the same
// colour, neighbours usually differ), a dark border, and the name itself
// written across it, wrapped and shrunk to fit. A screenshot of a scene whose
// art is absent then still shows which picture stands where.
#include "platform/image/Image.h"

#include <string>

namespace eng {

Image makePlaceholderImage(const std::string& name, int width, int height);

// The fill colour a placeholder for `name` gets (opaque).
Color4B placeholderColor(const std::string& name);

} // namespace eng
