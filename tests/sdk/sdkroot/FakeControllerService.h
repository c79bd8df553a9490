/*
 * Stands in for the controller service below the SDK's public layer. Install() plants a factory,
 * the factory publishes the new service through Current(), and a test reaches it there to prepare
 * rooms with Room(id). The layer under test asks for helpers and contexts by room id and service
 * name and gets weak pointers, while the strong ones stay in FakeRoom. Requests mostly become
 * short text lines or small records in `calls`, and the answers come from plain fields that a test
 * can change between two calls. Nothing here calls a sink by itself: sinks are stored so that a
 * test can lock one and play the service's part.
 */
#pragma once
// A controller service the tests control: rooms with a pre-meeting helper whose verification, a
// meeting helper whose session type, real contexts whose state and screen-operation and
// room-setting helpers whose answers each test sets; every call the public layer makes is
// recorded. Installed as the service manager's controller-service factory before the SDK starts.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/KRCInitService.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCMeetingListHelper.h"
#include "KRService/IKRCPreMeetingHelper.h"
#include "KRService/IKRCRoomSettingHelper.h"
#include "KRService/IKRCScreenOperationHelper.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "ThirdPartyKRC/IKRCThirdPartyControllerService.h"
#include "Util/KRCNotificationCenter.h"

namespace krctest {

using Text = Pmx::CStringT<char>;

// Connection state is driven by fields: `verified` and `overBroker` are read afresh at each query,
// so a test can flip them midway. Sending data is refused and connecting answers -1, whatever the
// fields say.
struct FakePreMeetingHelper : KRC::IKRCPreMeetingHelper {
    int verified = 1;
    int closes = 0;
    std::vector<int> logouts; // the login types signed out of
    std::vector<std::weak_ptr<KRC::IKRCPreMeetingHelperSink>> sinks;
    // Sinks are kept weakly and in order of registration, without a check for duplicates. Storing
    // one does not prolong its life, which lets a test see whether the public layer released it.
    void AddSink(std::weak_ptr<KRC::IKRCPreMeetingHelperSink> sink) override { sinks.push_back(sink); }
    int ConnectWithKaloPresence() override { return -1; }
    void CloseConnectionWithKaloPresence() override { ++closes; }
    bool SendDataToKaloPresence(const void *, unsigned int) override { return false; }
    int IsConnectionVerified() override { return verified; }
    bool Logout(KRC::KRCLoginType loginType) override {
        logouts.push_back(loginType);
        return true;
    }
    int GetCurrentState() override { return 0; }
    bool overBroker = false;
    bool IsUsingMQTTConnection() override { return overBroker; }
    // Counts registrations whose sink still exists, not distinct sinks: one live object added
    // twice gives 2. Expired entries stay in the vector and add 0, so with three registrations and
    // one sink destroyed the result is 2 while sinks.size() remains 3.
    size_t LiveSinks() const {
        size_t n = 0;
        for (const auto &s : sinks)
            n += s.expired() ? 0 : 1;
        return n;
    }
};

// Each meeting operation turns its arguments into one line of `calls`, so a test compares both the
// order of requests and the values passed. The queries further down are answered from fields or
// constants and leave no line.
struct FakeMeetingHelper : KRC::IKRCMeetingHelper {
    KRC::KRCConfSessionType sessionType = KRC::KRCConfSessionTypeNotInMeeting;
    KRC::KRCConfSessionType GetConfSessionType() override { return sessionType; }
    // The operations are recorded ("join 123456789 0") and answer `sent`.
    std::vector<std::string> calls;
    // Returned by every operation that goes through Record(). It is read at the time of the call,
    // so setting it to 0 makes later operations answer 0 while they are still recorded.
    int sent = 1;
    // The comma operator stores the line first and then yields `sent` as the result, so a refused
    // operation leaves its trace too.
    int Record(const std::string &call) { return calls.push_back(call), sent; }
    void AddSink(std::weak_ptr<KRC::IKRCMeetingHelperSink>) override {}
    int StartInstantMeeting(int usePMI, unsigned int duration) override {
        return Record("instant " + std::to_string(usePMI) + " " + std::to_string(duration));
    }
    // The item is optional, and "-" takes the place of its meeting number when there is none:
    // usePMI 1 and duration 30 without an item give "room system call 1 30 -". The has_value()
    // test must come before Get().
    int StartRoomSystemCall(int usePMI, unsigned int duration, Pmx::OptionalField<KRC::KRCMeetingItem> item) override {
        return Record("room system call " + std::to_string(usePMI) + " " + std::to_string(duration) + " " +
                      (item.has_value() ? item.Get().meetingNumber.str() : "-"));
    }
    // The item and the second argument are left out of the line, so a test can tell that a start
    // was requested but not for which meeting.
    int StartMeeting(const KRC::KRCMeetingItem &, int) override { return Record("start"); }
    int JoinMeeting(const Pmx::CStringT<char> &number, int share) override {
        return Record("join " + number.str() + " " + std::to_string(share));
    }
    int JoinMeetingWithURL(const Pmx::CStringT<char> &url, int share) override {
        return Record("url " + url.str() + " " + std::to_string(share));
    }
    int JoinMeetingWithJID(const Pmx::CStringT<char> &jid, int share) override {
        return Record("jid " + jid.str() + " " + std::to_string(share));
    }
    int ExitMeeting(int end) override { return Record("exit " + std::to_string(end)); }
    int StartPSTNCall(unsigned int duration) override { return Record("pstn " + std::to_string(duration)); }
    int StartThirdPartyMeetingByPSTNCall(const KRC::KRCMeetingItem &item) override {
        return Record("pstn third party " + item.meetingNumber.str());
    }
    int StartMeetingWithHostKey(const Pmx::CStringT<char> &key) override { return Record("host key " + key.str()); }
    int JoinKaloEventSessionWithJmak(const Pmx::CStringT<char> &) override { return Record("jmak"); }
    int JoinTestMeeting() override { return Record("test meeting"); }
    int AnswerInstantCall(const KRC::KRCIncomingCall &, int decline) override {
        return Record("answer " + std::to_string(decline));
    }
    // Just the sharing flag reaches the line; the duration, the text and the display state are
    // dropped.
    int LaunchSharingMeeting(int sharing, unsigned int, const Pmx::CStringT<char> &,
                             KRC::KRCSharingInstructionDisplayState) override {
        return Record("share " + std::to_string(sharing));
    }
    // The brackets keep an empty name visible: number 555, no name, cancel 0 and prompt 1 give
    // "call out 555 [] 0 1".
    int CallOutPSTNUser(const Pmx::CStringT<char> &number, const Pmx::CStringT<char> &name, int cancel,
                        int prompt) override {
        return Record("call out " + number.str() + " [" + name.str() + "] " + std::to_string(cancel) + " " +
                      std::to_string(prompt));
    }
    int CallThirdPartyMeeting(const Pmx::CStringT<char> &number, const Pmx::CStringT<char> &name) override {
        return Record("call third party " + number.str() + " [" + name.str() + "]");
    }
    int SwitchPstnCallToMeeting() override { return Record("switch pstn"); }
    int SendDTMF(const Pmx::CStringT<char> &key, int user) override {
        return Record("dtmf " + key.str() + " " + std::to_string(user));
    }
    int EnableAutoRefreshStatisticalInfo(int enable) override { return Record("stats " + std::to_string(enable)); }
    int RefreshStatisticalDiagnosticInfo() override { return Record("diagnostic"); }
    int RequestE2ESecurityCode() override { return Record("e2e code"); }
    // The two pointers are not read, so null is fine here.
    int UpdateNewJoinFlowMediaStatus(KRC::KRCJoinFlowType, const int *, const int *) override {
        return Record("join flow");
    }
    int StartIntegrationMeeting(const KRC::KRCMeetingItem &item) override {
        return Record("integration start " + item.meetingNumber.str());
    }
    int RejoinIntegrationMeeting() override { return Record("integration rejoin"); }
    int LeaveIntegrationMeeting() override { return Record("integration leave"); }
    int MuteIntegrationAudio(int mute) override { return Record("integration audio " + std::to_string(mute)); }
    int StopIntegrationVideo(int stop) override { return Record("integration video " + std::to_string(stop)); }
    int StopIntegrationContentShare(int stop) override { return Record("integration share " + std::to_string(stop)); }
    // The password stands in brackets so that an empty one still shows. The provider is written as
    // the number of its enum value, since std::to_string takes it through the implicit conversion
    // to an integer.
    int JoinIntegrationMeeting(const Pmx::CStringT<char> &id, const Pmx::CStringT<char> &password,
                               KRC::KRCThirdPartyMeetingServiceProvider provider) override {
        return Record("integration join " + id.str() + " [" + password.str() + "] " + std::to_string(provider));
    }
    int ChangeIntegrationLayout(unsigned int layout) override {
        return Record("integration layout " + std::to_string(layout));
    }
    int ExtendMeeting(int extend) override { return Record("extend " + std::to_string(extend)); }
    int ShowQRCodeOnKRInMeeting(int show) override { return Record("qr " + std::to_string(show)); }
    int ShowVRTRecordQRCode(int show) override { return Record("vrt qr " + std::to_string(show)); }
    int VRTRecordWithContact(const Pmx::CStringT<char> &, const Pmx::CStringT<char> &) override {
        return Record("vrt contact");
    }
    int VRTRecordWithKMC(const Pmx::CStringT<char> &, const Pmx::CStringT<char> &, unsigned long long) override {
        return Record("vrt client");
    }
    int CancelWaitingConfirmVRTRecord(const Pmx::CStringT<char> &) override { return Record("vrt cancel"); }
    // The phone texts: the dial-in number is the item's first entry; names and numbers are marked so a test
    // sees which one the caller used.
    Pmx::CStringT<char> GetPSTNDialInNumber(const KRC::KRCMeetingItem &item) override {
        // The order of the two checks matters: Get() needs a third-party meeting to be present,
        // and front() needs a non-empty list. If either is missing the answer is an empty text.
        if (!item.thirdPartyMeeting.has_value() || item.thirdPartyMeeting.Get().dialNumbers.empty()) return {};
        return item.thirdPartyMeeting.Get().dialNumbers.front().phoneNumber;
    }
    // Counts across all names of this helper, not per name.
    int namesMade = 0;
    // The suffix grows with each call, so asking twice for "Ann" gives "Ann_1" and then "Ann_2". A
    // caller that makes the name again instead of reusing the first one is thereby visible. The
    // call itself is not added to `calls`.
    Pmx::CStringT<char> CreateUserNameForPhone(const Pmx::CStringT<char> &name) override {
        return Pmx::CStringT<char>(name.str() + "_" + std::to_string(++namesMade));
    }
    // Marks the text as converted: "555" becomes "real555", so a recorded call shows whether the
    // raw or the converted number was used.
    Pmx::CStringT<char> PSTNRealPhoneNumber(const Pmx::CStringT<char> &number) override {
        return Pmx::CStringT<char>("real" + number.str());
    }
    // How the room joins other services' meetings: answered from these, per provider.
    std::map<int, TX_webservice::KRInterOperabilityInfo_s> interOperability;
    // Four independent answers, all yes at the start; clearing one leaves the other ways of
    // joining open. The meeting or provider passed in is not looked at.
    int viaWebClient = 1, viaSip = 1, viaPhone = 1, viaWebClientOrPexip = 1;
    TX_webservice::KRInterOperabilityInfo_s
    GetKRInterOperabilityInfo(KRC::KRCThirdPartyMeetingServiceProvider provider) override {
        // Looks up with find() instead of operator[], so a query does not insert a row. A provider
        // the test has not set gets a default-constructed info.
        auto it = interOperability.find(provider);
        return it == interOperability.end() ? TX_webservice::KRInterOperabilityInfo_s() : it->second;
    }
    int CanJoinThirdPartyMeetingViaWebClient(const KRC::KRCThirdPartyMeeting &) override { return viaWebClient; }
    int CanJoinThirdPartyMeetingViaSip(const KRC::KRCThirdPartyMeeting &) override { return viaSip; }
    int CanJoinThirdPartyMeetingViaPhone(const KRC::KRCThirdPartyMeeting &) override { return viaPhone; }
    int CanJoinThirdPartyMeetingViaWebClientOrPexip(KRC::KRCThirdPartyMeetingServiceProvider) override {
        return viaWebClientOrPexip;
    }
    // This and the five queries after it are constants, not derived from `sessionType`: a test
    // that puts the room in a meeting through that field changes GetConfSessionType() alone.
    int IsInMeeting() override { return 0; }
    int IsInNormalMeeting() override { return 0; }
    int IsInSharingMeeting() override { return 0; }
    int IsInSilentMode() override { return 0; }
    int IsWebinarMeeting() override { return 0; }
    int IsBroadcastMessageToBreakoutRoomsDisabled() override { return 0; }
    // Hands out a reference to the member below, so a caller sees later changes by the test, and
    // the reference is valid as long as this helper lives. The field is empty until a test sets
    // it.
    const Pmx::OptionalField<int64_t> &GetArchivingOptions() override { return archivingOptions; }
    Pmx::OptionalField<int64_t> archivingOptions;
};

// Serves a meeting list the test fills and records each request as a Call. The requests do not
// touch `items`: deleting an event leaves it in the list until the test removes it.
struct FakeMeetingListHelper : KRC::IKRCMeetingListHelper {
    std::vector<KRC::KRCMeetingItem> items;
    Text location = "Room A";
    // The requests are recorded with the items they carry; each answers `sent`.
    struct Call {
        std::string what; // "list", "show 1", "close", "schedule 0 1", "delete", "checkin", "checkout", "release"
        // Copies of the items as passed, so a later change by the caller does not alter the
        // record.
        std::vector<KRC::KRCMeetingItem> items;
        std::vector<Text> texts;
    };
    std::vector<Call> calls;
    bool sent = true;
    std::vector<std::weak_ptr<KRC::IKRCMeetingListHelperSink>> sinks;
    // Takes the call by value and moves it into the vector, then answers `sent`; a refused request
    // is recorded as well.
    bool Record(Call call) { return calls.push_back(std::move(call)), sent; }

