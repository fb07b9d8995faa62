/*
 * Ties a response to its request; HttpClient fills in the rest.
 */
#include "platform/http/HttpResponse.h"

namespace eng {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {}

} // namespace eng
