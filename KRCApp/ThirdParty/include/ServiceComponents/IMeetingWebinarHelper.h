#pragma once
// The public helper for the webinar of the room's meeting: the application registers its sink here, starts the
// webinar from its practice session, promotes and demotes, lets attendees talk and see the participant count, lists
// and searches attendees, moves panelists between the webinar and its backstage, takes the room there and back, ends
// the webinar for the attendees and sets the backstage's volume, video preview and live feed.

#include <string>
#include <vector>

#include "DataUtil/WebinarRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingWebinarHelperSink {
public:
    virtual ~IMeetingWebinarHelperSink() = default;
    virtual void OnWebinarPracticeSessionNotification(bool /*inPracticeSession*/) {}
    virtual void OnUpdateWebinarInfo(const WebinarInfo &) {}
    virtual void OnWebinarRoleChangedNotification(WebinarRoleChangedState) {}
    virtual void OnPanelistReachMaximumCapacityNotification(int /*maximumCapacity*/) {}
    virtual void OnWebinarAttendeeBaseInfoNotification(const WebinarAttendeeBaseInfo &) {}
    virtual void OnDynamicWebinarAtteendeeListResponse(const DynamicWebinarAttendeeListResult &) {}
    virtual void OnNeedPromteAttendeeToAllowTalkingNotification(int /*userID*/, const std::string & /*userName*/) {}
    virtual void OnCanAttendeeViewParticipantCountChanged(bool /*canView*/) {}
    virtual void OnWebinarParticipantCountNotification(const WebinarParticipantCount &) {}
    virtual void OnWebinarUnencryptedInfoNotification(const WebinarUnencryptedInfo &) {}
    virtual void OnBackstageNotification(const BackstageNotification &) {}
    virtual void OnBackstageInfoChanged(const BackstageInfo &) {}
    virtual void OnProductionStudioNotification(bool /*isProducerPublishing*/) {}
};

class IMeetingWebinarHelper {
public:
    virtual ~IMeetingWebinarHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingWebinarHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingWebinarHelperSink *sink) = 0;

    virtual KRCSDKError StartWebinarFromPracticeSession() = 0;
    virtual KRCSDKError IsInWebinarPracticeSession(bool &inPracticeSession) = 0;
    virtual KRCSDKError PromoteAttendeeToPanelist(int userID) = 0;
    virtual KRCSDKError DemotePanelistToAttendee(int userID) = 0;
    virtual KRCSDKError AllowWebinarAttendeeTalk(int userID) = 0;
    virtual KRCSDKError DisallowWebinarAttendeeTalk(int userID) = 0;
    virtual KRCSDKError AllowWebinarAttendeeViewParticipantCount() = 0;
    virtual KRCSDKError DisallowWebinarAttendeeViewParticipantCount() = 0;
    // The pages arrive through OnDynamicWebinarAtteendeeListResponse.
    virtual KRCSDKError ListUnencryptedWebinarAttendees() = 0;
    // Empty keywords list the first page; other keywords search.
    virtual KRCSDKError ListWebinarAttendees(const std::string &keywords) = 0;
    virtual KRCSDKError GetCurrentAttendeeList(std::vector<MeetingParticipant> &attendees) = 0;
    virtual KRCSDKError MoveAllToBackstage(bool includeSelf) = 0;
    virtual KRCSDKError MoveAllToWebinar(bool includeSelf) = 0;
    // Only the users who may make the move are moved; none of them: 6.
    virtual KRCSDKError MoveToBackstage(const std::vector<int> &userIDs) = 0;
    virtual KRCSDKError MoveToWebinar(const std::vector<int> &userIDs) = 0;
    virtual KRCSDKError CanGoToWebinar(bool &canGo) = 0;
    virtual KRCSDKError CanGoToBackstage(bool &canGo) = 0;
    virtual KRCSDKError GoToBackstage() = 0;
    virtual KRCSDKError GoToWebinar() = 0;
    virtual KRCSDKError EndWebinarForAttendees() = 0;
    virtual KRCSDKError SetWebinarVolume(float volume) = 0;
    virtual KRCSDKError AllowPanelistMoveBetweenWebinarAndBackstage(bool allow) = 0;
    virtual KRCSDKError NeedShowVideoPreviewBeforeGoToWebinar(bool &needShow) = 0;
    virtual KRCSDKError ShowVideoPreview(bool show) = 0;
    virtual KRCSDKError UpdateMediaStatusInVideoPreview(bool audioOn, bool videoOn) = 0;
    virtual KRCSDKError CanSwitchBetweenBackstageContentAndLiveFeed(bool &canSwitch) = 0;
    virtual KRCSDKError SwitchWebinarLiveFeed(bool show) = 0;
};

} // namespace KRCSDK