    // A reference to the live vector, not a snapshot: changing `items` in a test also changes what
    // a holder of this reference sees, and may invalidate iterators into it.
    const std::vector<KRC::KRCMeetingItem> &GetMeetingList() override { return items; }
    void AddSink(std::weak_ptr<KRC::IKRCMeetingListHelperSink> sink) override { sinks.push_back(sink); }
    bool ListMeeting() override { return Record({"list", {}, {}}); }
    // The texts are stored in parameter order: texts[0] is the title, texts[1] the start and
    // texts[2] the prompt.
    bool ShowUpcomingMeetingAlert(int during, const Text &title, const Text &start, const Text &prompt,
                                  const KRC::KRCMeetingItem &item) override {
        return Record({"show " + std::to_string(during), {item}, {title, start, prompt}});
    }
    bool CloseUpcomingMeetingAlert() override { return Record({"close", {}, {}}); }
    // The line holds the kind first and then the flag, so kind 0 with flag 1 reads "schedule 0 1".
    bool ScheduleCalendarEvent(const KRC::KRCMeetingItem &item, int kind, int flag) override {
        return Record({"schedule " + std::to_string(kind) + " " + std::to_string(flag), {item}, {}});
    }
    bool DeleteCalendarEvent(const KRC::KRCMeetingItem &item, const Text &by) override {
        return Record({"delete", {item}, {by}});
    }
    bool CheckInCalendarEvent(const KRC::KRCMeetingItem &item) override { return Record({"checkin", {item}, {}}); }
    // Both items are kept in order, the old one at items[0] and the new one at items[1], so a test
    // can detect swapped arguments.
    bool CheckOutCalendarEvent(const KRC::KRCMeetingItem &oldItem, const KRC::KRCMeetingItem &newItem) override {
        return Record({"checkout", {oldItem, newItem}, {}});
    }
    bool CloseAutoReleaseMeetingAlert(const KRC::KRCMeetingItem &item) override {
        return Record({"release", {item}, {}});
    }
    // The three texts are not kept; just the fact of the transfer is recorded.
    bool TransferMeeting(const Text &, const Text &, const Text &) override { return Record({"transfer", {}, {}}); }
    bool IsKRNeedUpgradeForCalendar() override { return false; }
    const Text &GetScheduleLocation() override { return location; }
};

// One `answer` serves all operations, but restarts and wakes alone are counted; the other
// operations leave no trace.
struct FakeScreenOperationHelper : KRC::IKRCScreenOperationHelper {
    bool answer = true;
    int restarts = 0;
    int wakes = 0;
    std::vector<std::weak_ptr<KRC::IKRCScreenOperationHelperSink>> sinks;
    void AddSink(std::weak_ptr<KRC::IKRCScreenOperationHelperSink> sink) override { sinks.push_back(sink); }
    // The counter goes up before the answer is given, so an attempt answered with false counts as
    // well.
    bool RestartKaloRoomOS() override { return ++restarts, answer; }
    bool WakeKaloPresenceUp() override { return ++wakes, answer; }
    bool CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationAction, int, int, int) override { return answer; }
    bool RestartOperatingSystem(int) override { return answer; }
    bool TurnScreensOn(int) override { return answer; }
    bool ShutdownKaloRoomOS() override { return answer; }
    bool SetScreenLockStatus(const int *, const int *, Pmx::CStringT<char>, const unsigned long long *, const int *,
                             const int *, const int *) override {
        return answer;
    }
};

