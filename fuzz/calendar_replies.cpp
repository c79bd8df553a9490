// The calendar services' replies as the providers' completions first read them: the base-response readers of
// Google, the maker's calendar API, its NWS, Exchange Web Services, Graph and the Apple calendar bridge (with
// their readers of the service's error bodies), Graph's "Retry-After" and the impersonation proxy's error body,
// the sign-in schemes of an Exchange server's WWW-Authenticate headers and the repair of an Exchange body
// before its XML reader. The reply is handed over as the web-service module hands it: its kept header lines
// split into names and values, the status, the body, and a transport failure as the module's code 5003.
// Input: byte 0 picks the reader (low 3 bits) and the request type (the rest); byte 1 the HTTP status (low 4
// bits), a transport failure (bit 4), a DELETE (bit 5) and the retries already made (bits 6-7); then the header
// lines, a blank line and the body (no blank line: all body).
// Checked: the record's code is the handler's result code; a transport failure stays 5003; a status outside
// 2xx is never success unless the body's own error code says so, and a 200 without an error body always is;
// a service error code in the body is success only when it is 0; a retry follows only a 429 and fewer than two
// retries, after a delay under a day; a proxy error becomes one of the statuses its codes stand for; a scheme is
// read only from a header value that names it; the repaired body keeps its length and only blanks brackets, in
// pairs; the same reply gives the same record again (for a sample of the inputs).

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/AppleBridgeApiAccessor.h"
#include "Calendar/Providers/GoogleApiAccessor.h"
#include "Calendar/Providers/KaloCalendarSendFrame.h"
#include "Calendar/Providers/KaloNWSApiAccessor.h"
#include "Calendar/Providers/MicrosoftEWSApiAccessor.h"
#include "Calendar/Providers/MicrosoftGraphApiAccessor.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "FuzzQuiet.h"
#include "HttpWorker.h"

