#pragma once
// The core webinar breakout-room helper of one room: mirrors the room's webinar breakout session (configuration,
// status, local state, room list) into the meeting context and turns each session notification into one typed sink
// call; keeps the participants of the breakout room the room is in and the users of one subscribed room; answers
// what the room may do. Registered in the room session as "KRCWebinarBO".

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "KRService/KRCParticipantPaging.h"
#include "Request/KRCRequestWebinarBO.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMeetingContext;
class KRCPreMeetingContext;
class KRCMessage;
class KRCNotification;
class IKRCParticipantList;
class KRCParticipantList;

inline constexpr const char *kWebinarBOHelperName = "KRCWebinarBO";

class KRCWebinarBOHelper : public IKRCWebinarBOHelper, public EnableCreate<KRCWebinarBOHelper> {
public:
    KRCWebinarBOHelper(EnableCreate<KRCWebinarBOHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCWebinarBOHelper() override;
    KRCWebinarBOHelper(const KRCWebinarBOHelper &) = delete;
    KRCWebinarBOHelper &operator=(const KRCWebinarBOHelper &) = delete;

    // Forgets the subscription and the users still to fetch.
    void CleanupMeetingData() override;
    void AddSink(std::weak_ptr<IKRCWebinarBOHelperSink> sink) override;

    int JoinWebinarBOR(int roomID) override;
    int LeaveWebinarBOR() override;
    int CloseAllWebinarBOR() override;
    int AttendeeAgreeDisclaimer(int agree) override;
    int SubscribeWebinarBORUsersChange(int roomID) override;
    int UnSubscribeWebinarBORUsersChange() override;
    int GetWebinarBORUsersDetailInfo(const std::vector<int> &uniqueJoinIndexes) override;
    int GetRoomInfo(int roomID, KRCNewBOInfo &info) override;
    int CanIChooseBORoom() override;
    int IsWebinarBOEnabled() override;
    // Also needs the webinar and participant helpers, and the room itself supporting webinar breakout rooms.
    int IsWebinarBOAvaiable() override;
    int AmIInWebinarBO() override;
    int CanIManageWebinarBO() override;
    int CanILeaveWebinarBO() override;
    int IsBOStarted() override;

    // One page of the participants of the breakout room the room is in (also from the meeting's snapshot); asks
    // for the next page of 50. answersRequest: info is the page awaited (else it begins a load of its own).
    void UpdateInitInWebinarBOParticipants(const KRCParticipantsInfo &info, bool answersRequest = false);
    void UpdateSubscribeWebinarBOUsersDetailInfo(const std::vector<KRCParticipant> &users);

    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCWebinarBOHelper::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    std::shared_ptr<KRCParticipantList> ListOfType(KRCParticipantListType type) const;

    void FetchSubscribedUserInfo();
    void UpdateSubscribeWebinarBOUsersDetailInfo(const std::vector<KRCWebinarBOUserChangeInfo> &changes);
    // True when the local copy cannot follow the changes in order.
    bool IsNeedResubscribe(const std::vector<KRCWebinarBOUserChangeInfo> &changes);
    void InWebinarBOBatchUserChanged(const std::vector<KRCUserChangedEntity> &changes,
                                     const KRCParticipantCount &count);
    void OnParticipantChanged(KRCNotification *notification);

    // The in-webinar-breakout list's tag for the lines of its paging (empty without a meeting).
    Pmx::CStringT<char> ListTag() const;
    void HandleInWebinarBOListParticipants(const KRCMessage *message);
    void HandleInWebinarBOListParticipantsNot(const KRCMessage *message);
    void HandleInWebinarBOListParticipantsRes(const KRCMessage *message);
    void HandleInWebinarBOBatchUserChangedNot(const KRCMessage *message);
    void HandleWebinarBOListRoomUsersMetaInfoRes(const KRCMessage *message);
    void HandleWebinarBOListRoomUsersDetailInfoRes(const KRCMessage *message);
    void HandleWebinarBOUsersUpdateNot(const KRCMessage *message);
    void HandleWebinarBOSessionNot(const KRCMessage *message);
    void HandleFeatureSwitchNot(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCRequestWebinarBO m_request;
    std::vector<std::weak_ptr<IKRCWebinarBOHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
    int m_subscribedRoomID = 0;                         // 0: no subscription
    std::list<int> m_pendingUserIndexes;                // users of the subscribed room still to fetch, in order
    // The pages of the in-webinar-breakout list asked and the room's answers matched to them: a copy, a late page or
    // a stray one asks for nothing.
    KRCPageChain m_pages;
};

} // namespace KRC
