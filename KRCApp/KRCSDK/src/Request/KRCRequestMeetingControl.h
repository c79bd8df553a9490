#pragma once
// Requests of the running meeting's controls: lock, top banner, in-meeting app signaling queries,
// archiving failure, focus mode, sharing the room's pronouns, hi-fi music mode, the smart summary,
// the meeting query feature and the notification e-mail, and the meeting assistant (Veritor) and
// the claim-and-save of meeting assets. Each is an in-meeting request; none waits for the room's
// answer. E-mail addresses, user ids and names and whiteboard ids are never logged.

#include <pmx/CStringT.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingRequestRecords.h"

namespace KRC {

class KRCRequestMeetingControl : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    ~KRCRequestMeetingControl() override = default;

    // Each returns true when the encoded request was handed to the room link.
    bool LockMeeting(int lock);
    bool ShowTopBanner(int show);
    // action: 0 list the apps, 1 list an app's accessed users, 2 get an app's permission link; a
    // given appID is sent even when empty. Writes no log line.
    bool RequestAppSignaling(us::kalo::kalopresence::AppSignalingREQ::ActionType action,
                             const Pmx::CStringT<char> *appID);
    bool ListSignalingApps();
    bool ListSignalingAppAccessedUsers(const Pmx::CStringT<char> *appID);
    bool GetSignalingAppPermissionLink(const Pmx::CStringT<char> *appID);
    bool ConfirmArchivingFail();
    bool StartFocusMode(int start);
    bool ShareMyPronouns(int share);
    bool EnableHiFiMusicMode(int enable);
    bool SendSmartSummaryAlertAction(KRCPrivacyAlertAction action);
    bool StartMeetingSummary(int start);
    // An action other than 0 or 1 is logged and sent with an empty request.
    bool RequestMeetingQuery(const KRCMeetingQueryREQ &request);
    bool StartMeetingQuery(int start);
    bool ChangeMeetingQueryPrivilegeSetting(int privilegeSettingID);
    bool SetNotificationEmail(const Pmx::CStringT<char> &email, const Pmx::CStringT<char> &meetingID,
                              const Pmx::CStringT<char> &meetingNumber, KRCNotificationEmailType type);

    // --- the meeting assistant ---
    // The shared builder; an unsupported action is logged and sent with an empty request.
    bool RequestVeritor(const KRCVeritorReq &request);
    bool TurnOnVeritor(long long option, const Pmx::CStringT<char> &email);
    bool TurnOffVeritor(long long option, int deleteAssets);
    bool AskHostToSwitchVeritor(long long option, int switchAction);
    bool RespondToSwitchVeritor(long long option, int switchAction, int agree, const Pmx::CStringT<char> &email,
                                int deleteAssets);
    bool ConfirmVeritorStatusWhenJoin(long long option, int agree);
    bool EnableVeritor(long long option);
    bool RespondToEnableVeritor(long long option, int agree);
    bool DismissVeritorReminder();
    bool NotRemindVeritor(int notRemindAgain);

    // --- claiming and saving the meeting's assets ---
    // The shared builder; an unsupported event is logged and sent with an empty request.
    bool RequestClaimAndSaveAssets(const KRCClaimAndSaveAssetsReq &request);
    bool AskKRToShowAssetsQRCode(int isShow, long long featureOptions, int isEndMeeting);
    bool CancelWaitingUserClaim(const Pmx::CStringT<char> &userJID);
    bool ChangeWhiteboardOwner(const Pmx::CStringT<char> &whiteboardID);
    bool ChoosePairedKMCToClaimAssets(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                      unsigned long long socketID, long long featureOptions,
                                      const Pmx::CStringT<char> &whiteboardID);
    bool ChooseContactToClaimAssets(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                    long long featureOptions, const Pmx::CStringT<char> &whiteboardID);
    bool ClaimLegacyWhiteboard(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName, int isAgree);
    bool RefreshAssetsQRCode();
};

} // namespace KRC
