#pragma once
// The room's core helper for the waiting room of its meeting (silent mode on the wire): follows the meeting's
// waiting-room settings and the room's own silent mode into the meeting context, moves the room to "in meeting" when
// it is admitted with the meeting's snapshot, sends the waiting-room requests and answers who may be moved. Registered
// in the room session as "KRCWaitingRoom"; it keeps no state of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCWaitingRoomHelper.h"
#include "Request/KRCRequestWaitingRoom.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;
class IKRCParticipantList;
class KRCParticipantList;

inline constexpr const char *kWaitingRoomHelperName = "KRCWaitingRoom";

class KRCWaitingRoomHelper : public IKRCWaitingRoomHelper, public EnableCreate<KRCWaitingRoomHelper> {
public:
    KRCWaitingRoomHelper(EnableCreate<KRCWaitingRoomHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCWaitingRoomHelper() override;
    KRCWaitingRoomHelper(const KRCWaitingRoomHelper &) = delete;
    KRCWaitingRoomHelper &operator=(const KRCWaitingRoomHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCWaitingRoomHelperSink> sink) override;
    int IsWaitingRoomLocked() override;
    int IsWaitingRoomOnEntry() override;
    int EnableWaitingRoomOnEntry(int enable) override { return m_request.EnableWaitingRoomOnEntry(enable) ? 1 : 0; }
    int PutUsersIntoMeeting(std::vector<int> userIds) override { return m_request.PutUsers(userIds, 1) ? 1 : 0; }
    int PutUsersIntoWaitingRoom(std::vector<int> userIds) override { return m_request.PutUsers(userIds, 0) ? 1 : 0; }
    int PutAllUsersIntoMeeting() override { return m_request.PutAllUsersIntoMeeting() ? 1 : 0; }
    int IsWaitingRoomMeeting() override;
    int IsMeetingCanPutOnHold() override;
    int IsAdmitGuestEnabled() override;
    int CanUserBePutIntoWaitingRoom(int userId) override;
    int CanUserBePutIntoMeeting(int userId) override;
    int HasUserInSilentMode() override;

    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCWaitingRoomHelper::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    // The room's current participant list without the backstage; null without a participant helper or list.
    std::shared_ptr<IKRCParticipantList> CurrentList() const;

    void HandleEnableWaitingRoomOnEntryNot(const KRCMessage *message);
    void HandleEnableAdmitGuestNot(const KRCMessage *message);
    void HandleInSilentModeNot(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCRequestWaitingRoom m_request;
    std::vector<std::weak_ptr<IKRCWaitingRoomHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
