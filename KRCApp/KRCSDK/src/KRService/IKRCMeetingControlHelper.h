#pragma once
// The meeting-control helper of a room: the meeting-wide controls that are neither audio, video nor sharing.
// Each operation returns non-zero when its request was handed to the room session; nothing is checked here.

#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCMeetingControlHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCMeetingEnums.h"

namespace KRC {

class IKRCMeetingControlHelper : public IKRCRoomService {
public:
    ~IKRCMeetingControlHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCMeetingControlHelperSink> sink) = 0;
    virtual int LockMeeting(int lock) = 0;
    virtual int ShowTopBanner(int show) = 0;
    virtual int ListSignalingApps() = 0;
    // Without an app id: the accessed users of every app.
    virtual int ListSignalingAppAccessedUsers() = 0;
    virtual int ListSignalingAppAccessedUsers(const Pmx::CStringT<char> &appID) = 0;
    virtual int GetSignalingAppPermissionLink(const Pmx::CStringT<char> &appID) = 0;
    virtual int ConfirmArchivingFail() = 0;
    virtual int StartFocusMode(int start) = 0;
    virtual int ShareMyPronouns(int share) = 0;
    virtual int EnableHiFiMusicMode(int enable) = 0;
    virtual int SendSmartSummaryAlertAction(KRCPrivacyAlertAction action) = 0;
    virtual int StartMeetingSummary(int start) = 0;
    virtual int StartMeetingQuery(int start) = 0;
    virtual int ChangeMeetingQueryPrivilegeSetting(int settingID) = 0;
    // The meeting's id and number come from the meeting context.
    virtual int SetNotificationEmail(const Pmx::CStringT<char> &email, KRCNotificationEmailType type) = 0;
    virtual int TurnOnVeritor(long long VRTOption, const Pmx::CStringT<char> &email) = 0;
    virtual int TurnOffVeritor(long long VRTOption, int deleteAssets) = 0;
    virtual int RespondToSwitchVeritor(long long VRTOption, int switchAction, int agree,
                                       const Pmx::CStringT<char> &email, int deleteAssets) = 0;
    virtual int AskHostToSwitchVeritor(long long VRTOption, int switchAction) = 0;
    virtual int ConfirmVeritorStatusWhenJoin(long long VRTOption, int agree) = 0;
    virtual int EnableVeritor(long long VRTOption) = 0;
    virtual int RespondToEnableVeritor(long long VRTOption, int agree) = 0;
    virtual int AskKRToShowAssetsQRCode(int isShow, long long assetsOption, int flag) = 0;
    // A paired client is chosen by its client id, a contact without it.
    virtual int ChooseUserToClaimAssets(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                        long long assetsOption, int isPairedClient, unsigned long long clientID,
                                        const Pmx::CStringT<char> &docID) = 0;
    virtual int CancelWaitingUserClaim(const Pmx::CStringT<char> &userJID) = 0;
    virtual int ClaimLegacyWhiteboard(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                      int flag) = 0;
    virtual int ChangeWhiteboardOwner(const Pmx::CStringT<char> &docID) = 0;
    virtual int RefreshAssetsQRCode() = 0;
    virtual int NotRemindVeritor(int notRemind) = 0;
    virtual int DismissVeritorReminder() = 0;
    // No request: the phone's call-recording state as the meeting context holds it (0 until reported).
    virtual int IsKaloPhoneACRArchivingInProgress() = 0;
};

} // namespace KRC
