#pragma once
// Cloud whiteboard documents between the room, its whiteboard device and a paired meeting client,
// and the claiming and saving of the meeting's assets: ownership requests and notices, opening a
// whiteboard on the meeting client, the dialog the whiteboard device shows, the whiteboard's source,
// status and synchronization, and the claim-and-save notification.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCollaborationEnums.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCScreenPinRecords.h"

namespace KRC {

enum KRCClaimAndSaveAssetsEvent : int32_t {
    KRCClaimAndSaveAssetsEventNone = -1,
    KRCClaimAndSaveAssetsEventShowQRCode = 0,
    KRCClaimAndSaveAssetsEventCancelClaim = 1,
    KRCClaimAndSaveAssetsEventChangeWBOwner = 2,
    KRCClaimAndSaveAssetsEventRequestClaim = 3,
    KRCClaimAndSaveAssetsEventBaseInfo = 4,
    KRCClaimAndSaveAssetsEventWaitingConfirm = 5,
    KRCClaimAndSaveAssetsEventClaimConfirmed = 6,
    KRCClaimAndSaveAssetsEventClaimTimeOut = 7,
    KRCClaimAndSaveAssetsEventLegacyClaimWB = 8,
    KRCClaimAndSaveAssetsEventKMCUnsupported = 9,
    KRCClaimAndSaveAssetsEventAssetsFeatureOn = 10,
    KRCClaimAndSaveAssetsEventRefreshQRCode = 11,
};
// The word after the prefix; "Unknown(<n>)" otherwise.
std::ostream &operator<<(std::ostream &os, KRCClaimAndSaveAssetsEvent value);

// The meeting client is asked to take over a document.
struct KRCAskKMCClaimAssetsOwnershipNot {
    Pmx::CStringT<char> docID;
    KRCAskKMCClaimAssetsOwnershipAction action = KRCAskKMCClaimAssetsOwnershipAction(0);
};

struct KRCKRWAskKMCToChangeWhiteboardOwnerNot {
    KRCAskKMCClaimAssetsOwnershipNot askKMCToChangeWhiteboardOwner;
    KRCKMCInfo KMCInfo;
};

struct KRCKRWChangeWhiteboardOwnerToKMCNot {
    KRCKMCChangeWhiteboardOwnerNot krwChangeWhiteboardOwner;
    KRCKMCInfo KMCInfo;
};

struct KRCKMCChangeWhiteboardOwnerReq {
    Pmx::CStringT<char> docID;
    KRCKMCChangeWhiteboardOwnerAction action = KRCKMCChangeWhiteboardOwnerActionUnknown;
    Pmx::CStringT<char> authCode;
    KRCWhiteboardOwner owner;
};

// Open a whiteboard on the meeting client.
struct KRCOpenKMCCloudWhiteboardInfo {
    KRCOpenKMCCloudWhiteboardAction action = KRCOpenKMCCloudWhiteboardActionUnknown;
    Pmx::CStringT<char> authCode;
    Pmx::CStringT<char> docID;
    Pmx::CStringT<char> docName;
    Pmx::CStringT<char> roomUserID;
    Pmx::CStringT<char> kmcUserID;
    Pmx::CStringT<char> kmcUserName;
    Pmx::CStringT<char> openUrl;
};

// A dialog the whiteboard device is to show.
struct KRCAskToShowDialogOnKRWNot {
    KRCDialogActionType dialogActionType = KRCDialogActionTypeUnknown;
    Pmx::CStringT<char> dialogTitle;
    Pmx::CStringT<char> dialogSubTitle;
    int32_t dialogDuration = 0;
    int32_t show = 0;
    KRCMeetingItem meetingListItem;
};

struct KRCCloudWhiteboardSource {
    int32_t presenterUserId = 0;
    int32_t dcsUserId = 0;
    Pmx::CStringT<char> docId;
};

struct KRCCloudWhiteboardStatus {
    int32_t isWhiteboardOpen = 0;
    int32_t shouldPromptStatus = 0;
    Pmx::CStringT<char> docID;
};

struct KRCWhiteboardSynchronizationInfo {
    KRCWhiteboardSynchronizationType type = KRCWhiteboardSynchronizationType(0);
    Pmx::CStringT<char> docID;
    Pmx::CStringT<char> authCode;
    Pmx::CStringT<char> docURL;
};

struct KRCWhiteboardSynchronizationNot {
    KRCWhiteboardSynchronizationInfo synchronizationInfo;
};

// One step of claiming and saving the meeting's assets; asset bits as in StringifyMeetingAssets.
struct KRCClaimAndSaveAssetsNot {
    KRCClaimAndSaveAssetsEvent event = KRCClaimAndSaveAssetsEventNone;
    Pmx::OptionalField<int32_t> isShow;
    Pmx::OptionalField<int32_t> hasClaimedAndSaved;
    Pmx::OptionalField<int64_t> unsavedAssets;
    Pmx::OptionalField<Pmx::CStringT<char>> userJID;
    Pmx::OptionalField<int32_t> isPairedUser;
    Pmx::OptionalField<Pmx::CStringT<char>> userName;
    Pmx::OptionalField<int64_t> featureOptions;
    Pmx::OptionalField<Pmx::CStringT<char>> qrCodeUrl;
    Pmx::OptionalField<Pmx::CStringT<char>> shareKey; // a secret: handed on, never logged
};

std::ostream &operator<<(std::ostream &os, const KRCAskKMCClaimAssetsOwnershipNot &r);
std::ostream &operator<<(std::ostream &os, const KRCKRWAskKMCToChangeWhiteboardOwnerNot &r);
std::ostream &operator<<(std::ostream &os, const KRCKRWChangeWhiteboardOwnerToKMCNot &r);
std::ostream &operator<<(std::ostream &os, const KRCKMCChangeWhiteboardOwnerReq &r);
std::ostream &operator<<(std::ostream &os, const KRCOpenKMCCloudWhiteboardInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCAskToShowDialogOnKRWNot &r);
std::ostream &operator<<(std::ostream &os, const KRCCloudWhiteboardSource &r);
std::ostream &operator<<(std::ostream &os, const KRCCloudWhiteboardStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCWhiteboardSynchronizationInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCWhiteboardSynchronizationNot &r);
std::ostream &operator<<(std::ostream &os, const KRCClaimAndSaveAssetsNot &r);

} // namespace KRC
