#pragma once
// What the room's home screen and in-meeting overlays show: the home-screen QR code, the pairing QR
// code in a meeting, who controls the shared slides, the poll overlay and rooms' occupancy; and the
// reader of the home-menu order setting.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

// One item of the room's home-screen menu; the room's setting lists them by number.
enum KRCHomeMenuType : int32_t {
    KRCHomeMenuTypeInvalid = -1,
    KRCHomeMenuType0 = 0,
    KRCHomeMenuType1 = 1,
    KRCHomeMenuType2 = 2,
    KRCHomeMenuType3 = 3,
    KRCHomeMenuType4 = 4,
    KRCHomeMenuType5 = 5,
    KRCHomeMenuType6 = 6,
    KRCHomeMenuType7 = 7,
    KRCHomeMenuType8 = 8,
    KRCHomeMenuType9 = 9,
    KRCHomeMenuType10 = 10,
    KRCHomeMenuType11 = 11,
    KRCHomeMenuType101 = 101,
    KRCHomeMenuType102 = 102,
    KRCHomeMenuType103 = 103,
};

// Appends the menu items that a comma-separated list of numbers names to order (which is not
// cleared). An empty piece or a number that names no item appends KRCHomeMenuTypeInvalid; an empty
// text appends nothing.
void ParseHomeMenusOrderFromString(const Pmx::CStringT<char> &text, std::vector<KRCHomeMenuType> &order);

struct KRCHomeScreenQrCode {
    Pmx::CStringT<char> content;
    Pmx::CStringT<char> desc;
};

struct KRCPairQRCodeNot {
    Pmx::OptionalField<int32_t> isShowQRCodeOnKRInMeeting;
    Pmx::OptionalField<Pmx::CStringT<char>> pairQRCodeUrl;
};

struct KRCSlideControlInfo {
    int32_t userID = 0;
    Pmx::CStringT<char> userName;
    int32_t shareSourceID = 0;
};

struct KRCPollingOverlayInfo {
    Pmx::OptionalField<int32_t> isShow;
    Pmx::OptionalField<int32_t> isEnable;
    Pmx::CStringT<char> pollingID;
    Pmx::CStringT<char> questionID;
    int32_t questionIndex = 0;
};

struct KRCRoomOccupancyStatus {
    Pmx::CStringT<char> roomID;
    int32_t isPeopleDetected = 0;
    int32_t isInMeeting = 0;
};

std::ostream &operator<<(std::ostream &os, const KRCHomeScreenQrCode &r);
std::ostream &operator<<(std::ostream &os, const KRCPairQRCodeNot &r);
std::ostream &operator<<(std::ostream &os, const KRCSlideControlInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCPollingOverlayInfo &r);
std::ostream &operator<<(std::ostream &os, const std::vector<KRCRoomOccupancyStatus> &list);

} // namespace KRC
