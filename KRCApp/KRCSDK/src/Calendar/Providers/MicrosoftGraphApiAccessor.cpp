/*
 * Sends calendar operations to Microsoft Graph, directly or through a proxy path, and turns the
 * answers into shared event, calendar and rule types for a sink. An operation passes its query and
 * a completion to SendRequest, which builds, composes and emits a handler; the answer is retried
 * if throttled, judged, then parsed by the completion, which calls the sink. Paged listings gather
 * pages in maps keyed by the original request id and report once at the end. Init must run before
 * the first send, and a life token cuts off answers arriving after logout or destruction.
 */
#include "Calendar/Providers/MicrosoftGraphApiAccessor.h"

#include <cstdlib>
#include <type_traits>
#include <unordered_map>

#include <json/json.h>

#include <pmx/Logging.h>
#include <pmx/RunLoop.h>
#include <pmx/Time.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Core/RecurrenceRuleHelper.h"

namespace kalo_calendarapp {

namespace graph_api_accessor {

// Set as both category and tag on what SendRequest emits, and passed to CancelRequestsByTag at
// logout and destruction. The two uses must keep the same value, or the cancellation no longer
// matches the requests sent here.
constexpr const char *kCategory = "CALENDAR_API_REQUEST";
constexpr const char *kImpersonationPath = "/nws/calendar/2.0/impersonation/";
constexpr int32_t kGraphFamily = 2;
// The result this class itself reports when a follow-up request is needed but cannot be made, such
// as a next page that is refused or a second batch that the module does not take. What was
// gathered so far goes to the sink along with it.
constexpr uint32_t kUnusableAnswer = 5002;
constexpr const char *kPageChainsOwner = "MicrosoftGraphApiAccessor";

// The public Graph service's root (scheme and host).
constexpr const char *kPublicGraphRoot = "https://graph.microsoft.com";

// Files the record under the original request id rather than the id of the single request, so the
// records of all pages and retries of one listing end up together.
void Collect(const kWebService_Biz::kCalendarAPIBaseRequestHandler *h, const KMCalendarAPIErrorInfo_s &info) {
    KMCalendarErrorCollector::GetInstance()->AddErrorByReqID(h->request.errorCollectorRequestId, info);
}

// Decides whether an HTTP status is the success of this kind of request. 200 is accepted for every
// type, the other 2xx codes only where listed: 201 on a deletion or 204 on an insertion counts as
// not successful. A new operation answered with something other than 200 must be added here.
bool SuccessStatus(int32_t type, int32_t status) {
    if (status == 200) return true;
    if (status == 201)
        return type == MSGraph_InsertEvent || type == MSGraph_InsertCalendar || type == MSGraph_UploadAttachment ||
               type == MSGraph_InsertACLRule;
    if (status == 204)
        return type == MSGraph_DeleteEvent || type == MSGraph_DeleteCalendar || type == MSGraph_DeleteAttachment ||
               type == MSGraph_DeleteACLRule;
    // A range test over the enum: it holds only while the accept, decline, tentative and cancel
    // codes stay adjacent and in that order. A value inserted between them would also have 202
    // taken as its success.
    if (status == 202) return type >= MSGraph_AcceptInvitation && type <= MSGraph_CancelEvent;
    return false;
}

// The id that ties a request to the listing or call it belongs to. It keys the gathering maps and
// the page chains and is what the sink receives. The reference points into the handler, so it must
// not outlive the handler.
const CalText &OriginalId(const kWebService_Biz::kCalendarAPIBaseRequestHandler *h) {
    return h->request.errorCollectorRequestId;
}

// A completion's line: its return code, the ids of what it concerns when labelled (label2 only with
// label), the request id and the original request id, then end.
void WriteReturn(const char *end, const char *name, const kWebService_Biz::kCalendarAPIBaseRequestHandler *h,
                 uint32_t code, const char *label = nullptr, const CalText &id = CalText(),
                 const char *label2 = nullptr, const CalText &id2 = CalText()) {
    PMX_LOG(2) << name << ":"
               << " return code: " << code << (label ? label : "") << (label ? id : CalText()) << (label2 ? label2 : "")
               << (label2 ? id2 : CalText()) << ", requestID: " << h->requestID
               << ", original_req_id: " << OriginalId(h) << end;
}

// The closing text comes first in WriteReturn so that the optional label and id pairs can follow
// as a pack. At most two pairs fit, and each label must be followed by its id.
template <class... Rest>
void LogReturn(const char *name, const kWebService_Biz::kCalendarAPIBaseRequestHandler *h, uint32_t code,
               Rest &&...rest) {
    WriteReturn("", name, h, code, std::forward<Rest>(rest)...);
}

// The same line closed by a blank: the lines of the calendar, invitation, occurrence, free/busy, event
// write and find completions end so.
template <class... Rest>
void LogReturnLine(const char *name, const kWebService_Biz::kCalendarAPIBaseRequestHandler *h, uint32_t code,
                   Rest &&...rest) {
    WriteReturn(" ", name, h, code, std::forward<Rest>(rest)...);
}

// A completion that has no handler or nobody to tell: logged (separator ":" or none), nothing done.
bool Unready(const char *name, bool ready, const char *separator = ":", const char *end = "") {
    // The result is inverted against the ready argument: true tells the caller to return at once,
    // so it can stand directly in an if.
    if (!ready) PMX_LOG(4) << name << separator << " handler or m_pCalendarSink is nullptr" << end;
    return !ready;
}

// The base URL of a request in the mode given: the proxy's path on the module's web domain, else the
// configured Graph domain, else the public Graph service.
CalText GraphBaseUrl(TX_webservice::ITXWebServiceAPI *module, int impersonation) {
    // The proxy path already ends in a slash, as do both direct forms below, so a relative path
    // can be appended in each mode without checking for a separator.
    if (impersonation) return module->GetWebDomain(false, false) + kImpersonationPath;
    const CalText &domain = CalendarServiceConfigDataHelper::GetInstance()->GetGraphCalendarServiceDomain();
    // The configured domain is expected without a trailing slash, since the version part added
    // here starts with one. An empty setting falls through to the public root.
    if (!domain.IsEmpty()) return domain + "/v1.0/";
    return CalText(kPublicGraphRoot) + "/v1.0/";
}

} // namespace graph_api_accessor

using namespace graph_api_accessor;

using TX_webservice::OutlookCalendarEvent_s;

// Maps an error code from the proxy's answer body to the HTTP status Graph would use for it, so
// that later steps need to know only Graph's statuses. For example 30096117 gives 429 and 30096105
// gives 401; a code that is not in the table gives 500.
int32_t ImpersonationErrorToHttpStatus(uint32_t code) {
    // Built once on first use, which the language makes thread-safe for a local static, and never
    // deleted. No destructor runs for it at process exit, so a late lookup still finds the table.
    static const auto *table = new std::unordered_map<uint32_t, int32_t>([] {
        std::unordered_map<uint32_t, int32_t> t;
        const std::pair<int32_t, std::vector<uint32_t>> rows[] = {
            {400, {30096103, 30096104, 30096112, 30096127, 30096132}},
            {401,
             {30096105, 30096106, 30096108, 30096109, 30096111, 30096119, 30096123, 30096133, 30096134, 30096136,
              30096137, 30096139}},
            {403, {30096107, 30096124, 30096125, 30096126, 30096130}},
            {404, {30096101, 30096102, 30096110, 30096114, 30096122}},
            {429, {30096117, 30096129, 30096131, 30096135}},
            {500, {30096115, 30096116, 30096118, 30096120, 30096121, 30096128, 30096138}},
            {503, {30096113}},
        };
        // emplace keeps an existing entry, so a code listed in two rows would keep the status of
        // the upper row. Each code should stand in one row only.
        for (const auto &[status, codes] : rows)
            for (uint32_t c : codes)
                t.emplace(c, status);
        return t;
    }());
    auto it = table->find(code);
    return it == table->end() ? 500 : it->second;
}

// Rewrites a failed proxy answer in place so that it looks like one from Graph: status, return
// code and body are all replaced. It must run before ParseMicrosoftGraphApiBaseRequest, which
// reads those three fields. For body code 30096105 the handler ends with status 401, return code
// 100000401 and the error code "InvalidAuthenticationToken".
void TransferImpersonationModeError2GraphError(kWebService_Biz::kCalendarAPIBaseRequestHandler *h) {
    if (!h) return;
    Json::Value root;
    std::string errors;
    if (!MicrosoftGraphApiParser::ReadJson(h->responseBody, root, errors) || !root.isObject()) {
        PMX_LOG(4) << "TransferImpersonationModeError2GraphError"
                   << " Failed to parse JSON data for:" << errors;
        return;
    }
    // The three members together mark the proxy's own envelope. A body that lacks one of them,
    // such as an error document already in Graph's form, is left as it came.
    if (!root.isMember("code") || !root.isMember("message") || !root.isMember("data")) return;
    const Json::Value &code = root["code"];
    // Code 0 means the proxy reports no error, and the handler stays untouched. A negative number
    // or a string fails isUInt and is treated the same way, which also keeps asUInt from being
    // called on a type it cannot convert.
    if (!code.isUInt() || code.asUInt() == 0) return;
    const int32_t status = ImpersonationErrorToHttpStatus(code.asUInt());
    // The status derived from the body replaces the HTTP status received, because the judgement
    // that follows looks at the handler's status and not at the envelope.
    h->httpResponseCode = status;
    h->returnCode = 100000000 + status;
    Json::Value doc;
    // The envelope has only one text, so it fills both fields at first. The lines below then
    // replace one of them for statuses 400, 429 and 401 with a fixed Graph-style text; for the
    // other statuses the proxy's message stays in both.
    doc["error"]["code"] = root["message"];
    doc["error"]["message"] = root["message"];
    if (status == 400) doc["error"]["code"] = "ErrorInvalidIdMalformed";
    if (status == 429) doc["error"]["message"] = "Application is over its MailboxConcurrency limit.";
    if (status == 401) doc["error"]["code"] = "InvalidAuthenticationToken";
    Json::StreamWriterBuilder writer;
    h->responseBody = Json::writeString(writer, doc);
}

// Extracts the error code and message from a Graph error body. It returns false, leaving info
// unchanged, for an empty body, text that is not JSON, or a document without an error object
// holding two strings. An ordinary successful answer therefore gives false too.
bool ParseMicrosoftGraphServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &info) {
    if (body.IsEmpty()) return false;
    Json::Value root;
    std::string errors;
    if (!MicrosoftGraphApiParser::ReadJson(body, root, errors)) {
        PMX_LOG(4) << "ParseMicrosoftGraphServiceErrorInfo"
                   << " Failed to parse JSON data for:" << errors;
        return false;
    }
    // The isObject test on the root has to come first: jsoncpp allows lookup by name only on an
    // object or null value, and a body may just as well be an array or a plain number.
    if (!root.isObject() || !root["error"].isObject()) return false;
    const Json::Value &error = root["error"];
    // The const lookup yields a null value for an absent member, so this one test covers both a
    // missing field and one of the wrong type.
    if (!error["code"].isString() || !error["message"].isString()) return false;
    info.errorMsg = error["message"].asString();
    info.errorReason = error["code"].asString();
    PMX_LOG(4) << "ParseMicrosoftGraphServiceErrorInfo"
               << " service error reason:" << info.errorReason << " error message: " << info.errorMsg;
    return true;
}

