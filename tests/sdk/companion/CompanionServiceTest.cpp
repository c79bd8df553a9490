// The companion service inside a room session, without a room: every row of its event table posted on
// the session's notification centre as the parsers post it reaches exactly the sink call of its row
// (and messages of another kind or record type reach none); the init-connect answer and the
// claim-and-save-assets notice are split as their rules say; the companion identity and the session's
// running modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/KRCCompanionService.h"
#include "KRService/KRCKaloRoomsService.h"
#include "Parser/KRCInitConnectRes.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCDeviceTestRecords.h"
#include "Util/KRCNotificationCenter.h"

namespace {

using Text = Pmx::CStringT<char>;
// Plain ints, because the room message takes its kind as a number. The dropped-kind test below
// reads these numbers back from the log, where a request shows as type 1 and a response as type 2.
constexpr int kReq = KRC::KRCRoomMessageTypeRequest;
constexpr int kRes = KRC::KRCRoomMessageTypeResponse;
constexpr int kNot = KRC::KRCRoomMessageTypeNotification;

// Records each sink call by its operation's name (with a value where a row checks it).
struct RecordingCompanionSink : KRC::IKRCCompanionServiceSink {
    // Entries stay in the order the sink was called, so comparing the whole vector checks order,
    // count and values together. Nothing removes an entry until Take empties the list.
    std::vector<std::string> calls;
    void Add(const std::string &c) { calls.push_back(c); }