namespace {

using namespace kalo_calendarapp;
using Text = Pmx::CStringT<char>;
using Info = KMCalendarAPIErrorInfo_s;

constexpr int32_t kTransportFailure = TX_webservice::kHttpReplyTransportFailure;

// A finished request of any provider (Graph's handler carries the retry fields the others do without).
class Reply final : public MicrosoftGraphRequestHandlerBase {
public:
    using MicrosoftGraphRequestHandlerBase::MicrosoftGraphRequestHandlerBase;
    TX_webservice::CallbackableEntity *Clone() const override { return new Reply(*this); }
    void Invoke() override {}
};

const int32_t kStatuses[] = {200, 201, 202, 204, 206, 302, 400, 401, 403, 404, 409, 410, 412, 429, 500, 503};
const int32_t kTypes[] = {0,
                          9406,
                          9412,
                          9421,
                          9425,
                          9434,
                          9607,
                          9613,
                          9623,
                          9630,
                          9639,
                          9664,
                          9806,
                          9807,
                          9808,
                          9001,
                          MSGraph_InsertEvent,
                          MSGraph_DeleteEvent,
                          MSGraph_AcceptInvitation,
                          MSGraph_CancelEvent};

struct Input {
    int reader = 0;
    int32_t type = 0;
    int32_t status = 0;
    bool transportFailed = false;
    bool deleting = false;
    int32_t retries = 0;
    std::vector<std::string> headerLines;
    std::string body;
};

void Fill(Reply &h, const Input &in) {
    h.request.errorCollectorRequestId = "tracked";
    h.request.method = in.deleting ? 3 : 0;
    h.retryCount = in.retries;
    TX_webservice::HttpReply reply;
    reply.transportCode = in.transportFailed ? 28 : 0;
    reply.httpStatus = in.transportFailed ? 0 : in.status;
    reply.resultCode = in.transportFailed ? kTransportFailure : 0;
    reply.headers = TX_webservice::SplitReplyHeaderLines(in.headerLines);
    reply.body = in.body;
    h.TakeHttpReply(reply);
}

using Base = void (*)(kWebService_Biz::kCalendarAPIBaseRequestHandler *, Info &);
const Base kBases[] = {ParseGoogleApiBaseRequest,         ParseKaloApiBaseRequest,
                       ParseKaloNWSApiBaseRequest,        ParseMicrosoftEWSApiBaseRequest,
                       ParseMicrosoftGraphApiBaseRequest, ParseAppleBridgeApiBaseResponse};

// The error code a provider takes from the body itself, when it does (Google, the maker's calendar API, the
// NWS imports).
bool BodyCode(const Input &in, uint32_t &code) {
    Info info;
    bool found = false;
    if (in.reader == 0)
        found = ParseGoogleCalendarServiceErrorInfo(in.body, info);
    else if (in.reader == 1)
        found = ParseKaloCalendarServiceErrorInfo(in.body, info);
    else if (in.reader == 2 && in.type >= 9806 && in.type <= 9808)
        found = ParseKaloImportServiceErrorInfo(in.body, info);
    code = info.errorCode;
    return found;
}

std::vector<std::string> BaseReply(const Input &in) {
    Reply h(in.type);
    Fill(h, in);
    Info info;
    info.errorCode = 4294967295u;
    kBases[in.reader](&h, info);
    const int32_t result = h.returnCode;
    FUZZ_CHECK(info.errorCode == static_cast<uint32_t>(result));
    if (in.transportFailed) {
        FUZZ_CHECK(result == kTransportFailure);
    } else {
        uint32_t code = 0;
        const bool fromBody = BodyCode(in, code);
        if (fromBody)
            FUZZ_CHECK((result == 0) == (code == 0));
        else if (in.status < 200 || in.status > 299)
            FUZZ_CHECK(result != 0);
        else if (in.status == 200)
            FUZZ_CHECK(result == 0);
    }
    return {std::to_string(result), std::to_string(info.errorType), info.errorMsg.str(), info.errorReason.str(),
            info.errorExtInfo.str()};
}

std::string Lower(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> Exchange(const Input &in) {
    Reply h(in.type);
    Fill(h, in);
    std::vector<std::string> out;
    auto range = h.responseHeaders.equal_range(Text("WWW-Authenticate"));
    for (auto it = range.first; it != range.second; ++it) {
        const uint32_t scheme = ews_accessor::EwsOfferedScheme(it->second);
        const std::string value = Lower(it->second.str());
        const char *name = scheme == EWSAuth_Basic       ? "basic"
                           : scheme == EWSAuth_NTLM      ? "ntlm"
                           : scheme == EWSAuth_Negotiate ? "negotiate"
                                                         : nullptr;
        FUZZ_CHECK(scheme == 0 || name);
        if (name) FUZZ_CHECK(value.find(name) != std::string::npos);
        out.push_back(std::to_string(scheme));
    }
    char *repaired = nullptr;
    const std::string &body = in.body;
    FUZZ_CHECK(MicrosoftEWSApiAccessor::fixInvalidTagsFromEwsResponse(body.data(), body.size(), &repaired) && repaired);
    FUZZ_CHECK(repaired[body.size()] == '\0');
    size_t opened = 0, closed = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        if (repaired[i] == body[i]) continue;
        FUZZ_CHECK(repaired[i] == ' ' && (body[i] == '<' || body[i] == '>'));
        ++(body[i] == '<' ? opened : closed);
    }
    FUZZ_CHECK(opened == closed);
    const Text text(std::string(repaired, body.size()));
    delete[] repaired;
    std::vector<TX_webservice::OutlookCalendarEvent_s> events;
    out.push_back(std::to_string(MicrosoftEWSApiParser::ParseOutCalendarEventDatas(text, events)));
    out.push_back(text.str());
    return out;
}

std::vector<std::string> Graph(const Input &in) {
    Reply h(in.type);
    Fill(h, in);
    const bool retry = NeedRetry(&h);
    const bool throttled = h.httpResponseCode == 429;
    FUZZ_CHECK(!retry || (throttled && in.retries < MicrosoftGraphApiAccessor::kMaxRetries));
    FUZZ_CHECK(h.retryCount == in.retries + (throttled ? 1 : 0));
    FUZZ_CHECK(h.retryDelayMs >= 0 && h.retryDelayMs < 86400 * 1000);
    const int32_t status = h.httpResponseCode;
    TransferImpersonationModeError2GraphError(&h);
    if (h.httpResponseCode != status) {
        const int32_t s = h.httpResponseCode;
        FUZZ_CHECK(s == 400 || s == 401 || s == 403 || s == 404 || s == 429 || s == 500 || s == 503);
        FUZZ_CHECK(h.returnCode == 100000000 + s);
    }
    Info info;
    ParseMicrosoftGraphApiBaseRequest(&h, info);
    FUZZ_CHECK(info.errorCode == static_cast<uint32_t>(h.returnCode));
    return {std::to_string(retry),        std::to_string(h.retryDelayMs), std::to_string(h.httpResponseCode),
            std::to_string(h.returnCode), h.responseBody.str(),           info.errorMsg.str(),
            info.errorReason.str()};
}

std::vector<std::string> Read(const Input &in) {
    if (in.reader < 6) return BaseReply(in);
    return in.reader == 6 ? Exchange(in) : Graph(in);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 2) return 0;
    Input in;
    in.reader = data[0] & 7;
    in.type = kTypes[(data[0] >> 3) % (sizeof kTypes / sizeof kTypes[0])];
    in.status = kStatuses[data[1] & 15];
    in.transportFailed = (data[1] & 0x10) != 0;
    in.deleting = (data[1] & 0x20) != 0;
    in.retries = data[1] >> 6;
    const std::string reply(reinterpret_cast<const char *>(data + 2), size - 2);
    const size_t blank = reply.find("\n\n");
    if (blank == std::string::npos) {
        in.body = reply;
    } else {
        in.body = reply.substr(blank + 2);
        for (size_t start = 0; start < blank;) {
            size_t end = reply.find('\n', start);
            if (end == std::string::npos || end > blank) end = blank;
            in.headerLines.push_back(reply.substr(start, end - start));
            start = end + 1;
        }
    }
    const std::vector<std::string> first = Read(in);
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    if (h % 8 == 0) FUZZ_CHECK(Read(in) == first);
    // The collector keeps what each request recorded until its tracking id is finished: dropped with it here.
    KMCalendarErrorCollector::DeleteInstance();
    return 0;
}
