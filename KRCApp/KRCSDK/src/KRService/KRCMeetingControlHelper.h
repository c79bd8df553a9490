/*
 * Declares the helper as an implementation of IKRCMeetingControlHelper whose inline operations
 * return the request object's int result as it is. That result belongs to the request alone; the
 * room's answer arrives later through OnParseDone, which picks one of the Handle functions by
 * event name. Those functions reach the contexts through the rooms service and the listeners
 * through the weak sink list. Operations that need the meeting context or a choice between
 * requests are defined in the source file.
 */
#pragma once
// The core meeting-control helper of one room: forwards the meeting-wide controls to its request object
// unchanged, and turns the room's meeting-control events into meeting-context writes and sink calls.
// Registered in the room session as "KRCMeetingControl". Everything runs on the SDK thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "Request/KRCRequestMeetingControl.h"

namespace KRC {

// Forward declarations are enough here, since these types appear only as pointers; the source file
// includes the full definitions.
class KRCKaloRoomsService;
class KRCMeetingContext;
class KRCPreMeetingContext;
class KRCMessage;
class KRCNotification;

inline constexpr const char *kMeetingControlHelperName = "KRCMeetingControl";

class KRCMeetingControlHelper : public IKRCMeetingControlHelper, public EnableCreate<KRCMeetingControlHelper> {
public:
    // The unnamed first parameter is only a tag that belongs to EnableCreate and carries no data.
    // roomsService may be null, which leaves the helper without messages and without a request
    // sink.
    KRCMeetingControlHelper(EnableCreate<KRCMeetingControlHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCMeetingControlHelper() override;
    // Copying is ruled out because the constructor registers this very object as an observer; a
    // copy would not be registered, yet its destructor would run the same removal.
    KRCMeetingControlHelper(const KRCMeetingControlHelper &) = delete;
    KRCMeetingControlHelper &operator=(const KRCMeetingControlHelper &) = delete;

    // The list holds weak pointers, so adding a sink doesn't keep it alive; its owner must do
    // that.
    void AddSink(std::weak_ptr<IKRCMeetingControlHelperSink> sink) override;
    int LockMeeting(int lock) override { return m_request.LockMeeting(lock); }
    int ShowTopBanner(int show) override { return m_request.ShowTopBanner(show); }
    int ListSignalingApps() override { return m_request.ListSignalingApps(); }
    // A null pointer stands for no particular app. The overload below passes the address of its
    // argument instead, so even an empty appID differs from this call.
    int ListSignalingAppAccessedUsers() override { return m_request.ListSignalingAppAccessedUsers(nullptr); }
    int ListSignalingAppAccessedUsers(const Pmx::CStringT<char> &appID) override {
        return m_request.ListSignalingAppAccessedUsers(&appID);
    }
    // The pointer refers to the caller's string, so the request has to use it before this call
    // returns.
    int GetSignalingAppPermissionLink(const Pmx::CStringT<char> &appID) override {
        return m_request.GetSignalingAppPermissionLink(&appID);
    }
    int ConfirmArchivingFail() override { return m_request.ConfirmArchivingFail(); }
    int StartFocusMode(int start) override { return m_request.StartFocusMode(start); }
    int ShareMyPronouns(int share) override { return m_request.ShareMyPronouns(share); }
    int EnableHiFiMusicMode(int enable) override { return m_request.EnableHiFiMusicMode(enable); }
    int SendSmartSummaryAlertAction(KRCPrivacyAlertAction action) override {
        return m_request.SendSmartSummaryAlertAction(action);
    }
    int StartMeetingSummary(int start) override { return m_request.StartMeetingSummary(start); }
    int StartMeetingQuery(int start) override { return m_request.StartMeetingQuery(start); }
    int ChangeMeetingQueryPrivilegeSetting(int settingID) override {
        return m_request.ChangeMeetingQueryPrivilegeSetting(settingID);
    }
    // Needs the meeting's identifiers from the meeting context, so it isn't a plain forward.
    int SetNotificationEmail(const Pmx::CStringT<char> &email, KRCNotificationEmailType type) override;
    int TurnOnVeritor(long long VRTOption, const Pmx::CStringT<char> &email) override {
        return m_request.TurnOnVeritor(VRTOption, email);
    }
    int TurnOffVeritor(long long VRTOption, int deleteAssets) override {
        return m_request.TurnOffVeritor(VRTOption, deleteAssets);
    }
    // VRTOption and switchAction have counterparts of the same names in the KRCVeritorRequestInfo
    // that HandleVeritorNot gives to the sinks.
    int RespondToSwitchVeritor(long long VRTOption, int switchAction, int agree, const Pmx::CStringT<char> &email,
                               int deleteAssets) override {
        return m_request.RespondToSwitchVeritor(VRTOption, switchAction, agree, email, deleteAssets);
    }
    int AskHostToSwitchVeritor(long long VRTOption, int switchAction) override {
        return m_request.AskHostToSwitchVeritor(VRTOption, switchAction);
    }
    int ConfirmVeritorStatusWhenJoin(long long VRTOption, int agree) override {
        return m_request.ConfirmVeritorStatusWhenJoin(VRTOption, agree);
    }
    int EnableVeritor(long long VRTOption) override { return m_request.EnableVeritor(VRTOption); }
    int RespondToEnableVeritor(long long VRTOption, int agree) override {
        return m_request.RespondToEnableVeritor(VRTOption, agree);
    }
    int AskKRToShowAssetsQRCode(int isShow, long long assetsOption, int flag) override {
        return m_request.AskKRToShowAssetsQRCode(isShow, assetsOption, flag);
    }
    // clientID is used only when isPairedClient is nonzero.
    int ChooseUserToClaimAssets(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                long long assetsOption, int isPairedClient, unsigned long long clientID,
                                const Pmx::CStringT<char> &docID) override;
    int CancelWaitingUserClaim(const Pmx::CStringT<char> &userJID) override {
        return m_request.CancelWaitingUserClaim(userJID);
    }
    int ClaimLegacyWhiteboard(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                              int flag) override {
        return m_request.ClaimLegacyWhiteboard(userJID, userName, flag);
    }
    int ChangeWhiteboardOwner(const Pmx::CStringT<char> &docID) override {
        return m_request.ChangeWhiteboardOwner(docID);
    }
    int RefreshAssetsQRCode() override { return m_request.RefreshAssetsQRCode(); }
    int NotRemindVeritor(int notRemind) override { return m_request.NotRemindVeritor(notRemind); }
    int DismissVeritorReminder() override { return m_request.DismissVeritorReminder(); }
    int IsKaloPhoneACRArchivingInProgress() override;

    // Both getters return pointers that the helper doesn't own and that can be null. Fetch them
    // again for each use, because the meeting context is replaced when a meeting ends.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    // Updates the context only; HandleLiveStreamStatusNot adds the sink call.
    void UpdateLiveStreamStatus(const KRCLiveStreamStatusNOT &note);
    void OnParseDone(KRCNotification *notification);
    // Each handler must match the Handler type below to fit into the table, and each returns early
    // when the message yields no payload of its type.
    void HandleLockMeetingNot(const KRCMessage *message);
    void HandleDisplayTopBannerNot(const KRCMessage *message);
    void HandleLiveStreamStatusNot(const KRCMessage *message);
    void HandleAppSignalingNot(const KRCMessage *message);
    void HandleArchivingStatusNot(const KRCMessage *message);
    void HandleFocusModeNot(const KRCMessage *message);
    void HandleShareMyPronounsNot(const KRCMessage *message);
    void HandleHiFiMusicModeNot(const KRCMessage *message);
    void HandleKaloPhoneACRStatusNot(const KRCMessage *message);
    void HandleSetNotificationEmailNot(const KRCMessage *message);
    void HandleSmartSummaryNot(const KRCMessage *message);
    void HandleMeetingQueryNot(const KRCMessage *message);
    void HandleVeritorNot(const KRCMessage *message);
    void HandleClaimAndSaveAssetsNot(const KRCMessage *message);

private:
    using Handler = void (KRCMeetingControlHelper::*)(const KRCMessage *);
    // Defined in the source file, so it can be instantiated only there.
    template <typename Fn> void Notify(const char *handler, const char *callText, Fn &&fn);

    // Filled by the constructor before the observer is added and only read afterwards, until the
    // destructor clears it.
    std::map<std::string, Handler> m_handlers;
    // Holds a pointer to the rooms service as its sink, which the destructor resets.
    KRCRequestMeetingControl m_request;
    std::vector<std::weak_ptr<IKRCMeetingControlHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
};

} // namespace KRC
