/*
 * Runs a text field in which at most one box at a time takes typed input, tracked by a file-wide
 * focus pointer. A tap that begins and ends on the box, or a direct call, takes the focus;
 * insertText and deleteBackward do nothing on a box without it. Changes of text or style end in
 * refreshLabel, which shows either the text or the placeholder in one shared label.
 */
#include "platform/ui/EditBox.h"

#include "platform/base/Log.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/text/Utf8.h"
#include "platform/ui/EditBoxDelegate.h"

namespace eng {

namespace {
// Not retained, so the destructor and onExit must clear it.
EditBox* g_focused = nullptr;
}

EditBox* EditBox::create(Size size, Scale9Sprite* background) { return createWith<EditBox>(size, background); }

EditBox* EditBox::focused() { return g_focused; }

bool EditBox::init(Size size, Scale9Sprite* background) {
    if (!Layer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    if (background) {
        background_ = background;
        background_->setContentSize(size);
        background_->setPosition(size.width / 2, size.height / 2);
        addChild(background_, -1);
    }
    label_ = Label::create("", fontName_, fontSize_);
    label_->setAnchorPoint(Vec2(0, 0.5f));
    label_->setPosition(8, size.height / 2);
    addChild(label_);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kEditBoxTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    refreshLabel();
    return true;
}

EditBox::~EditBox() {
    if (g_focused == this) g_focused = nullptr;
}

void EditBox::refreshLabel() {
    if (!label_) return;
    const bool empty = text_.empty();
    // An empty placeholder font name falls back to the text font; the placeholder's size and
    // colour have no such fallback.
    label_->setFontName(empty ? (placeholderFontName_.empty() ? fontName_ : placeholderFontName_) : fontName_);
    label_->setFontSize(empty ? placeholderFontSize_ : fontSize_);
    label_->setColor(empty ? placeholderColour_ : fontColour_);
    label_->setString(empty ? placeholder_ : text_);
}

void EditBox::setText(const std::string& text) {
    // Cuts by code points: with a limit of 3, "añob" becomes "año", which is four bytes. The
    // delegate is not told of text set here.
    text_ = maxLength_ > 0 ? Utf8::truncate(text, static_cast<size_t>(maxLength_)) : text;
    refreshLabel();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    fontName_ = fontName;
    fontSize_ = fontSize;
    refreshLabel();
}

void EditBox::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    refreshLabel();
}

void EditBox::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    refreshLabel();
}

void EditBox::setFontColor(Color3B colour) {
    fontColour_ = colour;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    placeholderFontName_ = fontName;
    placeholderFontSize_ = fontSize;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(Color3B colour) {
    placeholderColour_ = colour;
    refreshLabel();
}

void EditBox::setMaxLength(int letters) {
    maxLength_ = letters;
    if (maxLength_ > 0 && Utf8::length(text_) > static_cast<size_t>(maxLength_)) setText(text_);
}

void EditBox::setEnabled(bool on) {
    enabled_ = on;
    if (!on && g_focused == this) closeKeyboard();
}

void EditBox::ShowKeyboard() {
    if (!enabled_ || !isVisible()) return;
    if (g_focused == this) return;
    // The old box must close before g_focused changes, since closeKeyboard returns at once for a
    // box without focus. Its delegate thus hears the end before the new one hears the beginning.
    if (g_focused) g_focused->closeKeyboard();
    g_focused = this;
    // Keeps the box alive if the delegate lets go of it during the callback.
    retain();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
    release();
}

void EditBox::insertText(const std::string& utf8) {
    if (g_focused != this) return;
    std::u32string letters = Utf8::decode(utf8);
    for (char32_t c : letters) {
        // A line break from the keyboard is its return key.
        if (c == U'\n' || c == U'\r') {
            // Letters after the line break are dropped: "ab", a line break and "cd" add only "ab".
            closeKeyboard();
            return;
        }
        // Counted afresh for each letter, as the delegate may have changed the text in between.
        if (maxLength_ > 0 && Utf8::length(text_) >= static_cast<size_t>(maxLength_)) break;
        Utf8::append(text_, c);
        refreshLabel();
        if (delegate_) delegate_->editBoxTextChanged(this, text_);
        // The delegate may have closed the keyboard or opened another box; the remaining letters
        // must not land here then.
        if (g_focused != this) return;
    }
}

void EditBox::deleteBackward() {
    if (g_focused != this || text_.empty()) return;
    // Working on code points removes a whole letter, such as both bytes of "é". Bad bytes left in
    // the text are rewritten as U+FFFD, because decode has replaced them.
    std::u32string letters = Utf8::decode(text_);
    letters.pop_back();
    text_ = Utf8::encode(letters);
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::closeKeyboard() {
    if (g_focused != this) return;
    // Cleared before the callbacks, so a delegate that calls closeKeyboard again gets an immediate
    // return instead of endless recursion.
    g_focused = nullptr;
    retain();
    if (delegate_) {
        delegate_->editBoxReturn(this);
        delegate_->editBoxEditingDidEnd(this);
    }
    release();
}

bool EditBox::touchBegan(Touch* touch) {
    if (!enabled_ || !isVisible()) return false;
    // A hidden ancestor hides the box without changing the box's own flag.
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

void EditBox::touchEnded(Touch* touch) {
    // A finger that slid off the box before lifting does not open the keyboard.
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size s = getContentSize();
    if (Rect(0, 0, s.width, s.height).containsPoint(local)) ShowKeyboard();
}

void EditBox::onExit() {
    // Focus is dropped silently here: the delegate hears neither the return nor the end of
    // editing.
    if (g_focused == this) g_focused = nullptr;
    Layer::onExit();
}

} // namespace eng
