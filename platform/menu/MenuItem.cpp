#include "platform/menu/MenuItem.h"

#include "platform/base/RefPtr.h"

namespace eng {

MenuItem* MenuItem::create(MenuCallback callback) { return createWith<MenuItem>(std::move(callback)); }

bool MenuItem::init(MenuCallback callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);
    // A copy: the callback may replace itself (or the item's callback) while it runs.
    MenuCallback fn = callback_;
    fn(this);
}

Rect MenuItem::rect() const {
    const Size s = getContentSize();
    return Rect(0, 0, s.width, s.height);
}

} // namespace eng
