/*
 * Turns up to three picture file names into sprites and hands them to MenuItemSprite, with the
 * shorter create passing an empty disabled name so that a disabled item keeps its normal picture.
 */
#include "platform/menu/MenuItemImage.h"

#include "platform/scene/Sprite.h"

namespace eng {

namespace {
// Null tells MenuItemSprite that the state has no picture; for the normal picture it also means
// that no content size is taken over.
Node* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     MenuCallback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, MenuCallback callback) {
    return createWith<MenuItemImage>(normalFile, selectedFile, disabledFile, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, MenuCallback callback) {
    return MenuItemSprite::init(spriteOrNull(normalFile), spriteOrNull(selectedFile), spriteOrNull(disabledFile),
                                std::move(callback));
}

} // namespace eng
