#pragma once
// A single-line text field on a nine-patch background.
//
// A tap on the box (or ShowKeyboard from code, which does what a tap does)
// opens the keyboard: the box becomes the focused one and its delegate hears
// the beginning of editing. Text then arrives through insertText (the runner's
// "type" command, the host's keyboard), letter by letter, each change told to
// the delegate; closeKeyboard (the runner's "done") ends editing with the final
// text and the return key. The maximum length counts letters (code points),
// never bytes, so multi-byte text is never cut inside a letter.
#include "platform/scene/Layer.h"

#include <string>

namespace eng {

class EditBoxDelegate;
class Label;
class Scale9Sprite;

// Edit boxes take their taps ahead of menus and scenes, without swallowing them.
constexpr int kEditBoxTouchPriority = -129;

class EditBox : public Layer {
public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class ReturnType { Default, Done, Send, Search, Go };

    static EditBox* create(Size size, Scale9Sprite* background);
    bool init(Size size, Scale9Sprite* background);

    // The box whose keyboard is open, or null.
    static EditBox* focused();

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    void setFontColor(Color3B colour);
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontColor(Color3B colour);
    // Letters; 0 or less means no limit.
    void setMaxLength(int letters);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Opens the keyboard for this box, as a tap would.
    void ShowKeyboard();
    bool isKeyboardOpen() const { return focused() == this; }
    // Typed text, appended letter by letter within the maximum length.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // The return key: the delegate hears the return, then the end of editing.
    void closeKeyboard();

    Label* getTextLabel() const { return label_; }

    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void onExit() override;
    ~EditBox() override;

private:
    void refreshLabel();

    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    std::string placeholderFontName_;
    float fontSize_ = 20;
    float placeholderFontSize_ = 20;
    Color3B fontColour_{255, 255, 255};
    Color3B placeholderColour_{200, 200, 200};
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::SingleLine;
    ReturnType returnType_ = ReturnType::Default;
    bool enabled_ = true;
    EditBoxDelegate* delegate_ = nullptr;
    Scale9Sprite* background_ = nullptr;
    Label* label_ = nullptr;
};

} // namespace eng