// Judges an answer in stages and records each one: type 1 for the transport, type 2 for the HTTP
// status, type 5 when the body holds a service error. A later stage runs only if the transport
// succeeded. On return info.errorCode equals the handler's return code, which is the value the
// completions test against 0.
void ParseMicrosoftGraphApiBaseRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *h,
                                       KMCalendarAPIErrorInfo_s &info) {
    if (!h) return;
    info.errorExtInfo = "Calendar graph request, ExternalRequestType: " + std::to_string(h->type);
    info.errorType = 1;
    info.errorCode = static_cast<uint32_t>(h->transportCode);
    // A return code of 5003 set on the handler takes the place of the transport code, so such a
    // request stops at the first stage and its HTTP status and body are not examined.
    if (h->returnCode == 5003) info.errorCode = 5003;
    Collect(h, info);
    // Without a transport error there is an HTTP answer to judge. With one, the status and body
    // carry no meaning and the type 1 record is the only one.
    if (info.errorCode == 0) {
        info.errorType = 2;
        info.errorCode = SuccessStatus(h->type, h->httpResponseCode) ? 0u : static_cast<uint32_t>(h->httpResponseCode);
        Collect(h, info);
        // Adds the service's reason and message to info without touching the numeric code, which
        // remains the HTTP outcome. The message is what later shows up in the completions' logs.
        if (ParseMicrosoftGraphServiceErrorInfo(h->responseBody, info)) {
            info.errorType = 5;
            Collect(h, info);
        }
        // A status accepted for this request type overrides a return code left by the module, so
        // the operation counts as successful from here on.
        if (info.errorCode == 0) h->returnCode = 0;
    }
    // An HTTP failure is never reported as success, also when the module left its result code at 0
    // (a 2xx status outside the request's own successes keeps the module's code).
    const bool httpFailure = h->httpResponseCode < 200 || h->httpResponseCode >= 300;
    // Fills the return code only where it is still 0. With transport 0, status 404 and return code
    // 0, the code becomes 404. If the proxy translation has already set 100000404, that value
    // stays and is the one reported.
    if (info.errorCode != 0 && h->returnCode == 0 && (info.errorType == 1 || httpFailure))
        h->returnCode = static_cast<int32_t>(info.errorCode);
    // Replaces the code of the stage by the final return code, so that info and handler agree for
    // the sink and the completion that read them next.
    info.errorCode = static_cast<uint32_t>(h->returnCode);
    PMX_LOG(2) << "ParseMicrosoftGraphApiBaseRequest"
               << " curl ret: " << h->returnCode << " http ret: " << h->httpResponseCode;
}

// Decides whether a throttled request goes out again, and prepares the handler for it: the retry
// counter goes up and the delay is stored in retryDelayMs. Statuses other than 429 leave the
// handler unchanged. The status is looked at as received, since the proxy translation runs only
// after this test.
bool NeedRetry(MicrosoftGraphRequestHandlerBase *h) {
    PMX_LOG(2) << "NeedRetry"
               << ":"
               << " http code: " << h->httpResponseCode << ", retry count: " << h->retryCount;
    if (h->httpResponseCode != 429) return false;
    // The old value is compared, so exactly kMaxRetries resends are allowed: the first 429 sees 0,
    // and the one after the last permitted resend sees kMaxRetries and is passed on as a failure.
    // The counter lives on the handler, which is reused for each resend.
    const int32_t count = h->retryCount++;
    if (count >= MicrosoftGraphApiAccessor::kMaxRetries) return false;
    const CalText after = GetHeaderValueNoCase(h->responseHeaders, "Retry-After");
    const long seconds = std::strtol(after.c_str(), nullptr, 10);
    // Only a whole number of seconds from 1 to 86399 is used: "120" becomes 120000 ms. An absent
    // header, a date or a larger number gives delay 0. The upper limit also keeps the product
    // below 86,400,000, well within 32 bits.
    h->retryDelayMs = seconds > 0 && seconds < 86400 ? static_cast<int32_t>(seconds * 1000) : 0;
    PMX_LOG(2) << "NeedRetry"
               << ":"
               << " retry after: " << after;
    return true;
}

// Stores the two pointers and nothing more. The request factory and the parser come from Init, and
// SendRequest gives 0 as long as there is no factory.
MicrosoftGraphApiAccessor::MicrosoftGraphApiAccessor(TX_webservice::ITXWebServiceAPI *webService,
                                                     IKMCalendarServiceSink *sink)
    : m_pWebServiceAPI(webService), m_pCalendarSink(sink) {}

MicrosoftGraphApiAccessor::~MicrosoftGraphApiAccessor() {
    // The token goes first, so a completion that the cancellation below sets off already finds it
    // expired and does not call into an object being destroyed.
    m_life.reset();
    if (m_pWebServiceAPI) m_pWebServiceAPI->CancelRequestsByTag(kCategory, 0);
}

// May be called again, also after HandleLogout: the module and sink are replaced, while an
// existing factory and parser are kept. A request already under way goes on using the module and
// sink captured when it was sent for its retry and its general completion notice.
void MicrosoftGraphApiAccessor::Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) {
    m_pWebServiceAPI = webService;
    m_pCalendarSink = sink;
    if (!m_GraphRequestFactory) m_GraphRequestFactory = std::make_shared<MicrosoftGraphAPIRequestFactory>();
    if (!m_GraphParser) m_GraphParser = std::make_shared<MicrosoftGraphApiParser>();
}

// Returns the object to its state before Init but keeps it usable. Requests are cancelled, the
// pointers and helpers dropped, and the token replaced, so that answers to earlier requests are
// ignored while those sent after the next Init are accepted.
void MicrosoftGraphApiAccessor::HandleLogout() {
    // Has to precede the next line, as the module pointer is needed to cancel.
    if (m_pWebServiceAPI) m_pWebServiceAPI->CancelRequestsByTag(kCategory, 0);
    m_pWebServiceAPI = nullptr;
    m_pCalendarSink = nullptr;
    m_GraphRequestFactory.reset();
    m_GraphParser.reset();
    m_mapCachedEvents.clear();
    m_mapCalendarACLRules.clear();
    m_pageChains.Clear();
    // What was sent before stays unanswered here: a completion or a retry of it finds its token gone.
    m_life = std::make_shared<int>(0);
}

// The id passed in is ignored: the gathered events of all listings go, including those of event
// searches and of series instances, which share this map. A listing still in flight then reports
// only the pages that arrive afterwards.
int MicrosoftGraphApiAccessor::ClearCachedEvents(const CalText &) {
    m_mapCachedEvents.clear();
    return 1;
}

// A next link comes out of an answer body, and the request that follows it carries the account's
// access token. It is therefore accepted only if it has the same origin as the base URL the first
// request was sent to. A refusal is logged without the link.
bool MicrosoftGraphApiAccessor::FollowableLink(const MicrosoftGraphRequestHandlerBase *h,
                                               const CalText &nextLink) const {
    if (MicrosoftGraphAPIRequestFactory::IsSameOrigin(nextLink, h->baseUrl)) return true;
    PMX_LOG(4) << "[MicrosoftGraphApiAccessor] next link leaves the service, not followed, original_req_id: "
               << OriginalId(h);
    return false;
}

// Puts a current token on a composed handler and hands it to the module. It uses no member, so a
// retry can call it without the accessor. Because the token is fetched on each call, a retry after
// a long wait does not go out with the old one. On result 0 requestId is left unchanged.
int MicrosoftGraphApiAccessor::SendCalendarAPIRequest(MicrosoftGraphRequestHandlerBase *h,
                                                      TX_webservice::ITXWebServiceAPI *module, int impersonation,
                                                      CalText &requestId) {
    // A null module yields a null service, so the single test below covers both.
    TX_webservice::ITXCalendarRequestService *service = module ? module->GetWebServicePT() : nullptr;
    if (!h || !service) {
        PMX_LOG(4) << "SendCalendarAPIRequest"
                   << ":"
                   << " nullptr";
        return 0;
    }
    if (impersonation) {
        Pmx::Time expiry;
        const CalText kak = module->GetKakToken(expiry);
        // In proxy mode a token that is empty, has no expiry or has already run out stops the
        // request here. Nothing is emitted, and therefore no completion will come either: the
        // caller learns of it only through the 0.
        if (kak.IsEmpty() || expiry.is_null() || expiry < Pmx::Time::Now()) {
            PMX_LOG(4) << "SendCalendarAPIRequest"
                       << ":"
                       << " kak is not ready";
            return 0;
        }
        h->request.accessToken = kak;
    } else {
        h->request.accessToken = CalendarServiceConfigDataHelper::GetInstance()->GetAccessToken();
    }
    if (!service->EmitCalendarRequest(h)) {
        PMX_LOG(4) << "SendCalendarAPIRequest"
                   << ":"
                   << " failed to emit request, req type: " << h->type;
        return 0;
    }
    PMX_LOG(2) << "SendCalendarAPIRequest"
               << ":"
               << " emit request"
               << ", requestID: " << h->requestID << ", original_req_id: " << OriginalId(h);
    // The id is read after the module has taken the handler, which is valid because the callers
    // hold their own reference across this call.
    requestId = h->requestID;
    return 1;
}

