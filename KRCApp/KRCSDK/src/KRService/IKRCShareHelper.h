#pragma once
// The room's sharing operations and questions as the public layer calls them. Each request returns non-zero when
// it was handed to the room session; the questions read the room's contexts at the moment of the call.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCShareHelperSink.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCSharingEnums.h"

namespace KRC {

class IKRCShareHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCShareHelperSink> sink) = 0;
    virtual int StopSharing() = 0;
    virtual int StopKRWSharing() = 0;
    virtual int ShareBlackMagic(int start, int viewLocally) = 0;
    virtual int ShowSharingInstruction(int show, KRCSharingInstructionDisplayState state, int switchToMeeting) = 0;
    virtual int EnableMultiShare(int enable) = 0;
    virtual int SetMeetingShareSetting(KRCMeetingSharePrivilegeType type) = 0;
    virtual int SetMeetingShareViewPrivilege(KRCMeetingShareViewPrivilege privilege) = 0;
    virtual int ShowPinShareInstruction(int show) = 0;
    virtual int PinShare(const KRCShareSource &source, int screenIndex, int confirmed) = 0;
    virtual int PinKRWShare(const KRCShareSource &source, int screenIndex) = 0;
    virtual int MuteShareAudio(const KRCShareSource &source, int mute) = 0;
    virtual int EnableHDMI60FPSShare(int enable) = 0;
    virtual int EnableHDMIShareAudioPlayback(int enable) = 0;
    virtual int ShareCamera(int start, Pmx::CStringT<char> deviceId) = 0;
    virtual int ShareToBreakoutRooms(int start) = 0;
    virtual int PinIncomingMeetingShare(const KRCShareSource &source, int pin) = 0;
    virtual int ControlSlide(int userID, int shareSourceID, KRCSlideOperationType operation) = 0;
    virtual int AllowParticipantsShareDocs(int allow) = 0;
    virtual int ChangeDocsSharePrivilege(KRCDocsSharePrivilegeType type) = 0;
    virtual int ChangeDocsInitiatePrivilege(KRCDocsInitiatePrivilegeType type) = 0;
    virtual int ConfirmSwitchToIncomingShare(const KRCShareSource &source, int confirm,
                                             KRCCurrentShareType currentShareType) = 0;
    // Everyone may share in the meeting.
    virtual int IsShareEnable() = 0;
    virtual int IsInNormalMeetingAndShareEnable() = 0;
    // The references point into the current meeting context: copy what is kept.
    virtual const KRCSharingStatus &GetKRCSharingStatus() = 0;
    virtual const KRCKRWSharingStatus &GetKRCKRWSharingStatus() = 0;
    virtual const KRCAirplayBlackMagicStatus &GetAirplayBlackMagicStatus() = 0;
    virtual const KRCCameraSharingStatus &GetKRCCameraSharingStatus() = 0;
    virtual const KRCMeetingShareSetting &GetKRCMeetingShareSetting() = 0;
    // The meeting's share source with these values (fromType -1 matches every instance), else the empty one.
    virtual KRCShareSource GetShareSource(int userID, KRCShareType shareType, int sourceID,
                                          KRCConfInstType fromType) = 0;
    virtual const std::vector<KRCPinStatusOfScreen> &GetPinStatusOfScreen() = 0;
    virtual int CanScreenPinShare(int screenIndex) = 0;
    virtual KRCPinShareWarningType GetPinShareWarningType() = 0;
    virtual int IsPinnedMyShare(int screenIndex) = 0;
    virtual int IsKRScreenPinnedShareSource(const KRCShareSource &source, int screenIndex) = 0;
    virtual int IsKRWScreenPinnedShareSource(const KRCShareSource &source) = 0;
    // A camera the room uses for its own video cannot be shared.
    virtual int IsCameraShareable(const Pmx::CStringT<char> &deviceId) = 0;
};

} // namespace KRC
