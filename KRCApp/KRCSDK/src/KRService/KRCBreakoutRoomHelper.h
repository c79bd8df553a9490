#pragma once
// The core breakout-room helper of one room: follows the room's breakout messages, keeps the breakout session, the
// room list and the breakout participant list (loaded page by page) in the meeting context, tells its sinks, sends
// the breakout requests and answers where the room is and what it may do. Registered in the room session as
// "KRCBreakoutRoom"; it keeps nothing itself and reads the meeting context at the moment of each query.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/KRCParticipantPaging.h"
#include "Request/KRCRequestBreakoutRoom.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMeetingContext;
class KRCPreMeetingContext;
class KRCMessage;
class KRCNotification;

inline constexpr const char *kBreakoutRoomHelperName = "KRCBreakoutRoom";

class KRCBreakoutRoomHelper : public IKRCBreakoutRoomHelper, public EnableCreate<KRCBreakoutRoomHelper> {
public:
    KRCBreakoutRoomHelper(EnableCreate<KRCBreakoutRoomHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCBreakoutRoomHelper() override;
    KRCBreakoutRoomHelper(const KRCBreakoutRoomHelper &) = delete;
    KRCBreakoutRoomHelper &operator=(const KRCBreakoutRoomHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCBreakoutRoomHelperSink> sink) override;

    bool CreateBreakoutRooms(int count, int assignType) override {
        return m_request.CreateBreakoutRooms(count, assignType);
    }
    bool JoinBreakoutRoom(const Pmx::CStringT<char> &sessionBID) override {
        return m_request.JoinBreakoutRoom(sessionBID);
    }
    bool LeaveBreakoutRoom(const Pmx::CStringT<char> &sessionBID) override {
        return m_request.LeaveBreakoutRoom(sessionBID);
    }
    bool AskHostForHelpInBreakoutRoom() override { return m_request.AskHostForHelpInBreakoutRoom(); }
    bool CloseBreakoutRooms() override { return m_request.CloseBreakoutRooms(); }
    bool RecoverBreakoutRooms() override { return m_request.RecoverBreakoutRooms(); }
    bool AddBreakoutRoom() override { return m_request.AddBreakoutRoom(); }
    bool DeleteBreakoutRoom(const KRCBreakoutRoomInfo &room) override { return m_request.DeleteBreakoutRoom(room); }
    bool RenameBreakoutRoom(const KRCBreakoutRoomInfo &room) override { return m_request.RenameBreakoutRoom(room); }
    bool OpenBreakoutRooms(const KRCBreakoutSessionInfo &sessionInfo) override {
        return m_request.OpenBreakoutRooms(sessionInfo);
    }
    bool MoveToBreakoutRoom(const std::vector<KRCBreakoutRoomInfo> &rooms) override {
        return m_request.MoveToBreakoutRoom(rooms);
    }
    bool HelpAttendee(const KRCBreakoutRoomInfo &room, int accept) override {
        return m_request.HelpAttendee(room, accept);
    }
    bool BroadcastMessageToBreakoutRooms(const Pmx::CStringT<char> &message) override {
        return m_request.BroadcastMessageToBreakoutRooms(message);
    }
    bool CloseBreakoutRoomsEditView() override { return m_request.CloseBreakoutRoomsEditView(); }
    // A request for the list's start begins a load of its own; the answer at startIndex is the page awaited.
    bool ListBreakoutRoomParticipants(int startIndex, int count);

    int IsInMainSession() override;
    int IsInSubSession() override;
    const KRCBreakoutSessionInfo &GetBreakoutSessionInfo() override;
    const std::vector<KRCBreakoutRoomInfo> &GetBreakoutRoomInfoList() override;
    int IsBOStarted() override;
    int CanManageBO() override;
    int CanChooseBO() override;
    int IsSelfJoinedBO(const Pmx::CStringT<char> &sessionBID) override;
    int IsUserAssignedToBO(KRCParticipant *participant, const Pmx::CStringT<char> &sessionBID) override;
    int GetBORoomInfoByBID(const Pmx::CStringT<char> &sessionBID, KRCBreakoutRoomInfo &out) override;

    // The paged loading of the breakout participant list from a page, a count notice or the meeting snapshot;
    // answersRequest: info is the page awaited (else it begins a load of its own).
    void UpdateInitBOMeetingParticipants(const KRCParticipantsInfo &info, bool answersRequest = false);
    void BOBatchUserChanged(const std::vector<KRCUserChangedEntity> &changes,
                            const Pmx::OptionalField<KRCParticipantCount> &participantCount);
    void UpdateBreakoutSession(const KRCBreakoutSessionNot &note);

private:
    using Handler = void (KRCBreakoutRoomHelper::*)(const KRCMessage *);

    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    // The breakout list's tag for the lines of its paging (empty without a meeting).
    Pmx::CStringT<char> ListTag() const;
    void OnParseDone(KRCNotification *notification);
    void HandleBreakoutSession(const KRCMessage *message);
    void HandleBreakoutSessionRes(const KRCMessage *message);
    void HandleBreakoutSessionNot(const KRCMessage *message);
    void HandleListBOParticipants(const KRCMessage *message);
    void HandleListBOParticipantsRes(const KRCMessage *message);
    void HandleListBOParticipantsNot(const KRCMessage *message);
    void HandleBOBatchUserChangedNot(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCRequestBreakoutRoom m_request;
    std::vector<std::weak_ptr<IKRCBreakoutRoomHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
    // A load of the breakout list that ends short of (or past) the room's count asks for the list again.
    KRCPageReloads m_reloads;
    // The pages of the breakout list asked and the room's answers matched to them: a copy, a late page or a stray
    // one asks for nothing.
    KRCPageChain m_pages;
};

} // namespace KRC