// Sends one request of every supported operation: makes the handler of the operation's class under its
// request-type code, gives it the base URL of the mode and the original request id, has the factory
// compose it and hands it to the module. The completion retries a throttled answer, judges the outcome
// and tells the sink before the operation's callback. Result 1 when the module took the request (its id
// then in requestId), else 0. No completion or retry runs once life has expired.
template <class Handler, class Param>
int SendRequest(const Param &param, std::function<void(const Handler *, const KMCalendarAPIErrorInfo_s &)> callback,
                TX_webservice::ITXWebServiceAPI *module, std::shared_ptr<MicrosoftGraphAPIRequestFactory> factory,
                IKMCalendarServiceSink *sink, int impersonation, CalText &requestId, const CalText &originalId,
                int32_t requestType, std::weak_ptr<const void> life) {
    // The Handler type is not named at the call sites; it is deduced from the completion that is
    // passed in. That completion thus fixes the type of the parameters as well, and a query of a
    // type that cannot be assigned to them does not compile.
    auto *h = new TX_webservice::Callbackable2<Handler>();
    h->type = requestType;
    // The callback captures no accessor pointer of its own, only the life token, the module, the
    // sink and the mode. The raw pointers may be used only after the token test. The mode is the
    // one at sending time, so switching it later does not change how this answer is read.
    h->callback = [callback, module, sink, impersonation, life](Handler *handler) {
        if (life.expired()) return; // the sender is gone or has logged out
        if (NeedRetry(handler)) {
            // Sent again once the delay the service asked for ("Retry-After") has passed, not at once,
            // and only while the sender still stands: its end or logout within the wait drops the retry.
            handler->AddRef();
            // The extra reference keeps the handler alive while no one else may be holding it, and
            // is given back at the end of the task whether or not the resend took place. The token
            // is tested again inside because it can expire during the wait.
            Pmx::RunLoop::Current().PostDelayed(
                [life, module, impersonation, handler] {
                    if (!life.expired()) {
                        // A retry that cannot go out ends the request: nobody is told.
                        CalText retryId;
                        // The same handler is sent again, with its callback and retry counter, so
                        // the answer comes back through this lambda and the retry limit holds over
                        // all attempts. The new id goes to the log only; the caller is not given
                        // it.
                        MicrosoftGraphApiAccessor::SendCalendarAPIRequest(handler, module, impersonation, retryId);
                        PMX_LOG(2) << "operator()"
                                   << " need retry"
                                   << ", requestID: " << retryId << ", original_req_id: " << OriginalId(handler);
                    }
                    handler->Release();
                },
                Pmx::TimeDelta::FromMilliseconds(handler->retryDelayMs));
            return;
        }
        // Starts as a failure value. The judgement below always overwrites it, since the handler
        // is not null here.
        KMCalendarAPIErrorInfo_s info;
        info.errorCode = 4294967295u;
        // Must run before the judgement: that step would otherwise rate the proxy's own HTTP
        // status instead of the error in its body.
        if (impersonation) TransferImpersonationModeError2GraphError(handler);
        ParseMicrosoftGraphApiBaseRequest(handler, info);
        // The sink first hears of the finished request in general, with the handler, and only then
        // does the completion report the result of the operation.
        if (sink) sink->HandleRequestCompleted(kGraphFamily, handler);
        if (callback) callback(handler, info);
    };
    // Held for the duration of this function, so that each early return can release the handler
    // and its id can still be read after the module has taken it. Every path from here on needs
    // exactly one Release.
    h->AddRef();
    // A missing module or factory leaves the base empty, which puts these cases and an empty
    // address through the same exit.
    const CalText base = module && factory ? GraphBaseUrl(module, impersonation) : CalText();
    if (base.IsEmpty()) {
        PMX_LOG(4) << "SendRequest"
                   << " nullptr";
        h->Release();
        return 0;
    }
    h->category = kCategory;
    h->tag = kCategory;
    // The handler keeps its own copy of the query. The completions read ids, filters and flags
    // back from it, and a next page is requested with a copy of it.
    h->params = param;
    // The base is stored apart from the request's address because FollowableLink later compares
    // next links with it.
    h->baseUrl = base;
    h->request.url = base;
    h->request.requestFlag = 1;
    h->request.errorCollectorRequestId = originalId;
    // Composition depends on the type, parameters and base set above, so it comes after them. If
    // it fails nothing was emitted, no completion follows, and the caller gets 0.
    if (!factory->ComposeMicrosoftGraphAPIRequest(h)) {
        PMX_LOG(4) << "SendRequest"
                   << "compose calendar API type : " << requestType << " request fails";
        h->Release();
        return 0;
    }
    const int sent = MicrosoftGraphApiAccessor::SendCalendarAPIRequest(h, module, impersonation, requestId);
    h->Release();
    return sent;
}

// ---- operations

using Graph = MicrosoftGraphApiAccessor; // names its completions below

// Also called by HandleListEvents for each further page, with the same originalId. That id must
// differ between listings that run at the same time, since their pages would otherwise be gathered
// together.
int MicrosoftGraphApiAccessor::ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &originalId,
                                                  CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnListCalendarEventsDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, originalId, MSGraph_ListEvents, m_life);
}

int MicrosoftGraphApiAccessor::GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnGetCalendarEventDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_GetEvent, m_life);
}

// Starts a search whose pages are collected and compared in HandleFindEvent, which calls this
// method again for each next page. The sink gets one event at the end, not the list.
int MicrosoftGraphApiAccessor::FindCalendarEvent(const FindCalendarEventQueryParam_ &query, const CalText &originalId,
                                                 CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnFindCalendarEventDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, originalId, MSGraph_FindEvent, m_life);
}

int MicrosoftGraphApiAccessor::DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnDeleteCalendarEventDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_DeleteEvent, m_life);
}

// Sends a new event, with its recurrence rule changed from RFC form to Graph's form beforehand. If
// the rule cannot be converted nothing is sent and the result is 0, so that a series is not
// created as something else than was asked for.
int MicrosoftGraphApiAccessor::InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) {
    // The query belongs to the caller and is const, so the converted rule is written to a copy. An
    // event without a rule is sent as it is.
    InsertCalendarEventQueryParam_ copy = query;
    if (!copy.recurrence.IsEmpty()) {
        CalText graphRule;
        if (!RecurrenceRuleHelper::GetInstance()->ConvertRFCRRuleToGraphRRule(
                query.recurrence, query.start, query.timeZone, graphRule, query.isAllDay)) {
            PMX_LOG(4)
                << "[MicrosoftGraphApiAccessor::InsertCalendarEvent] convert recurrence rule failed! RFC RULE is: "
                << query.recurrence;
            return 0;
        }
        copy.recurrence = graphRule;
    }
    return SendRequest(copy, Bind(&Graph::OnInsertCalendarEventDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_InsertEvent, m_life);
}

int MicrosoftGraphApiAccessor::UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &, CalText &) { return 0; }

// Sends only the changed fields, which arrive as a map from field name to text. A recurrence rule
// among them is converted to Graph's form first; a failed conversion sends nothing and gives 0.
int MicrosoftGraphApiAccessor::PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) {
    PatchCalendarEventQueryParam_ copy = query;
    auto &m = copy.changes;
    auto allDay = m.find("isAllDayEvent");
    // Only the text "true", in any letter case, means all-day. An absent field or a text such as
    // "1" counts as an event with times when the rule is converted.
    const bool isAllDay = allDay != m.end() && allDay->second.CompareNoCase("true") == 0;
    auto start = m.find("tmStart"), rule = m.find("recurrence"), zone = m.find("timeZone");
    // The conversion needs the start and the time zone, so it takes place only if both are among
    // the changes. An empty rule is passed through as it is and not given to the converter.
    if (rule != m.end() && !rule->second.IsEmpty() && start != m.end() && zone != m.end()) {
        CalText graphRule;
        if (!RecurrenceRuleHelper::GetInstance()->ConvertRFCRRuleToGraphRRule(rule->second, start->second, zone->second,
                                                                              graphRule, isAllDay ? 1 : 0)) {
            PMX_LOG(4)
                << "[MicrosoftGraphApiAccessor::PatchCalendarEvent] convert recurrence rule failed! RFC RULE is: "
                << rule->second;
            return 0;
        }
        // The iterator points into the copy's map, so this replaces the rule that is about to be
        // sent and leaves the caller's query alone.
        rule->second = graphRule;
    }
    return SendRequest(copy, Bind(&Graph::OnPatchCalendarEventDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_PatchEvent, m_life);
}

// The unnamed argument, which receives the next link, is not used: the link travels in the query's
// page token, where FollowNextPage has already put it.
int MicrosoftGraphApiAccessor::ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &,
                                                  const CalText &originalId, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnListEventInstancesDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, originalId, MSGraph_ListEventInstances,
                       m_life);
}

// The three invitation answers and the cancellation take the same parameter type and differ in
// request type and completion. Email, comment and status in the query also serve for the report
// afterwards, so they should be filled in even where the request itself does not need them.
int MicrosoftGraphApiAccessor::AcceptInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnAcceptInvitationDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_AcceptInvitation, m_life);
}

int MicrosoftGraphApiAccessor::DeclineInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnDeclineInvitationDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_DeclineInvitation, m_life);
}

int MicrosoftGraphApiAccessor::TentativeAcceptInvitation(const ResponseRSVPStatusQueryParam_ &query,
                                                         CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnTentativeAcceptInvitationDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_TentativeAcceptInvitation,
                       m_life);
}

