/*
 * Turns the whiteboard and asset-claiming records into one line of "name = value" text each. A
 * record that holds another record streams it through that record's own operator, so a change to
 * an inner format shows up in every outer line that contains it. Enum members are written as
 * words, and document ids, auth codes and user details pass through a mask first. A new member
 * should get the same treatment here before it is streamed.
 */
#include "Util/KRCCloudWhiteboardRecords.h"

#include "Util/KRCOptionalDump.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, KRCClaimAndSaveAssetsEvent value) {
    switch (value) {
    // None is -1 and ShowQRCode is 0, so a zeroed event prints as "ShowQRCode", not "None".
    case KRCClaimAndSaveAssetsEventNone:
        return os << "None";
    case KRCClaimAndSaveAssetsEventShowQRCode:
        return os << "ShowQRCode";
    case KRCClaimAndSaveAssetsEventCancelClaim:
        return os << "CancelClaim";
    case KRCClaimAndSaveAssetsEventChangeWBOwner:
        return os << "ChangeWBOwner";
    case KRCClaimAndSaveAssetsEventRequestClaim:
        return os << "RequestClaim";
    case KRCClaimAndSaveAssetsEventBaseInfo:
        return os << "BaseInfo";
    case KRCClaimAndSaveAssetsEventWaitingConfirm:
        return os << "WaitingConfirm";
    case KRCClaimAndSaveAssetsEventClaimConfirmed:
        return os << "ClaimConfirmed";
    case KRCClaimAndSaveAssetsEventClaimTimeOut:
        return os << "ClaimTimeOut";
    case KRCClaimAndSaveAssetsEventLegacyClaimWB:
        return os << "LegacyClaimWB";
    case KRCClaimAndSaveAssetsEventKMCUnsupported:
        return os << "KMCUnsupported";
    case KRCClaimAndSaveAssetsEventAssetsFeatureOn:
        return os << "AssetsFeatureOn";
    case KRCClaimAndSaveAssetsEventRefreshQRCode:
        return os << "RefreshQRCode";
    }
    // Reached only by a number without an enumerator: 12 gives "Unknown(12)". The cast is needed,
    // because streaming the enum itself would pick this same operator again and recurse without
    // end.
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

std::ostream &operator<<(std::ostream &os, const KRCAskKMCClaimAssetsOwnershipNot &r) {
    return os << "docID = " << MaskFrontHalfForLog(r.docID)
              << ", action = " << StringFromKRCAskKMCToChangeWhiteboardOwnerAction(r.action);
}

// The inner record is written without braces, so the line begins "askKMCToChangeWhiteboardOwner =
// docID = ..., action = ..., KMCInfo = ...". Whoever splits such a line at the commas must expect
// the inner members among the outer ones.
std::ostream &operator<<(std::ostream &os, const KRCKRWAskKMCToChangeWhiteboardOwnerNot &r) {
    return os << "askKMCToChangeWhiteboardOwner = " << r.askKMCToChangeWhiteboardOwner << ", KMCInfo = " << r.KMCInfo;
}

std::ostream &operator<<(std::ostream &os, const KRCKRWChangeWhiteboardOwnerToKMCNot &r) {
    return os << "krwChangeWhiteboardOwner = " << r.krwChangeWhiteboardOwner << ", KMCInfo = " << r.KMCInfo;
}

// The mask for authCode is written without reading the member, so the line looks the same for an
// empty code and a filled one.
std::ostream &operator<<(std::ostream &os, const KRCKMCChangeWhiteboardOwnerReq &r) {
    return os << "action = " << StringFromKRCKMCChangeWhiteboardOwnerAction(r.action) << ", authCode = " << kDumpMask
              << ", docID = " << MaskFrontHalfForLog(r.docID) << ", owner = " << r.owner;
}

std::ostream &operator<<(std::ostream &os, const KRCOpenKMCCloudWhiteboardInfo &r) {
    return os << "action = " << StringFromKRCOpenKMCCloudWhiteboardAction(r.action) << ", authCode = " << kDumpMask
              << ", docID = " << MaskFrontHalfForLog(r.docID) << ", docName = " << kDumpMask
              << ", roomUserID = " << kDumpMask << ", kmcUserID = " << kDumpMask << ", kmcUserName = " << kDumpMask
              << ", openUrl = " << kDumpMask;
}

// show is an int32_t flag written as a word, while dialogDuration stays a bare number.
std::ostream &operator<<(std::ostream &os, const KRCAskToShowDialogOnKRWNot &r) {
    return os << "dialogActionType = " << StringFromKRCDialogActionType(r.dialogActionType)
              << ", dialogTitle = " << r.dialogTitle << ", dialogSubTitle = " << r.dialogSubTitle
              << ", dialogDuration = " << r.dialogDuration << ", show = " << DumpBoolWord(r.show)
              << ", meetingListItem = " << r.meetingListItem;
}

std::ostream &operator<<(std::ostream &os, const KRCCloudWhiteboardSource &r) {
    return os << "presenterUserId = " << kDumpMask << ", dcsUserId = " << kDumpMask
              << ", docId = " << MaskFrontHalfForLog(r.docId);
}

std::ostream &operator<<(std::ostream &os, const KRCCloudWhiteboardStatus &r) {
    return os << "isWhiteboardOpen = " << r.isWhiteboardOpen << ", shouldPromptStatus = " << r.shouldPromptStatus
              << ", docID = " << MaskFrontHalfForLog(r.docID);
}

// The document id is masked whole here, not just its front half as in the other records, and the
// URL appears only as its length.
std::ostream &operator<<(std::ostream &os, const KRCWhiteboardSynchronizationInfo &r) {
    return os << "type = " << StringFromWhiteboardSynchronizationType(r.type) << ", docID = " << kDumpMask
              << ", authCode = " << kDumpMask << ", docURL.length = " << TextLengthNote(r.docURL);
}

std::ostream &operator<<(std::ostream &os, const KRCWhiteboardSynchronizationNot &r) {
    return os << "synchronizationInfo: " << r.synchronizationInfo;
}

std::ostream &operator<<(std::ostream &os, const KRCClaimAndSaveAssetsNot &r) {
    // The event goes through the operator at the top. userJID and userName are optional, yet their
    // mask is printed whether or not they are set, so it does not prove that a value was there.
    // shareKey has no entry at all, not even a mask.
    os << "event = " << r.event << ", userJID = " << kDumpMask << ", isShow = " << DumpBraced(r.isShow)
       << ", hasClaimedAndSaved = " << DumpBraced(r.hasClaimedAndSaved)
       << ", isPairedUser = " << DumpBraced(r.isPairedUser) << ", userName = " << kDumpMask
       << ", qrCodeUrl = " << DumpBraced(r.qrCodeUrl);
    // The two asset fields are tested before Get reads them, and an absent one leaves out its
    // whole entry, name included. Their bits are spelled out by StringifyMeetingAssets.
    if (r.unsavedAssets) os << ", unsavedAssets: { " << StringifyMeetingAssets(r.unsavedAssets.Get()) << " } ";
    if (r.featureOptions) os << ", featureOptions: { " << StringifyMeetingAssets(r.featureOptions.Get()) << " } ";
    return os;
}

} // namespace KRC
