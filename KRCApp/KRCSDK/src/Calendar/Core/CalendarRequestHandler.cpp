/*
 * Turns a calendar request record into the HTTP call to be made, then stores the reply in the same
 * handler, replacing the previous answer.
 */
#include "Calendar/Core/CalendarRequestRecords.h"

#include <utility>

namespace kWebService_Biz {

namespace {

constexpr int32_t kJsonBodyKind = 2;

const char *MethodName(int32_t code) {
    switch (code) {
    case 0: return "GET";
    case 1: return "POST";
    case 2: return "PATCH";
    case 3: return "DELETE";
    case 4: return "PUT";
    default: return nullptr;
    }
}

} // namespace

// An unknown method code or an empty URL returns false before the call is touched.
bool kCalendarAPIBaseRequestHandler::DescribeHttpCall(TX_webservice::HttpCall &call) const {
    const char *method = MethodName(request.method);
    if (!method || request.url.IsEmpty()) return false;
    call.method = method;
    call.url = request.url.str();
    call.headers.clear();
    bool typed = false;
    for (const auto &[name, value] : request.headers) {
        call.headers.emplace_back(name.str(), value.str());
        typed = typed || name.CompareNoCase("Content-Type") == 0;
    }
    // A body of the JSON kind is sent as JSON unless the request names its content type itself.
    if (request.bodyType == kJsonBodyKind && !request.body.IsEmpty() && !typed)
        call.headers.emplace_back("Content-Type", "application/json");
    call.body = request.body.str();
    call.category = category.str();
    // A user name or a password alone is enough to rule out the bearer token. With a non-zero
    // probe neither kind of credential is set.
    const bool withPassword = !request.userName.IsEmpty() || !request.password.IsEmpty();
    if (withPassword && request.probe == 0) {
        call.userName = request.userName.str();
        call.password = request.password.str();
        // Only method 2 selects NTLM; other values, the default 0 included, give Basic.
        call.authKind = request.ewsAuthMethod == 2 ? TX_webservice::kHttpAuthNtlm : TX_webservice::kHttpAuthBasic;
    } else if (!withPassword) {
        call.bearerToken = request.accessToken.str();
    }
    return true;
}

void kCalendarAPIBaseRequestHandler::TakeHttpReply(TX_webservice::HttpReply &reply) {
    returnCode = reply.resultCode;
    httpResponseCode = reply.httpStatus;
    transportCode = reply.transportCode;
    responseHeaders.clear();
    // Names and values are moved out, so the reply's headers are spent afterwards; the multimap
    // keeps repeated names.
    for (auto &[name, value] : reply.headers)
        responseHeaders.emplace(CalText(std::move(name)), CalText(std::move(value)));
    responseBody = CalText(std::move(reply.body));
}

} // namespace kWebService_Biz