int MicrosoftGraphApiAccessor::CancelEvent(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnCancelEventDone), m_pWebServiceAPI, m_GraphRequestFactory, m_pCalendarSink,
                       m_isImpersonationMode, requestId, CalText(), MSGraph_CancelEvent, m_life);
}

// The original id comes out of the query's jsCallId. For a further page HandleListCalendarList
// writes the first request's id into that field, which keeps the pages of one listing together.
int MicrosoftGraphApiAccessor::ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnListCalendarListDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, query.jsCallId, MSGraph_ListCalendars,
                       m_life);
}

// Reads one calendar by its id, not a list. The answer is reported in the calendar list's entry
// type through OnGetCalendarListDone.
int MicrosoftGraphApiAccessor::GetCalendarList(const CalText &calendarId, CalText &requestId) {
    GetCalendarQueryParam_ query;
    query.calendarId = calendarId;
    return SendRequest(query, Bind(&Graph::OnGetCalendarListDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_GetCalendar, m_life);
}

int MicrosoftGraphApiAccessor::GetCalendar(const CalText &, CalText &) { return 0; }

int MicrosoftGraphApiAccessor::DeleteCalendar(const CalText &calendarId, CalText &requestId) {
    DeleteCalendarQueryParam_ query;
    query.calendarId = calendarId;
    return SendRequest(query, Bind(&Graph::OnDeleteCalendarDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_DeleteCalendar, m_life);
}

// One request for several calendars. The completion calls this again under the same original id
// with just the calendars that still have pages, until none is left.
int MicrosoftGraphApiAccessor::BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query,
                                                       const CalText &originalId, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnBatchListCalendarEventsRequestDone), m_pWebServiceAPI,
                       m_GraphRequestFactory, m_pCalendarSink, m_isImpersonationMode, requestId, originalId,
                       MSGraph_BatchListEvents, m_life);
}

// The first of two steps: the events found are then read in full by a batch request that the
// completion sends. The sink hears of the search through HandleSearchCalendarEvent after the
// second step, or after the first when nothing was found.
int MicrosoftGraphApiAccessor::SearchCalendarEvent(const SearchCalendarEventQueryParam &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnSearchCalendarEventRequestDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_SearchEvents, m_life);
}

int MicrosoftGraphApiAccessor::BatchGetCalendarEvents(const BatchGetCalendarEventsQueryParam &query,
                                                      CalText &requestId) {
    return BatchGetCalendarEvents(query, CalText(), requestId);
}

// The form with an original id lets a search report the events under the id of the search. Whether
// the sink hears of the batch at all depends on reportResult in the query.
int MicrosoftGraphApiAccessor::BatchGetCalendarEvents(const BatchGetCalendarEventsQueryParam &query,
                                                      const CalText &originalId, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnBatchGetCalendarEventsRequestDone), m_pWebServiceAPI,
                       m_GraphRequestFactory, m_pCalendarSink, m_isImpersonationMode, requestId, originalId,
                       MSGraph_BatchGetEvents, m_life);
}

int MicrosoftGraphApiAccessor::GetSchedule(const GetScheduleQueryParam &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnGetScheduleDone), m_pWebServiceAPI, m_GraphRequestFactory, m_pCalendarSink,
                       m_isImpersonationMode, requestId, CalText(), MSGraph_GetSchedule, m_life);
}

int MicrosoftGraphApiAccessor::InsertCalendar(const InsertCalendarQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnInsertCalendarDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_InsertCalendar, m_life);
}

int MicrosoftGraphApiAccessor::PatchCalendar(const PatchCalendarQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnPatchCalendarDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_PatchCalendar, m_life);
}

// Like the calendar list, this takes the original id from the query itself, here from
// originalReqId, so that the page-following code can pass it on in the same field.
int MicrosoftGraphApiAccessor::ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnListCalendarACLRulesDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, query.originalReqId, MSGraph_ListACLRules,
                       m_life);
}

int MicrosoftGraphApiAccessor::InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &query,
                                                      CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnInsertCalendarACLRulesDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_InsertACLRule, m_life);
}

int MicrosoftGraphApiAccessor::PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &query,
                                                     CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnPatchCalendarACLRulesDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_PatchACLRule, m_life);
}

int MicrosoftGraphApiAccessor::DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId,
                                                      CalText &requestId) {
    // Both ids are kept in the handler's parameters, from where the completion takes them for its
    // report; the deletion's success status, 204, comes without content.
    DeleteCalendarACLRulesQueryParam_ query{calendarId, ruleId};
    return SendRequest(query, Bind(&Graph::OnDeleteCalendarACLRulesDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_DeleteACLRule, m_life);
}

int MicrosoftGraphApiAccessor::GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId,
                                                   CalText &requestId) {
    GetCalendarACLRulesQueryParam_ query{calendarId, ruleId};
    return SendRequest(query, Bind(&Graph::OnGetCalendarACLRulesDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_GetACLRule, m_life);
}

int MicrosoftGraphApiAccessor::UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &query,
                                                             CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnUploadCalendarEventAttachmentDone), m_pWebServiceAPI,
                       m_GraphRequestFactory, m_pCalendarSink, m_isImpersonationMode, requestId, CalText(),
                       MSGraph_UploadAttachment, m_life);
}

int MicrosoftGraphApiAccessor::DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &query,
                                                               CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnDownloadCalendarEventAttachmentDone), m_pWebServiceAPI,
                       m_GraphRequestFactory, m_pCalendarSink, m_isImpersonationMode, requestId, CalText(),
                       MSGraph_DownloadAttachment, m_life);
}

int MicrosoftGraphApiAccessor::DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &query,
                                                             CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnDeleteCalendarEventAttachmentDone), m_pWebServiceAPI,
                       m_GraphRequestFactory, m_pCalendarSink, m_isImpersonationMode, requestId, CalText(),
                       MSGraph_DeleteAttachment, m_life);
}

int MicrosoftGraphApiAccessor::GetCalendarEventAttachment(const GetCalendarEventAttachmentParam_ &query,
                                                          CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnGetCalendarEventAttachmentDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_GetAttachment, m_life);
}

int MicrosoftGraphApiAccessor::GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, Bind(&Graph::OnGetFreeBusyStatusDone), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_GetFreeBusy, m_life);
}

// Sends nothing: the caller gets 1 and a fixed id. The id is the same on each call and does not
// name a request at the module.
int MicrosoftGraphApiAccessor::GetColors(CalText &requestId) {
    requestId = "graph_getcolors_request";
    return 1;
}

int MicrosoftGraphApiAccessor::GetUserProfile(CalText &requestId) {
    return SendRequest(EmptyParams(), Bind(&Graph::OnGetUserProfile), m_pWebServiceAPI, m_GraphRequestFactory,
                       m_pCalendarSink, m_isImpersonationMode, requestId, CalText(), MSGraph_GetUserProfile, m_life);
}

// ---- completions

template <class H, class Send>
bool MicrosoftGraphApiAccessor::FollowNextPage(const H *h, const CalText &nextLink, uint32_t &result, Send send) {
    // Common to the paged listings. True means that the next page has been requested and the
    // caller must return without reporting; false means that the chain has ended and the caller
    // reports what it gathered. The result may be changed to kUnusableAnswer on the way, so
    // callers must read it after this call.
    const CalText &original = OriginalId(h);
    // A failed page or one without a link is the last. The result stays as it is, so a listing
    // whose second page failed is reported with that page's error and the events of the first.
    if (result != 0 || nextLink.IsEmpty()) {
        m_pageChains.End(original);
        return false;
    }
    // The origin is tested before the chain is asked, so a refused link is not entered for this
    // listing. Both tests have to pass before a request goes out.
    if (FollowableLink(h, nextLink) && m_pageChains.MayFollow(kPageChainsOwner, original, nextLink)) {
        // The new query is a copy of the current one with only the page token changed, so filters
        // and options stay the same across all pages.
        typename H::ParamType next = h->params;
        next.pageToken = nextLink;
        if (send(next)) return true;
    }
    // Reached when a link exists but was refused, or when the request for it could not be sent.
    // The chain is closed in both cases, because no further completion will come to do it.
    m_pageChains.End(original);
    result = kUnusableAnswer; // the next page is not read: what was gathered is reported
    return false;
}

// Follows pages for listings whose public method takes the original id out of the query instead of
// as an argument. The originalField member pointer says which field that is: jsCallId for
// calendars, originalReqId for access rules.
template <class H>
bool MicrosoftGraphApiAccessor::FollowChain(const char *name, const char *end, const H *h, const CalText &nextLink,
                                            uint32_t &result, CalText H::ParamType::*originalField,
                                            int (MicrosoftGraphApiAccessor::*list)(const typename H::ParamType &,
                                                                                   CalText &)) {
    const CalText original = OriginalId(h);
    // The log shows only whether there is a next link and never its text.
    PMX_LOG(2) << name << " orginalReqID: " << original << " result = " << result
               << " nextLink:" << (nextLink.IsEmpty() ? "" : "*****") << end;
    // The lambda receives its own copy of the query and writes the first request's id into it.
    // Without that the next page would start under another id and its entries would be gathered
    // apart from the earlier ones. The page's own id is not passed on, as the sink knows only the
    // original one.
    return FollowNextPage(h, nextLink, result, [&](typename H::ParamType next) {
        next.*originalField = original;
        CalText nextId;
        return (this->*list)(next, nextId) != 0;
    });
}

// Takes the gathered events out of the shared map at the end of a listing. A listing that found
// nothing has no entry and gives an empty vector; find is used so that the lookup does not create
// one.
std::vector<GOOGCalendarEvent_s> MicrosoftGraphApiAccessor::TakeCachedEvents(const CalText &originalId) {
    std::vector<GOOGCalendarEvent_s> events;
    auto it = m_mapCachedEvents.find(originalId);
    if (it == m_mapCachedEvents.end()) return events;
    events = std::move(it->second);
    // Only this listing's pages go: another listing in flight keeps what it gathered.
    m_mapCachedEvents.erase(it);
    return events;
}

