#pragma once
// The companion service of a room session: exists only when the SDK runs as a companion device of
// the room (running mode 1). Notice operations return true when the notice was handed to the room
// session for sending; forwarding operations return what the helper they forward to returns.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCCompanionServiceSink.h"
#include "KRService/IKRCRoomService.h"
#include "Request/KRCPreMeetingRequestRecords.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCCompanionNoticeRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCSharingRecords.h"

namespace KRC {

class IKRCCompanionService : public IKRCRoomService {
public:
    ~IKRCCompanionService() override = default;

    virtual void AddSink(std::weak_ptr<IKRCCompanionServiceSink> sink) = 0;
    virtual void SetCompanionInfo(const KRCControllerFeatureList &featureList, const Pmx::CStringT<char> &uuid,
                                  const KRCControllerDeviceInfo &deviceInfo) = 0;
    virtual KRCControllerFeatureList GetFeatureList() = 0;
    virtual Pmx::CStringT<char> GetUUID() = 0;
    virtual KRCControllerDeviceInfo GetControllerDeviceInfo() = 0;
    virtual int LeaveBreakoutRoom(const Pmx::CStringT<char> &breakoutID) = 0;
    virtual int UpdateMyAudio(int mute) = 0;
    virtual int UpdateMyVideo(int mute) = 0;
    virtual int ExitMeeting(int endMeeting) = 0;
    virtual bool NotifyKRWSharingStatus(const KRCKRWSharingStatus &status) = 0;
    virtual bool NotifyKRWUserChange(const KRCOnKRWUserChangeNot &change) = 0;
    virtual bool NotifyKRWScreenStatueForPin(const KRCMTUpdateScreenStatueForPinNot &status) = 0;
    virtual bool NotifyKRWOwnerChange(const KRCKRWOwnerChangeNot &change) = 0;
    virtual int StartInstantMeeting(int usePMI, unsigned int duration) = 0;
    virtual bool CheckInCalendarEvent(const KRCMeetingItem &item) = 0;
    virtual bool AskKRToKickOutKMC(const KRCKMCInfo &kmcInfo) = 0;
    virtual void CloseConnectionWithKaloPresence() = 0;
    virtual bool NotifyCompanionKRDeviceUpdate(const std::vector<KRCCompanionKRDeviceInfo> &infos, int isReportWeb) = 0;
    virtual bool NotifyKRWChangeWhiteBoardOwner(const KRCKRWChangeWhiteboardOwnerToKMCNot &change) = 0;
    virtual bool NotifyKRWAskKMCChangeWhiteBoardOwner(const KRCKRWAskKMCToChangeWhiteboardOwnerNot &ask) = 0;
    virtual bool NotifyKRWOpenKMCCloudWhiteboard(const KRCOpenKMCCloudWhiteboardInfo &info) = 0;
    virtual bool NotifyCloudWhiteboardStatus(const KRCCloudWhiteboardNot &status) = 0;
    virtual bool NotifyWhiteboardSynchronization(const KRCWhiteboardSynchronizationNot &sync) = 0;
    virtual int ChooseUserToClaimWhiteboard(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                            int isPairedUser, unsigned long long socketID,
                                            const Pmx::CStringT<char> &docID) = 0;
    virtual int CancelWaitingUserToClaimWhiteboard() = 0;
    virtual int ChangeWhiteboardOwner(const Pmx::CStringT<char> &docID) = 0;
    virtual bool SendProtoToKR(const Pmx::CStringT<char> &bytes) = 0;
};

} // namespace KRC
