/*
 * Writes the meeting-assistant records as "name = value" log text. The operators build on one
 * another: KRCVeritorInfo streams its notice, and the notice streams its feature items. Bit sets
 * go through the Stringify functions of KRCTextUtil, and flags through the dump helpers. Links,
 * the notice texts and lists of names appear only as lengths or counts, and the recording user's
 * identity as a mask, so a field added here needs the same choice.
 */
#include "Util/KRCVeritorRecords.h"

#include "Util/KRCOptionalDump.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCTextUtil.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, KRCVRTRecordEvent value) {
    switch (value) {
    case KRCVRTRecordEventNone:
        return os << "None";
    case KRCVRTRecordEventShowQRCode:
        return os << "ShowQRCode";
    case KRCVRTRecordEventCancel:
        return os << "Cancel";
    case KRCVRTRecordEventWaitingConfirm:
        return os << "WaitingConfirm";
    case KRCVRTRecordEventConfirmed:
        return os << "Confirmed";
    case KRCVRTRecordEventTimeOut:
        return os << "TimeOut";
    case KRCVRTRecordEventKMCUnsupported:
        return os << "KMCUnsupported";
    case KRCVRTRecordEventRecordWithContact:
        return os << "RecordWithContact";
    case KRCVRTRecordEventRecordWithKMC:
        return os << "RecordWithKMC";
    }
    // Reached by a number outside the enumerators, which the int32_t base type can hold: 8 gives
    // "Unknown(8)". The cast is needed because streaming the enum itself would call this operator
    // again without end.
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

std::ostream &operator<<(std::ostream &os, const KRCVeritorFeatureItem &r) {
    // The title is written in full, the two URLs as text lengths; services.length is the number of
    // entries, not of characters.
    return os << "ID = " << r.ID << ", title = " << r.title << ", iconUrl.length = " << r.iconUrl.GetLength()
              << ", learnMoreUrl.length = " << r.learnMoreUrl.GetLength()
              << ", services.length = " << r.services.size();
}

std::ostream &operator<<(std::ostream &os, const KRCVeritorNoticeInfo &r) {
    os << "description.length = " << r.description.GetLength() << ", linkUrl.length = " << r.linkUrl.GetLength()
       << ", linkText.length = " << r.linkText.GetLength()
       << ", VeritorFeatureItems.length = " << r.VeritorFeatureItems.size();
    // Each item starts a new line, so a notice with two items takes three lines of log; with no
    // items the text stays on one line.
    for (const auto &item : r.VeritorFeatureItems)
        os << "\n: VeritorFeatureItem: " << item;
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCVeritorInfo &r) {
    // noticeInfo goes last although it is declared first: its items bring line breaks, and flags
    // written after it would run on from the last item's line.
    return os << "isVeritorTurnOnEntranceEnabled = " << DumpBoolWord(r.isVeritorTurnOnEntranceEnabled)
              << ", isVeritorTurnOffEntranceEnabled = " << DumpBoolWord(r.isVeritorTurnOffEntranceEnabled)
              << ", isSmartRecordingEntranceEnabled = " << DumpBoolWord(r.isSmartRecordingEntranceEnabled)
              << ", noticeInfo: " << r.noticeInfo;
}

std::ostream &operator<<(std::ostream &os, const KRCVeritorHostCohostInfo &r) {
    return os << "hostOrCohostHasInMeeting = " << DumpBoolWord(r.hostOrCohostHasInMeeting)
              << ", hostOrCohostSupportStartSummary = " << DumpBoolWord(r.hostOrCohostSupportStartSummary)
              << ", hostOrCohostSupportStartQuestion = " << DumpBoolWord(r.hostOrCohostSupportStartQuestion)
              << ", hostOrCohostSupportControlVeritor = " << DumpBoolWord(r.hostOrCohostSupportControlVeritor);
}

std::ostream &operator<<(std::ostream &os, const KRCMeetingSummaryInfo &r) {
    return os << "isMeetingSummaryEntranceEnabled = " << DumpBoolWord(r.isMeetingSummaryEntranceEnabled)
              << ", isMeetingSummaryFeatureOn = " << DumpBoolWord(r.isMeetingSummaryFeatureOn)
              << ", isMeetingSummaryOn = " << DumpBoolWord(r.isMeetingSummaryOn)
              << ", enableStrategy = " << r.enableStrategy;
}

std::ostream &operator<<(std::ostream &os, const KRCVeritorNot &r) {
    // Only the number of senders is logged, not their names.
    os << "action = " << r.action << ", isShow = " << DumpBraced(r.isShow) << ", agree = " << DumpBraced(r.agree)
       << ", senderNames length = " << r.senderNames.size() << ", isRemindLocked = " << DumpBraced(r.isRemindLocked);
    // The three bit sets are left out of the line when absent, while the other optional fields
    // keep their name in it. A VRTOption of 0x140 is named as " +Query +SmartRecording".
    if (r.VRTOption) os << ", VRTOption = { " << StringifyVeritorOption(r.VRTOption.Get()) << " } ";
    if (r.switchAction)
        os << ", switchAction = { " << StringifyVeritorSwitchAction(static_cast<int64_t>(r.switchAction.Get())) << " }";
    // Asset bits are named from the same table as VRTOption, so 0x20 reads " +SmartSummary" here
    // too; a change to that table alters both texts.
    if (r.assetsOption) os << ", assetsOption = { " << StringifyVeritorOption(r.assetsOption.Get()) << " }";
    return os << ", VRTInfo = " << DumpBraced(r.VRTInfo) << ", hostOrCohostInfo = " << DumpBraced(r.hostOrCohostInfo);
}

std::ostream &operator<<(std::ostream &os, const KRCSmartSummaryNot &r) {
    // The record's own isMeetingSummaryOn comes last, after meetingSummaryInfo, which has a field
    // of the same name; position tells the two apart in a log line.
    return os << "alertAction = " << StringFromPrivacyAlertAction(r.alertAction)
              << ", hasSetEmail = " << DumpBoolWord(r.hasSetEmail)
              << ", meetingSummaryInfo = " << DumpBraced(r.meetingSummaryInfo)
              << ", isMeetingSummaryOn = " << DumpBraced(r.isMeetingSummaryOn);
}

std::ostream &operator<<(std::ostream &os, const KRCVRTRecordNot &r) {
    // The mask is written whatever the two user fields hold, so the line does not even show
    // whether they are empty.
    return os << "event = " << r.event << ", userJID = " << kDumpMask << ", isShow = " << DumpBraced(r.isShow)
              << ", userName = " << kDumpMask;
}

} // namespace KRC
