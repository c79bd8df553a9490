#pragma once
// The room's public helper for the breakout rooms of the room's meeting, created by the meeting service's registry with
// the room id and initialised once. Each operation checks its preconditions and calls the room's core breakout-room
// helper; as a sink of that helper and of the core meeting helper, and as an observer of the stored breakout session,
// it tells the application's sinks what happened. Its state: the sinks, a one-time permission to return to the main
// session, and its own copy of the next breakout session's settings.

#include "Internal/CoreCommand.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCBreakoutRoomHelperSink.h"
#include "KRService/IKRCMeetingHelperSink.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"

namespace KRC {
class IKRCBreakoutRoomHelper;
class KRCNotification;
struct KRCParticipant;
} // namespace KRC

namespace KRCSDK {

class CBreakoutRoomHelper : public IBreakoutRoomHelper,
                            public KRC::IKRCBreakoutRoomHelperSink,
                            public KRC::IKRCMeetingHelperSink,
                            public KRCSDKHelperBase<CBreakoutRoomHelper> {
public:
    CBreakoutRoomHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CBreakoutRoomHelper() override = default;

    void Initialize() override;

    // IBreakoutRoomHelper
    KRCSDKError RegisterSink(IBreakoutRoomHelperSink *sink) override;
    KRCSDKError DeregisterSink(IBreakoutRoomHelperSink *sink) override;
    IBOCreatorHelper *GetBOCreatorHelper() override;
    IBOAdminHelper *GetBOAdminHelper() override;
    IBOAssistantHelper *GetBOAssistantHelper() override;
    IBOAttendeeHelper *GetBOAttendeeHelper() override;
    IBODataHelper *GetBODataHelper() override;
    KRCSDKError IsBOEnabled(bool &enabled) override;
    KRCSDKError IsBOStarted(bool &started) override;
    KRCSDKError IsInMainSession(bool &inMain) override;
    KRCSDKError GetBOStatus(BO_STATUS &status) override;

    // Creator
    void RegisterSink(IBOCreatorHelperSink *sink) override { m_pCreatorEvent = sink; }
    KRCSDKError CreateBreakoutRooms(int count, BO_ASSIGN_PARTICIPANTS_TYPE type) override;
    KRCSDKError SetBOOptions(const BOOptions &options) override;
    KRCSDKError GetBOOptions(BOOptions &options) override;
    KRCSDKError AssignUsersToBO(const std::vector<std::string> &userGUIDs, const std::string &sessionBID) override;
    KRCSDKError RenameBreakoutRoom(const std::string &sessionBID, const std::string &newBOName) override;
    KRCSDKError AddBreakoutRoom() override;
    KRCSDKError DeleteBreakoutRoom(const std::string &sessionBID) override;
    KRCSDKError IsWebPreAssignBOEnabled(bool &enabled) override;
    KRCSDKError RecoverToWebPreAssignBO() override;

    // Admin
    void RegisterSink(IBOAdminHelperSink *sink) override { m_pAdminEvent = sink; }
    KRCSDKError StartBreakoutRooms() override;
    KRCSDKError StopBreakoutRooms() override;
    KRCSDKError MoveUserToRunningBO(const std::string &userGUID, const std::string &sessionBID) override;
    KRCSDKError InviteBOUserReturnToMainSession(const std::string &userGUID) override;
    KRCSDKError JoinBOByUserRequest(const std::string &userGUID, const BreakoutRoomInfo &roomInfo) override;
    KRCSDKError IgnoreUserHelpRequest(const std::string &userGUID) override;
    KRCSDKError BroadcastMessageToBreakoutRoom(const std::string &message) override;
    KRCSDKError CanBroadcastMessageToBO(bool &can) override;

    // Assistant
    KRCSDKError JoinBreakoutRoom(const std::string &sessionBID) override;
    KRCSDKError LeaveBreakoutRoom(const std::string &sessionBID) override;
    KRCSDKError ResponseHostInviteToMainSession(bool accept) override;

    // Attendee
    void RegisterSink(IBOAttendeeHelperSink *sink) override { m_pAttendeeEvent = sink; }
    KRCSDKError JoinBreakoutRoom() override;
    KRCSDKError LeaveBreakoutRoom() override;
    KRCSDKError AskHostForHelpInBO() override;
    KRCSDKError IsHostInThisBO(bool &hostHere) override;
    KRCSDKError IsCanReturnMainSession(bool &can) override;

    // Data
    void RegisterSink(IBODataHelperSink *sink) override { m_pDataEvent = sink; }
    KRCSDKError GetBOUserStatus(BO_USER_STATUS &status) override;
    KRCSDKError GetBreakoutRoomList(std::vector<BreakoutRoomInfo> &rooms) override;
    KRCSDKError GetBreakoutRoomUserList(std::vector<MeetingParticipant> &users) override;

    // KRC::IKRCBreakoutRoomHelperSink
    void OnBreakoutSessionResponse(const KRC::KRCBreakoutSessionRes &) override {}
    void OnBreakoutSessionNotification(const KRC::KRCBreakoutSessionNot &note) override;
    void OnListBOParticipantsResponse(const KRC::KRCParticipantsInfo &info) override;
    void OnListBOParticipantsNotification(const KRC::KRCParticipantsInfo &info) override;
    void OnBOBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                          const Pmx::OptionalField<KRC::KRCParticipantCount> &count) override;
    // KRC::IKRCMeetingHelperSink
    void OnConfReadyNotification(const KRC::KRCMeetingInitInfos &infos) override;

private:
    using Check = std::function<KRCSDKError(APICheckType, KRC::IKRCBreakoutRoomHelper &)>;
    using Action = std::function<KRCSDKError(KRC::IKRCBreakoutRoomHelper &)>;

