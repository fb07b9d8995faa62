#pragma once
// What an edit box tells its owner.
#include <string>

namespace eng {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    // The keyboard opened for the box.
    virtual void editBoxEditingDidBegin(EditBox*) {}
    // The keyboard closed; the text is final.
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // After every change of the text.
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    // The return key; editing ends right after.
    virtual void editBoxReturn(EditBox*) = 0;
};

} // namespace eng
