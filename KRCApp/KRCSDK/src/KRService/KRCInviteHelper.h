#pragma once
// The core invite helper of one room: forwards the invite operations to its request object, keeps
// the room's directory of legacy room systems (sent in pages on "nnInvite") in the pre-meeting
// context and relays the results of invitations to its sinks. Registered as "KRCInvite".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCInviteHelper.h"
#include "Request/KRCRequestInvite.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

inline constexpr const char *kInviteHelperName = "KRCInvite";

class KRCInviteHelper : public IKRCInviteHelper, public EnableCreate<KRCInviteHelper> {
public:
    KRCInviteHelper(EnableCreate<KRCInviteHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCInviteHelper() override;
    KRCInviteHelper(const KRCInviteHelper &) = delete;
    KRCInviteHelper &operator=(const KRCInviteHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCInviteHelperSink> sink) override;
    bool InviteLegacyRoomSystems(const std::vector<KRCH323RoomDeviceItem> &rooms) override;
    bool SendMeetingInviteEmail(const Pmx::CStringT<char> &address, const Pmx::CStringT<char> &text) override;
    bool InviteAttendees(const std::vector<Pmx::CStringT<char>> &attendees) override;
    bool InviteLegacyRoomSystemWithIpOrE164Number(const Pmx::CStringT<char> &ipOrE164Number,
                                                  KRCRoomSystemProtocolType protocol, int cancel) override;

    void OnParseDone(KRCNotification *notification);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;

private:
    using Handler = void (KRCInviteHelper::*)(const KRCMessage *);
    template <typename Fn> void Tell(const char *handler, const char *callText, Fn &&fn);

    void HandleH323RoomDeviceNot(const KRCMessage *message);
    void HandleSendEmailNot(const KRCMessage *message);
    void HandleH323RoomJoinedNot(const KRCMessage *message);
    void HandleManualH323RoomNot(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCRequestInvite m_request;
    std::vector<std::weak_ptr<IKRCInviteHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
};

} // namespace KRC
