/*
 * Declares a helper with two directions of flow. Requests go out through m_request, most of them
 * straight from the inline methods here, and reports come back through OnParseDone, which finds
 * the private handler in m_handlers. The methods that need the meeting context or a check of their
 * arguments are defined in the source file.
 */
#pragma once
// The room's core helper for recording: keeps the recording state in the meeting context and the participants'
// recording rights in the main participant list, reports every recording event of the room and sends the recording
// requests. Registered in the room session as "KRCRecording"; it keeps no state of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCRecordingHelper.h"
#include "Request/KRCRequestRecording.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

inline constexpr const char *kRecordingHelperName = "KRCRecording";

class KRCRecordingHelper : public IKRCRecordingHelper, public EnableCreate<KRCRecordingHelper> {
public:
    KRCRecordingHelper(EnableCreate<KRCRecordingHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCRecordingHelper() override;
    // The notification center reaches the helper through a lambda that holds this. A copy would
    // never have been registered and would get no reports, so copying is ruled out.
    KRCRecordingHelper(const KRCRecordingHelper &) = delete;
    KRCRecordingHelper &operator=(const KRCRecordingHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCRecordingHelperSink> sink) override;
    // Like the other inline requests, this changes nothing in the helper or the context. The 1 or
    // 0 is what m_request returned, not the room's answer, which comes in as a report.
    int AllowUserRecording(int allow, int userId) override {
        return m_request.AllowUserRecording(allow, userId) ? 1 : 0;
    }
    int SetMeetingRecordingNotificationEmail(const Pmx::CStringT<char> &email) override;
    int StartMeetingCloudRecording(int start, const Pmx::CStringT<char> &text) override {
        return m_request.StartMeetingCloudRecording(start, text) ? 1 : 0;
    }
    int PauseMeetingCloudRecording(int pause) override { return m_request.PauseMeetingCloudRecording(pause) ? 1 : 0; }
    int PromptStartRecordingDisclaimer() override { return m_request.PromptStartRecordingDisclaimer() ? 1 : 0; }
    int AgreeStartRecordingDisclaimer(int agree) override {
        return m_request.AgreeStartRecordingDisclaimer(agree) ? 1 : 0;
    }
    int ConfirmRecordingError() override { return m_request.ConfirmRecordingError() ? 1 : 0; }
    int ChangeRecordingPermission(KRCRecordingPermissionType type, int enable) override {
        return m_request.ChangeRecordingPermission(type, enable) ? 1 : 0;
    }
    int ResponseToRecordingRequest(const Pmx::CStringT<char> &reqID, int senderID,
                                   KRCRequestRecordingType recordingType, KRCRequestRecordingResponseType resType,
                                   int isPersist) override;
    int CheckCanRequestCloudRecording() override { return m_request.CheckCanRequestCloudRecording() ? 1 : 0; }
    int RequestToStartCloudRecording() override { return m_request.RequestToStartCloudRecording() ? 1 : 0; }
    int IsMeetingCMRNoStorage() override;
    int QueryMeetingRecordingStorage() override { return m_request.QueryMeetingRecordingStorage() ? 1 : 0; }
    int IsRecordingAvailable() override;
    const KRCMeetingRecordingInfo &GetMeetingRecordingInfo() override;

    // Public, but meant as the entry for the observer that the constructor registers.
    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCRecordingHelper::*)(const KRCMessage *);
    // Asked of the service on each use and not kept, so no pointer to a past meeting stays behind.
    // The result can be null and is checked by each caller.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;

    void HandleAllowRecordingNot(const KRCMessage *message);
    void HandleConfRecording(const KRCMessage *message);
    void HandleConfRecordingNot(const KRCMessage *message);
    void HandleConfRecordingRes(const KRCMessage *message);
    void HandleSetRecordingNotificationEmailNot(const KRCMessage *message);
    void HandleRequestRecordingNot(const KRCMessage *message);

    // From event name to handler; filled in the constructor and only read afterwards. A handler
    // that is declared above but has no entry here is not reached by event name.
    std::map<std::string, Handler> m_handlers;
    // Its request sink is the service, set in the constructor and cleared in the destructor.
    KRCRequestRecording m_request;
    // Weak pointers: being added here does not keep a sink alive, so whoever adds one must hold
    // it.
    std::vector<std::weak_ptr<IKRCRecordingHelperSink>> m_sinks;
    // May be null, and otherwise must outlive the helper, whose destructor still calls it.
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
