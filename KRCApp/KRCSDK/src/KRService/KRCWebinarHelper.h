#pragma once
// The core webinar helper of one room: follows the room's webinar messages (role, info, practice session, counts,
// attendee pages, attendee control, branding, backstage and its participants, production studio) into the meeting
// context and its sinks, sends the webinar and backstage requests, and answers where the room is. Registered in the
// room session as "KRCWebinar"; every state it keeps lives in the meeting context.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCParticipantPaging.h"
#include "Request/KRCRequestWebinar.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMeetingContext;
class KRCPreMeetingContext;
class KRCMessage;
class KRCNotification;

inline constexpr const char *kWebinarHelperName = "KRCWebinar";

class KRCWebinarHelper : public IKRCWebinarHelper, public EnableCreate<KRCWebinarHelper> {
public:
    KRCWebinarHelper(EnableCreate<KRCWebinarHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCWebinarHelper() override;
    KRCWebinarHelper(const KRCWebinarHelper &) = delete;
    KRCWebinarHelper &operator=(const KRCWebinarHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCWebinarHelperSink> sink) override;

    int StartWebinarFromPracticeSession() override;
    int ListWebinarAttendees(const Pmx::CStringT<char> *keywords) override;
    int ListUnencryptedWebinarAttendees() override;
    int ChangeWebinarRole(int userId, int toPanelist, int enterBackstageAutomatically) override;
    int AllowWebinarAttendeeTalk(int allow, int userId) override;
    int AllowWebinarAttendeeViewParticipantCount(int allow) override;
    int GetSessionBrandingAppearanceInfo() override;
    int SetSessionBrandingAppearanceInfo(const Pmx::CStringT<char> &userGuid, const Pmx::CStringT<char> &vbId,
                                         const KRCMeetingUserNameTag &nameTag) override;
    int MoveAllToBackstage(int includeSelf) override;
    int MoveAllToWebinar(int includeSelf) override;
    int MoveToBackstage(const std::vector<int> &userIds) override;
    int MoveToWebinar(const std::vector<int> &userIds) override;
    int EndWebinarForAttendees() override;
    int GoToBackstage() override;
    int GoToWebinar() override;
    int SetWebinarVolume(float volume) override;
    int AllowMoveBetweenWebinarAndBackstage(int allow) override;
    int ShowVideoPreview(int show) override;
    int HideWelcomeGuide() override;
    int SwitchWebinarLiveFeed(int show) override;

    int GetUserIDByGUIDBetweenMainAndBackStage(const Pmx::CStringT<char> &guid, KRCConfInstType type) override;
    bool IsInWebinarForGR() override;
    bool IsInBackstage() override;
    bool IsInMainSession() override;
    bool IsInDebriefSession() override;
    int CanParticipantJoinOrLeaveBackstage(KRCParticipant *participant, int join) override;
    int CanShowLiveFeed() override;
    int SupportJoinOrLeaveBackstage() override;
    int CanStartDebriefSession() override;

    // One page of the backstage list (also from the meeting's snapshot); asks for the next page of 50.
    // answersRequest: info is the page awaited (else it begins a load of its own).
    void UpdateInitBackstageParticipants(const KRCParticipantsInfo &info, bool answersRequest = false);
    // Applied only once the backstage list holds participants.
    void BackstageBatchUserChanged(const std::vector<KRCUserChangedEntity> &changes);
    // The unencrypted list is paged in by 100; the attendee list keeps the first page (or the search result).
    void UpdateAttendeeParticipants(const KRCParticipantsInfo &info, KRCDynamicWebinarAttendeeListType type);
    int ListBackStargeParticipants(int index, int count);

    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCWebinarHelper::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;

    // The tag of the backstage list or of the unencrypted attendee list for the lines of its paging.
    Pmx::CStringT<char> ListTag(KRCParticipantListType type) const;
    void HandleWebinarRoleChangedNot(const KRCMessage *message);
    void HandleWebinarInfoNot(const KRCMessage *message);
    void HandleWebinarPracticeSessionNot(const KRCMessage *message);
    void HandleWebinarAtteendeeBaseInfoNot(const KRCMessage *message);
    void HandleWebinarUnencryptedInfoNot(const KRCMessage *message);
    void HandleDynamicWebinarAtteendeeListRes(const KRCMessage *message);
    void HandleWebinarAttendeeControlNot(const KRCMessage *message);
    void HandleAllowAttendeeViewParticipantCountNot(const KRCMessage *message);
    void HandleWebinarParticipantCountNot(const KRCMessage *message);
    void HandleBackstageNot(const KRCMessage *message);
    void HandleBackstageBatchUserChangedNot(const KRCMessage *message);
    void HandleListBackstageParticipants(const KRCMessage *message);
    void HandleListBackstageParticipantsNot(const KRCMessage *message);
    void HandleListBackstageParticipantsRes(const KRCMessage *message);
    void HandleSessionBrandingNot(const KRCMessage *message);
    void HandleProductionStudioNot(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCRequestWebinar m_request;
    std::vector<std::weak_ptr<IKRCWebinarHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
    // The pages of the backstage list and of the unencrypted attendee list asked, and the room's answers matched to
    // them: a copy, a late page or a stray one asks for nothing.
    KRCPageChain m_backstagePages;
    KRCPageChain m_attendeePages;
};

} // namespace KRC