    // The flag becomes a prefix, so the two raw-data channels can be told apart in one list: the
    // text "bytes" seen ahead of parsing is recorded as "before:bytes".
    void OnKRConnectionReceivedData(const Text &raw, bool before) override {
        Add(std::string(before ? "before:" : "after:") + raw.str());
    }
    void OnExitMeetingNotification(const KRC::KRCMTExitMeetingNot &) override { Add("OnExitMeetingNotification"); }
    void OnUpdateMeetingLockStatus(int v) override { Add("OnUpdateMeetingLockStatus:" + std::to_string(v)); }
    void OnUpdateHideProfilePictures(int v) override { Add("OnUpdateHideProfilePictures:" + std::to_string(v)); }
    void RoDoruPresenceSignedOutNotification(const KRC::KRCLogoutNot &) override {
        Add("RoDoruPresenceSignedOutNotification");
    }
    void OnDigitalSignageStatusNotification(int v) override {
        Add("OnDigitalSignageStatusNotification:" + std::to_string(v));
    }
    // The status converts to int by itself because its enum is unscoped. KRCMeetingStatusInMeeting
    // is recorded as 2, which the table row for the call status expects.
    void OnUpdateCallStatus(KRC::KRCMeetingStatus s) override { Add("OnUpdateCallStatus:" + std::to_string(s)); }
    void OnUpdatePTInitInfos(const KRC::KRCPTInitInfos &) override { Add("OnUpdatePTInitInfos"); }
    void OnConfReadyNotification(const KRC::KRCMeetingInitInfos &) override { Add("OnConfReadyNotification"); }
    void OnListParticipantsResponse(const KRC::KRCListParticipantsRes &) override { Add("OnListParticipantsResponse"); }
    void OnBreakoutSessionNotification(const KRC::KRCBreakoutSessionNot &) override {
        Add("OnBreakoutSessionNotification");
    }
    void OnListParticipantsNotification(const KRC::KRCParticipantsInfo &) override {
        Add("OnListParticipantsNotification");
    }
    void OnShareSourceNotification(const KRC::KRCShareSourceNot &) override { Add("OnShareSourceNotification"); }
    void OnAllCloudWhiteboardSourcesNotification(const KRC::KRCAllCloudWhiteboardSourcesNot &) override {
        Add("OnAllCloudWhiteboardSourcesNotification");
    }
    void OnUpdateShareInstructionResult(const KRC::KRCToggleShareInstructionRes &) override {
        Add("OnUpdateShareInstructionResult");
    }
    // The size of the list is recorded rather than its users, which is enough to see that no
    // change was lost or added on the way: two changes give ":2".
    void OnBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &list) override {
        Add("OnBatchUserChangedNotification:" + std::to_string(list.size()));
    }
    void OnPSTNCalloutResult(const KRC::KRCPSTNCallOutRes &) override { Add("OnPSTNCalloutResult"); }
    void OnAllowAttendeesWhiteboardsNotification(const KRC::KRCAttendeesWhiteboardsInfo &) override {
        Add("OnAllowAttendeesWhiteboardsNotification");
    }
    void OnAskToShowDialogOnKRWNotification(const KRC::KRCAskToShowDialogOnKRWNot &) override {
        Add("OnAskToShowDialogOnKRWNotification");
    }
    void OnSharingStatusNotification(const KRC::KRCSharingStatus &) override { Add("OnSharingStatusNotification"); }
    void OnInSilentModeNotification(const KRC::KRCMTInSilentModeNot &) override { Add("OnInSilentModeNotification"); }
    void OnKRWSharingStatusNotification(const KRC::KRCKRWSharingStatus &) override {
        Add("OnKRWSharingStatusNotification");
    }
    void OnUpdateMyAudioNotification(const KRC::KRCAudioStatus &) override { Add("OnUpdateMyAudioNotification"); }
    void OnSwitchMultiCameraReq(const KRC::KRCSwitchMultiCameraReq &) override { Add("OnSwitchMultiCameraReq"); }
    void OnSendSharingActionReq(const KRC::KRCSendSharingActionReq &r) override {
        Add("OnSendSharingActionReq:" + std::to_string(r.isSending));
    }
    void OnPinShareSourceOnScreenReq(const KRC::KRCPinShareSourceOnScreenReq &) override {
        Add("OnPinShareSourceOnScreenReq");
    }
    void OnMeetingShareSettingNotification(const KRC::KRCMeetingShareSetting &) override {
        Add("OnMeetingShareSettingNotification");
    }
    void OnSharingKeyUpdateNotification(const KRC::KRCSharingKeyUpdateNot &) override {
        Add("OnSharingKeyUpdateNotification");
    }
    // As with the batch of user changes, the number of entries stands for the list, so three
    // connection infos are recorded as ":3".
    void OnKMCConnectionsUpdateNotification(const KRC::KRCKMCConnectionsUpdateNot &n) override {
        Add("OnKMCConnectionsUpdateNotification:" + std::to_string(n.kmcInfos.size()));
    }
    void OnKMCChangeWhiteboardOwnerReq(const KRC::KRCKMCChangeWhiteboardOwnerReq &) override {
        Add("OnKMCChangeWhiteboardOwnerReq");
    }
    void OnSetMediaDeviceReq(const KRC::KRCSetMediaReq &) override { Add("OnSetMediaDeviceReq"); }
    void OnCompanionKRCameraEnableReq(const KRC::KRCCompanionKREnableCameraReq &) override {
        Add("OnCompanionKRCameraEnableReq");
    }
    // The command number is kept because one sink call serves every common response; the number
    // shows that the posted record itself arrived and not a default one.
    void OnPtCommonResponse(const KRC::KRCRoomRes &r) override {
        Add("OnPtCommonResponse:" + std::to_string(r.command));
    }
    void OnMirrorSelfVideoReq(const KRC::KRCMirrorSelfVideoReq &) override { Add("OnMirrorSelfVideoReq"); }
    void OnSendProblemReportNotification(const KRC::KRCUploadKaloLogsInfo &) override {
        Add("OnSendProblemReportNotification");
    }
    void RoDoruPresenceScreenSaverNotification(int v) override {
        Add("RoDoruPresenceScreenSaverNotification:" + std::to_string(v));
    }
    void OnMeetingErrorNotification(const KRC::KRCConnectMeetingErrorNot &) override {
        Add("OnMeetingErrorNotification");
    }
    void OnMeetingEndedNotification(const KRC::KRCMeetingEndInfoNot &) override { Add("OnMeetingEndedNotification"); }
    void OnUpdateMyVideoNotification(const KRC::KRCVideoStatus &) override { Add("OnUpdateMyVideoNotification"); }
    void OnOpenKMCCloudWhiteboardInfoNotification(const KRC::KRCOpenKMCCloudWhiteboardInfo &) override {
        Add("OnOpenKMCCloudWhiteboardInfoNotification");
    }
    void OnUpdateMeetingList(const KRC::KRCMeetingList &) override { Add("OnUpdateMeetingList"); }
    void OnCompanionKRPromptNotification(const KRC::KRCCompanionKRPromptNot &) override {
        Add("OnCompanionKRPromptNotification");
    }
    void OnCloudWhiteboardStatusNotification(const KRC::KRCCloudWhiteboardStatus &) override {
        Add("OnCloudWhiteboardStatusNotification");
    }
    // The explicit cast keeps this line valid whether the event enum is scoped or not.
    void OnMessageEventNotification(KRC::KRCMessageEvent e) override {
        Add("OnMessageEventNotification:" + std::to_string(static_cast<int>(e)));
    }
    void OnUpdateWebinarInfo(const KRC::KRCWebinarInfo &) override { Add("OnUpdateWebinarInfo"); }
    // Seed first, then one mark for each optional part: "c" or "-" for the collection option, "d"
    // or "-" for the device info. A seed with an option gives ":seed:c-", while device info alone
    // gives "::-d", the doubled colon being the empty seed.
    void OnUndateKRPAPPInfo(const KRC::KRCKRPAAPInfo &i) override {
        Add("OnUndateKRPAPPInfo:" + i.hashSeed.str() + ":" + (i.loginCollectionOption.has_value() ? "c" : "-") +
            (i.deviceInfo.has_value() ? "d" : "-"));
    }
    void OnCompanionKRConsentNotification(const KRC::KRCCompanionKRConsentNot &) override {
        Add("OnCompanionKRConsentNotification");
    }
    void OnUpdateMeetingInfoNotification(const KRC::KRCUpdatedMeetingInfoNot &) override {
        Add("OnUpdateMeetingInfoNotification");
    }
    void OnOperatePairedDeviceReq(const KRC::KRCOperatePairedDeviceReq &) override { Add("OnOperatePairedDeviceReq"); }
    void OnMeetingNeedConfirmNotification(const KRC::KRCMTMeetingNeedConfirmNot &) override {
        Add("OnMeetingNeedConfirmNotification");
    }
    void OnWhiteboardSynchronizationNotification(const KRC::KRCWhiteboardSynchronizationNot &) override {
        Add("OnWhiteboardSynchronizationNotification");
    }
    void OnCompanionKRCommonNotification(const KRC::KRCCompanionKRCommonNot &) override {
        Add("OnCompanionKRCommonNotification");
    }
    void OnCompanionKRDeviceUpdateNotification(const KRC::KRCCompanionKRDeviceUpdateNot &) override {
        Add("OnCompanionKRDeviceUpdateNotification");
    }
    void OnPairedDeviceInfoNotification(const KRC::KRCPairedDeviceInfoNot &) override {
        Add("OnPairedDeviceInfoNotification");
    }
    // The event number is recorded since several events share this call. An empty name still
    // leaves the last colon, so event 1 without a user reads "OnWaitingUserClaim:1:".
    void OnWaitingUserClaim(KRC::KRCClaimAndSaveAssetsEvent e, const Text &name) override {
        Add("OnWaitingUserClaim:" + std::to_string(static_cast<int>(e)) + ":" + name.str());
    }
    void OnMeetingAssetsWillTransfer(const Text &name, int64_t options) override {
        Add("OnMeetingAssetsWillTransfer:" + name.str() + ":" + std::to_string(options));
    }
    // The entry keeps the order of the parameters, claimed, then id, then paired. Exchanging the
    // two ints would therefore show up whenever they differ, as they do in the case that uses 1
    // and 0.
    void OnUpdateClaimAssetsBaseInfo(int claimed, const Text &jid, int paired) override {
        Add("OnUpdateClaimAssetsBaseInfo:" + std::to_string(claimed) + ":" + jid.str() + ":" + std::to_string(paired));
    }
};

