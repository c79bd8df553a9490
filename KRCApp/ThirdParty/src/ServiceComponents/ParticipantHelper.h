#pragma once
// The room's public helper for the participants of the room's meeting, created by the meeting service's registry with
// the room id and initialised once. It reads the core participant lists as public records, sends the participant
// commands after the precondition frame, and relays the core's list events to the application per conference session
// (1 the session the room is in, 2 the main session): a session's whole list when the core list behind it is new,
// then the participants that joined, left or changed, re-read from the core list.

#include "Internal/CoreCommand.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCBreakoutRoomHelperSink.h"
#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/IKRCParticipantHelperSink.h"
#include "KRService/IKRCVideoHelperSink.h"
#include "KRService/IKRCWebinarBOHelperSink.h"
#include "KRService/IKRCWebinarHelperSink.h"
#include "KRService/IKRCWhiteboardHelperSink.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "Util/KRCNotification.h"

namespace KRC {
class IKRCBreakoutRoomHelper;
class IKRCMeetingHelper;
class IKRCWebinarBOHelper;
class IKRCWebinarHelper;
} // namespace KRC

namespace KRCSDK {

class CParticipantHelper : public IParticipantHelper,
                           public KRC::IKRCWhiteboardHelperSink,
                           public KRC::IKRCVideoHelperSink,
                           public KRC::IKRCParticipantHelperSink,
                           public KRC::IKRCMeetingHelperSink,
                           public KRC::IKRCWebinarHelperSink,
                           public KRC::IKRCBreakoutRoomHelperSink,
                           public KRC::IKRCWebinarBOHelperSink,
                           public KRCSDKHelperBase<CParticipantHelper> {
public:
    CParticipantHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CParticipantHelper() override;

    void Initialize() override;
    void CleanupMeetingData() override;
    // A finished download: only request ids this helper issued reach its sinks.
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                               unsigned int result);

    KRCSDKError RegisterSink(IParticipantHelperSink *sink) override;
    KRCSDKError DeregisterSink(IParticipantHelperSink *sink) override;
    KRCSDKError GetParticipantsInMeeting(std::vector<MeetingParticipant> &out, ConfSessionType session) override;
    KRCSDKError GetVirtualParticipantsInMeeting(std::vector<MeetingParticipant> &out, ConfSessionType session) override;
    KRCSDKError GetParticipantsInSilentMode(std::vector<MeetingParticipant> &out) override;
    KRCSDKError GetParticipantsLeftMeeting(std::vector<MeetingParticipant> &out) override;
    KRCSDKError AssignHost(int userID) override;
    KRCSDKError AssignCohost(int userID, bool assign) override;
    KRCSDKError ClaimHost(const std::string &hostKey) override;
    KRCSDKError EnableAttendeesAnnotateOnShare(bool enable) override;
    KRCSDKError RenameUser(int userID, const std::string &name) override;
    KRCSDKError AllowAttendeesRenameThemselves(bool allow) override;
    KRCSDKError IsAttendeesRenameThemselvesEnabled(bool &out) override;
    KRCSDKError IsAttendeesRenameThemselvesLocked(bool &out) override;
    KRCSDKError IsAttendeesRenameThemselvesAllowed(bool &out) override;
    KRCSDKError AllowWebinarAttendeeRaiseHand(bool allow) override;
    KRCSDKError RaiseHand(bool raise) override;
    KRCSDKError LowerUserHand(int userID) override;
    KRCSDKError LowerAllHands() override;
    KRCSDKError LowerAllAttendeesHands() override;
    KRCSDKError ExpelUser(int userID) override;
    KRCSDKError ExpelUsers(const std::vector<int> &userIDs) override;
    KRCSDKError HideProfilePictures(bool hidden) override;
    KRCSDKError IsFullRoomViewAvailableForUser(bool &out, int userID) override;
    KRCSDKError HideFullRoomView(bool hide, int userID) override;
    KRCSDKError DownloadUserAvatar(std::string avatarUrl, std::string localFilePath) override;
    KRCSDKError AllowAttendeesShareWhiteboards(bool allow) override;
    KRCSDKError SuspendParticipantsActivities() override;
    KRCSDKError ReportIssue(const std::vector<int> &userIDs, int type, const std::string &email) override;

