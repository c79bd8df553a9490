#pragma once
// What a helper hands the shared request builders of the meeting requests: a confirmation, an
// assistant-recording step, a Veritor step, a claim-and-save step and a meeting-query change.
// Plain values made on the stack for one request.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCVeritorRecords.h"

namespace KRC {

// How the room dials a room system by address: 1 H.323, 2 SIP (sent as they are).
enum KRCRoomSystemProtocolType : int32_t {
    KRCRoomSystemProtocolTypeH323 = 1,
    KRCRoomSystemProtocolTypeSIP = 2,
};

// action: the confirm type 0 to 6 (privacy, video preview, disclaimer, panelist, external meeting,
// customised, temporary display name).
struct KRCMeetingConfirmReq {
    int32_t action = 0;
    int32_t agree = 0;
    int32_t joinWithVideo = 0;
    int32_t alwaysShowVideoPreview = 0;
    int32_t customizedSubType = 0;
    Pmx::OptionalField<int32_t> joinWithAudio;
    Pmx::CStringT<char> tempDisplayName; // never logged
};

struct KRCVRTRecordReq {
    KRCVRTRecordEvent event = KRCVRTRecordEventShowQRCode;
    int32_t isShow = 0;
    Pmx::CStringT<char> userJID;  // never logged
    Pmx::CStringT<char> userName; // never logged
    uint64_t socketID = 0;
};

struct KRCVeritorReq {
    KRCVeritorAction action = KRCVeritorActionInfo;
    int64_t option = 0;
    int32_t deleteAssets = 0;
    Pmx::CStringT<char> email; // never logged
    int32_t switchAction = 0;
    Pmx::OptionalField<int32_t> agree;
    int32_t notRemindAgain = 0;
};

struct KRCClaimAndSaveAssetsReq {
    KRCClaimAndSaveAssetsEvent event = KRCClaimAndSaveAssetsEvent(0);
    int32_t isShow = 0;
    int32_t isAgree = 0;
    Pmx::CStringT<char> userJID;  // never logged
    Pmx::CStringT<char> userName; // never logged
    uint64_t socketID = 0;
    int32_t isKMC = 0;
    int64_t featureOptions = 0;
    int32_t isEndMeeting = 0;
    Pmx::CStringT<char> whiteboardID; // never logged
};

// action: 0 start or stop the query, 1 change the privilege setting.
struct KRCMeetingQueryREQ {
    int32_t action = 0;
    int32_t start = 0;
    int32_t privilegeSettingID = 0;
};

} // namespace KRC
