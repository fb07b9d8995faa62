#pragma once
// The engine's message box. Nothing is drawn: each box is logged as
// "message box: TITLE: TEXT", recorded, and passed to an optional listener
// (the runner's trace). The host's ad callbacks show boxes from the host's
// thread, so every member is safe from any thread; the listener runs on the
// calling thread with no lock held.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

struct MessageBoxRecord {
    std::string title;
    std::string text;

    bool operator==(const MessageBoxRecord&) const = default;
};

class MessageBox {
public:
    using Listener = std::function<void(const MessageBoxRecord&)>;

    static MessageBox& instance();

    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;

    void show(const std::string& title, const std::string& text);

    std::vector<MessageBoxRecord> records() const;
    void clearRecords();
    void setListener(Listener listener);

private:
    MessageBox() = default;

    mutable std::mutex mutex_;
    std::vector<MessageBoxRecord> records_;
    Listener listener_;
};

// The call the game makes: MessageBox::instance().show(title, text).
void showMessageBox(const std::string& title, const std::string& text);

} // namespace eng
