#pragma once
// The room's core participant helper: keeps the meeting context's main participant list in step with the room (page
// by page loading, batches of joins, leaves and updates, host changes, fetched details), records the participant
// permissions of the meeting, forwards the participant actions to the room and answers the queries the public layer
// checks before them. Registered in the room session as "KRCParticipants". It keeps no state of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/KRCParticipantPaging.h"
#include "Request/KRCRequestParticipant.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMeetingContext;
class KRCPreMeetingContext;
class KRCMessage;
class KRCNotification;

inline constexpr const char *kParticipantHelperName = "KRCParticipants";

class KRCParticipantHelper : public IKRCParticipantHelper, public EnableCreate<KRCParticipantHelper> {
public:
    KRCParticipantHelper(EnableCreate<KRCParticipantHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCParticipantHelper() override;
    KRCParticipantHelper(const KRCParticipantHelper &) = delete;
    KRCParticipantHelper &operator=(const KRCParticipantHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCParticipantHelperSink> sink) override;

    bool ListParticipants() override;
    // The room's list may have changed while its link was away: the list is loaded again from its start, and the
    // first page of the answer replaces what it holds, as after a count notice (until then it stays as it is). False
    // when no list is kept or the request was not sent.
    bool LoadListAgain();
    bool UpdateUserInfo(const std::vector<int> &userIds) override;
    bool AssignHost(int userId) override;
    bool AssignCohost(int userId, int assign) override;
    bool ClaimHost(const Pmx::CStringT<char> &hostKey) override;
    bool RenameUser(int userId, const Pmx::CStringT<char> &name) override;
    int IsAttendeesRenameThemselvesEnabled() override;
    int IsAttendeesRenameThemselvesLocked() override;
    bool EnableAttendeesRenameThemselves(int enable) override;
    bool ExpelUser(int userId) override;
    bool ExpelUsers(const std::vector<int> &userIds) override;
    bool RaiseHand(int raise) override;
    bool LowerUserHand(int userId) override;
    bool LowerAllHands() override;
    bool LowerAllAttendeesHands() override;
    bool AllowWebinarAttendeeRaiseHand(int allow) override;
    bool EnableAttendeesAnnotate(int enable) override;
    bool ReportIssue(const std::vector<int> &userIds, int type, const Pmx::CStringT<char> &email) override;
    bool SuspendParticipantsActivities(int suspend) override;
    bool HideProfilePictures(int hide) override;

    std::weak_ptr<IKRCParticipantList> GetParticipantList(KRCParticipantListType type) override;
    std::weak_ptr<IKRCParticipantList> GetCurrentConfParticipantList() override;
    std::weak_ptr<IKRCParticipantList> GetMasterConfParticipantList() override;
    std::weak_ptr<IKRCParticipantList> GetCurrentExpectInBackstageParticipantList() override;

    int AmIOriginalHost() override;
    int HasPurePhoneParticipantNamed(const Pmx::CStringT<char> &name) override;
    const KRCSharingAnnotationInfo &GetSharingAnnotationInfo() override;
    int CanRenameUser(int userId) override;
    int GetCanRaiseHandForAttendee() override;
    int CanLowerAllHands() override;
    int CanLowerAllAttendeesHands() override;
    int IsDisableShowUserAvatar() override;
    int IsAttendeesRenameThemselvesAllowed() override;
    const KRCParticipant *GetNonAttendeeParticipantByUserID(int userId) override;
    const KRCParticipant *GetMyselfFromCurrentParticipantListExceptInBackstage() override;

    // Loading of the main list: a page of present participants (from a list notification, a list response or the
    // meeting snapshot) or of participants who left; each page asks the room for the next one, until the count is
    // reached or a page takes the paging no further. answersRequest: the page is a list response, the answer to the
    // page awaited (the response handler drops any other); a notification or a snapshot starts a chain of its own.
    void UpdateInitMeetingParticipants(const KRCParticipantsInfo &info, bool answersRequest = false);
    void UpdateMeetingLeftParticipants(const KRCParticipantsInfo &info);
    void UpdateMeetingUserInfo(const std::vector<KRCParticipant> &participants);
    void MeetingBatchUserChanged(const std::vector<KRCUserChangedEntity> &changes,
                                 const Pmx::OptionalField<KRCParticipantCount> &participantCount);

    void OnParseDone(KRCNotification *notification);
    // The room session's current state stores.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;

private:
    using Handler = void (KRCParticipantHelper::*)(const KRCMessage *);
    std::shared_ptr<KRCParticipantList> MainList() const;
    bool IsScheduleDisplay() const;
    void AskForTheListAgain(const KRCParticipantList &list, const char *why, int count, int held);
    // The present participants are loaded: the first page of those who left.
    void AskForLeftParticipants();
    int AllowRenameValue() const;

    void HandleListParticipants(const KRCMessage *message);
    void HandleListParticipantsNot(const KRCMessage *message);
    void HandleListParticipantsRes(const KRCMessage *message);
    void HandleBatchUserChanged(const KRCMessage *message);
    void HandleChangeHost(const KRCMessage *message);
    void HandleFetchUserInfo(const KRCMessage *message);
    void HandleClaimHost(const KRCMessage *message);
    void HandleAllowRaiseHandForAttendee(const KRCMessage *message);
    void HandleAllowAttendeesRenameThemselves(const KRCMessage *message);
    void HandleAllowAttendeesAnnotate(const KRCMessage *message);
    void HandleHideProfilePictures(const KRCMessage *message);
    void HandleRemoteAdminStatus(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCRequestParticipant m_request;
    std::vector<std::weak_ptr<IKRCParticipantHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
    // A load of the main list that ends short of the room's count asks for the list again.
    KRCPageReloads m_reloads;
    // The pages of present participants and of those who left: the page awaited, to which a list response is matched
    // (copies, late and stray pages are dropped), and the start asked last, so that a page that would have the same
    // page asked again ends its paging.
    KRCPageChain m_presentPages;
    KRCPageChain m_leftPages;
};

} // namespace KRC
