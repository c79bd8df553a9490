#pragma once
// The webinar's meeting requests: the backstage (welcome guide, video preview, going between webinar and
// backstage, its volume, moving panelists, ending the webinar for attendees, the live feed, the permission to
// move), starting from the practice session, the attendee and backstage lists, roles, letting attendees talk and see
// the participant count, and the session-branding appearance.

#include <vector>

#include <pmx/CStringT.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCWebinarNoticeRecords.h"

namespace KRC {

class KRCRequestWebinar : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // Sends the backstage request of req.action with the fields that action uses; an unknown action is sent empty.
    bool MakeBackstageRequest(const KRCBackstageReq &req);

    bool HideWelcomeGuide();
    bool ShowVideoPreview(int show);
    bool GoToWebinar();
    bool GoToBackstage();
    bool SetWebinarVolume(float volume);
    bool MoveToWebinar(const std::vector<int> &userIds);
    bool MoveToBackstage(const std::vector<int> &userIds);
    bool MoveAllToWebinar(int includeSelf);
    bool MoveAllToBackstage(int includeSelf);
    bool EndWebinarForAttendees();
    bool SwitchWebinarLiveFeed(int show);
    bool AllowMoveBetweenWebinarAndBackstage(int allow);
    bool StartWebinarFromPracticeSession();
    // keywords null: no search filter; an empty text is sent as an empty filter.
    bool ListWebinarAttendees(const Pmx::CStringT<char> *keywords, int index, int count, int unencrypted);
    bool ChangeWebinarRole(int userId, int toPanelist, int enterBackstage);
    bool AllowWebinarAttendeeTalk(int allow, int userId);
    bool AllowWebinarAttendeeViewParticipantCount(int allow);
    bool GetSessionBrandingAppearanceInfo();
    bool SetSessionBrandingAppearanceInfo(const Pmx::CStringT<char> &userGuid, const Pmx::CStringT<char> &vbId,
                                          const KRCMeetingUserNameTag &nameTag);
    // The page is sent only when both numbers are non-negative.
    bool ListBackStargeParticipants(int index, int count);
};

} // namespace KRC
