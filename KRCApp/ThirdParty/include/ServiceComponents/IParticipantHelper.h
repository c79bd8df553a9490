#pragma once
// The public helper for the participants of the room's meeting: the application registers its sink here, reads the
// participant lists and sends participant commands (host roles, renaming, hands, removal). User ids are the room's
// in-meeting ids.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/ParticipantRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// The room's conference session type, one bit per value. A participant list is named by ConfSessionListCurrent (the
// list of the session the room is in now, which may be a breakout room) or ConfSessionListMain (the main session's).
enum ConfSessionType : int32_t {
    ConfSessionTypeUnknown = 0,
    ConfSessionTypeNotInMeeting = 1,
    ConfSessionTypeWaitingRoom = 2,
    ConfSessionTypeNormal = 4,
    ConfSessionTypeBOMaster = 8,
    ConfSessionTypeBOInBO = 16,
    ConfSessionTypeWebinarMaster = 32,
    ConfSessionTypeWebinarBackstage = 64,
    ConfSessionTypeWebinarInBO = 128,
    ConfSessionTypeWebinarDebriefSession = 256,
    ConfSessionTypePSTNCallout = 512,
    ConfSessionTypeIntegration = 1024,
};
inline constexpr ConfSessionType ConfSessionListCurrent = ConfSessionType(1);
inline constexpr ConfSessionType ConfSessionListMain = ConfSessionType(2);

// Every callback has an empty default, so an application overrides only what it needs. Lists are whole lists
// (init) or the participants that joined, left or changed, per conference session.
class IParticipantHelperSink {
public:
    virtual ~IParticipantHelperSink() = default;
    virtual void OnInitMeetingParticipants(const std::vector<MeetingParticipant> & /*list*/, int /*count*/,
                                           bool /*init*/, ConfSessionType /*session*/) {}
    virtual void OnUserJoin(const std::vector<MeetingParticipant> &, ConfSessionType) {}
    virtual void OnUserLeave(const std::vector<MeetingParticipant> &, ConfSessionType) {}
    virtual void OnUserUpdate(const std::vector<MeetingParticipant> &, ConfSessionType) {}
    virtual void OnHostChangedNotification(int /*hostUserID*/, bool /*amIHost*/, ConfSessionType) {}
    virtual void OnMeetingParticipantsChanged(ConfSessionType) {}
    virtual void OnHideProfilePicturesNotification(bool /*hidden*/) {}
    virtual void OnHideFullRoomViewNotification(const std::vector<int> & /*userIDs*/) {}
    // 0 success, 1 invalid host key, 2 any other failure.
    virtual void OnClaimHostNotification(int /*result*/) {}
    virtual void OnSharingAnnotationInfoNotification(bool /*supported*/, bool /*enabled*/) {}
    virtual void OnAllowAttendeesRenameThemselvesNotification(bool /*allowed*/) {}
    virtual void OnAttendeesWhiteboardsInfoNotification(bool /*supported*/, bool /*enabled*/) {}
    virtual void OnCanRaiseHandForAttendeeNotification(bool) {}
    virtual void OnUpdateOnKRWUserChangeNotification(bool /*left*/, int /*userID*/) {}
    virtual void OnHasRemoteControlAdminNotification(bool) {}
    virtual void OnHasRemoteControlAssistantNotification(bool) {}
    virtual void OnDownloadingFinished(const std::string & /*localFilePath*/, unsigned int /*result*/) {}
};

class IParticipantHelper {
public:
    virtual ~IParticipantHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IParticipantHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IParticipantHelperSink *sink) = 0;
    // out: replaced by the real (respectively virtual) participants of the list that session names; filled only on
    // success.
    virtual KRCSDKError GetParticipantsInMeeting(std::vector<MeetingParticipant> &out, ConfSessionType session) = 0;
    virtual KRCSDKError GetVirtualParticipantsInMeeting(std::vector<MeetingParticipant> &out,
                                                        ConfSessionType session) = 0;
    // Of the main session's list; the silent-mode list needs the host or co-host role.
    virtual KRCSDKError GetParticipantsInSilentMode(std::vector<MeetingParticipant> &out) = 0;
    virtual KRCSDKError GetParticipantsLeftMeeting(std::vector<MeetingParticipant> &out) = 0;
    virtual KRCSDKError AssignHost(int userID) = 0;
    virtual KRCSDKError AssignCohost(int userID, bool assign) = 0;
    // hostKey: never logged.
    virtual KRCSDKError ClaimHost(const std::string &hostKey) = 0;
    virtual KRCSDKError EnableAttendeesAnnotateOnShare(bool enable) = 0;
    // name: never logged.
    virtual KRCSDKError RenameUser(int userID, const std::string &name) = 0;
    virtual KRCSDKError AllowAttendeesRenameThemselves(bool allow) = 0;
    virtual KRCSDKError IsAttendeesRenameThemselvesEnabled(bool &out) = 0;
    virtual KRCSDKError IsAttendeesRenameThemselvesLocked(bool &out) = 0;
    virtual KRCSDKError IsAttendeesRenameThemselvesAllowed(bool &out) = 0;
    virtual KRCSDKError AllowWebinarAttendeeRaiseHand(bool allow) = 0;
    virtual KRCSDKError RaiseHand(bool raise) = 0;
    virtual KRCSDKError LowerUserHand(int userID) = 0;
    virtual KRCSDKError LowerAllHands() = 0;
    virtual KRCSDKError LowerAllAttendeesHands() = 0;
    virtual KRCSDKError ExpelUser(int userID) = 0;
    virtual KRCSDKError ExpelUsers(const std::vector<int> &userIDs) = 0;
    virtual KRCSDKError HideProfilePictures(bool hidden) = 0;
    virtual KRCSDKError IsFullRoomViewAvailableForUser(bool &out, int userID) = 0;
    virtual KRCSDKError HideFullRoomView(bool hide, int userID) = 0;
    // Both texts: never logged. Completion arrives through OnDownloadingFinished.
    virtual KRCSDKError DownloadUserAvatar(std::string avatarUrl, std::string localFilePath) = 0;
    virtual KRCSDKError AllowAttendeesShareWhiteboards(bool allow) = 0;
    virtual KRCSDKError SuspendParticipantsActivities() = 0;
    // email: never logged.
    virtual KRCSDKError ReportIssue(const std::vector<int> &userIDs, int type, const std::string &email) = 0;
};

} // namespace KRCSDK
