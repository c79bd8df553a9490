// The calendar request service: a calendar client's handler describes its exchange (HttpCall), the
// module performs it on the HTTP worker and, on the SDK thread, hands the reply to the handler and
// invokes it once. The module holds one reference on the handler from emission to completion.

#include <cctype>

#include <curl/curl.h>

#include <knetutils/KaloUrlUtils.h>

#include "ModuleLog.h"
#include "TXWebServiceModule.h"

namespace TX_webservice {

namespace {

// The comparison is exact, so "get" in lower case is refused rather than corrected.
bool IsKnownMethod(const std::string &m) {
    return m == "GET" || m == "POST" || m == "PATCH" || m == "DELETE" || m == "PUT";
}

// Only the text is lowered, so the prefix must be given in lower case. A text shorter than the
// prefix does not match: the length is tested before the character is read.
bool StartsWithNoCase(const std::string &text, const char *prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

// True means that the handler will be completed later; false means that it was refused and keeps
// its request id. Every check comes before AddRef, so a refusal has no reference to give back.
bool TXWebServiceModule::EmitCalendarHandler(CallbackableEntity *handler) {
    if (!handler) return false;
    if (!m_started) {
        TXWS_LOG(3, "calendar request not accepted (module not started)");
        return false;
    }
    HttpCall call;
    if (!handler->DescribeHttpCall(call)) {
        TXWS_LOG(3, "calendar request not accepted (no exchange described)");
        return false;
    }
    kNet::UrlParts parts;
    if (!IsKnownMethod(call.method) || !kNet::SplitUrl(call.url, parts) || parts.scheme != "https") {
        // Tokens and passwords travel only over TLS; the worker speaks nothing else anyway.
        TXWS_LOG(3, "calendar request not accepted (" << (IsKnownMethod(call.method) ? "not an https URL" : "method")
                                                      << ")");
        return false;
    }
    HttpJob job;
    job.method = call.method;
    job.url = call.url;
    bool authorised = false;
    for (const auto &[name, value] : call.headers) {
        // Names and values are joined into raw header lines below, so a line break or a colon in
        // the wrong place would change which headers are sent. One bad header refuses the whole
        // request.
        if (!kNet::IsHttpToken(name) || !kNet::IsSafeHeaderValue(value)) {
            TXWS_LOG(3, "calendar request not accepted (unsafe header)");
            return false;
        }
        authorised = authorised || StartsWithNoCase(name, "authorization");
        job.headers.push_back(name + ": " + value);
    }
    // An Authorization header given by the handler takes precedence over the bearer token, so the
    // request does not carry two. The token is also left out when another kind of authentication
    // is chosen, since user name and password then take its place.
    if (!authorised && !call.bearerToken.empty() && call.authKind == kHttpAuthNone) {
        if (!kNet::IsSafeHeaderValue(call.bearerToken)) {
            TXWS_LOG(3, "calendar request not accepted (unusable token)");
            return false;
        }
        job.headers.push_back("Authorization: Bearer " + call.bearerToken);
    }
    if (call.authKind != kHttpAuthNone) {
        job.authKind = call.authKind;
        job.user = call.userName;
        job.password = call.password;
    }
    job.body = std::move(call.body);
    job.keepHeaders = true;
    job.maxReplyBytes = call.maxReplyBytes;
    job.id = ++m_nextJob;
    PrepareJob(job);
    handler->requestID = "TXWS-" + std::to_string(job.id);
    // This reference keeps the handler alive while the job is under way; CompleteCalendarHandler
    // releases it.
    handler->AddRef();
    Pending p;
    p.calendarHandler = handler;
    p.requestId = handler->requestID.str();
    p.category = call.category;
    // The entry is stored before Submit, so the completion can find it however soon the reply
    // comes.
    m_pending[job.id] = p;
    TXWS_LOG(2, "emit calendar request, id " << p.requestId << ", " << job.method << ", body length "
                                             << job.body.size());
    m_http.Submit(std::move(job));
    return true;
}

void TXWebServiceModule::CompleteCalendarHandler(CallbackableEntity *handler, const std::string &requestId,
                                                 HttpResult &r) {
    HttpReply reply;
    reply.transportCode = r.curlCode;
    reply.httpStatus = static_cast<int32_t>(r.httpStatus);
    // Tells only whether the exchange took place: a 404 reply also gives 0 here, so the handler
    // has to look at httpStatus for the server's verdict.
    reply.resultCode = r.curlCode == CURLE_OK ? 0 : kHttpReplyTransportFailure;
    reply.headers = SplitReplyHeaderLines(r.headers);
    // The body is moved, not copied, so r.body must not be read after this; the log takes the size
    // from the reply.
    reply.body = std::move(r.body);
    TXWS_LOG(2, "calendar request done, id " << requestId << ", result " << reply.resultCode << ", http "
                                             << reply.httpStatus << ", reply length " << reply.body.size());
    if (r.curlCode != CURLE_OK) TXWS_LOG(3, "transport: " << curl_easy_strerror(static_cast<CURLcode>(r.curlCode)));
    // The order matters: the handler needs the reply before it is invoked, and Release comes last
    // because it may drop the final reference, after which the handler must not be touched.
    handler->TakeHttpReply(reply);
    handler->Invoke();
    handler->Release();
}

void TXWebServiceModule::CancelRequestsByTag(const Pmx::CStringT<char> &category, int flag) {
    (void)flag;
    size_t dropped = 0;
    for (auto &[jobId, p] : m_pending) {
        // Entries of other kinds in m_pending are passed over, and those already cancelled are not
        // marked or counted a second time. The category must match exactly.
        if ((!p.calendarHandler && !p.calendarOld) || p.cancelled || p.category != category.str()) continue;
        MarkCancelled(jobId, p);
        ++dropped;
    }
    if (dropped) TXWS_LOG(2, "cancelled " << dropped << " calendar request(s)");
}

} // namespace TX_webservice