// Each test runs on a session of its own in running mode 1, with one recording sink added. Tests
// feed the service by posting on the session's notification centre and read the outcome from the
// sink, so dispatching is exercised through the real observers and not by calling handlers.
class CompanionService : public ::testing::Test {
public:
    void SetUp() override {
        // Mode 1 is what gives the session a companion service; a session of mode 0 returns null
        // here, as the last test shows.
        session = std::make_unique<KRC::KRCKaloRoomsService>("room-companion", 1);
        service = session->GetCompanionService();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use the
        // service pointer without checking it again.
        ASSERT_NE(service, nullptr);
        // The fixture keeps its own shared reference beside the one handed to the service, because
        // the tests read the recorded calls through it.
        sink = std::make_shared<RecordingCompanionSink>();
        service->AddSink(sink);
    }
    // Ends the session while the fixture still holds the sink. Left to the destructor, the members
    // would go in reverse order of declaration and the fixture's sink reference would be released
    // before the session.
    void TearDown() override { session.reset(); }

    // T decides which record type the message carries, so the type of the argument is part of what
    // a test posts: a literal 1 makes a message of int, an enumerator makes one of its enum. A
    // payload of another type under the same event name is a different message to the service.
    template <typename T> void Post(const char *channel, const char *event, int kind, const T &payload) {
        KRC::KRCRoomMessage<T> message(0, event, kind, payload);
        KRC::KRCRoomMessageNotification notification(channel);
        // The notification receives the address of a local message, which is gone once Post
        // returns. The tests look at the sink straight after Post, so they count on observers
        // being called inside PostNotification; delivery at a later time would read a dead object.
        notification.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&notification);
    }
    // Copies the calls and then clears them, so each comparison covers just what happened since
    // the last one. A row that expects nothing is a real check for the same reason.
    std::vector<std::string> Take() {
        auto out = sink->calls;
        sink->calls.clear();
        return out;
    }

    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    // Borrowed from the session and not owned here, so it must not be used after the session has
    // been reset.
    KRC::KRCCompanionService *service = nullptr;
    std::shared_ptr<RecordingCompanionSink> sink;
};

using Calls = std::vector<std::string>;

// One line of the event table. The post step takes the fixture as an argument instead of capturing
// it, which lets rows be built by a free function and run later against the current test.
struct Row {
    std::string what;
    std::function<void(CompanionService &)> post;
    Calls expected;
};

// Taking the payload by value makes T the bare record type, without const or reference, which is
// the type the message must have. The closure copies everything it needs; channel and event are
// copied as pointers, so they have to be string literals or something else that outlives the row.
// The label joins event and kind because the same event name can appear in more than one row.
template <typename T> Row R(const char *channel, const char *event, int kind, T payload, Calls expected) {
    return Row{std::string(event) + " kind " + std::to_string(kind),
               [=](CompanionService &t) { t.template Post<T>(channel, event, kind, payload); }, std::move(expected)};
}

} // namespace

