#pragma once
// Delivers the back key to the running layers that enabled it, in the order
// they registered. Registration changes during a delivery apply after it.
#include <cstddef>
#include <vector>

namespace eng {

class Layer;

class KeypadDispatcher {
public:
    static KeypadDispatcher& instance();

    void addDelegate(Layer* layer);
    void removeDelegate(Layer* layer);
    void dispatchBack();
    void dispatchMenu();
    size_t count() const { return layers_.size(); }

private:
    template <class F> void dispatch(F call);
    std::vector<Layer*> layers_;
};

} // namespace eng
