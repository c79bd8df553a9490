#pragma once
// The HTTP form of each web call the module sends: the request types accepted through
// EmitRequest, and the rules by which an HttpRequestEntity (EmitEntity) is put on the wire.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "HttpWorker.h"
#include "webservice/AccountWebRecords.h"
#include "webservice/DeviceStatusReport.h"
#include "webservice/DeviceWebRecords.h"
#include "webservice/ITXWebServiceSink.h"
#include "webservice/SendEmailProto_s.h"
#include "webservice/SignInRecords.h"
#include "webservice/kReleaseNoteRequestEntity.h"
#include "webservice/kSendReportRequestHandler.h"

class HttpRequestEntity;
namespace Json {
class Value;
}

namespace TX_webservice {

struct RequestForm {
    int32_t requestType;
    const char *name;   // for the log
    const char *method; // "GET": parameters in the query; "POST": form-encoded body
    const char *path;   // appended to the web domain after "/"
    bool credentials;   // its parameters or headers carry tokens: sent to the maker's hosts only
};

// Null for a type that has no entry: such a request is not accepted.
const RequestForm *FindRequestForm(int32_t requestType);

// Percent-encoded "name=value&..." of the parameters, in their order.
template <class Map> std::string EncodeForm(const Map &params);

// Builds the exchange of an entity (see the table in RequestFormTable.cpp). False, with the reason
// in why (no secret in it), when the entity must not be sent.
bool BuildEntityJob(const HttpRequestEntity &entity, HttpJob &job, std::string &why);

// The release notes (section B): the entity's GET of <web domain>/nws/kr/1.0/kdm/client/release/notes
// with the note count. False without a web domain.
bool BuildReleaseNoteEntity(const std::string &webDomain, const kReleaseNoteRequestEntity &note,
                            HttpRequestEntity &entity);
// Reads a finished release-note exchange into the release-note entity: success and returnCode as
// the exchange left them; a delivered reply must be {"code": 0, "data": {...}} of the expected form
// ("releaseNotes": lists of up to four texts, "certificatesToBypass": texts, "accountText"), else
// success becomes 0 and returnCode the reply's non-zero code, or 5002. False for a delivered reply
// that could not be used.
bool ReadReleaseNoteReply(const HttpRequestEntity &entity, kReleaseNoteRequestEntity &note);
// The problem report (section B): the entity's POST to <web domain>/nws/kr/1.0/kdm/client/report
// with the handler's inputs as JSON. False without a web domain.
bool BuildReportEntity(const std::string &webDomain, const kWebService_Biz::kSendReportRequestHandler &handler,
                       HttpRequestEntity &entity);
// Reads a finished report exchange into its handler: success and returnCode as the exchange left
// them (a failed one without a code: 5002); a delivered reply gives its JSON "code", or 5002 and
// success 0 when it has none.
void ReadReportReply(const HttpRequestEntity &entity, kWebService_Biz::kSendReportRequestHandler &handler);

// The device-status report's exchange (see the table). False when the domain is unusable.
bool BuildDeviceStatusJob(const std::string &webDomain, const KaloDeviceStatusReport_s &report, HttpJob &job);

// The features query's exchange (see the table). False when the domain is unusable.
bool BuildFeaturesJob(const std::string &webDomain, const KRFeaturesQuery_s &query, HttpJob &job);

// The direct operations of the profile query, the report face and the conference face (section E
// of the table). Each fills job; false (nothing to send) when the domain is unusable or, for the
// log upload, a file cannot be read or the files pass kMaxLogUploadBytes.
constexpr size_t kMaxLogUploadBytes = 32u << 20;
bool BuildOptionKeysJob(const std::string &webDomain, const std::vector<Pmx::CStringT<char>> &keys, HttpJob &job);
bool BuildClientLogsJob(const std::string &webDomain, const Pmx::CStringT<char> &text1,
                        const std::vector<Pmx::CStringT<char>> &files, const Pmx::CStringT<char> &text2, HttpJob &job);
bool BuildFeedbackJob(const std::string &webDomain, const Pmx::CStringT<char> &text, const Pmx::CStringT<char> &extra,
                      int32_t number, const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &fields, HttpJob &job);
bool BuildEmailJob(const std::string &webDomain, const SendEmailProto_s &email,
                   const std::vector<Pmx::CStringT<char>> &list, const Pmx::CStringT<char> &context, HttpJob &job);
bool BuildBindKeyValueJob(const std::string &webDomain, const Pmx::CStringT<char> &id, int64_t number,
                          const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value, HttpJob &job);
bool BuildNewDeviceInfoJob(const std::string &webDomain, const KRNewDeviceInfoRequest_s &request, HttpJob &job);
bool BuildRoomAppsJob(const std::string &webDomain, const std::vector<int32_t> &list, HttpJob &job);
bool BuildFeatureDataJob(const std::string &webDomain, const KRFeatureDataRequest_s &request, HttpJob &job);
bool BuildCalendarOperationJob(const std::string &webDomain, const KaloStatusReport_s &report, HttpJob &job);
// The NWS access-token refresh (section E): false when the domain is unusable or not the maker's.
bool BuildRefreshNwsTokenJob(const std::string &webDomain, const std::string &accessToken, HttpJob &job);
// The access token and its lifetime in a new-device answer ({"auth": {"access_token", "expires_in"}}).
bool ReadNewDeviceAuth(const std::string &body, std::string &token, int64_t &expiresIn);
// The result of a section-E reply: the transport's code, the HTTP status of a non-2xx reply,
// 5002 for a body without an integer "code", else that code. options receives the reply's
// "options" object (name -> text) when asked for and present.
unsigned SectionEResult(const HttpResult &r, std::map<std::string, std::string> *options = nullptr,
                        bool *hasOptions = nullptr);

// Section G: a sign-in form to <web domain>/nws/auth/1.0/<path>. False when the domain is unusable
// or not the maker's (the form carries passwords, codes or tokens).
bool BuildSignInJob(const std::string &webDomain, const std::string &path,
                    const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &form, HttpJob &job);
// Adds the session token as the cookie "kak". False (nothing added) for a value that cannot stand
// in a cookie or a URL that is not the maker's.
bool AddSessionCookie(HttpJob &job, const std::string &token);
// True for the request types that carry the session of the signed-in account (see the table).
bool CarriesSession(int32_t requestType);
// Section I: a form POST to <web domain>/<path> (makerOnly: false unless the URL is the maker's).
bool BuildAccountFormJob(const std::string &webDomain, const char *path,
                         const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &form, bool makerOnly, HttpJob &job);
// The update check's answer in "data" of a reply; false when it is not of that form.
bool ReadCheckUpdateAnswer(const std::string &body, KaloPresenceCheckUpdateResponse_s &answer);
// A non-empty text member of "data" (and an optional integer member): false when absent.
bool ReadDataToken(const std::string &body, const char *member, std::string &token, const char *numberMember,
                   int *number);

// A sign-in answer's account, multi-factor and one-time-code parts; a member that is missing or of
// another kind (the root's among them) reads as absent.
void ReadLoginAnswer(const Json::Value &root, LoginResponse_s &out);
// The picture challenge of a "recaptcha" object; empty fields for what is missing.
RecaptchaInfo_s ReadRecaptcha(const Json::Value &recaptcha);

// The texts a sign-in call's completion takes from its reply's JSON (root: the reply's object, else a null value),
// each empty when absent or of another kind: the session token, the one-time-code token of "otp", the picture
// challenge's session of "recaptcha" (with whether those two objects are there), the login token and a vanity
// address's "url".
struct SignInReplyTexts {
    Pmx::CStringT<char> token, otpToken, recaptchaSession, loginToken, url;
    bool hasOtp = false, hasRecaptcha = false;
};
SignInReplyTexts ReadSignInReplyTexts(const Json::Value &root);
// The authorization-code exchange's answer: the access token, its type, its lifetime ("expires_in" as decimal text,
// empty when absent or not an integer), the account and the real-name flag.
void ReadOAuthCodeAnswer(const Json::Value &root, LoginOAuthResp_s &answer);

// True when a header of that name carries a credential (compared without letter case).
bool IsCredentialHeader(const std::string &name);

} // namespace TX_webservice
