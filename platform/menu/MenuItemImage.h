#pragma once
// A sprite menu item made from picture files (through the texture cache; a
// missing file shows its placeholder). An empty file name means no picture
// for that state.
#include "platform/menu/MenuItemSprite.h"

#include <string>

namespace eng {

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 MenuCallback callback = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, MenuCallback callback = {});
    bool init(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
              MenuCallback callback);
};

} // namespace eng