struct FakeRoomSettingHelper : KRC::IKRCRoomSettingHelper {
    struct Report {
        std::string recipient, subject, body, caseID;
        int32_t bits = 0;
        bool toMicrosoft = true;
    };
    std::vector<Report> reports;
    void AddSink(std::weak_ptr<KRC::IKRCRoomSettingHelperSink>) override {}
    // Stores the report by value and answers true. The flag arrives as a pointer to an int and is
    // read at once; any non-zero value is kept as true.
    bool SendKaloRoomsProblemReport(const Text &recipient, const Text &subject, const Text &body, const Text &caseID,
                                    int32_t bits, const int *toMicrosoft) override {
        reports.push_back({recipient.str(), subject.str(), body.str(), caseID.str(), bits, *toMicrosoft != 0});
        return true;
    }
    // The room's other settings: none is handed over.
    bool SetMyVideoHidden(int) override { return false; }
    // These settings answer false without recording anything, so the public layer sees them as not
    // handed over.
    bool MuteMyAudioVideoWhenMeetingBegins(int) override { return false; }
    bool OptimizeVideoSharing(int) override { return false; }
    bool EnableUltrasoundManually(int) override { return false; }
    bool ExpandConfSelfVideo(int) override { return false; }
    bool NotifySwitchToTab(KRC::KRCTabType, int) override { return false; }
    bool ReportControllerBatteryLevel(float, int, int) override { return false; }
    bool ReportPasscodeAttempt(int) override { return false; }
    bool SelectRoomProfile(const Text &, const Text &) override { return false; }
    bool AdjustScreenResolution(KRC::KRCScreenResolutionAdjustmentCommand) override { return false; }
    bool ChangeWindowsPassword(const Text &, const Text &) override { return false; }
    bool ReportMicrophoneAccessStatus(const KRC::KRCDeviceCapability &) override { return false; }
    bool EnableSilenceRinger(int) override { return false; }
    bool NotifyKRSwitchWorkspace(const Text &) override { return false; }
    KRC::KRCWorkMode GetKRCWorkMode() override { return KRC::KRCWorkMode(); }
    bool AdjustUltrasoundVolume(int) override { return false; }
    bool NotifyKRVerifyRoomPasscodeSuccess() override { return false; }
};

