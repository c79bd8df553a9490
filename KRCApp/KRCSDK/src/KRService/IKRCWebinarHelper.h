#pragma once
// The webinar helper of a room: the webinar and backstage requests, and where the room is (backstage, main webinar,
// debrief session) and who may move between backstage and webinar.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCWebinarHelperSink.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCMeetingEnums.h"

namespace KRC {

struct KRCParticipant;

class IKRCWebinarHelper : public IKRCRoomService {
public:
    ~IKRCWebinarHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCWebinarHelperSink> sink) = 0;
    // Requests: 1 when the request was handed to the room, 0 otherwise.
    virtual int StartWebinarFromPracticeSession() = 0;
    // The first page of 100 attendees; keywords null lists, a text searches.
    virtual int ListWebinarAttendees(const Pmx::CStringT<char> *keywords) = 0;
    virtual int ListUnencryptedWebinarAttendees() = 0;
    virtual int ChangeWebinarRole(int userId, int toPanelist, int enterBackstageAutomatically) = 0;
    virtual int AllowWebinarAttendeeTalk(int allow, int userId) = 0;
    virtual int AllowWebinarAttendeeViewParticipantCount(int allow) = 0;
    virtual int GetSessionBrandingAppearanceInfo() = 0;
    virtual int SetSessionBrandingAppearanceInfo(const Pmx::CStringT<char> &userGuid, const Pmx::CStringT<char> &vbId,
                                                 const KRCMeetingUserNameTag &nameTag) = 0;
    virtual int MoveAllToBackstage(int includeSelf) = 0;
    virtual int MoveAllToWebinar(int includeSelf) = 0;
    virtual int MoveToBackstage(const std::vector<int> &userIds) = 0;
    virtual int MoveToWebinar(const std::vector<int> &userIds) = 0;
    virtual int EndWebinarForAttendees() = 0;
    virtual int GoToBackstage() = 0;
    virtual int GoToWebinar() = 0;
    virtual int SetWebinarVolume(float volume) = 0;
    virtual int AllowMoveBetweenWebinarAndBackstage(int allow) = 0;
    virtual int ShowVideoPreview(int show) = 0;
    virtual int HideWelcomeGuide() = 0;
    virtual int SwitchWebinarLiveFeed(int show) = 0;
    // Queries of the current state.
    virtual int GetUserIDByGUIDBetweenMainAndBackStage(const Pmx::CStringT<char> &guid, KRCConfInstType type) = 0;
    virtual bool IsInWebinarForGR() = 0;
    virtual bool IsInBackstage() = 0;
    virtual bool IsInMainSession() = 0;
    virtual bool IsInDebriefSession() = 0;
    virtual int CanParticipantJoinOrLeaveBackstage(KRCParticipant *participant, int join) = 0;
    virtual int CanShowLiveFeed() = 0;
    virtual int SupportJoinOrLeaveBackstage() = 0;
    virtual int CanStartDebriefSession() = 0;
};

} // namespace KRC
