/*
 * Edits a vector of owning pointers: storing an object retains it, and erasing its slot drops that
 * reference, which may delete the object. Lookups compare addresses.
 */
#include "platform/base/RefArray.h"

#include <algorithm>

namespace eng {

RefArray* RefArray::create() { return createWith<RefArray>(); }

void RefArray::add(Ref* obj) { items_.emplace_back(obj); }

void RefArray::insert(size_t index, Ref* obj) {
    // An index past the end appends: inserting at 9 into three items lands at 3.
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Ref>(obj));
}

void RefArray::removeAt(size_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void RefArray::remove(Ref* obj) {
    // Only the first match goes, so an object added twice is still held once.
    auto it = std::find_if(items_.begin(), items_.end(), [&](const RefPtr<Ref>& p) { return p.get() == obj; });
    if (it != items_.end()) items_.erase(it);
}

void RefArray::clear() { items_.clear(); }

bool RefArray::contains(const Ref* obj) const {
    return std::any_of(items_.begin(), items_.end(), [&](const RefPtr<Ref>& p) { return p.get() == obj; });
}

} // namespace eng
