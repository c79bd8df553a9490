#pragma once
// A fake of the maker's web API for tests and the demo: HTTPS on loopback with a certificate
// given by the caller (a CA made at run time), one route per web call (FakeWebRoutes.cpp; the
// forms follow the web-service module's web-call table), per-path fault switches and a log of
// every request for assertions. Routes run on the server's threads; the accessors are thread-safe.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
} // namespace httplib

namespace fakeweb {

struct LoggedRequest {
    std::string method;
    std::string path;
    std::string query;                          // raw query text
    std::map<std::string, std::string> headers; // names in lower case
    std::map<std::string, std::string> cookies;
    std::string body;
    std::map<std::string, std::string> files; // multipart file parts: file name -> content
};

// A fault for every request to one path.
struct Switch {
    enum Kind {
        None,
        ResultCode,        // the web's own result code (Response.result or JSON "code") = code
        MissingSubMessage, // a success reply without the call's sub-message / data
        Malformed,         // a reply body that is neither the protobuf nor the JSON expected
        HttpError,         // HTTP status = code, empty body
        Slow,              // the normal reply after delayMs
        Drop,              // the connection closes in the middle of the reply
    };
    Kind kind = None;
    int code = 0;
    int delayMs = 0;
};

struct FakeRoom {
    std::string id;
    std::string name;
    std::string location;
    std::string address = "127.0.0.1:9443";
    std::string publicKey = "cHVibGljLWtleQ";
    std::string encryptionInfo = "RSA256";
    std::string roomToken = "room-token-1";
    bool supportsThirdParty = true;
    // The WAN answer's relay texts (with roomAddress, the three broker texts of a WAN connection).
    std::string wanRelayAddress = "relay.localhost:443";
    std::string wanRelayToken = "relay-token";
};

class FakeWeb {
public:
    // What a route reads and answers: the fault switch of its path and the shared state.
    struct Context {
        Switch sw;
        FakeWeb *web = nullptr;
    };
    using Handler = std::function<void(const httplib::Request &, httplib::Response &, Context &)>;

    FakeWeb(const std::string &certFile, const std::string &keyFile);
    ~FakeWeb();
    FakeWeb(const FakeWeb &) = delete;
    FakeWeb &operator=(const FakeWeb &) = delete;

    // Listens on 127.0.0.1 (port 0: any free port). False, with the reason in StartError(), when the
    // server cannot start or when the name of its domain, localhost, does not resolve to 127.0.0.1
    // within a few seconds (every client of the fake web would wait on it).
    bool Start(int port = 0);
    // How many connections a fake web started after this call serves at once (0: the HTTP library's
    // own count). A burst of thousands of clients needs about as many: each open connection holds a
    // worker until its keep-alive ends, and a client waiting behind them times out. A server with a
    // count of its own is one for such a burst, and is patient as the maker's web is: as many
    // connections as it has workers wait in its queue before it takes them (the library's queue holds
    // five, and a client whose connect finds it full tries again only after a second, then three, then
    // seven), a client's handshake, request and next request are waited for a minute (not 5 s, and not
    // the one second a connection is otherwise kept idle: a client busy with thousands of others gets to
    // each of them late), a connection carries up to 100 requests, and the key exchange is X25519 or P-256.
    static void SetWorkersOfNewServers(size_t workers);
    // Runs on the thread of each fake web started after this call, before it starts its workers; they
    // inherit what it sets (a benchmark puts the fake web on its peers' cores). Empty: nothing.
    static void SetServerThreadSetupOfNewServers(std::function<void()> setup);
    const std::string &StartError() const { return m_startError; }
    void Stop();
    int Port() const { return m_port; }
    // "https://localhost:<port>" (the certificate names localhost and 127.0.0.1).
    std::string Domain() const;

    // A route for method ("GET", "POST") and path (from "/"). Later routes of the same method and
    // path replace earlier ones. The built-in routes are added by the constructor.
    void Route(const std::string &method, const std::string &path, Handler handler);

    void SetSwitch(const std::string &path, Switch sw);
    void ClearSwitches();
    std::vector<LoggedRequest> Requests() const;
    std::vector<LoggedRequest> RequestsTo(const std::string &path) const;
    void ClearRequests();