// Compares the full list of calls after each row, so a missing call, a second call and a call to
// the wrong method all fail. Rows with an empty list cover the other direction: a kind the event
// is not routed for, a record of another type, an unknown event name and a known name on the wrong
// channel.
TEST_F(CompanionService, EveryEventOfTheTableReachesItsSinkCallAndNothingElse) {
    KRC::KRCMTBatchUserChangedNot batch;
    // Each entry takes a callable that yields the participant, and the kind of change. Two entries
    // with different changes still have to arrive as one sink call with a list of two.
    batch.changedUserList.emplace_back([] { return KRC::KRCParticipant(); }, KRC::KRCUserChangeTypeJoinedMeeting);
    batch.changedUserList.emplace_back([] { return KRC::KRCParticipant(); }, KRC::KRCUserChangeTypeLeftMeeting);
    KRC::KRCKMCConnectionsUpdateNot kmcs;
    // Default infos are enough because the sink records nothing but their number.
    kmcs.kmcInfos.resize(3);
    KRC::KRCRoomRes common;
    // An arbitrary value that a default record is unlikely to hold, so finding 7 in the sink call
    // ties it to this record.
    common.command = 7;
    KRC::KRCSendSharingActionReq sending;
    sending.isSending = 1;

    // All payloads are copied while this list is built, so changing batch, kmcs, common or sending
    // afterwards has no effect on the rows. Some names occur twice on purpose: the participants
    // list goes to one call as a notification and to another as a response, and the paired-device
    // event is a request on nnCompanion but a notification on nnPreMeeting. Adding a routed event
    // means adding its row here, plus an empty row if a neighbouring kind must stay silent.
    const std::vector<Row> rows = {
        R("nnPreMeeting", "KRCPtEventLogout", kNot, KRC::KRCLogoutNot(), {"RoDoruPresenceSignedOutNotification"}),
        R("nnScreenOperation", "KRCPtEventScreenSaver", kNot, 1, {"RoDoruPresenceScreenSaverNotification:1"}),
        R("nnMeetingList", "KRCPtEventListMeeting", kNot, KRC::KRCMeetingList(), {"OnUpdateMeetingList"}),
        R("nnRoomSetting", "KRCPtEventUploadKaloLogs", kNot, KRC::KRCUploadKaloLogsInfo(),
          {"OnSendProblemReportNotification"}),
        R("nnRoomSetting", "KRCPtEventUploadKaloLogs", kRes, KRC::KRCUploadKaloLogsInfo(), {}),
        R("nnMeeting", "KRCPtEventConnectMeetingError", kNot, KRC::KRCConnectMeetingErrorNot(),
          {"OnMeetingErrorNotification"}),
        R("nnMeeting", "KRCPtEventMeetingEndInfo", kNot, KRC::KRCMeetingEndInfoNot(), {"OnMeetingEndedNotification"}),
        R("nnMeeting", "KRCPtEventCallStatus", kNot, KRC::KRCMeetingStatusInMeeting, {"OnUpdateCallStatus:2"}),
        R("nnMeeting", "KRCMeetingEventExitMeeting", kNot, KRC::KRCMTExitMeetingNot(), {"OnExitMeetingNotification"}),
        R("nnMeeting", "KRCMeetingEventPSTNCallout", kRes, KRC::KRCPSTNCallOutRes(), {"OnPSTNCalloutResult"}),
        // The notification under that name carries another record: nothing.
        R("nnMeeting", "KRCMeetingEventPSTNCallout", kNot, KRC::KRCPSTNCallOutStatus(), {}),
        R("nnMeetingControl", "KRCMeetingEventLockMeeting", kNot, 1, {"OnUpdateMeetingLockStatus:1"}),
        R("nnAudio", "KRCMeetingEventUpdateMyAudio", kNot, KRC::KRCAudioStatus(), {"OnUpdateMyAudioNotification"}),
        R("nnVideo", "KRCMeetingEventUpdateMyVideo", kNot, KRC::KRCVideoStatus(), {"OnUpdateMyVideoNotification"}),
        R("nnShare", "KRCMeetingEventSharingStatus", kNot, KRC::KRCSharingStatus(), {"OnSharingStatusNotification"}),
        R("nnShare", "KRCMeetingEventToggleShareInstruction", kRes, KRC::KRCToggleShareInstructionRes(),
          {"OnUpdateShareInstructionResult"}),
        R("nnShare", "KRCMeetingEventMeetingShareSetting", kNot, KRC::KRCMeetingShareSetting(),
          {"OnMeetingShareSettingNotification"}),
        R("nnShare", "KRCMeetingEventShareSources", kNot, KRC::KRCShareSourceNot(), {"OnShareSourceNotification"}),
        R("nnMeetingReminder", "KRCMeetingEventMessageEvent", kNot, KRC::KRCMessageEvent(2),
          {"OnMessageEventNotification:2"}),
        R("nnWebinar", "KRCMeetingEventWebinarInfo", kNot, KRC::KRCWebinarInfo(), {"OnUpdateWebinarInfo"}),
        R("nnWhiteboard", "KRCPtEventCloudWhiteboard", kNot, KRC::KRCCloudWhiteboardStatus(),
          {"OnCloudWhiteboardStatusNotification"}),
        R("nnWhiteboard", "KRCMeetingEventAllowAttendeesWhiteboards", kNot, KRC::KRCAttendeesWhiteboardsInfo(),
          {"OnAllowAttendeesWhiteboardsNotification"}),
        R("nnWhiteboard", "KRCMeetingEventAllCloudWhiteboardSources", kNot, KRC::KRCAllCloudWhiteboardSourcesNot(),
          {"OnAllCloudWhiteboardSourcesNotification"}),
        R("nnParticipant", "KRCMeetingEventListParticipants", kNot, KRC::KRCParticipantsInfo(),
          {"OnListParticipantsNotification"}),
        R("nnParticipant", "KRCMeetingEventListParticipants", kRes, KRC::KRCListParticipantsRes(),
          {"OnListParticipantsResponse"}),
        R("nnParticipant", "KRCMeetingEventMeetingBatchUserChanged", kNot, batch, {"OnBatchUserChangedNotification:2"}),
        R("nnParticipant", "KRCMeetingEventHideProfilePictures", kNot, 1, {"OnUpdateHideProfilePictures:1"}),
        R("nnShare", "KRCMeetingEventKRWSharingStatus", kReq, sending, {"OnSendSharingActionReq:1"}),
        R("nnShare", "KRCMeetingEventKRWSharingStatus", kNot, KRC::KRCKRWSharingStatus(),
          {"OnKRWSharingStatusNotification"}),
        R("nnCompanion", "KRCPtEventAskToShowDialogOnKRW", kNot, KRC::KRCAskToShowDialogOnKRWNot(),
          {"OnAskToShowDialogOnKRWNotification"}),
        R("nnCompanion", "KRCPtEventCompanionKRPrompt", kNot, KRC::KRCCompanionKRPromptNot(),
          {"OnCompanionKRPromptNotification"}),
        R("nnCompanion", "KRCPtEventSharingKeyUpdate", kNot, KRC::KRCSharingKeyUpdateNot(),
          {"OnSharingKeyUpdateNotification"}),
        R("nnCompanion", "KRCPtEventKMCConnectionsUpdate", kNot, kmcs, {"OnKMCConnectionsUpdateNotification:3"}),
        R("nnCompanion", "KRCPtEventOpenKMCCloudWhiteBoard", kNot, KRC::KRCOpenKMCCloudWhiteboardInfo(),
          {"OnOpenKMCCloudWhiteboardInfoNotification"}),
        R("nnBreakoutRoom", "KRCMeetingEventBreakoutSession", kNot, KRC::KRCBreakoutSessionNot(),
          {"OnBreakoutSessionNotification"}),
        R("nnCompanion", "KRCMeetingEventCompanionKRConsent", kNot, KRC::KRCCompanionKRConsentNot(),
          {"OnCompanionKRConsentNotification"}),
        R("nnCompanion", "KRCPtEventDigitalSignageStatus", kNot, 1, {"OnDigitalSignageStatusNotification:1"}),
        R("nnPreMeeting", "KRCPtEventCommonResponse", kRes, common, {"OnPtCommonResponse:7"}),
        R("nnParseInitInfo", "KRCMeetingEventInSilentMode", kNot, KRC::KRCMTInSilentModeNot(),
          {"OnInSilentModeNotification"}),
        R("nnParseInitInfo", "KRCMeetingEventOnConfReady", kNot, KRC::KRCMeetingInitInfos(),
          {"OnConfReadyNotification"}),
        R("nnCompanion", "KRCMeetingEventSwitchMultiCamera", kReq, KRC::KRCSwitchMultiCameraReq(),
          {"OnSwitchMultiCameraReq"}),
        R("nnCompanion", "KRCPtEventCompanionKRCameraEnable", kReq, KRC::KRCCompanionKREnableCameraReq(),
          {"OnCompanionKRCameraEnableReq"}),
        R("nnCompanion", "KRCPtEventKMCChangeWhiteboardOwner", kReq, KRC::KRCKMCChangeWhiteboardOwnerReq(),
          {"OnKMCChangeWhiteboardOwnerReq"}),
        R("nnDeviceSetting", "KRCPtEventSetDevice", kReq, KRC::KRCSetMediaReq(), {"OnSetMediaDeviceReq"}),
        R("nnDeviceSetting", "KRCPtEventSetDevice", kRes, KRC::KRCSetDeviceRes(), {}),
        R("nnShare", "KRCMeetingEventPinShare", kReq, KRC::KRCPinShareSourceOnScreenReq(),
          {"OnPinShareSourceOnScreenReq"}),
        R("nnVideo", "KRCPtEventMirrorSelfVideo", kReq, KRC::KRCMirrorSelfVideoReq(), {"OnMirrorSelfVideoReq"}),
        R("nnMeeting", "KRCMeetingEventUpdateMeetingInfo", kNot, KRC::KRCUpdatedMeetingInfoNot(),
          {"OnUpdateMeetingInfoNotification"}),
        R("nnCompanion", "KRCPtEventOperatePairedDevice", kReq, KRC::KRCOperatePairedDeviceReq(),
          {"OnOperatePairedDeviceReq"}),
        R("nnPreMeeting", "KRCPtEventOperatePairedDevice", kNot, KRC::KRCPairedDeviceInfoNot(),
          {"OnPairedDeviceInfoNotification"}),
        R("nnMeetingReminder", "KRCMeetingEventMeetingNeedConfirm", kNot, KRC::KRCMTMeetingNeedConfirmNot(),
          {"OnMeetingNeedConfirmNotification"}),
        R("nnMeetingReminder", "KRCMeetingEventMeetingNeedConfirm", kRes, KRC::KRCRoomRes(), {}),
        R("nnCompanion", "KRCPtEventWhiteboardSynchronization", kNot, KRC::KRCWhiteboardSynchronizationNot(),
          {"OnWhiteboardSynchronizationNotification"}),
        R("nnDeviceSetting", "KRCPtEventCompanionKRDeviceUpdate", kNot, KRC::KRCCompanionKRDeviceUpdateNot(),
          {"OnCompanionKRDeviceUpdateNotification"}),
        R("nnDeviceSetting", "KRCPtEventCompanionKRCommonNotify", kNot, KRC::KRCCompanionKRCommonNot(),
          {"OnCompanionKRCommonNotification"}),
        // A name outside the table, on an observed channel, and a table name on a channel not observed.
        R("nnCompanion", "KRCPtEventNoSuchEvent", kNot, 1, {}),
        R("nnHWIO", "KRCPtEventScreenSaver", kNot, 1, {}),
    };
    for (const Row &row : rows) {
        row.post(*this);
        // A non-fatal check, so one broken row does not hide the others. Take has emptied the
        // recorder by then, which keeps a stray call from being blamed on the next row.
        EXPECT_EQ(Take(), row.expected) << row.what;
    }
}

