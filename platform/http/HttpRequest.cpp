#include "platform/http/HttpRequest.h"

#include <utility>

namespace eng {

HttpRequest* HttpRequest::create() { return createWith<HttpRequest>(); }

HttpRequest::~HttpRequest() {
    if (target_) target_->release();
}

void HttpRequest::setResponseCallback(Ref* target, HttpResponseCallback callback) {
    // Retain first: the new target may be the old one.
    if (target) target->retain();
    if (target_) target_->release();
    target_ = target;
    callback_ = std::move(callback);
}

} // namespace eng