// Owns everything that belongs to one room. The service gives out weak pointers to these members,
// so the shared pointers here are what keeps helpers and contexts alive between calls. Replacing a
// member makes earlier weak pointers to it expire unless someone else holds it.
struct FakeRoom {
    explicit FakeRoom(const std::string &id)
        : preMeetingContext(std::make_shared<KRC::KRCPreMeetingContext>(id, nullptr)),
          meetingContext(std::make_shared<KRC::KRCMeetingContext>(id, nullptr)) {}
    std::shared_ptr<FakePreMeetingHelper> preMeeting = std::make_shared<FakePreMeetingHelper>();
    std::shared_ptr<FakeMeetingHelper> meeting = std::make_shared<FakeMeetingHelper>();
    std::shared_ptr<FakeScreenOperationHelper> screen = std::make_shared<FakeScreenOperationHelper>();
    std::shared_ptr<FakeMeetingListHelper> meetingList = std::make_shared<FakeMeetingListHelper>();
    std::shared_ptr<FakeRoomSettingHelper> setting = std::make_shared<FakeRoomSettingHelper>();
    std::shared_ptr<KRC::KRCPreMeetingContext> preMeetingContext;
    std::shared_ptr<KRC::KRCMeetingContext> meetingContext;
    // Further core helpers of the room, by service name.
    std::map<std::string, std::shared_ptr<KRC::IKRCRoomService>> helpers;
    // Removal is a flag, not an erase: lookups of helpers and contexts come back empty, yet the
    // objects and the fields set by the test survive and reappear when the room is added again.
    bool removed = false;
    // Set to false to make the room answer without a meeting helper while its other helpers stay
    // available.
    bool hasMeetingHelper = true;
    bool hasPreMeetingContext = true;
};