// Four posts use a kind that has no route for their event. The first two must leave a log line
// that names kind and event, the last two must leave none from this service, and none of the four
// may reach the sink.
TEST_F(CompanionService, KindsTheDispatchersDoNotRouteAreDroppedAndTwoOfThemLogged) {
    logging::ScopedLogCapture log;
    // The payload is the record that the notification kind accepts for this event, so the kind is
    // the one thing out of place.
    Post("nnParticipant", "KRCMeetingEventListParticipants", kReq, KRC::KRCParticipantsInfo());
    EXPECT_TRUE(log.Contains("unexpected message type:1 when handle event:KRCMeetingEventListParticipants "));
    Post("nnShare", "KRCMeetingEventKRWSharingStatus", kRes, KRC::KRCKRWSharingStatus());
    EXPECT_TRUE(log.Contains("unexpected message type:2 when handle event:KRCMeetingEventKRWSharingStatus "));
    // Drops the two expected lines, so the loop further down looks at what the next two posts log
    // and nothing earlier.
    log.Clear();
    Post("nnRoomSetting", "KRCPtEventUploadKaloLogs", kReq, KRC::KRCUploadKaloLogsInfo());
    Post("nnCompanion", "KRCPtEventOperatePairedDevice", kRes, KRC::KRCOperatePairedDeviceReq());
    // Other helpers observe these channels too: only this service's lines count.
    std::ostringstream self;
    // Builds the mark by which this service's own lines are found: its address as a stream prints
    // a pointer, followed by "::". The check depends on that log format, so a change to how the
    // service prefixes its lines has to be made here too.
    self << static_cast<const void *>(service) << "::";
    for (const auto &line : log.Lines())
        EXPECT_EQ(line.text.find(self.str()), std::string::npos) << line.text;
    // Take has not been called before in this test, so the empty list speaks for all four posts.
    EXPECT_TRUE(Take().empty());
}

