#pragma once
// What came back for one HttpRequest, handed to its completion callback.
//
// "Succeeded" means an answer was received, whatever its status: a 404 with a
// body succeeds and carries code 404 and the body. Only transport failures
// (name not resolved, connection refused, time-out, broken transfer) fail;
// then the error buffer says why and the code is whatever status line had
// arrived, usually 0.
//
// The body is bounded at kMaxBodyBytes; a longer one is cut there, the client
// logs the cut, and the response still succeeds.
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/http/HttpRequest.h"

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class HttpResponse : public Ref {
public:
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;

    // Retains the request for as long as the response lives.
    explicit HttpResponse(HttpRequest* request);

    HttpRequest* getHttpRequest() const { return request_.get(); }

    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return responseCode_; }
    // Empty when the request succeeded.
    const std::string& getErrorBuffer() const { return error_; }
    const std::vector<char>& getResponseData() const { return data_; }
    // True when the body was longer than kMaxBodyBytes and was cut.
    bool isTruncated() const { return truncated_; }

private:
    friend class HttpClient;

    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    bool truncated_ = false;
    std::string error_;
    std::vector<char> data_;
};

} // namespace eng