// An in-memory room table keyed by public id. Adding a public id again overwrites its internal id,
// and the reverse direction is found by search.
struct FakeRoomList : KRC::IKRCThirdRoomListTableAPI {
    std::map<std::string, std::string> rows; // public -> internal
    bool AddRow_ThirdRoomList(const Text &publicID, const Text &internalID) override {
        rows[publicID.str()] = internalID.str();
        return true;
    }
    // erase() returns the number of rows removed, 0 or 1, so deleting an unknown id answers false.
    bool DeleteRow_ThirdRoomList(const Text &publicID) override { return rows.erase(publicID.str()) > 0; }
    // On a miss `internalID` keeps the value the caller passed in.
    bool QueryInternalID(const Text &publicID, Text &internalID) override {
        auto it = rows.find(publicID.str());
        if (it == rows.end()) return false;
        internalID = it->second;
        return true;
    }
    bool QueryPublicID(Text &publicID, const Text &internalID) override {
        // A linear search in key order. If rows "a" and "b" both hold internal id "x", a query for
        // "x" gives "a". The output is assigned on a match and left untouched otherwise.
        for (const auto &row : rows)
            if (row.second == internalID.str()) return publicID = row.first, true;
        return false;
    }
};

// Accepts writes but stores nothing: a value just set is not found by a query, so the layer under
// test behaves as with empty settings.
struct FakeSettings : KRC::IKRCThirdSettingsAPI {
    bool SetKeyValue(const Text &, const Text &) override { return true; }
    bool RemoveKeyItem(const Text &) override { return true; }
    bool QueryWithKey(const Text &, Text &) override { return false; }
    bool QueryKeyWithValue(Text &, const Text &) override { return false; }
};

