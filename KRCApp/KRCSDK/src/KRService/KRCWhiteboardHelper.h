#pragma once
// The room's core helper for whiteboards: the room's cloud whiteboard (kept in the pre-meeting context, so it outlives
// a meeting), whether attendees may share whiteboards, the whiteboard settings and the whiteboard device's user id
// and pin status (in the meeting context), the meeting's cloud whiteboard sources and the web view's state, each
// passed to the sinks; and the whiteboard requests. Registered in the room session as "KRCWhiteboard"; it keeps no
// state of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCWhiteboardHelper.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

inline constexpr const char *kWhiteboardHelperName = "KRCWhiteboard";

class KRCWhiteboardHelper : public IKRCWhiteboardHelper, public EnableCreate<KRCWhiteboardHelper> {
public:
    KRCWhiteboardHelper(EnableCreate<KRCWhiteboardHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCWhiteboardHelper() override;
    KRCWhiteboardHelper(const KRCWhiteboardHelper &) = delete;
    KRCWhiteboardHelper &operator=(const KRCWhiteboardHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCWhiteboardHelperSink> sink) override;
    int RequestCloudWhiteboardAction(KRCCloudWhiteboardAction action) override {
        return m_request.RequestCloudWhiteboardAction(action);
    }
    int ConfirmCloudWhiteboardUserChoice(KRCCloudWhiteboardUserChoiceType choice,
                                         KRCCloudWhiteboardWebWbState state) override {
        return m_request.ConfirmCloudWhiteboardUserChoice(choice, state);
    }
    int EnableAttendeesShareWhiteboards(int enable) override {
        return m_request.EnableAttendeesShareWhiteboards(enable);
    }
    int ChangeWhiteboardSharePrivilege(KRCWhiteboardSharePrivilegeType type) override {
        return m_request.ChangeWhiteboardSharePrivilege(type);
    }
    int ChangeWhiteboardInitiatePrivilege(KRCWhiteboardInitiatePrivilegeType type) override {
        return m_request.ChangeWhiteboardInitiatePrivilege(type);
    }

    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCWhiteboardHelper::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void HandleCloudWhiteBoardNot(const KRCMessage *message);
    void HandleAllowAttendeesWhiteboardsNot(const KRCMessage *message);
    void HandleAllCloudWhiteboardSourcesNot(const KRCMessage *message);
    void HandleOnKRWUserChangeNot(const KRCMessage *message);
    void HandleWhiteboardSettingsNot(const KRCMessage *message);
    void HandleMTCloudWhiteBoardNot(const KRCMessage *message);
    // The whiteboard device's user id (0 when it left); its screen pins are reset when it is gone.
    void UpdateKRWUserStatus(const KRCOnKRWUserChangeNot &note);

    std::map<std::string, Handler> m_handlers;
    KRCRequestWhiteboard m_request;
    std::vector<std::weak_ptr<IKRCWhiteboardHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
