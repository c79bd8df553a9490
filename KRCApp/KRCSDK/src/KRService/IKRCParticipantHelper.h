#pragma once
// The room's core participant helper ("KRCParticipants"): the participant lists of the room's meeting, the actions on
// participants that the public layer sends through it and the queries it checks before them.

#include <cstdint>
#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCParticipantHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCMeetingEnums.h"

namespace KRC {

class IKRCParticipantList;
struct KRCParticipant;
struct KRCSharingAnnotationInfo;


class IKRCParticipantHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCParticipantHelperSink> sink) = 0;

    // Requests; each returns true when the request was handed to the room.
    virtual bool ListParticipants() = 0; // the first page of 50 present participants
    virtual bool UpdateUserInfo(const std::vector<int> &userIds) = 0;
    virtual bool AssignHost(int userId) = 0;
    virtual bool AssignCohost(int userId, int assign) = 0;
    virtual bool ClaimHost(const Pmx::CStringT<char> &hostKey) = 0; // never logged
    virtual bool RenameUser(int userId, const Pmx::CStringT<char> &name) = 0;
    virtual int IsAttendeesRenameThemselvesEnabled() = 0;
    virtual int IsAttendeesRenameThemselvesLocked() = 0;
    virtual bool EnableAttendeesRenameThemselves(int enable) = 0;
    virtual bool ExpelUser(int userId) = 0;
    virtual bool ExpelUsers(const std::vector<int> &userIds) = 0;
    virtual bool RaiseHand(int raise) = 0; // the room's own hand
    virtual bool LowerUserHand(int userId) = 0;
    virtual bool LowerAllHands() = 0;
    virtual bool LowerAllAttendeesHands() = 0;
    virtual bool AllowWebinarAttendeeRaiseHand(int allow) = 0;
    virtual bool EnableAttendeesAnnotate(int enable) = 0;
    virtual bool ReportIssue(const std::vector<int> &userIds, int type, const Pmx::CStringT<char> &email) = 0;
    virtual bool SuspendParticipantsActivities(int suspend) = 0;
    virtual bool HideProfilePictures(int hide) = 0;

    // Lists; empty when the list is missing or the session type names none.
    virtual std::weak_ptr<IKRCParticipantList> GetParticipantList(KRCParticipantListType type) = 0;
    virtual std::weak_ptr<IKRCParticipantList> GetCurrentConfParticipantList() = 0;
    virtual std::weak_ptr<IKRCParticipantList> GetMasterConfParticipantList() = 0;
    // The current list, but the main webinar list while the room is in the backstage.
    virtual std::weak_ptr<IKRCParticipantList> GetCurrentExpectInBackstageParticipantList() = 0;

    // Queries.
    virtual int AmIOriginalHost() = 0;
    virtual int HasPurePhoneParticipantNamed(const Pmx::CStringT<char> &name) = 0;
    virtual const KRCSharingAnnotationInfo &GetSharingAnnotationInfo() = 0;
    virtual int CanRenameUser(int userId) = 0;
    virtual int GetCanRaiseHandForAttendee() = 0;
    virtual int CanLowerAllHands() = 0;
    virtual int CanLowerAllAttendeesHands() = 0;
    virtual int IsDisableShowUserAvatar() = 0;
    virtual int IsAttendeesRenameThemselvesAllowed() = 0;
    virtual const KRCParticipant *GetNonAttendeeParticipantByUserID(int userId) = 0;
    virtual const KRCParticipant *GetMyselfFromCurrentParticipantListExceptInBackstage() = 0;
};

} // namespace KRC
