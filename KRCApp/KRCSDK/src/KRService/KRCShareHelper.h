/*
 * Joins three kinds of work in one class: requests, questions and reports. Requests are forwarded
 * inline to m_request and change no stored state here; what the room then reports arrives through
 * OnParseDone and is written to the contexts by the private handlers. Questions read those
 * contexts, so their answers follow the reports and not the requests. The service must be alive
 * from construction to destruction, since both ends use it.
 */
#pragma once
// The room's core helper for sharing in its meeting: sends the share requests, keeps what the room reports about
// sharing in the room's contexts and tells its sinks, and answers the public layer's sharing questions from the
// contexts and the room's meeting, participant and webinar state. Registered in the room session as "KRCShare".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCShareHelper.h"
#include "Request/KRCRequestShare.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
class KRCMeetingContext;

// Being inline, the constant can sit in a header that many sources include and still be one object
// in the program.
inline constexpr const char *kShareHelperName = "KRCShare";

// Sinks see the public interface; the methods added below it serve the pin logic and the
// notification callback.
class KRCShareHelper : public IKRCShareHelper, public EnableCreate<KRCShareHelper> {
public:
    KRCShareHelper(EnableCreate<KRCShareHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCShareHelper() override;
    // Copying is ruled out because the observer is registered under this object's address, and a
    // copy would have no registration of its own but would still remove one on destruction.
    KRCShareHelper(const KRCShareHelper &) = delete;
    KRCShareHelper &operator=(const KRCShareHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCShareHelperSink> sink) override;
    // This method and the forwarding ones after it hand back the request's result unchanged. They
    // check neither the meeting nor the arguments, so a caller that needs such a check asks the
    // question methods first.
    int StopSharing() override { return m_request.StopSharing(); }
    int StopKRWSharing() override { return m_request.StopKRWSharing(); }
    int ShareBlackMagic(int start, int viewLocally) override { return m_request.ShareBlackMagic(start, viewLocally); }
    int ShowSharingInstruction(int show, KRCSharingInstructionDisplayState state, int switchToMeeting) override {
        return m_request.ShowSharingInstruction(show, state, switchToMeeting);
    }
    int EnableMultiShare(int enable) override { return m_request.EnableMultiShare(enable); }
    int SetMeetingShareSetting(KRCMeetingSharePrivilegeType type) override {
        return m_request.SetMeetingShareSetting(type);
    }
    int SetMeetingShareViewPrivilege(KRCMeetingShareViewPrivilege privilege) override {
        return m_request.SetMeetingShareViewPrivilege(privilege);
    }
    int ShowPinShareInstruction(int show) override { return m_request.ShowPinShareInstruction(show); }
    int PinShare(const KRCShareSource &source, int screenIndex, int confirmed) override {
        return m_request.PinShare(source, screenIndex, confirmed);
    }
    int PinKRWShare(const KRCShareSource &source, int screenIndex) override {
        return m_request.PinKRWShare(source, screenIndex);
    }
    int MuteShareAudio(const KRCShareSource &source, int mute) override {
        return m_request.MuteShareAudio(source, mute);
    }
    int EnableHDMI60FPSShare(int enable) override { return m_request.EnableHDMI60FPSShare(enable); }
    int EnableHDMIShareAudioPlayback(int enable) override { return m_request.EnableHDMIShareAudioPlayback(enable); }
    // The id isn't tested against the cameras in use; IsCameraShareable answers that separately.
    int ShareCamera(int start, Pmx::CStringT<char> deviceId) override { return m_request.ShareCamera(start, deviceId); }
    int ShareToBreakoutRooms(int start) override { return m_request.ShareToBreakoutRooms(start); }
    int PinIncomingMeetingShare(const KRCShareSource &source, int pin) override {
        return m_request.PinIncomingMeetingShare(source, pin);
    }
    int ControlSlide(int userID, int shareSourceID, KRCSlideOperationType operation) override {
        return m_request.ControlSlide(userID, shareSourceID, operation);
    }
    int AllowParticipantsShareDocs(int allow) override { return m_request.AllowParticipantsShareDocs(allow); }
    int ChangeDocsSharePrivilege(KRCDocsSharePrivilegeType type) override {
        return m_request.ChangeDocsSharePrivilege(type);
    }
    int ChangeDocsInitiatePrivilege(KRCDocsInitiatePrivilegeType type) override {
        return m_request.ChangeDocsInitiatePrivilege(type);
    }
    int ConfirmSwitchToIncomingShare(const KRCShareSource &source, int confirm,
                                     KRCCurrentShareType currentShareType) override {
        return m_request.ConfirmSwitchToIncomingShare(source, confirm, currentShareType);
    }

    // The yes-or-no questions return int, with 0 also standing for "can't tell" when the service
    // or meeting is missing.
    int IsShareEnable() override;
    int IsInNormalMeetingAndShareEnable() override;
    const KRCSharingStatus &GetKRCSharingStatus() override;
    const KRCKRWSharingStatus &GetKRCKRWSharingStatus() override;
    const KRCAirplayBlackMagicStatus &GetAirplayBlackMagicStatus() override;
    const KRCCameraSharingStatus &GetKRCCameraSharingStatus() override;
    const KRCMeetingShareSetting &GetKRCMeetingShareSetting() override;
    // Returned by value, unlike the statuses above, because a failed search has to build an empty
    // source.
    KRCShareSource GetShareSource(int userID, KRCShareType shareType, int sourceID, KRCConfInstType fromType) override;
    const std::vector<KRCPinStatusOfScreen> &GetPinStatusOfScreen() override;
    int CanScreenPinShare(int screenIndex) override;
    KRCPinShareWarningType GetPinShareWarningType() override;
    int IsPinnedMyShare(int screenIndex) override;
    int IsKRScreenPinnedShareSource(const KRCShareSource &source, int screenIndex) override;
    int IsKRWScreenPinnedShareSource(const KRCShareSource &source) override;
    // The exception among the questions: missing data gives 1 here, not 0.
    int IsCameraShareable(const Pmx::CStringT<char> &deviceId) override;

    // In a webinar's backstage: the conference whose shares the screen shows; -1 (any) elsewhere.
    KRCConfInstType GetConfInstOfShareSourceInBackstage(const KRCPinStatusOfScreen &screen);
    // Gives 0 outside the backstage. GetConfInstOfShareSourceInBackstage relies on it to choose
    // between instances 0 and 2.
    int IsLiveFeedScreen(int screenIndex);

    // Entry point for the notification center. It runs at most one handler for each notification.
    void OnParseDone(KRCNotification *notification);
    // The room session's current state stores.
    KRCMeetingContext *GetMeetingContext() const;
    // May return null, like the meeting getter, so test the result on each use.
    KRCPreMeetingContext *GetPreMeetingContext() const;

private:
    using Handler = void (KRCShareHelper::*)(const KRCMessage *);

    void HandleLocalViewNot(const KRCMessage *message);
    void HandleSharingStatusNot(const KRCMessage *message);
    void HandleToggleShareInstructionRes(const KRCMessage *message);
    void HandleAirPlayBlackMagicStatusNot(const KRCMessage *message);
    void HandleMeetingShareSettingNot(const KRCMessage *message);
    void HandleShareSourceNot(const KRCMessage *message);
    void HandleCameraSharingStatusNot(const KRCMessage *message);
    void HandleWhiteboardShareNot(const KRCMessage *message);
    void HandleHDMI60FPSShareNot(const KRCMessage *message);
    void HandleIncomingMeetingShareNot(const KRCMessage *message);
    void HandleKRWSharingStatusNot(const KRCMessage *message);
    void HandleSlideControlNot(const KRCMessage *message);
    void HandleDocsShareSettingsNot(const KRCMessage *message);
    void HandleHDMIShareAudioPlaybackNot(const KRCMessage *message);
    void HandleIncomingShareAlertNot(const KRCMessage *message);

    // Filled in the constructor and only read afterwards. The handlers can stay private because
    // the table is built and used inside the class.
    std::map<std::string, Handler> m_handlers;
    // Has a sink only while the helper holds a service: the constructor sets it and the destructor
    // clears it.
    KRCRequestShare m_request;
    // Holding sinks weakly lets them be destroyed without telling this helper, and avoids a cycle
    // if a sink owns the helper.
    std::vector<std::weak_ptr<IKRCShareHelperSink>> m_sinks;
    // May be null, in which case the helper still answers questions with its fallback values.
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