class FakeControllerService : public KRC::IKRCThirdPartyControllerService {
public:
    // The service the manager created last (the tests' handle on it).
    static FakeControllerService *&Current() {
        // A function-local static in an inline member gives one pointer for the whole test program
        // although this is a header. It does not own the service and is null before the first
        // creation and after the current one is destroyed.
        static FakeControllerService *current = nullptr;
        return current;
    }
    static void Install() {
        // Replaces the factory, so it affects services created afterwards, not one that already
        // exists. The shared_ptr returned is the owner; Current() receives a raw pointer that does
        // not keep the service alive.
        KRC::KRCInitService<4>::func = [] {
            auto service = std::make_shared<FakeControllerService>();
            Current() = service.get();
            return std::shared_ptr<KRC::IKRCService>(service);
        };
    }
    ~FakeControllerService() override {
        // The comparison matters when a new service is created before the old one is destroyed:
        // Current() then already points to the new one and must not be cleared by the old one's
        // destructor.
        if (Current() == this) Current() = nullptr;
    }

    // Rooms stay in this map after removal, so being in the map and being reachable are two
    // different things; the `removed` flag decides the second.
    std::map<std::string, std::shared_ptr<FakeRoom>> rooms;
    std::vector<KRC::ThirdKRCTrackingInfo> tracked;
    std::vector<std::string> calls; // "<operation> <room>"
    std::weak_ptr<KRC::IKRCOAuthSink> oauthSink;
    std::weak_ptr<KRC::IKRCThirdPartySink> thirdPartySink;
    std::vector<Text> storedRooms;
    std::set<std::string> unremovable; // rooms whose rows an unpair cannot remove
    bool storeSetAside = false;        // the database was found unreadable and set aside
    bool storeHeld = false;            // the database was held by another process at its opening
    bool storeStillHeld = true;        // a read again of a held database finds it held
    FakeRoomList roomList;
    FakeSettings settings;
    Text deviceID = "controller-device";
    bool trackAnswer = true;
    std::string lastProxy, lastPac;

    // Creates the room on first use. operator[] inserts a null pointer, which is filled before the
    // dereference. The reference stays valid as further rooms are added, because the room lives on
    // the heap and the map holds just its pointer. A room made this way is reachable at once,
    // without AddKaloRoomsService().
    FakeRoom &Room(const std::string &id) {
        auto &room = rooms[id];
        if (!room) room = std::make_shared<FakeRoom>(id);
        return *room;
    }

