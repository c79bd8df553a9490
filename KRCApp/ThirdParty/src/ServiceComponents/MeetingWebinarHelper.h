#pragma once
// The room's public helper for the webinar of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. Every operation checks the room's state before it hands the request to the core
// webinar helper; the core helper's events and two of the meeting context's change notifications (the attendees'
// view of the participant count, the backstage info) reach the application's sinks as public records.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCWebinarHelper.h"
#include "ServiceComponents/IMeetingWebinarHelper.h"
#include "ServiceComponents/SinkList.h"

namespace KRC {
class KRCNotification;
class IKRCMeetingContext;
class KRCParticipantList;
} // namespace KRC

namespace KRCSDK {

class CMeetingWebinarHelper : public IMeetingWebinarHelper,
                              public KRC::IKRCWebinarHelperSink,
                              public KRCSDKHelperBase<CMeetingWebinarHelper> {
public:
    CMeetingWebinarHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingWebinarHelper() override = default;

    KRCSDKError RegisterSink(IMeetingWebinarHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingWebinarHelperSink *sink) override;
    KRCSDKError StartWebinarFromPracticeSession() override;
    KRCSDKError IsInWebinarPracticeSession(bool &inPracticeSession) override;
    KRCSDKError PromoteAttendeeToPanelist(int userID) override;
    KRCSDKError DemotePanelistToAttendee(int userID) override;
    KRCSDKError AllowWebinarAttendeeTalk(int userID) override;
    KRCSDKError DisallowWebinarAttendeeTalk(int userID) override;
    KRCSDKError AllowWebinarAttendeeViewParticipantCount() override;
    KRCSDKError DisallowWebinarAttendeeViewParticipantCount() override;
    KRCSDKError ListUnencryptedWebinarAttendees() override;
    KRCSDKError ListWebinarAttendees(const std::string &keywords) override;
    KRCSDKError GetCurrentAttendeeList(std::vector<MeetingParticipant> &attendees) override;
    KRCSDKError MoveAllToBackstage(bool includeSelf) override;
    KRCSDKError MoveAllToWebinar(bool includeSelf) override;
    KRCSDKError MoveToBackstage(const std::vector<int> &userIDs) override;
    KRCSDKError MoveToWebinar(const std::vector<int> &userIDs) override;
    KRCSDKError CanGoToWebinar(bool &canGo) override;
    KRCSDKError CanGoToBackstage(bool &canGo) override;
    KRCSDKError GoToBackstage() override;
    KRCSDKError GoToWebinar() override;
    KRCSDKError EndWebinarForAttendees() override;
    KRCSDKError SetWebinarVolume(float volume) override;
    KRCSDKError AllowPanelistMoveBetweenWebinarAndBackstage(bool allow) override;
    KRCSDKError NeedShowVideoPreviewBeforeGoToWebinar(bool &needShow) override;
    KRCSDKError ShowVideoPreview(bool show) override;
    KRCSDKError UpdateMediaStatusInVideoPreview(bool audioOn, bool videoOn) override;
    KRCSDKError CanSwitchBetweenBackstageContentAndLiveFeed(bool &canSwitch) override;
    KRCSDKError SwitchWebinarLiveFeed(bool show) override;

    void Initialize() override;

    // KRC::IKRCWebinarHelperSink
    void OnWebinarRoleChangedNotification(KRCWebinarRoleChangedState state) override;
    void OnUpdateWebinarInfo(const KRC::KRCWebinarInfo &info) override;
    void OnWebinarPracticeSessionNotification(int inPracticeSession) override;
    void OnWebinarAttendeeBaseInfoNotification(const KRC::KRCWebinarAttendeeBaseInfoNOT &noti) override;
    void OnWebinarUnencryptedInfoNotification(const KRC::KRCWebinarUnencryptedInfoNOT &noti) override;
    void OnDynamicWebinarAtteendeeListResponse(const KRC::KRCDynamicWebinarAtteendeeListRes &res) override;
    void OnNeedPromteAttendeeToAllowTalkingNotification(int userID, const Pmx::CStringT<char> &username) override;
    void OnPanelistReachMaximumCapacityNotification(int maximumCapacity) override;
    void OnWebinarParticipantCountNotification(const KRC::KRCWebinarParticipantCountNOT &noti) override;
    void OnBackstageNotification(const KRC::KRCBackstageNot &noti) override;
    void OnProductionStudioNotification(const int &isProducerPublishing) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    std::shared_ptr<KRC::IKRCWebinarHelper> GetKRCWebinarHelper() const;
    // Promote and demote: the user looked up in list, the role flag that means "already there".
    KRCSDKError ChangeRole(const char *operation, int userID, bool toPanelist);
    KRCSDKError AllowTalk(const char *operation, int userID, bool allow);
    KRCSDKError AllowViewCount(const char *operation, bool allow);
    KRCSDKError MoveAll(const char *operation, bool includeSelf, bool toBackstage);
    KRCSDKError MoveSome(const char *operation, const std::vector<int> &userIDs, bool toBackstage);
    KRCSDKError CanGo(const char *operation, bool &canGo, bool toBackstage);
    KRCSDKError Go(const char *operation, uint64_t mask, bool toBackstage);
    template <typename Fn> void ForEachSink(Fn &&fn) const { CallEachSink(m_sinks, fn); }

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IMeetingWebinarHelperSink *sink);
    void RemoveSink(IMeetingWebinarHelperSink *sink);
    std::vector<IMeetingWebinarHelperSink *>::iterator FindSink(IMeetingWebinarHelperSink *sink);

    std::vector<IMeetingWebinarHelperSink *> m_sinks; // not owned
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;
    std::shared_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
};

} // namespace KRCSDK
