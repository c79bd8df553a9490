#pragma once
// Notices a companion device sends to the room: the whiteboard device's sharing, users, screen pin
// status and whiteboard ownership, the companion rooms' devices, the cloud whiteboard and its
// synchronization. Notices carry no request id and await no answer.

#include <vector>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"

namespace us::kalo::kalopresence {
class MeetingScreenStatusForPin;
class CompanionKRDeviceInfos;
class MediaDeviceInfo;
class MultiCameraInfo;
class CameraPresetUpdateInfo;
class KMCInfo;
class PTNotificationProto;
class MeetingNotificationProto;
class WhiteboardOwner;
class KMCClaimAssetsOwnershipNOT;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCKRWSharingStatus;
struct KRCOnKRWUserChangeNot;
struct KRCMTUpdateScreenStatueForPinNot;
struct KRCPinStatusOfScreen;
struct KRCKRWOwnerChangeNot;
struct KRCCompanionKRDeviceInfo;
struct KRCDevice;
struct KRCCameraControlInfo;
struct KRCCameraPresetInfo;
struct KRCKRWAskKMCToChangeWhiteboardOwnerNot;
struct KRCKRWChangeWhiteboardOwnerToKMCNot;
struct KRCCloudWhiteboardNot;
struct KRCOpenKMCCloudWhiteboardInfo;
struct KRCWhiteboardSynchronizationNot;
struct KRCKMCInfo;
struct KRCWhiteboardOwner;
struct KRCKMCChangeWhiteboardOwnerNot;

class KRCNotifyCompanion : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // Each returns true when the notice was handed to the room session.
    bool NotifyKRWSharingStatus(const KRCKRWSharingStatus &status);
    bool NotifyKRWUserChange(const KRCOnKRWUserChangeNot &change);
    bool NotifyKRWScreenStatueForPin(const KRCMTUpdateScreenStatueForPinNot &status);
    bool NotifyKRWOwnerChange(const KRCKRWOwnerChangeNot &change);
    bool NotifyCompanionKRDeviceUpdate(const std::vector<KRCCompanionKRDeviceInfo> &infos, int isReportWeb);
    bool NotifyKRWAskKMCChangeWhiteBoardOwner(const KRCKRWAskKMCToChangeWhiteboardOwnerNot &ask);
    bool NotifyKRWChangeWhiteBoardOwner(const KRCKRWChangeWhiteboardOwnerToKMCNot &change);
    bool NotifyCloudWhiteboardStatus(const KRCCloudWhiteboardNot &status);
    bool NotifyKRWOpenKMCCloudWhiteboard(const KRCOpenKMCCloudWhiteboardInfo &info);
    bool NotifyWhiteboardSynchronization(const KRCWhiteboardSynchronizationNot &sync);
    // Forwards an already serialised envelope; the session's answer as it gave it (nonzero: handed over). Bytes that
    // do not decode are refused: nothing is sent, 0.
    int SendProtoToKR(const Pmx::CStringT<char> &bytes);

    bool SetKRWPinStatusOfScreen(const KRCPinStatusOfScreen &in,
                                 us::kalo::kalopresence::MeetingScreenStatusForPin *out);
    bool SetCompanionKRDeviceInfo(const KRCCompanionKRDeviceInfo &in,
                                  us::kalo::kalopresence::CompanionKRDeviceInfos *out);
    bool SetMediaDeviceInfo(const KRCDevice &in, us::kalo::kalopresence::MediaDeviceInfo *out);
    bool SetMultiCameraInfo(const KRCCameraControlInfo &in, us::kalo::kalopresence::MultiCameraInfo *out);
    bool SetCameraPresetInfo(const KRCCameraPresetInfo &in, us::kalo::kalopresence::CameraPresetUpdateInfo *out);
    bool SetKMCInfo(const KRCKMCInfo &in, us::kalo::kalopresence::KMCInfo *out);
};

} // namespace KRC
