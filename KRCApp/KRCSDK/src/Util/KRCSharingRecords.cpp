#include "Util/KRCSharingRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
// A state without a word (outside 0-4) is written as its number.
void WriteSharingStatus(std::ostream &os, int32_t status) {
    static const char *const kWords[] = {"None", "Connecting", "Sending", "Receiving", "SendingAndReceiving"};
    if (status >= 0 && status <= 4)
        os << kWords[status];
    else
        os << status;
}
} // namespace

std::ostream &operator<<(std::ostream &os, const KRCSharingStatus &r) {
    os << "sharingStatus = ";
    WriteSharingStatus(os, r.sharingStatus);
    return os << ", isPaused = " << DumpBoolWord(r.isPaused) << ", canShareToBO = " << DumpBoolWord(r.canShareToBO)
              << ", isSharingToBO = " << DumpBoolWord(r.isSharingToBO);
}

std::ostream &operator<<(std::ostream &os, const KRCShareSource &r) {
    return os << "[userID = " << r.userID << ", sourceID = " << r.sourceID
              << ", isSharingAudio = " << DumpBoolWord(r.isSharingAudio)
              << ", isAudioMuted = " << DumpBoolWord(r.isAudioMuted)
              << ", fromType = " << StringFromKRCConfInstType(r.fromType)
              << ", shareType = " << StringFromKRCShareType(r.shareType) << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCIncomingMeetingShare &r) {
    return os << "userID = " << r.userID << ", shareUserName = " << TextLengthNote(r.shareUserName)
              << ", fromType = " << StringFromKRCConfInstType(r.fromType) << ", isShow = " << r.isShow
              << ", shareType = " << StringFromKRCShareType(r.shareType) << ", sourceID = " << r.sourceID
              << ", selfIsAnnotated = " << r.selfIsAnnotated;
}

std::ostream &operator<<(std::ostream &os, const KRCKRWSharingStatus &r) {
    return os << "isSharing = " << DumpBoolWord(r.isSharing) << ", canShareToBO = " << DumpBoolWord(r.canShareToBO)
              << ", isSharingToBO = " << DumpBoolWord(r.isSharingToBO);
}

std::ostream &operator<<(std::ostream &os, const KRCAirplayBlackMagicStatus &r) {
    return os << "parsing AirPlayBlackMagicStatus: wifiName = " << kDumpMask << ", serverName = " << kDumpMask
              << ", password = " << kDumpMask << ", isAirHostClientConnected = " << r.isAirHostClientConnected
              << ", isBlackMagicConnected = " << r.isBlackMagicConnected << ", shareInstructionDisplayState = "
              << StringFromKRCSharingInstructionDisplayState(r.shareInstructionDisplayState)
              << ", isBlackMagicDataAvailable = " << r.isBlackMagicDataAvailable
              << ", isSharingBlackMagic = " << r.isSharingBlackMagic
              << ", directPresentationPairingCode = " << kDumpMask << ", directPresentationSharingKey = " << kDumpMask
              << ", isDirectPresentationConnected = " << r.isDirectPresentationConnected
              << ", directPresentationSharingType: "
              << StringFromKPCDirectPresentationSharingType(r.directPresentationSharingType)
              << ", isBlackMagicSharingLocallyAvailable = " << r.isBlackMagicSharingLocallyAvailable
              << ", isBlackMagicSharingLocally = " << r.isBlackMagicSharingLocally;
}

} // namespace KRC