    // State of the fake account.
    void SetActivationCode(const std::string &code);
    std::string ActivationCode() const;
    void SetRooms(std::vector<FakeRoom> rooms);
    std::vector<FakeRoom> Rooms() const;
    // The same rooms without a copy: a route that answers each request reads them here, so a request costs the same
    // with five rooms or five thousand. SetRooms replaces the list; a list already taken stays as it was.
    std::shared_ptr<const std::vector<FakeRoom>> RoomList() const;
    // Tokens issued so far (they are JWT-like: header.payload.signature, payload with exp/iat).
    std::string IssueToken(const std::string &kind, int lifetimeSeconds);
    // Lifetimes of the refresh and access tokens the token routes issue (default 90 days and one hour, as a production
    // web gives them).
    void SetTokenLifetimes(int refreshSeconds, int accessSeconds);
    int RefreshTokenLifetime() const;
    int AccessTokenLifetime() const;
    bool IsIssued(const std::string &token) const;
    // The tokens this server handed out, for checking that none of them is logged.
    std::vector<std::string> IssuedTokens() const;

private:
    void Dispatch(const std::string &method, const httplib::Request &req, httplib::Response &res);
    static void RegisterBuiltInRoutes(FakeWeb &web);
    static void RegisterFileRoutes(FakeWeb &web);
    static void RegisterPairingRoutes(FakeWeb &web);
    static void RegisterSignInRoutes(FakeWeb &web);    // FakeSignInRoutes.cpp
    static void RegisterRoomSetupRoutes(FakeWeb &web); // FakeRoomSetupRoutes.cpp
    static void RegisterDeskRoutes(FakeWeb &web);
    static void RegisterRoomWebRoutes(FakeWeb &web); // FakeRoomWebRoutes.cpp
    static void RegisterEwsRoutes(FakeWeb &web);     // FakeEwsRoutes.cpp
    static void RegisterAppleBridgeRoutes(FakeWeb &web); // FakeAppleBridgeRoutes.cpp
    static void RegisterCalendarRoutes(FakeWeb &web); // FakeCalendarRoutes.cpp
    static void RegisterGraphCalendarRoutes(FakeWeb &web); // FakeGraphCalendarRoutes.cpp

    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    std::function<void()> m_threadSetup;
    size_t m_workers = 0;
    int m_listenSocket = -1;
    int m_port = 0;
    std::string m_startError;
    mutable std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, Handler> m_routes;
    std::map<std::string, Switch> m_switches;
    std::vector<LoggedRequest> m_log;
    std::string m_activationCode = "ACT-0001";
    std::shared_ptr<const std::vector<FakeRoom>> m_rooms = std::make_shared<std::vector<FakeRoom>>();
    std::vector<std::string> m_issued;           // in the order they were issued
    std::unordered_set<std::string> m_issuedSet; // the same, looked up by every request that brings one
    int m_tokenSerial = 0;
    int m_refreshLifetime = 90 * 86400;
    int m_accessLifetime = 3600;
};

// The files the file-service route serves: id -> (name, bytes). Built in: "file-1" ->
// ("download.bin", FakeFileBytes()).
struct FakeFile {
    std::string name;
    std::string bytes;
};
void SetFakeFile(const std::string &id, FakeFile file);
std::string FakeFileBytes(); // 768 KiB of a fixed pattern

// The calendar the calendar routes serve (FakeCalendarRoutes.cpp) and the next-page token of its
// first page of events (with characters that must be percent-encoded in a query).
namespace calendar {
inline constexpr const char *kRoom = "room@corp.example";
inline constexpr const char *kPageToken = "page 2/=&x";
inline constexpr const char *kAclRule = "user:guest@corp.example"; // FakeCalendarResourceRoutes.cpp
inline constexpr const char *kDriveFile = "drive file#1"; // an event attachment, FakeGoogleAttachmentRoutes.cpp
// Groups whose members the maker's group listing pages through: three pages, or the same page
// token forever (FakeKaloCalendarOldRoutes.cpp).
inline constexpr const char *kGroup = "team@corp.example";
inline constexpr const char *kLoopGroup = "loopteam@corp.example";
// Calendars whose listings page badly: the same token again, a new token forever, a failing second page.
inline constexpr const char *kLoop = "loop@corp.example";
inline constexpr const char *kEndless = "endless@corp.example";
inline constexpr const char *kBroken = "broken@corp.example";
} // namespace calendar

// Paths of the built-in routes.
namespace path {
constexpr const char *kTokenExchange = "/nws/kr/1.0/kdm/krcsdk/token/exchange";
constexpr const char *kTokenRefresh = "/nws/kr/1.0/kdm/krcsdk/token/refresh";
constexpr const char *kAccessRefresh = "/nws/auth/1.0/cli/rfs/refresh";
constexpr const char *kConnectionInfo = "/nws/kr/1.0/core/room/krcsdk/connection/info";
constexpr const char *kDeviceUpdate = "/nws/kr/1.0/kdm/krcsdk/device/update";
constexpr const char *kDeviceRemove = "/nws/kr/1.0/kdm/krcsdk/device/remove";
constexpr const char *kHandshake = "/nws/kr/2.0/core/handshake";
constexpr const char *kHandshakePublicKey = "/nws/kr/2.0/core/handshake/public/key";
constexpr const char *kRemoteCommandAck = "/nws/kr/2.0/core/callback";
constexpr const char *kEventReport = "/nws/kr/2.0/core/kp/op";
constexpr const char *kEventAlert = "/nws/kr/1.0/kdm/client/kp/event/alert";
constexpr const char *kOpenApiRooms = "/openapi/v1/rooms";
constexpr const char *kOpenApiConnection = "/openapi/v1/rooms/connection";
constexpr const char *kDeviceInfo = "/nws/kr/1.0/kdm/client/device/info";
constexpr const char *kFeatures = "/nws/kr/1.0/kdm/client/kp/features";
constexpr const char *kDeviceStatus = "/nws/kr/1.0/kdm/client/device/status";
constexpr const char *kCertProbe = "/";
// Room settings, profile, mails, reports and logs.
constexpr const char *kSettings = "/nws/kr/1.0/kdm/client/settings";
constexpr const char *kProfileAmendment = "/nws/kr/1.0/kdm/client/profile/amendment";
constexpr const char *kProfileOptions = "/nws/kr/1.0/kdm/client/profile/options";
constexpr const char *kClientLogs = "/nws/kr/1.0/kdm/client/logs";
constexpr const char *kFeedback = "/nws/kr/1.0/kdm/client/feedback";
constexpr const char *kEmail = "/nws/kr/1.0/kdm/client/email";
constexpr const char *kKeyValueBind = "/nws/kr/1.0/kdm/client/kv/bind";
constexpr const char *kReport = "/nws/kr/1.0/kdm/client/report";
// New-device report, room apps, feature data.
constexpr const char *kNewDeviceInfo = "/nws/kr/1.0/kdm/client/device/new";
constexpr const char *kNwsTokenRefresh = "/nws/kr/1.0/kdm/client/device/token/refresh";
constexpr const char *kRoomApps = "/nws/kr/1.0/kdm/client/room/apps";
constexpr const char *kFeatureData = "/nws/kr/1.0/kdm/client/feature/data";
constexpr const char *kFileDownload = "/nws/kr/1.0/files/download";
constexpr const char *kCalendarEventOp = "/nws/kr/1.0/kdm/client/calendar/event/op";
constexpr const char *kFileUpload = "/nws/fs/1.0/file/upload";
// A file of the file service by id: query file_id, file_type, channel; cookie kak. The reply is the
// file with "Content-Disposition: attachment; filename=..." (FakeFileRoutes.cpp).
constexpr const char *kFileDownloadById = "/nws/fs/1.0/file/download";
// Public handshake information, pairing-side small calls, notify events and mode
// (FakePairingRoutes.cpp).
constexpr const char *kHandshakePublicKeyUnlogin = "/nws/kr/2.0/core/handshake/unlogin/public/key";
constexpr const char *kMqttServerInfo = "/nws/kr/1.0/core/room/ce/connection/info";
constexpr const char *kPairKeyGet = "/nws/kr/1.0/core/pairkey/get";
constexpr const char *kPairKeyRefresh = "/nws/kr/1.0/core/pairkey/refresh";
constexpr const char *kCompanionToken = "/kp/kalotoken/get";
constexpr const char *kVerifyRoomToken = "/nws/kr/1.0/core/room/krcsdk/verify/token";
constexpr const char *kNotifyEvents = "/nws/kr/1.0/core/room/kp/notifyevents/get";
constexpr const char *kSetMode = "/kp/mode/set";
// Workspaces, hot desks, room calendars, calendar tokens, the events lobby, the reservation
// statistics, release notes, update check, messaging token and meetings (FakeDeskRoutes.cpp).
constexpr const char *kWorkspaceFeatures = "/nws/kr/1.0/core/workspace/features";
constexpr const char *kWorkspaceReservationVerify = "/nws/kr/1.0/core/workspace/reservation/verify";
constexpr const char *kWorkspaceEventBind = "/nws/kr/1.0/core/workspace/event/bind";
constexpr const char *kWorkspaceDeletionVerify = "/nws/kr/1.0/core/workspace/deletion/verify";
constexpr const char *kWorkspaceEventUnbind = "/nws/kr/1.0/core/workspace/event/unbind";
constexpr const char *kOccupancy = "/nws/kr/2.0/core/occupancy";
constexpr const char *kRoomsWorkMode = "/nws/kr/1.0/core/desk/r/workmode";
constexpr const char *kStatisticalReport = "/nws/kr/1.0/core/statistical/data/report";
constexpr const char *kHotDeskMyEvents = "/nws/kr/1.0/core/desk/my/events";
constexpr const char *kHotDeskBatchEvents = "/nws/kr/1.0/core/desk/batch/events";
constexpr const char *kHotDeskReserve = "/nws/kr/1.0/core/desk/h/w/reserve";
constexpr const char *kHotDeskReserveOther = "/nws/kr/1.0/core/desk/h/w/reserve/other";
constexpr const char *kHotDeskQRCode = "/nws/kr/1.0/core/desk/qrcode";
constexpr const char *kHotDeskUsers = "/nws/kr/1.0/core/desk/users";
constexpr const char *kHotDeskUpdate = "/nws/kr/1.0/core/desk/event/update";
constexpr const char *kHotDeskDelete = "/nws/kr/1.0/core/desk/kr/w/delete/event";
constexpr const char *kCalendarEvents = "/nws/kr/1.0/core/calendar/events";
constexpr const char *kCalendarBatchEvents = "/nws/kr/1.0/core/calendar/batch/events";
constexpr const char *kCalendarCreate = "/nws/kr/1.0/core/calendar/event/create";
constexpr const char *kCalendarDelete = "/nws/kr/1.0/core/calendar/event/delete";
constexpr const char *kEwsToken = "/nws/kr/1.0/core/calendar/ews/token";
constexpr const char *kGraphToken = "/nws/kr/1.0/core/calendar/graph/token";
constexpr const char *kEventLobby = "/nws/kr/1.0/core/event/lobby";
constexpr const char *kXAuthInvalidate = "/nws/kr/1.0/core/event/xauth/invalidate";
constexpr const char *kReleaseNotes = "/nws/kr/1.0/kdm/client/release/notes";
constexpr const char *kUpdateCheck = "/nws/kr/1.0/kdm/client/update/check";
constexpr const char *kXmppToken = "/nws/kr/1.0/kdm/client/xmpp/token";
constexpr const char *kGoogleToken = "/nws/kr/1.0/core/calendar/google/token";
constexpr const char *kMeetingSchedule = "/nws/kr/1.0/core/meeting/schedule";
constexpr const char *kMeetingDelete = "/nws/kr/1.0/core/meeting/delete";
// The room web service's remaining calls (FakeRoomWebRoutes.cpp): hot-desk data and events (the
// desk reservation and deletion share the paths above and also read a JSON body), the address
// update and key upload, the device-management token refresh, the bio gallery, the feature
// geofence, the Plexaro token check, and the cloud-whiteboard service's calls (served on this host
// too, for the document kWhiteBoardDocId).
constexpr const char *kHotDeskData = "/nws/kr/1.0/core/desk/data";
constexpr const char *kHotDeskEvents = "/nws/kr/1.0/core/desk/events";
constexpr const char *kUpdateAddress = "/kalopresence/v2/update_addr";
constexpr const char *kUploadPublicKey = "/nws/kr/1.0/core/room/krcsdk/add/info";
constexpr const char *kKdmRefreshToken = "/user/api/kdm/refresh_token";
constexpr const char *kBioGallery = "/kp/biogallery/get";
constexpr const char *kFeatureGeofence = "/kp/feature/geofence";
constexpr const char *kPlexaroVerify = "/kp/plexaro/token/verify";
constexpr const char *kWhiteBoardDocId = "doc-1";
constexpr const char *kWhiteBoardLicenseDocuments = "/api/v1/license/documents";
constexpr const char *kWhiteBoardSend = "/api/v1/documents/doc-1/send";
constexpr const char *kWhiteBoardOwner = "/api/v3/kr/documents/doc-1/owner";
// The Graph calendar service, directly and behind the impersonation proxy (FakeGraphCalendarRoutes.cpp).
constexpr const char *kGraphRoot = "/v1.0/";
constexpr const char *kGraphImpersonationRoot = "/nws/calendar/2.0/impersonation/";
} // namespace path

} // namespace fakeweb