    // The core helper (2 without it), the checks of the frame under the mask, then the action.
    KRCSDKError Operation(const char *api, uint64_t mask, const Check &check, const Action &action);

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IBreakoutRoomHelperSink *sink);
    void RemoveSink(IBreakoutRoomHelperSink *sink);
    std::vector<IBreakoutRoomHelperSink *>::iterator FindSink(IBreakoutRoomHelperSink *sink);
    KRC::KRCParticipant *ParticipantByGuid(const Pmx::CStringT<char> &userGUID) const;
    // Conversions between the public options and the core session; a flag counts as set only when it holds 1.
    static void WriteToBOOptions(BOOptions &options, const KRC::KRCBreakoutSessionInfo &info);
    static void ReadFromBOOptions(const BOOptions &options, KRC::KRCBreakoutSessionInfo &info);
    int UpdateConfigSessionInfo(const KRC::KRCBreakoutSessionInfo &info);
    // The observer of the stored breakout session.
    void OnNotificationReceived(KRC::KRCNotification *notification);
    void NotifyOptions(const char *function, const KRC::KRCBreakoutSessionInfo &info);
    // Converts a page of core participants, room id first.
    std::vector<MeetingParticipant> Convert(const std::vector<KRC::KRCParticipant> &participants) const;

    std::vector<IBreakoutRoomHelperSink *> m_sinks;      // not owned
    IBOCreatorHelperSink *m_pCreatorEvent = nullptr;     // not owned
    IBOAdminHelperSink *m_pAdminEvent = nullptr;         // not owned
    IBOAttendeeHelperSink *m_pAttendeeEvent = nullptr;   // not owned
    IBODataHelperSink *m_pDataEvent = nullptr;           // not owned
    int m_tempAllowBackToMainSession = 0;                // one leave without the usual permission
    std::shared_ptr<KRC::KRCBreakoutSessionInfo> m_configSessionInfo; // the next session's settings
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCBreakoutRoomHelper> GetKRCBreakoutRoomHelper() const;
    std::shared_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;
    std::shared_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
};

} // namespace KRCSDK