// The pre-meeting snapshot is told first and the parts it holds follow as calls of their own.
// Optional parts that are absent produce no call at all, and an answer that is not valid produces
// none whatever it contains.
TEST_F(CompanionService, InitConnectAnswerTellsTheSnapshotAndOnlyThePartsItHolds) {
    struct Case {
        const char *what;
        // Changes a fresh answer that is already marked valid, so a case states just its
        // difference from the bare snapshot.
        std::function<void(KRC::KRCInitConnectRes &)> shape;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"no snapshot, even with a meeting snapshot",
         [](KRC::KRCInitConnectRes &r) {
             // A meeting snapshot is set as well, to show that the valid flag outranks the
             // contents.
             r.valid = false;
             r.mtInitInfos = KRC::KRCMeetingInitInfos();
         },
         {}},
        {"bare snapshot", [](KRC::KRCInitConnectRes &) {}, {"OnUpdatePTInitInfos"}},
        {"only the device info of the usage collection",
         [](KRC::KRCInitConnectRes &r) { r.ptInitInfos.paapDeviceInfo = KRC::KRCPAAPDeviceInfo(); },
         {"OnUpdatePTInitInfos", "OnUndateKRPAPPInfo::-d"}},
        {"seed and option",
         [](KRC::KRCInitConnectRes &r) {
             // Seed and option travel in one call, not one call each. With no device info the last
             // mark stays "-", giving "seed:c-".
             r.ptInitInfos.paapHashSeed = "seed";
             r.ptInitInfos.loginPAAPCollectionOption = KRC::KRCPAAPCollectionOption();
         },
         {"OnUpdatePTInitInfos", "OnUndateKRPAPPInfo:seed:c-"}},
        {"whiteboard synchronization",
         [](KRC::KRCInitConnectRes &r) {
             // The info held in the snapshot ends in the same sink call as the separate whiteboard
             // synchronization notice of the event table, so the sink has one place to handle
             // both.
             r.ptInitInfos.whiteboardSynchronizationInfo = KRC::KRCWhiteboardSynchronizationInfo();
         },
         {"OnUpdatePTInitInfos", "OnWhiteboardSynchronizationNotification"}},
        {"meeting snapshot while connecting",
         [](KRC::KRCInitConnectRes &r) {
             // Having a meeting snapshot is not sufficient: while the status is still connecting,
             // the conference-ready call is held back. The next case shows the same for a status
             // that was never set.
             r.ptInitInfos.meetingStatus = KRC::KRCMeetingStatusConnectingMeeting;
             r.mtInitInfos = KRC::KRCMeetingInitInfos();
         },
         {"OnUpdatePTInitInfos"}},
        {"meeting snapshot without a status",
         [](KRC::KRCInitConnectRes &r) { r.mtInitInfos = KRC::KRCMeetingInitInfos(); },
         {"OnUpdatePTInitInfos"}},
        {"meeting snapshot in a meeting",
         [](KRC::KRCInitConnectRes &r) {
             // The one case here that meets both conditions, status in a meeting and a meeting
             // snapshot present, and so the one that yields OnConfReadyNotification, after the
             // pre-meeting call.
             r.ptInitInfos.meetingStatus = KRC::KRCMeetingStatusInMeeting;
             r.mtInitInfos = KRC::KRCMeetingInitInfos();
         },
         {"OnUpdatePTInitInfos", "OnConfReadyNotification"}},
    };
    for (const Case &c : cases) {
        KRC::KRCInitConnectRes res;
        // Has to come before shape, since the first case turns the flag off again.
        res.valid = true;
        c.shape(res);
        Post("nnParseInitInfo", "KRCPtEventInitConnect", kRes, res);
        EXPECT_EQ(Take(), c.expected) << c.what;
    }
}