    // Core participant helper.
    void OnListParticipantsNotification(const KRC::KRCParticipantsInfo &info) override;
    void OnListParticipantsResponse(const KRC::KRCListParticipantsRes &res) override;
    void OnBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                        const Pmx::OptionalField<KRC::KRCParticipantCount> &count) override;
    void OnHostChangedNotification(int newHostID, int amIHost) override;
    void OnClaimHostNotification(KRC::KRCClaimHostResult result) override;
    // Core breakout-room, webinar and webinar breakout-room helpers: the lists of the breakout master, the backstage
    // and the webinar breakout room, routed to the sessions they belong to like the meeting's own list.
    void OnListBOParticipantsResponse(const KRC::KRCParticipantsInfo &info) override;
    void OnListBOParticipantsNotification(const KRC::KRCParticipantsInfo &info) override;
    void OnBOBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                          const Pmx::OptionalField<KRC::KRCParticipantCount> &count) override;
    void OnListBackstageParticipantsResponse(const KRC::KRCParticipantsInfo &info) override;
    void OnListBackstageParticipantsNotification(const KRC::KRCParticipantsInfo &info) override;
    void OnBackstageBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                                 const KRC::KRCParticipantCount &count) override;
    void OnListInWebinarBOParticipantsNotification(const KRC::KRCParticipantsInfo &info) override;
    void OnListInWebinarBOParticipantsResponse(const KRC::KRCParticipantsInfo &info) override;
    void OnInWebinarBOBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                                   const KRC::KRCParticipantCount &count) override;
    // Core meeting helper: the snapshot's lists.
    void OnConfReadyNotification(const KRC::KRCMeetingInitInfos &infos) override;
    // Core whiteboard helper: a user joins or leaves on the room's whiteboard device.
    void OnUpdateOnKRWUserChangeNotification(const KRC::KRCOnKRWUserChangeNot &note) override;
    // Core video helper: the users whose full-room view is hidden.
    void OnHideFullRoomViewNotification(const std::vector<int> &userIDs) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);
    void OnPListChangedReceived(KRC::KRCNotification *notification);

    // While the room is in a webinar's backstage, session 1 lists carry master-conference user ids.
    void RewriteUserIDIfNeeded(std::vector<MeetingParticipant> &list, ConfSessionType session);

private:
    enum class Delivery { Notification, Response, Snapshot };

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IParticipantHelperSink *sink);
    void RemoveSink(IParticipantHelperSink *sink);
    std::vector<IParticipantHelperSink *>::iterator FindSink(IParticipantHelperSink *sink);

    // The room's core helpers, looked up afresh through the controller service on each call; a caller locks the
    // reference for its call only. Empty while the room has none.
    std::weak_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
    std::weak_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;
    std::weak_ptr<KRC::IKRCWhiteboardHelper> GetKRCWhiteboardHelper() const;
    std::weak_ptr<KRC::IKRCVideoHelper> GetKRCVideoHelper() const;
    std::weak_ptr<KRC::IKRCBreakoutRoomHelper> GetKRCBreakoutRoomHelper() const;
    std::weak_ptr<KRC::IKRCWebinarHelper> GetKRCWebinarHelper() const;
    std::weak_ptr<KRC::IKRCWebinarBOHelper> GetKRCWebinarBOHelper() const;
    std::shared_ptr<KRC::IKRCParticipantList> GetParticipantList(ConfSessionType session) const;
    std::vector<ConfSessionType> WhichSessionShouldNotify(KRC::KRCParticipantListType type);
    bool ReinitPListIfNeeded(ConfSessionType session);
    std::vector<MeetingParticipant> GetParticipantListFromContext(const std::vector<KRC::KRCParticipant> &participants,
                                                                  ConfSessionType session, bool fromLeft);
    std::vector<MeetingParticipant> GetHostFromContext(ConfSessionType session);
    void RewriteBackstageUserID(MeetingParticipant &participant, bool left);
    void DeliverList(const KRC::KRCParticipantsInfo &info, KRC::KRCParticipantListType type, Delivery delivery);
    void OnBatchUserChanged(const std::vector<KRC::KRCUserChangedEntity> &changes, KRC::KRCParticipantListType type);
    KRCSDKError ListQuery(const char *name, std::vector<MeetingParticipant> &out, ConfSessionType session);
    template <typename Check, typename Call>
    KRCSDKError Command(const char *name, uint64_t mask, Check check, Call call);

    std::vector<IParticipantHelperSink *> m_sinks; // not owned
    std::unordered_set<std::string> m_pendingAvatarRequests;
    std::weak_ptr<KRC::IKRCParticipantList> m_lastMasterList;
    std::weak_ptr<KRC::IKRCParticipantList> m_lastCurrentList;
};

} // namespace KRCSDK
