#pragma once
// One HTTP request for the asynchronous client, and the object its completion
// is delivered to.
//
// The request retains its completion target from setResponseCallback until the
// request itself is destroyed. The client keeps the request alive until the
// completion has run on the main thread, so the completion always finds its
// target alive even when everything else let go of it meanwhile. The target
// must not retain the request, or neither is ever freed.
//
// Main thread only: the client's worker never touches this object, it works on
// a copy of the URL taken at send time.
#include "platform/base/Ref.h"

#include <functional>
#include <string>
#include <type_traits>

namespace eng {

class HttpClient;
class HttpResponse;

using HttpResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

class HttpRequest : public Ref {
public:
    // Only GET is carried out; the game sends nothing else.
    enum class Type { GET };

    // An empty GET request, autoreleased.
    static HttpRequest* create();

    // Starts with one reference held by the caller, as every Ref does.
    HttpRequest() = default;
    bool init() { return true; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }

    // Free text the caller reads back in its completion; the client ignores it.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    // Not owned and never dereferenced by the client.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Retains `target` (null is allowed) and releases the previous one. The
    // callback runs on the main thread, inside HttpClient::dispatchResponses.
    void setResponseCallback(Ref* target, HttpResponseCallback callback);

    // Binds a member function of the target, e.g.
    // `req->setResponseCallback(this, &Layer::onDone)`.
    template <class T, class M>
    void setResponseCallback(T* target, void (M::*method)(HttpClient*, HttpResponse*)) {
        static_assert(std::is_base_of_v<Ref, T>, "the target must be a Ref");
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the target");
        if (!target || !method) {
            setResponseCallback(target, HttpResponseCallback());
            return;
        }
        setResponseCallback(target, [target, method](HttpClient* client, HttpResponse* response) {
            (target->*method)(client, response);
        });
    }

    Ref* getTarget() const { return target_; }
    const HttpResponseCallback& getCallback() const { return callback_; }

    // Releases the target. Let the last release() call it.
    ~HttpRequest() override;

private:
    Type type_ = Type::GET;
    std::string url_;
    std::string tag_;
    void* userData_ = nullptr;
    Ref* target_ = nullptr;
    HttpResponseCallback callback_;
};

} // namespace eng
