/*
 * Wraps a vector of counted pointers in an object that is itself counted, so arrays can be nested
 * and autoreleased. Indexed reads return borrowed pointers; retain one to keep it beyond its
 * removal from the array.
 */
#pragma once
// An ordered array of Refs that retains what it holds.
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"

#include <cstddef>
#include <vector>

namespace eng {

class RefArray : public Ref {
public:
    static RefArray* create();

    bool init() { return true; }

    void add(Ref* obj);
    void insert(size_t index, Ref* obj);
    void removeAt(size_t index);
    void remove(Ref* obj);
    void clear();
    bool contains(const Ref* obj) const;

    size_t count() const { return items_.size(); }
    Ref* at(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    // Null means either an index past the end or an item of another type.
    template <class T> T* atAs(size_t index) const { return dynamic_cast<T*>(at(index)); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<RefPtr<Ref>> items_;
};

} // namespace eng
