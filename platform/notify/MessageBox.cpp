/*
 * Logs and records each message box, then passes it to the listener if one is set, with one mutex
 * guarding the records and the listener.
 */
#include "platform/notify/MessageBox.h"

#include "platform/base/Log.h"

#include <utility>

namespace eng {

MessageBox& MessageBox::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static MessageBox& box = *new MessageBox();
    return box;
}

void MessageBox::show(const std::string& title, const std::string& text) {
    log("message box: %s: %s", title.c_str(), text.c_str());
    MessageBoxRecord record{title, text};
    Listener listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(record);
        // The listener is copied under the lock and called after it is released, so it may itself
        // call show() or setListener() without deadlocking on the mutex.
        listener = listener_;
    }
    if (listener) listener(record);
}

std::vector<MessageBoxRecord> MessageBox::records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

void MessageBox::clearRecords() {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
}

void MessageBox::setListener(Listener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

void showMessageBox(const std::string& title, const std::string& text) {
    MessageBox::instance().show(title, text);
}

} // namespace eng