    void HeartBeat() override {}
    void RegisterOAuthSink(std::weak_ptr<KRC::IKRCOAuthSink> sink) override { oauthSink = sink; }
    void RegisterThirdPartySink(std::weak_ptr<KRC::IKRCThirdPartySink> sink) override { thirdPartySink = sink; }
    // The comma operator records the call and then yields true; the same form is used by the other
    // one-line operations below.
    bool InitializeDB() override { return calls.push_back("InitializeDB"), true; }
    bool InitializeDeviceInfo() override { return calls.push_back("InitializeDeviceInfo"), true; }
    KRC::IKRCThirdSettingsAPI *GetThirdSettingsAPI() override { return &settings; }
    KRC::IKRCThirdRoomListTableAPI *GetThirdRoomListTableAPI() override { return &roomList; }
    // A held store reads as empty even if `storedRooms` is filled. Once ThirdParty_ReadHeldStore()
    // succeeds, the next reload returns the rooms.
    std::vector<Text> ReloadKaloRoomsServices() override { return storeHeld ? std::vector<Text>() : storedRooms; }

    std::weak_ptr<KRC::IKRCRoomService> GetServiceHelper(const Text &roomID, const Text &name) override {
        auto it = rooms.find(roomID.str());
        // Unknown and removed rooms look the same to the caller: both give an empty weak pointer.
        if (it == rooms.end() || it->second->removed) return {};
        FakeRoom &room = *it->second;
        if (name.str() == "KRCPreMeetingHelper") return room.preMeeting;
        // Without a meeting helper the expression is an empty shared_ptr, which converts to an
        // empty weak_ptr, the same result as an unknown service name.
        if (name.str() == "KRCMeeting") return room.hasMeetingHelper ? room.meeting : nullptr;
        if (name.str() == "KRCScreenOperation") return room.screen;
        if (name.str() == "KRCRoomSetting") return room.setting;
        if (name.str() == "KRCMeetingList") return room.meetingList;
        if (auto helper = room.helpers.find(name.str()); helper != room.helpers.end()) return helper->second;
        return {};
    }
    std::weak_ptr<KRC::IKRCPreMeetingContext> GetPreMeetingContext(const Text &roomID) override {
        auto it = rooms.find(roomID.str());
        // Three cases give an empty pointer: no such room, a removed room, and a room whose
        // context the test has withheld. The order of the tests keeps the end iterator from being
        // dereferenced.
        return it == rooms.end() || it->second->removed || !it->second->hasPreMeetingContext
                   ? std::weak_ptr<KRC::IKRCPreMeetingContext>()
                   : it->second->preMeetingContext;
    }
    std::weak_ptr<KRC::IKRCMeetingContext> GetMeetingContext(const Text &roomID) override {
        auto it = rooms.find(roomID.str());
        return it == rooms.end() || it->second->removed ? std::weak_ptr<KRC::IKRCMeetingContext>()
                                                        : it->second->meetingContext;
    }
    // As the controller service answers: the centre named by the room id, known room or not.
    KRC::KRCNotificationCenter *GetRoomNotificationCenter(const Text &roomID) override {
        return KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(roomID.str());
    }
    bool SetKnownRoomName(const Text &roomID, const Text &name, const Text &shortName) override {
        // Recorded before the room is looked up, so a name for an unknown room shows in `calls`
        // although the answer is false. A removed room still counts as known here, since its map
        // entry remains.
        calls.push_back("SetKnownRoomName " + roomID.str() + " " + name.str() + " " + shortName.str());
        return rooms.count(roomID.str()) != 0;
    }
    bool ThirdParty_IsUnpairedButStored(const Text &roomID) override { return unremovable.count(roomID.str()) != 0; }
    bool ThirdParty_StoredRoomsSetAside() override { return storeSetAside; }
    bool ThirdParty_StoredRoomsHeld() override { return storeHeld; }
    bool ThirdParty_ReadHeldStore() override {
        // A store that is not held gives false without a record, so the number of recorded reads
        // equals the number of real attempts.
        if (!storeHeld) return false;
        calls.push_back("ThirdParty_ReadHeldStore");
        // The attempt is recorded first and then fails while `storeStillHeld` is set, which is the
        // default. A test clears that field to let the next read succeed; the read then drops
        // `storeHeld` and answers true once.
        if (storeStillHeld) return false;
        storeHeld = false;
        return true;
    }
    Pmx::OptionalField<KRC::KRCRoomInfoForPairedController> GetRoomSettings(const Text &roomID) override {
        // The names are derived from the id: room "r1" gives "Room r1" and "R-r1". This checks the
        // map entry alone, so a removed room still has settings.
        if (!rooms.count(roomID.str())) return {};
        KRC::KRCRoomInfoForPairedController info;
        info.roomName = "Room " + roomID.str();
        info.shortName = "R-" + roomID.str();
        return info;
    }
    bool OAuth_ListKaloRooms(const Text &, unsigned int) override {
        return calls.push_back("OAuth_ListKaloRooms"), true;
    }
    bool OAuth_PairRoomOverLAN(const Text &, const Text &roomID) override {
        return calls.push_back("OAuth_PairRoomOverLAN " + roomID.str()), true;
    }
    bool OAuth_PairRoomOverWAN(const Text &, const Text &roomID) override {
        return calls.push_back("OAuth_PairRoomOverWAN " + roomID.str()), true;
    }
    bool ThirdParty_TrackingEvent(const KRC::ThirdKRCTrackingInfo &info, const Text &) override {
        // The event is kept even when `trackAnswer` makes the call report failure.
        tracked.push_back(info);
        return trackAnswer;
    }
    // Records the request and nothing more: `rooms` is unchanged, and the outcome of pairing is
    // for the test to deliver through a stored sink. Code 123 for room r1 gives
    // "ThirdParty_PairRoom r1 [123]", with the room before the code, unlike the parameters, so
    // that Count() can match by room.
    bool ThirdParty_PairRoom(const Text &code, const Text &roomID) override {
        return calls.push_back("ThirdParty_PairRoom " + roomID.str() + " [" + code.str() + "]"), true;
    }
    // The room comes first in the line here too: report 1 for r1 gives "ThirdParty_UnpairRoom r1
    // 1". The room is not marked removed by this; RemoveKaloRoomsService() does that.
    bool ThirdParty_UnpairRoom(int report, const Text &roomID) override {
        return calls.push_back("ThirdParty_UnpairRoom " + roomID.str() + " " + std::to_string(report)), true;
    }
    // Recorded but answered false, although ThirdParty_CanRoomRetryToPair() says a retry is
    // possible.
    bool ThirdParty_RetryToPairRoom(const Text &roomID) override {
        return calls.push_back("ThirdParty_RetryToPairRoom " + roomID.str()), false;
    }
    bool ThirdParty_CanRoomRetryToPair(const Text &) override { return true; }
    const Text &ThirdParty_GetDeviceID() override { return deviceID; }
    bool AddKaloRoomsService(const Text &roomID) override {
        calls.push_back("AddKaloRoomsService " + roomID.str());
        // Creates the room or brings a removed one back with its earlier helpers, contexts and
        // test settings, not with fresh ones.
        Room(roomID.str()).removed = false;
        return true;
    }
    bool RemoveKaloRoomsService(const Text &roomID) override {
        calls.push_back("RemoveKaloRoomsService " + roomID.str());
        auto it = rooms.find(roomID.str());
        if (it == rooms.end()) return false;
        // The entry stays in the map, so removing the same room twice answers true both times;
        // false is for an id the map does not hold.
        it->second->removed = true;
        return true;
    }
    bool SetProxyInfo(const Text &proxy, const Text &pac) override {
        // The line carries no values; they go to `lastProxy` and `lastPac`, which hold the latest
        // pair alone.
        calls.push_back("SetProxyInfo");
        lastProxy = proxy.str();
        lastPac = pac.str();
        return true;
    }
    void RefreshProxyInfo() override { calls.push_back("RefreshProxyInfo"); }
    bool IsInMeeting(const Text &) override { return false; }

    // Counts recorded calls that begin with the prefix. The match is by text, not by word:
    // "AddKaloRoomsService r1" also counts a call for room "r10", so room ids in one test should
    // not be prefixes of each other. An empty prefix counts every call.
    size_t Count(const std::string &prefix) const {
        size_t n = 0;
        for (const auto &c : calls)
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

} // namespace krctest