// One notice type fans out by its event number. Events 1 and 6 become a waiting call, with or
// without a name; event 4 needs its base info and event 10 its name and options, or a parameter
// error is logged and the sink hears nothing. Numbers -1, 0 and 11 are dropped without a sink
// call, while 12 and -2 are logged as unsupported.
TEST_F(CompanionService, ClaimAndSaveAssetsNoticesCallTheSinkTheirEventNames) {
    struct Case {
        // Kept as an int so that numbers with no name of their own, such as 12 and -2, can be
        // listed beside the known ones.
        int event;
        std::function<void(KRC::KRCClaimAndSaveAssetsNot &)> shape;
        Calls expected;
        // Null means that the log is not examined for this case, not that it has to be empty.
        const char *log;
    };
    // Leaves the notice as constructed, for the cases where the event number alone decides the
    // outcome.
    const auto none = [](KRC::KRCClaimAndSaveAssetsNot &) {};
    const std::vector<Case> cases = {
        {1, none, {"OnWaitingUserClaim:1:"}, nullptr},
        {6, [](KRC::KRCClaimAndSaveAssetsNot &n) { n.userName = "Ann"; }, {"OnWaitingUserClaim:6:Ann"}, nullptr},
        {4,
         [](KRC::KRCClaimAndSaveAssetsNot &n) {
             n.hasClaimedAndSaved = 1;
             // Zero is a value here and not the same as absent: the notice is accepted and the 0
             // is passed on as the last part of the entry.
             n.isPairedUser = 0;
             n.userJID = "ann@rooms.test";
         },
         {"OnUpdateClaimAssetsBaseInfo:1:ann@rooms.test:0"},
         nullptr},
        {4, [](KRC::KRCClaimAndSaveAssetsNot &n) { n.hasClaimedAndSaved = 1; }, {}, "param error, event = BaseInfo"},
        {4,
         [](KRC::KRCClaimAndSaveAssetsNot &n) {
             // Same fields as the accepted case except the user id, so that one missing field is
             // enough to refuse the whole notice.
             n.hasClaimedAndSaved = 1;
             n.isPairedUser = 0;
         },
         {},
         "param error, event = BaseInfo"},
        {10,
         [](KRC::KRCClaimAndSaveAssetsNot &n) {
             n.userName = "Ann";
             n.featureOptions = 5;
         },
         {"OnMeetingAssetsWillTransfer:Ann:5"},
         nullptr},
        {10, none, {}, "param error, event = AssetsFeatureOn"},
        {10,
         [](KRC::KRCClaimAndSaveAssetsNot &n) { n.featureOptions = 5; },
         {},
         "param error, event = AssetsFeatureOn"},
        {12, none, {}, "unsupport action = Unknown(12)"},
        {-2, none, {}, "unsupport action = Unknown(-2)"},
        {-1, none, {}, nullptr},
        {0, none, {}, nullptr},
        {11, none, {}, nullptr},
    };
    for (const Case &c : cases) {
        // Created inside the loop, so an error logged by one case cannot satisfy the next case
        // that expects the same text.
        logging::ScopedLogCapture log;
        KRC::KRCClaimAndSaveAssetsNot noti;
        noti.event = static_cast<KRC::KRCClaimAndSaveAssetsEvent>(c.event);
        c.shape(noti);
        Post("nnMeetingControl", "KRCMeetingEventClaimAndSaveAssets", kNot, noti);
        EXPECT_EQ(Take(), c.expected) << "event " << c.event;
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << "event " << c.event;
        }
    }
}