// Reports a written event. With a null pointer, as after a failure, the sink gets a default event
// together with the code, so it must look at the code first.
void MicrosoftGraphApiAccessor::ReportEvent(const kWebService_Biz::kCalendarAPIBaseRequestHandler *h, uint32_t result,
                                            const OutlookCalendarEvent_s *event, const EventDataFilter &filter) {
    GOOGCalendarEvent_s shared;
    if (event) CKMCalenderUtility::ConvertFromOutlookCalEventToGooGCalEvent(*event, shared, filter);
    if (m_pCalendarSink) m_pCalendarSink->HandleCalendarEventReqResponse(result, OriginalId(h), shared);
}

void MicrosoftGraphApiAccessor::OnListCalendarEventsDone(const MicrosoftGraphListEventsRequestHanlder *h,
                                                         const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::OnListEventsDone]";
    if (!h || !m_GraphParser) return;
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::OnListEventsDone] return code : " << e.errorCode;
    std::vector<OutlookCalendarEvent_s> events;
    CalText nextLink;
    if (e.errorCode == 0) m_GraphParser->ParseOutlookCalendarEventInfos(h->responseBody, events, nextLink);
    HandleListEvents(h, e.errorCode, events, nextLink);
}

// Gathers one page and either asks for the next or reports the listing. With three pages, the
// first two calls return early and the third, without a link, hands all events to the sink in one
// call.
void MicrosoftGraphApiAccessor::HandleListEvents(const MicrosoftGraphListEventsRequestHanlder *h, uint32_t result,
                                                 const std::vector<OutlookCalendarEvent_s> &events,
                                                 const CalText &nextLink) {
    if (!h) return;
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::HandleListEvents], result = " << result << ", count = " << events.size();
    const CalText &original = OriginalId(h);
    // The entry is created only when there is something to store. All pages of a listing convert
    // into the same vector, in the order in which they arrive.
    if (result == 0 && !events.empty())
        CKMCalenderUtility::ConvertFromOutlookCalEventsToGooGCalEvents(events, m_mapCachedEvents[original],
                                                                       h->params.filter);
    // In single-page mode the chain is not followed at all. The link goes to the sink instead,
    // which can ask for the next page itself. In the other mode the sink gets an empty link, as
    // the listing is complete or has been ended.
    if (!h->params.singlePage && FollowNextPage(h, nextLink, result, [&](ListCalendarEventsQueryParam_ next) {
            next.trackingId = original; // the page's query names the listing it belongs to
            CalText nextId;
            if (!ListCalendarEvents(next, original, nextId)) return false;
            PMX_LOG(2) << "[MicrosoftGraphApiAccessor::HandleListEvents] List events is requesting data for the "
                          "next page!";
            return true;
        }))
        return;
    const std::vector<GOOGCalendarEvent_s> gathered = TakeCachedEvents(original);
    if (m_pCalendarSink)
        m_pCalendarSink->HandleListCalendarEvents(result, original, gathered,
                                                  h->params.singlePage ? nextLink : CalText(), h->params.calendarId, 0);
}

// Reads one event and reports it with the filter of the request. The event passed on is filled
// from the body on success and carries only the requested id on failure.
void MicrosoftGraphApiAccessor::OnGetCalendarEventDone(const MicrosoftGraphGetEventRequestHanlder *h,
                                                       const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::OnGetCalendarEventDone]";
    if (!h || !m_GraphParser) return;
    // The text after the event id names who asked for the event.
    const CalText &source = h->params.aux3;
    PMX_LOG(2) << "OnGetCalendarEventDone"
               << ":"
               << " return code: " << e.errorCode << ", strReqSrc: " << source << ", requestID: " << h->requestID
               << ", original_req_id: " << OriginalId(h);
    OutlookCalendarEvent_s event;
    uint32_t result = 0;
    if (e.errorCode == 0) {
        result = m_GraphParser->ParseOutlookCalendarEventInfo(h->responseBody, event);
    } else {
        // For a failure the parser derives the result from both the body and the code, so the sink
        // may get a value other than e.errorCode.
        result = m_GraphParser->HandErrorCodeForGetEventRequest(h->responseBody, e.errorCode);
        // The event's own data is absent here. The id from the request is filled in so that the
        // sink can tell which event could not be read.
        event.id = h->params.eventId;
    }
    HandleGetEvent(OriginalId(h), result, event, h->params.filter, source);
}

void MicrosoftGraphApiAccessor::HandleGetEvent(const CalText &requestId, uint32_t result,
                                               const OutlookCalendarEvent_s &event, const EventDataFilter &filter,
                                               const CalText &requestSource) {
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::HandleGetEvent] result = " << result << ", strReqSrc:" << requestSource;
    GOOGCalendarEvent_s shared;
    // Converts also after a failure, since the event id set by the caller has to reach the sink in
    // the shared type.
    CKMCalenderUtility::ConvertFromOutlookCalEventToGooGCalEvent(event, shared, filter);
    if (m_pCalendarSink) m_pCalendarSink->HandleCalendarEventReqResponse(result, requestId, shared);
}

void MicrosoftGraphApiAccessor::HandleDeleteEvent(const CalText &requestId, uint32_t result) {
    if (m_pCalendarSink) m_pCalendarSink->HandleDeleteCalendarEvent(result, requestId);
}

void MicrosoftGraphApiAccessor::OnFindCalendarEventDone(const MicrosoftGraphFindEventRequestHanlder *h,
                                                        const KMCalendarAPIErrorInfo_s &e) {
    if (!h || !m_GraphParser) return;
    PMX_LOG(2) << "OnFindCalendarEventDone"
               << " return code : " << e.errorCode << " error type:" << e.errorType << " err_msg:" << e.errorMsg
               << " calendarId: " << h->params.calendarId << " ";
    std::vector<OutlookCalendarEvent_s> events;
    CalText nextLink;
    if (e.errorCode == 0) m_GraphParser->ParseOutlookCalendarEventInfos(h->responseBody, events, nextLink);
    HandleFindEvent(h, e, events, nextLink);
}

// Gathers the pages of a search and, after the last one, picks a single event. Unlike the listings
// it does not use FollowNextPage: a link that cannot be followed is no error here, and the choice
// is made from the events already gathered.
void MicrosoftGraphApiAccessor::HandleFindEvent(const MicrosoftGraphFindEventRequestHanlder *h,
                                                const KMCalendarAPIErrorInfo_s &e,
                                                const std::vector<OutlookCalendarEvent_s> &events,
                                                const CalText &nextLink) {
    if (!h) return;
    PMX_LOG(2) << "HandleFindEvent"
               << ":"
               << ", result = " << e.errorCode << ", count = " << events.size() << " ";
    const CalText &original = OriginalId(h);
    EventDataFilter filter;
    filter.includeAttachments = h->params.includeAttachments;
    if (e.errorCode == 0 && !events.empty())
        CKMCalenderUtility::ConvertFromOutlookCalEventsToGooGCalEvents(events, m_mapCachedEvents[original], filter);
    // The tests are in the same order as in FollowNextPage: the chain is asked only about a link
    // that exists and stays on the service.
    if (e.errorCode == 0 && !nextLink.IsEmpty() && FollowableLink(h, nextLink) &&
        m_pageChains.MayFollow(kPageChainsOwner, original, nextLink)) {
        FindCalendarEventQueryParam_ next = h->params;
        next.pageToken = nextLink;
        // The id is set in the query as well as passed as an argument, so that the next page's
        // query names the search it belongs to.
        next.originalReqId = original;
        CalText nextId;
        if (FindCalendarEvent(next, original, nextId)) {
            PMX_LOG(2) << "HandleFindEvent"
                       << ":"
                       << "Find event is requesting data for the next page! ";
            return;
        }
    }
    if (m_pCalendarSink) {
        // The report is a copy of the judged error, so its type, reason and message are kept,
        // while the code is replaced by the outcome of the choice: 0 for a match, else
        // kFindNoMatch.
        KMCalendarAPIErrorInfo_s report = e;
        report.errorCode = kFindNoMatch;
        GOOGCalendarEvent_s chosen;
        // The candidates are all pages gathered under this id, not just the last one. With
        // searchInTimeWindow 0 the first event is taken. With 2000 and events whose original
        // starts are 1000 and 2000, the second is taken.
        auto it = m_mapCachedEvents.find(original);
        if (it != m_mapCachedEvents.end())
            for (const GOOGCalendarEvent_s &candidate : it->second)
                if (!h->params.searchInTimeWindow ||
                    candidate._original_start_timestamp == h->params.searchInTimeWindow) {
                    chosen = candidate;
                    report.errorCode = 0;
                    break;
                }
        m_pCalendarSink->HandleFindCalendarEvent(report, original, chosen);
    }
    // Done after the choice, because the iterator above points into this entry; the chosen event
    // is a copy. Both the events and the chain are dropped here so that the same id starts empty
    // next time.
    m_mapCachedEvents.erase(original);
    m_pageChains.End(original);
}

void MicrosoftGraphApiAccessor::OnDeleteCalendarEventDone(const MicrosoftGraphDeleteEventRequestHanlder *h,
                                                          const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::OnDeleteCalendarEventDone] ";
    if (!h || !m_GraphParser) return;
    LogReturnLine("OnDeleteCalendarEventDone", h, e.errorCode, ", event id: ", h->params.eventId);
    // As with a read event, a failure code goes through the parser together with the body, and the
    // value it returns is what the sink sees.
    const uint32_t result =
        e.errorCode == 0 ? 0 : m_GraphParser->HandErrorCodeForGetEventRequest(h->responseBody, e.errorCode);
    HandleDeleteEvent(OriginalId(h), result);
}

void MicrosoftGraphApiAccessor::OnInsertCalendarEventDone(const MicrosoftGraphInsertEventRequestHanlder *h,
                                                          const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::OnInsertCalendarEvent] ";
    if (!h || !m_GraphParser) return;
    LogReturnLine("OnInsertCalendarEventDone", h, e.errorCode);
    OutlookCalendarEvent_s event;
    if (e.errorCode == 0) m_GraphParser->ParseOutlookCalendarEventInfo(h->responseBody, event);
    // The event is returned to the sink with its attachments regardless of the query. The
    // completion of a patch uses the filter from its query instead.
    EventDataFilter withAttachments;
    withAttachments.includeAttachments = 1;
    ReportEvent(h, e.errorCode, e.errorCode == 0 ? &event : nullptr, withAttachments);
}

