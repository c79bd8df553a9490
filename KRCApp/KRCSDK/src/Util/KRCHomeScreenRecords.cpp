#include "Util/KRCHomeScreenRecords.h"

#include "Util/KRCLog.h"
#include "Util/KRCOptionalDump.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
KRCHomeMenuType HomeMenuFromPiece(const Pmx::CStringT<char> &piece) {
    if (piece.IsEmpty()) return KRCHomeMenuTypeInvalid;
    const long value = Pmx::pmx_str_tol(piece.c_str(), nullptr, 0);
    if ((value >= 0 && value <= 11) || (value >= 101 && value <= 103)) return static_cast<KRCHomeMenuType>(value);
    return KRCHomeMenuTypeInvalid;
}
} // namespace

void ParseHomeMenusOrderFromString(const Pmx::CStringT<char> &text, std::vector<KRCHomeMenuType> &order) {
    KRC_LOG_PLAIN(2) << "home menus order = " << text << " ";
    if (text.IsEmpty()) return;
    for (const auto &piece : Pmx::SplitString(text, ","))
        order.push_back(HomeMenuFromPiece(piece));
}

std::ostream &operator<<(std::ostream &os, const KRCHomeScreenQrCode &) {
    return os << "content=" << kDumpMask << ", desc=" << kDumpMask;
}

std::ostream &operator<<(std::ostream &os, const KRCPairQRCodeNot &r) {
    return os << "isShowQRCodeOnKRInMeeting = " << DumpBraced(r.isShowQRCodeOnKRInMeeting)
              << ", pairQRCodeUrl = " << DumpBraced(r.pairQRCodeUrl);
}

std::ostream &operator<<(std::ostream &os, const KRCSlideControlInfo &r) {
    return os << "KRCSlideControlInfo: userID = " << r.userID << ", userName = " << TextLengthNote(r.userName)
              << ", shareSourceID = " << r.shareSourceID;
}

std::ostream &operator<<(std::ostream &os, const KRCPollingOverlayInfo &r) {
    if (r.isShow)
        os << (r.isShow.Get() ? "show poll overlay" : "hide poll overlay");
    else if (r.isEnable)
        os << (r.isEnable.Get() ? "enable poll overlay" : "disable poll overlay");
    return os << ", pollingID = " << r.pollingID << ", questionID = " << r.questionID
              << ", questionIndex = " << r.questionIndex;
}

std::ostream &operator<<(std::ostream &os, const std::vector<KRCRoomOccupancyStatus> &list) {
    for (const auto &room : list) {
        os << "[ roomID = " << MaskFrontHalfForLog(room.roomID) << ", isPeopleDetected = " << room.isPeopleDetected
           << ", isInMeeting = " << room.isInMeeting << " ], \n";
    }
    return os;
}

} // namespace KRC