// These notifications carry a bare value under the channel name instead of a room message with
// event and kind, so they bypass the event table. The test covers a good value, a value of the
// wrong type, an unknown name and a null notification.
TEST_F(CompanionService, RawEnvelopeNoticesReachTheSinkAndOtherNamesAreLogged) {
    logging::ScopedLogCapture log;
    KRC::KRCNotificationCenter *center = session->GetNotificationCenter();
    KRC::KRCValueNotification<Text> before("nnProtoDataBeforeParse");
    before.SetValue(Text("bytes"));
    center->PostNotification(&before);
    // The channel is a known one but the value type is int where text is expected. It must be
    // ignored, so the list below holds the earlier "before:bytes" and nothing for this post.
    KRC::KRCValueNotification<int> wrongType("nnProtoDataAfterParse");
    center->PostNotification(&wrongType);
    EXPECT_EQ(Take(), (Calls{"before:bytes"}));
    KRC::KRCValueNotification<Text> other("nnSomethingElse");
    // Handed to the service directly, so the branch for unknown names is reached without depending
    // on whether the service observes this one.
    service->OnNotificationReceived(&other);
    // Null has to be tolerated: the test goes on and the sink stays untouched.
    service->OnNotificationReceived(nullptr);
    EXPECT_TRUE(log.Contains("unhandled notification: nnSomethingElse"));
    EXPECT_TRUE(Take().empty());
}

// The companion identity lives in the service, and the session takes its UUID from there when a
// connection is set up. The order matters: SetCompanionInfo comes before SetupKaloRoomConnection,
// as the session is then expected to report "UUID-1".
TEST_F(CompanionService, IdentityStartsEmptyAndIsWhatWasSetAndTheSessionAsksItForCompanionConnections) {
    EXPECT_TRUE(service->GetUUID().empty());
    EXPECT_EQ(service->GetControllerDeviceInfo().platform, Text());
    KRC::KRCControllerFeatureList features;
    // Fatal on purpose, because the next line writes to the first entry.
    ASSERT_FALSE(features.entries.empty());
    features.entries[0] = 42;
    KRC::KRCControllerDeviceInfo device;
    device.platform = "Board";
    service->SetCompanionInfo(features, "UUID-1", device);
    EXPECT_EQ(service->GetUUID(), Text("UUID-1"));
    EXPECT_EQ(service->GetFeatureList().entries[0], 42);
    EXPECT_EQ(service->GetControllerDeviceInfo().platform, Text("Board"));

    KRC::KRCRoomConnectionInfo info;
    info.krAddress = "127.0.0.1:1";
    session->SetupKaloRoomConnection(5, info);
    EXPECT_EQ(session->GetUUID(), Text("UUID-1"));
    // The identity is set once from outside and is not data of a connection, so clearing it here
    // would leave a later connection without its UUID.
    session->CleanupServicesData();
    EXPECT_EQ(service->GetUUID(), Text("UUID-1")) << "clean-ups keep the identity";
}

namespace {

// The helpers a session of the running mode lists by name as it ends, in its order.
std::vector<std::string> HelpersListedAtEnd(const char *room, int mode) {
    // Must exist before the session does, since the helper names are read from what the session
    // logs while it is being destroyed. The inner braces on the next line force that destruction
    // before the lines are searched.
    logging::ScopedLogCapture log;
    { KRC::KRCKaloRoomsService ending(room, mode); }
    const std::string tag = "shareService[";
    std::vector<std::string> names;
    for (const auto &line : log.Lines()) {
        const size_t at = line.text.find(tag);
        if (at == std::string::npos) continue;
        // Cuts out the text between the brackets. For a line starting
        // "shareService[KRCCompanionService]" the tag is found at 0, from is 13, the closing
        // bracket is at 32, and the 19 characters between them are the name. If no bracket
        // follows, substr stops at the end of the line.
        const size_t from = at + tag.size();
        names.push_back(line.text.substr(from, line.text.find(']', from) - from));
    }
    return names;
}

} // namespace

// The counterpart of the fixture's mode 1. No companion service exists, so there is nobody to
// supply an identity, and the connection has to go ahead with an empty UUID instead of failing on
// the missing service.
TEST(CompanionServiceModes, RunningModeZeroHasNoServiceAndCompanionConnectionsUseAnEmptyUUID) {
    KRC::KRCKaloRoomsService session("room-no-companion", 0);
    EXPECT_EQ(session.GetCompanionService(), nullptr);
    // The lookup by name must agree with the getter above; an expired handle is how it reports
    // that nothing is registered.
    EXPECT_TRUE(session.GetServiceHelper(Text("KRCCompanionService")).expired());
    KRC::KRCRoomConnectionInfo info;
    info.krAddress = "127.0.0.1:1";
    session.SetupKaloRoomConnection(4, info);
    EXPECT_TRUE(session.GetUUID().empty());

    // A companion session registers the same helpers and its companion service besides.
    std::vector<std::string> withCompanion = HelpersListedAtEnd("room-with-companion", 1);
    const auto companion = std::find(withCompanion.begin(), withCompanion.end(), "KRCCompanionService");
    // Has to be fatal: erasing the end iterator would be undefined behaviour.
    ASSERT_NE(companion, withCompanion.end());
    withCompanion.erase(companion);
    // With the one extra name removed, the lists must match in order as well as in content, so the
    // companion service may sit anywhere but must not displace another helper.
    EXPECT_EQ(withCompanion, HelpersListedAtEnd("room-without-companion", 0));
    // Keeps the comparison above from succeeding on two empty lists, which is what a changed log
    // text would produce. The bound is a minimum, so adding helpers does not disturb it.
    EXPECT_GE(withCompanion.size(), 30u);
}