void MicrosoftGraphApiAccessor::OnPatchCalendarEventDone(const MicrosoftGraphPatchEventRequestHanlder *h,
                                                         const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::OnPatchCalendarEventDone] ";
    if (!h || !m_GraphParser) return;
    LogReturnLine("OnPatchCalendarEventDone", h, e.errorCode);
    OutlookCalendarEvent_s event;
    if (e.errorCode == 0) m_GraphParser->ParseOutlookCalendarEventInfo(h->responseBody, event);
    ReportEvent(h, e.errorCode, e.errorCode == 0 ? &event : nullptr, h->params.filter);
}

// The parser's result becomes the result of the page. A body that cannot be parsed therefore ends
// the chain in HandleListEventsInstances, just like a failed request.
void MicrosoftGraphApiAccessor::OnListEventInstancesDone(const MicrosoftGraphListEventInstancesRequestHanlder *h,
                                                         const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::OnListEventInstancesDone] ";
    if (!h || !m_GraphParser) return;
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::OnListEventInstancesDone] return code : " << e.errorCode << " ";
    std::vector<OutlookCalendarEvent_s> events;
    CalText nextLink;
    uint32_t result = e.errorCode;
    if (result == 0) result = m_GraphParser->ParseOutlookCalendarEventInfos(h->responseBody, events, nextLink);
    HandleListEventsInstances(h, nextLink, result, events);
}

// Same course as HandleListEvents, over the same map, but without a single-page mode: the sink
// always gets the gathered occurrences in one call.
void MicrosoftGraphApiAccessor::HandleListEventsInstances(const MicrosoftGraphListEventInstancesRequestHanlder *h,
                                                          const CalText &nextLink, uint32_t result,
                                                          const std::vector<OutlookCalendarEvent_s> &events) {
    if (!h) return;
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::HandleListEventsInstances], result = " << result
               << ", count = " << events.size() << " ";
    const CalText &original = OriginalId(h);
    if (result == 0 && !events.empty())
        CKMCalenderUtility::ConvertFromOutlookCalEventsToGooGCalEvents(events, m_mapCachedEvents[original],
                                                                       h->params.filter);
    // result is passed by reference and can turn into kUnusableAnswer here, so the report below
    // must use it and not the value from the completion.
    if (FollowNextPage(h, nextLink, result, [&](ListEventInstancesQueryParam_ next) {
            next.originalReqId = original; // the page's query names the listing it belongs to
            CalText nextId;
            if (!ListEventInstances(next, nextLink, original, nextId)) return false;
            PMX_LOG(2) << "[MicrosoftGraphApiAccessor::HandleListEventsInstances] List events is requesting data "
                          "for the next page! ";
            return true;
        }))
        return;
    const std::vector<GOOGCalendarEvent_s> listed = TakeCachedEvents(original);
    if (m_pCalendarSink) m_pCalendarSink->HandleListEventInstances(result, original, listed);
}

// Shared by accept, decline and tentative. The parser is not required, since nothing is read from
// the body: what the sink gets comes from the query held in the handler.
void MicrosoftGraphApiAccessor::OnInvitationAnswered(const char *name, const MicrosoftGraphRSVPRequestHanlder *h,
                                                     const KMCalendarAPIErrorInfo_s &e) {
    if (Unready(name, h && m_pCalendarSink, ":", " ")) return;
    LogReturnLine(name, h, e.errorCode);
    HandleEventRSVPSatus(OriginalId(h), e.errorCode, h->params);
}

void MicrosoftGraphApiAccessor::OnAcceptInvitationDone(const MicrosoftGraphAcceptInvitationRequestHanlder *h,
                                                       const KMCalendarAPIErrorInfo_s &e) {
    OnInvitationAnswered("OnAcceptInvitationDone", h, e);
}

void MicrosoftGraphApiAccessor::OnDeclineInvitationDone(const MicrosoftGraphDeclineInvitationRequestHanlder *h,
                                                        const KMCalendarAPIErrorInfo_s &e) {
    OnInvitationAnswered("OnDeclineInvitationDone", h, e);
}

void MicrosoftGraphApiAccessor::OnTentativeAcceptInvitationDone(
    const MicrosoftGraphTentativeAcceptInvitationRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e) {
    OnInvitationAnswered("OnTentativeAcceptInvitationDone", h, e);
}

void MicrosoftGraphApiAccessor::OnCancelEventDone(const MicrosoftGraphCancelEventRequestHanlder *h,
                                                  const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[MicrosoftGraphApiAccessor::OnCancelEventDone] ";
    if (!h || !m_GraphParser) return;
    LogReturnLine("OnCancelEventDone", h, e.errorCode, ", event id: ", h->params.eventId);
    // Unlike the three answers, a failed cancellation has its code worked out by the parser from
    // the body, which is why the parser is checked above.
    const uint32_t result =
        e.errorCode == 0 ? 0 : m_GraphParser->HandErrorCodeForGetEventRequest(h->responseBody, e.errorCode);
    HandleEventRSVPSatus(OriginalId(h), result, h->params);
}

// Builds the attendee from the request, because the 202 answer does not return one. On failure the
// attendee stays at its defaults, so a caller does not take a status for accepted that the service
// refused.
void MicrosoftGraphApiAccessor::HandleEventRSVPSatus(const CalText &requestId, uint32_t result,
                                                     const ResponseRSVPStatusQueryParam_ &query) {
    TX_webservice::Attendee_s attendee;
    if (result == 0) {
        attendee.email = query.email;
        attendee.comment = query.comment;
        attendee.responseStatus = query.responseStatus;
        attendee.self = 1;
    }
    // The last argument tells the sink that the answer was a refusal. It depends on the query
    // alone and is true for "declined" in any letter case, also when the request failed.
    if (m_pCalendarSink)
        m_pCalendarSink->HandleSendEventResponseStatus(result, requestId, attendee,
                                                       query.responseStatus.CompareNoCase("declined") == 0);
}

void MicrosoftGraphApiAccessor::OnListCalendarListDone(const MicrosoftGraphListCalendarsRequestHanlder *h,
                                                       const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnListCalendarListDone ";
    if (!h || !m_GraphParser) return;
    PMX_LOG(2) << "OnListCalendarListDone"
               << " return code : " << e.errorCode << " ";
    CalText nextLink;
    // The calendars of all pages are parsed into the one entry for the original id. A failed page
    // adds nothing, and those of earlier pages stay for the report.
    if (e.errorCode == 0)
        m_GraphParser->ParseOutlookCalendarInfos(h->responseBody, m_mapCalendarLists[OriginalId(h)], nextLink);
    HandleListCalendarList(h, e.errorCode, nextLink);
}

void MicrosoftGraphApiAccessor::HandleListCalendarList(const MicrosoftGraphListCalendarsRequestHanlder *h,
                                                       uint32_t result, const CalText &nextLink) {
    if (!h) return;
    const CalText &original = OriginalId(h);
    if (FollowChain("HandleListCalendarList", " ", h, nextLink, result, &ListCalendarListQueryParam_::jsCallId,
                    &MicrosoftGraphApiAccessor::ListCalendarList))
        return;
    // The lookup creates an empty list when no page succeeded, so the sink always receives a list.
    // The entry is erased right after, which also removes one made here.
    if (m_pCalendarSink)
        m_pCalendarSink->HandleListCalendars(result, original, m_mapCalendarLists[original],
                                             std::vector<CalendarFolder_>(), 0, h->params.value2);
    m_mapCalendarLists.erase(original);
}

void MicrosoftGraphApiAccessor::OnGetCalendarListDone(const MicrosoftGraphGetCalendarRequestHandler *h,
                                                      const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnGetCalendarListDone"
               << ":"
               << " errCode: " << e.errorCode << ", errMsg: " << e.errorMsg << " ";
    if (!h || !m_GraphParser || !m_pCalendarSink) {
        PMX_LOG(4) << "OnGetCalendarListDone"
                   << ":"
                   << " handler or m_GraphParser or m_pCalendarSink is null ";
        return;
    }
    CalendarListResource_ calendar;
    if (e.errorCode == 0) m_GraphParser->ParseOutlookCalendarInfo(h->responseBody, calendar);
    const CalText requestId = OriginalId(h);
    m_pCalendarSink->HandleCalendarListReqResponse(e.errorCode, requestId, calendar);
}

