#pragma once
// The room's public helper for the webinar breakout rooms of the room's meeting, created by the meeting service's
// registry with the room id and initialised once. Its operations check the room's state before they ask the core
// webinar breakout helper; the core helper's session events, the meeting info and two of the meeting context's change
// notifications (the room list, the session info) reach the application's sinks. It keeps the session's last
// configuration, the host's pending invitation and the room whose users were asked for.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "ServiceComponents/IWebinarBreakoutRoomHelper.h"
#include "ServiceComponents/SinkList.h"

namespace KRC {
class KRCNotification;
} // namespace KRC

namespace KRCSDK {

class CWebinarBreakoutRoomHelper : public IWebinarBreakoutRoomHelper,
                                   public KRC::IKRCWebinarBOHelperSink,
                                   public KRC::IKRCMeetingHelperSink,
                                   public KRCSDKHelperBase<CWebinarBreakoutRoomHelper> {
public:
    CWebinarBreakoutRoomHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CWebinarBreakoutRoomHelper() override = default;

    KRCSDKError RegisterSink(IWebinarBreakoutRoomHelperSink *sink) override;
    KRCSDKError DeregisterSink(IWebinarBreakoutRoomHelperSink *sink) override;
    void RegisterSink(IWebinarBOCreatorHelperSink *sink) override { m_pCreatorEvent = sink; }
    void RegisterSink(IWebinarBOAdminHelperSink *sink) override { m_pAdminEvent = sink; }
    void RegisterSink(IWebinarBODataHelperSink *sink) override { m_pDataEvent = sink; }
    IWebinarBOCreatorHelper *GetWebinarBOCreatorHelper() override;
    IWebinarBOAdminHelper *GetWebinarBOAdminHelper() override;
    IWebinarBOAssistantHelper *GetWebinarBOAssistantHelper() override;
    IWebinarBOAttendeeHelper *GetWebinarBOAttendeeHelper() override;
    IWebinarBODataHelper *GetWebinarBODataHelper() override;

    KRCSDKError GetBOOptions(WebinarBOOptions &options) override;
    KRCSDKError IsBOEnabled(bool &enabled) override;
    KRCSDKError IsBOStarted(bool &started) override;
    KRCSDKError IsInMainSession(bool &inMainSession) override;
    KRCSDKError GetBOStatus(BO_STATUS &status) override;
    KRCSDKError StopBreakoutRooms() override;
    KRCSDKError JoinBreakoutRoom(const std::string &sessionBID) override;
    KRCSDKError ResponseHostInviteToMainSession(bool accept) override;
    KRCSDKError JoinBreakoutRoom() override;
    KRCSDKError LeaveBreakoutRoom() override;
    KRCSDKError IsCanReturnMainSession(bool &canReturn) override;
    KRCSDKError GetBOUserStatus(BO_USER_STATUS &status) override;
    KRCSDKError GetBreakoutRoomList(std::vector<BreakoutRoomInfo> &rooms) override;
    KRCSDKError GetBreakoutRoomUserList(const std::string &sessionBID) override;

    void Initialize() override;

    // KRC::IKRCWebinarBOHelperSink
    void OnWebinarBOOpened(const KRC::KRCWebinarBOSessionOpenNot &note) override;
    void OnWebinarBOSessionClosed(const KRC::KRCWebinarBOSessionClosedNot &note) override;
    void OnWebinarBOHostInvited(const KRC::KRCWebinarBOHostInviteNot &note) override;
    void OnWebinarBOLocalStateChanged(const KRC::KRCWebinarBOSessionLocalStateChangedNot &note) override;
    void OnWebinarBOTimeUp() override;
    void OnWebinarBOSessionSync(const KRC::KRCWebinarBOSessionSyncNot &note) override;
    void OnWebinarBOListRoomUsersMetaInfoRes(const std::vector<int> &uniqueJoinIndexes) override;
    // KRC::IKRCMeetingHelperSink
    void OnUpdateMeetingInfoNotification(const KRC::KRCUpdatedMeetingInfoNot &note) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    std::shared_ptr<KRC::IKRCWebinarBOHelper> GetKRCWebinarBOHelper() const;
    // Takes the configuration over when none is stored yet or the session is started; true when it did.
    bool UpdateConfigSessionInfo(const KRC::KRCWebinarBOSessionConfig &config);
    void WriteToBOOptions(WebinarBOOptions &options) const;
    void Invite(const KRC::KRCNewBOInfo &room);
    template <typename Fn> void ForEachSink(Fn &&fn) const { CallEachSink(m_sinks, fn); }

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IWebinarBreakoutRoomHelperSink *sink);
    void RemoveSink(IWebinarBreakoutRoomHelperSink *sink);
    std::vector<IWebinarBreakoutRoomHelperSink *>::iterator FindSink(IWebinarBreakoutRoomHelperSink *sink);

    std::vector<IWebinarBreakoutRoomHelperSink *> m_sinks;  // not owned
    IWebinarBOCreatorHelperSink *m_pCreatorEvent = nullptr; // not owned
    IWebinarBOAdminHelperSink *m_pAdminEvent = nullptr;     // not owned
    IWebinarBODataHelperSink *m_pDataEvent = nullptr;       // not owned
    std::shared_ptr<KRC::KRCWebinarBOSessionConfig> m_sessionConfig;
    int m_pendingInvitation = -1; // -1 none, 0 the main session, else a breakout room
    int m_subscribedRoom = -1;
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;
    std::shared_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
};

} // namespace KRCSDK