void MicrosoftGraphApiAccessor::OnDeleteCalendarDone(const MicrosoftGraphDeleteCalendarRequestHandler *h,
                                                     const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnDeleteCalendarDone"
               << ":"
               << " errCode: " << e.errorCode << ", errMsg: " << e.errorMsg << " ";
    if (!h) {
        PMX_LOG(4) << "OnDeleteCalendarDone"
                   << ":"
                   << " handler is null ";
        return;
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleDeleteCalendar(e.errorCode, OriginalId(h));
}

// Collects the answers for several calendars and sends a new batch for just those that have
// further pages. With calendars A, B and C of which only A has a next link, the second request
// names A alone; when it is done, all three are reported together. A failed batch leaves no
// follow-up and is reported at once with what was gathered.
void MicrosoftGraphApiAccessor::OnBatchListCalendarEventsRequestDone(
    const MicrosoftGraphBatchListEventsRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnBatchListCalendarEventsRequestDone"
               << " return code : " << e.errorCode << " error msg: " << e.errorMsg;
    if (!h || !m_GraphParser) {
        PMX_LOG(4) << "OnBatchListCalendarEventsRequestDone"
                   << " handler is nullptr";
        return;
    }
    const CalText &original = OriginalId(h);
    BatchListCalendarEventsQueryParam_ followUp;
    std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> parts;
    if (e.errorCode == 0 && m_GraphParser->ParseBatchListEventsResponse(h->responseBody, parts)) {
        for (const auto &part : parts) {
            // The id in the answer can be either the key of the query's map or the calendar's id.
            // The key is tried first, then all entries are searched by calendar id. A part that
            // fits neither is logged with a masked id and skipped.
            auto item = h->params.calendars.find(part.id);
            if (item == h->params.calendars.end())
                for (auto it = h->params.calendars.begin(); it != h->params.calendars.end(); ++it)
                    if (it->second.calendarId == part.id) item = it;
            if (item == h->params.calendars.end()) {
                PMX_LOG(4) << "OnBatchListCalendarEventsRequestDone"
                           << " calendarID not found: " << MaskBackHalfForLog(part.id);
                continue;
            }
            // Stored under the query's key and not the id in the answer, so that the pages of one
            // calendar meet in one entry whichever of the two ids the answer used.
            GOOGCalendarBatchListEventsResponse_s &result = m_mapBatchEvents[original][item->first];
            result.result = part.status;
            CKMCalenderUtility::ConvertFromOutlookCalEventsToGooGCalEvents(part.events, result.events,
                                                                           h->params.filter);
            // A page without events ends that calendar even if it has a link. The key is put in
            // front of the link for the chain, so that equal links of two calendars are told
            // apart.
            if (!part.nextLink.IsEmpty() && !part.events.empty() && FollowableLink(h, part.nextLink) &&
                m_pageChains.MayFollow(kPageChainsOwner, original, item->first + "\n" + part.nextLink)) {
                // The calendar's own query is copied, so its settings carry over to the next page
                // and only the page token differs.
                ListCalendarEventsQueryParam_ next = item->second;
                next.pageToken = part.nextLink;
                followUp.calendars.emplace(item->first, next);
            }
        }
    }
    // No calendar has more pages, which includes the case that the request failed or could not be
    // parsed. The chain and the map entry are finished here, whether or not there is a sink.
    if (followUp.calendars.empty()) {
        m_pageChains.End(original);
        // Uses find so that a batch without any result reports an empty map and does not add an
        // entry.
        auto it = m_mapBatchEvents.find(original);
        if (m_pCalendarSink)
            m_pCalendarSink->HandleBatchListCalendarEvents(
                e, original,
                it != m_mapBatchEvents.end() ? it->second : std::map<CalText, GOOGCalendarBatchListEventsResponse_s>());
        m_mapBatchEvents.erase(original);
        return;
    }
    CalText nextId;
    // On success nothing is reported yet: the next completion continues with the entries left in
    // the map.
    if (!BatchListCalendarEvents(followUp, original, nextId)) {
        // The next pass cannot be sent: what was gathered is reported rather than kept forever.
        KMCalendarAPIErrorInfo_s failed = e;
        failed.errorCode = kUnusableAnswer;
        if (m_pCalendarSink)
            m_pCalendarSink->HandleBatchListCalendarEvents(failed, original, m_mapBatchEvents[original]);
        m_mapBatchEvents.erase(original);
        m_pageChains.End(original);
    }
}

// Handles the first step of a search. If events were found, their ids go into a batch request
// under the same original id and its completion makes the report. If none were found, the report
// is made here with the code of the search.
void MicrosoftGraphApiAccessor::OnSearchCalendarEventRequestDone(const MicrosoftGraphSearchEventRequestHanlder *h,
                                                                 const KMCalendarAPIErrorInfo_s &e) {
    if (!h || !m_pCalendarSink || !m_GraphParser || h->params.calendarIdMap.empty()) {
        Unready("OnSearchCalendarEventRequestDone", false, "");
        return;
    }
    const CalText &original = OriginalId(h);
    // All parts are put under the first calendar of the query, which is also the one the events
    // are read from in the second step.
    const CalText calendarId = h->params.calendarIdMap.begin()->first;
    // Both references point into the map entry, so it may only be erased after their last use, at
    // the end of each path.
    std::map<CalText, CalendarEventsBatchResult> &results = m_mapSearchEventResults[original];
    CalendarEventsBatchResult &found = results[calendarId];
    std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> parts;
    if (e.errorCode == 0 && m_GraphParser->ParseBatchSearchEventsResponse(h->responseBody, parts)) {
        const EventDataFilter filter;
        for (const auto &part : parts) {
            // Each part overwrites the code, so the entry keeps the status of the last one, while
            // the events of all parts are gathered.
            found.errorInfo.errorCode = static_cast<uint32_t>(part.status);
            CKMCalenderUtility::ConvertFromOutlookCalEventsToGooGCalEvents(part.events, found.events, filter);
        }
    }
    PMX_LOG(2) << "OnSearchCalendarEventRequestDone"
               << " originalReqId: " << original << ", return code: " << e.errorCode << ", error msg: " << e.errorMsg
               << ", batchResponses.size(): " << parts.size() << ", events.size(): " << found.events.size();
    if (found.events.empty()) {
        m_pCalendarSink->HandleSearchCalendarEvent(original, e.errorCode, results);
        m_mapSearchEventResults.erase(original);
        return;
    }
    BatchGetCalendarEventsQueryParam get;
    // Marks the batch as one whose result is to be reported. Without it
    // OnBatchGetCalendarEventsRequestDone would drop the answer and the search would never reach
    // the sink.
    get.reportResult = 1;
    get.filter.includeAttachments = 1;
    for (const auto &event : found.events) {
        GetCalendarEventQueryParam_ read;
        read.calendarId = calendarId;
        read.eventId = event._event_id;
        read.filter.includeAttachments = 1;
        get.paramVec.push_back(read);
    }
    CalText nextId;
    // If the second step cannot be sent, the events from the search itself are reported with
    // kUnusableAnswer, since no other completion will answer this id.
    if (!BatchGetCalendarEvents(get, original, nextId))
        m_pCalendarSink->HandleSearchCalendarEvent(original, kUnusableAnswer, results);
    PMX_LOG(2) << "OnSearchCalendarEventRequestDone"
               << " BatchGetCalendarEvents"
               << " originalReqId: " << original << ", reqId: " << nextId;
    // Correct after either outcome: the batch's completion builds its result from its own answer
    // and does not need the events found here.
    m_mapSearchEventResults.erase(original);
}

// Turns the parts of a batch read into one result and reports it as the answer to a search.
// Nothing is kept between calls: the map is local, because a batch read has no pages.
void MicrosoftGraphApiAccessor::OnBatchGetCalendarEventsRequestDone(const MicrosoftGraphBatchGetEventsRequestHanlder *h,
                                                                    const KMCalendarAPIErrorInfo_s &e) {
    if (Unready("OnBatchGetCalendarEventsRequestDone", h && m_pCalendarSink && m_GraphParser, "")) return;
    if (!h->params.reportResult) return; // a batch nobody waits for
    std::map<CalText, CalendarEventsBatchResult> results;
    std::vector<TX_webservice::OutlookCalendarBatchGetEventsResponse> parts;
    if (e.errorCode == 0 && m_GraphParser->ParseBatchGetEventsResponse(h->responseBody, parts) && !parts.empty()) {
        // Every part is reported under the first part's calendar.
        const CalText key = h->params.paramVec.empty() ? CalText() : h->params.paramVec.front().calendarId;
        CalendarEventsBatchResult &entry = results[key];
        for (const auto &part : parts) {
            // The entry has one code for all parts, and that is the last part's status.
            entry.errorInfo.errorCode = static_cast<uint32_t>(part.status);
            GOOGCalendarEvent_s event;
            CKMCalenderUtility::ConvertFromOutlookCalEventToGooGCalEvent(part.event, event, h->params.filter);
            // A part without an event id, as when that event could not be read, is left out of the
            // list, while its status has still been recorded.
            if (!event._event_id.IsEmpty()) entry.events.push_back(std::move(event));
        }
    }
    PMX_LOG(2) << "OnBatchGetCalendarEventsRequestDone"
               << " originalReqId: " << OriginalId(h) << ", return code: " << e.errorCode
               << ", error msg: " << e.errorMsg << ", batchResponses.size(): " << parts.size();
    m_pCalendarSink->HandleSearchCalendarEvent(OriginalId(h), e.errorCode, results);
}

// Reports the schedules that were asked for, one entry per id in the answer. The parser is tested
// only where it is used, so without it, or after a failure, the sink still gets a call, with an
// empty map.
void MicrosoftGraphApiAccessor::OnGetScheduleDone(const MicrosoftGraphGetScheduleRequestHanlder *h,
                                                  const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnGetScheduleDone"
               << " return code : " << e.errorCode << " error msg: " << e.errorMsg;
    if (Unready("OnGetScheduleDone", h && m_pCalendarSink, "")) return;
    const CalText &original = OriginalId(h);
    // Uses the same map as the event search, but under this request's id and only within this
    // call: the entry is erased right after the report. The reference is invalid from then on.
    std::map<CalText, CalendarEventsBatchResult> &results = m_mapSearchEventResults[original];
    std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> parts;
    if (e.errorCode == 0 && m_GraphParser && m_GraphParser->ParseGetScheduleResponse(h->responseBody, parts)) {
        const EventDataFilter filter;
        for (const auto &part : parts) {
            CalendarEventsBatchResult &entry = results[part.id];
            entry.errorInfo.errorCode = static_cast<uint32_t>(part.status);
            CKMCalenderUtility::ConvertFromOutlookCalEventsToGooGCalEvents(part.events, entry.events, filter);
        }
    }
    m_pCalendarSink->HandleBatchListCalendarEvents(e, original, results);
    m_mapSearchEventResults.erase(original);
}

// Common end of inserting and patching a calendar, with the name of the completion passed in for
// the log. After a failure the sink gets the code and a default calendar.
void MicrosoftGraphApiAccessor::OnCalendarWriteDone(const char *name,
                                                    const kWebService_Biz::kCalendarAPIBaseRequestHandler *h,
                                                    const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << name << ":"
               << " errCode: " << e.errorCode << ", errMsg: " << e.errorMsg << " ";
    if (!h || !m_GraphParser) {
        PMX_LOG(4) << name << ":"
                   << " handler or m_GraphParser is null ";
        return;
    }
    CalendarResource_ calendar;
    if (e.errorCode == 0) m_GraphParser->ParseOutlookCalendarInfo(h->responseBody, calendar);
    if (m_pCalendarSink) m_pCalendarSink->HandleCalendarReqResponse(e.errorCode, OriginalId(h), calendar);
}

void MicrosoftGraphApiAccessor::OnInsertCalendarDone(const MicrosoftGraphInsertCalendarRequestHandler *h,
                                                     const KMCalendarAPIErrorInfo_s &e) {
    OnCalendarWriteDone("OnInsertCalendarDone", h, e);
}

void MicrosoftGraphApiAccessor::OnPatchCalendarDone(const MicrosoftGraphPatchCalendarRequestHandler *h,
                                                    const KMCalendarAPIErrorInfo_s &e) {
    OnCalendarWriteDone("OnPatchCalendarDone", h, e);
}

// Parses one page of rules into the entry of the original id. A body that does not parse gives a
// result other than 0, which makes the next step stop and report instead of following a link.
void MicrosoftGraphApiAccessor::OnListCalendarACLRulesDone(const MicrosoftGraphListCalendarACLRulesRequestHanlder *h,
                                                           const KMCalendarAPIErrorInfo_s &e) {
    if (!h || !m_GraphParser) return;
    LogReturn("OnListCalendarACLRulesDone", h, e.errorCode, ", calendar id: ", h->params.calendarId);
    CalText nextLink;
    uint32_t result = e.errorCode;
    if (result == 0)
        result = m_GraphParser->ParseOutlookCalendarACLRules(h->responseBody, m_mapCalendarACLRules[OriginalId(h)],
                                                             nextLink);
    HandleListCalendarACLRules(h, result, nextLink);
}

void MicrosoftGraphApiAccessor::HandleListCalendarACLRules(const MicrosoftGraphListCalendarACLRulesRequestHanlder *h,
                                                           uint32_t result, const CalText &nextLink) {
    if (!h) return;
    // A copy, so the id stays usable independently of the handler for the lookup and the erase at
    // the end.
    const CalText original = OriginalId(h);
    if (FollowChain("HandleListCalendarACLRules", "", h, nextLink, result,
                    &ListCalendarACLRulesQueryParam_::originalReqId, &MicrosoftGraphApiAccessor::ListCalendarACLRules))
        return;
    // The calendar id comes from the query, and the rules from all pages gathered so far. The
    // entry is removed even without a sink, so that it does not outlast its listing.
    if (m_pCalendarSink)
        m_pCalendarSink->HandleACLRuleList(result, original, h->params.calendarId, m_mapCalendarACLRules[original]);
    m_mapCalendarACLRules.erase(original);
}

// Common end of inserting, patching and reading a single rule. The choice of the log line is made
// at compile time, so the insertion's parameters do not need a ruleId member for this to compile.
template <class H>
void MicrosoftGraphApiAccessor::OnCalendarACLRuleDone(const char *name, const H *h, const KMCalendarAPIErrorInfo_s &e) {
    if (!h || !m_GraphParser) return;
    // A rule read or changed names the rule; a new one has no id yet.
    if constexpr (std::is_same_v<H, MicrosoftGraphInsertCalendarACLRulesRequestHanlder>)
        LogReturn(name, h, e.errorCode, ", calendar id: ", h->params.calendarId);
    else
        LogReturn(name, h, e.errorCode, ", calendar id: ", h->params.calendarId, ", rule id:", h->params.ruleId);
    CalendarACLRule_ rule;
    // The request's code stands unless it is 0; then the parser decides, so an answer with a good
    // status but an unreadable rule is reported as a failure.
    uint32_t result = e.errorCode;
    if (result == 0) result = m_GraphParser->ParseOutlookCalendarACLRule(h->responseBody, rule);
    if (m_pCalendarSink) m_pCalendarSink->HandleACLRuleReqResponse(result, OriginalId(h), h->params.calendarId, rule);
}

void MicrosoftGraphApiAccessor::OnInsertCalendarACLRulesDone(
    const MicrosoftGraphInsertCalendarACLRulesRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e) {
    OnCalendarACLRuleDone("OnInsertCalendarACLRulesDone", h, e);
}

void MicrosoftGraphApiAccessor::OnPatchCalendarACLRulesDone(const MicrosoftGraphPatchCalendarACLRulesRequestHanlder *h,
                                                            const KMCalendarAPIErrorInfo_s &e) {
    OnCalendarACLRuleDone("OnPatchCalendarACLRulesDone", h, e);
}

void MicrosoftGraphApiAccessor::OnGetCalendarACLRulesDone(const MicrosoftGraphGetCalendarACLRulesRequestHanlder *h,
                                                          const KMCalendarAPIErrorInfo_s &e) {
    OnCalendarACLRuleDone("OnGetCalendarACLRulesDone", h, e);
}

// A deletion has no rule to parse and so does not ask for the parser. Calendar and rule id are
// taken from the request so that the sink can remove the right rule.
void MicrosoftGraphApiAccessor::OnDeleteCalendarACLRulesDone(
    const MicrosoftGraphDeleteCalendarACLRulesRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e) {
    if (!h) return;
    LogReturn("OnDeleteCalendarACLRulesDone", h, e.errorCode, ", calendar id: ", h->params.calendarId,
              ", rule id:", h->params.ruleId);
    if (m_pCalendarSink)
        m_pCalendarSink->HandleDeleteACLRule(e.errorCode, OriginalId(h), h->params.calendarId, h->params.ruleId);
}

// Needs the parser as well as the sink, since the service's description of the stored attachment
// is read from the answer. If that cannot be parsed, the parser's code is reported instead of 0.
void MicrosoftGraphApiAccessor::OnUploadCalendarEventAttachmentDone(
    const MicrosoftGraphUploadCalendarEventAttachmentRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e) {
    if (Unready("OnUploadCalendarEventAttachmentDone", h && m_pCalendarSink && m_GraphParser)) return;
    LogReturn("OnUploadCalendarEventAttachmentDone", h, e.errorCode);
    TX_webservice::EventAttachment_s attachment;
    uint32_t result = e.errorCode;
    if (result == 0) result = m_GraphParser->ParseUploadAttachmentResponse(h->responseBody, attachment);
    m_pCalendarSink->HandleUploadCalendarEventAttachment(result, OriginalId(h), attachment);
}

void MicrosoftGraphApiAccessor::OnDownloadCalendarEventAttachmentDone(
    const MicrosoftGraphDownloadCalendarEventAttachmentRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e) {
    if (Unready("OnDownloadCalendarEventAttachmentDone", h && m_pCalendarSink)) return;
    LogReturn("OnDownloadCalendarEventAttachmentDone", h, e.errorCode);
    m_pCalendarSink->HandleDownloadCalendarEventAttachment(e.errorCode, OriginalId(h), Attachment_());
}

// Reports the code and the original id only; the caller has to remember which attachment that id
// stood for.
void MicrosoftGraphApiAccessor::OnDeleteCalendarEventAttachmentDone(
    const MicrosoftGraphDeleteCalendarEventAttachmentRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e) {
    if (Unready("OnDeleteCalendarEventAttachmentDone", h && m_pCalendarSink)) return;
    LogReturn("OnDeleteCalendarEventAttachmentDone", h, e.errorCode);
    m_pCalendarSink->HandleDeleteCalendarEventAttachment(e.errorCode, OriginalId(h));
}

void MicrosoftGraphApiAccessor::OnGetCalendarEventAttachmentDone(const MicrosoftGraphGetAttachmentRequestHanlder *h,
                                                                 const KMCalendarAPIErrorInfo_s &e) {
    if (!h || !m_GraphParser) return;
    LogReturn("OnGetCalendarEventAttachmentDone", h, e.errorCode);
    TX_webservice::EventAttachment_s attachment;
    m_GraphParser->ParseUploadAttachmentResponse(h->responseBody, attachment);
    if (m_pCalendarSink) m_pCalendarSink->HandleGetCalendarEventAttachment(e.errorCode, OriginalId(h), attachment);
}

// Reports the busy times for the period that was asked for. After a failure the response stays at
// its defaults, so the period in it can be relied on only if the code is 0.
void MicrosoftGraphApiAccessor::OnGetFreeBusyStatusDone(const MicrosoftGraphGetFreeBusyStatusRequestHanlder *h,
                                                        const KMCalendarAPIErrorInfo_s &e) {
    if (Unready("OnGetFreeBusyStatusDone", h && m_pCalendarSink && m_GraphParser, ":", " ")) return;
    LogReturnLine("OnGetFreeBusyStatusDone", h, e.errorCode);
    GoogleCalendarGetFreeBusyResponse_ response;
    uint32_t result = e.errorCode;
    if (result == 0) {
        // The limits of the period come from the request's texts, converted to time values, and
        // are set before the parser adds to the same response.
        response.timeMax = CKMCalenderUtility::StringToTimeT(h->params.timeMax);
        response.timeMin = CKMCalenderUtility::StringToTimeT(h->params.timeMin);
        result = m_GraphParser->ParseOutlookCalendarBusyStatus(h->responseBody, response);
        response.aux = h->params.aux;
    }
    m_pCalendarSink->HandleGetFreeBusyStatus(result, OriginalId(h), response);
}

// Reports the profile of the signed-in user. The sink's method takes no request id as an argument,
// unlike those of the other operations.
void MicrosoftGraphApiAccessor::OnGetUserProfile(const MicrosoftGraphGetUserProfileRequestHandler *h,
                                                 const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnGetUserProfile"
               << ":"
               << " return code : " << e.errorCode << " error msg: " << e.errorMsg;
    if (Unready("OnGetUserProfile", h && m_pCalendarSink, "")) return;
    // The error information is const here, so a copy takes the parser's result. A good status with
    // an unreadable profile thus reaches the sink as a failure, with the other fields unchanged.
    KMCalendarAPIErrorInfo_s report = e;
    KMCalendarUserProfileNameInfo profile;
    if (report.errorCode == 0 && m_GraphParser)
        report.errorCode = m_GraphParser->ParseUserProfile(h->responseBody, profile);
    m_pCalendarSink->HandleGetUserProfile(report, profile);
}

} // namespace kalo_calendarapp
