#include "Util/KRCRoomDisplayRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
// names[value - first] for first <= value < first + N, else the fallback formatted with the value.
template <size_t N>
Pmx::CStringT<char> NameOrFallback(const char *const (&names)[N], int32_t first, int32_t value, const char *fallback) {
    if (value >= first && static_cast<int64_t>(value) - first < static_cast<int64_t>(N)) return names[value - first];
    Pmx::CStringT<char> text;
    text.Format(fallback, value);
    return text;
}
} // namespace

Pmx::CStringT<char> StringFromKRCBackstageErrorType(KRCBackstageErrorType value) {
    static const char *const kNames[] = {"None", "FAIL_TO_JOIN_BACKSTAGE", "FAIL_TO_JOIN_WEBINAR",
                                         "FAIL_TO_MOVE_PANELIST_TO_WEBINAR", "FAIL_TO_MOVE_PANELIST_TO_BACKSTAGE"};
    return NameOrFallback(kNames, 0, value, "unknownKRCBackstageErrorType(%d)");
}

Pmx::CStringT<char> StringFromKRCTabType(KRCTabType value) {
    static const char *const kNames[] = {"None",     "MeetNow",      "MeetingList", "Join",     "Presentation", "Phone",
                                         "Settings", "RoomControls", "Home",        "Contacts", "Support"};
    return NameOrFallback(kNames, 0, value, "unknownKRCTabType(%d)");
}

Pmx::CStringT<char> StringFromKRCHomeScreenTheme(KRCHomeScreenTheme value) {
    static const char *const kNames[] = {"KRCHomeScreenThemeStandard", "KRCHomeScreenThemeCompact"};
    return NameOrFallback(kNames, 0, value, "unknownKRCHomeScreenTheme(%d)");
}

Pmx::CStringT<char> StringFromKRCRoomWorkMode(KRCRoomWorkMode value) {
    static const char *const kNames[] = {"Unknown",
                                         "KRCRoomWorkMode_SKR",
                                         "KRCRoomWorkMode_SKR_Desk",
                                         "KRCRoomWorkMode_Scheduling_Display_Only",
                                         "KRCRoomWorkMode_Reservation_Only_Room",
                                         "KRCRoomWorkMode_Reservation_Only_Desk",
                                         "KRCRoomWorkMode_Phone_Desk",
                                         "KRCRoomWorkMode_PKR_Home",
                                         "KRCRoomWorkMode_PKR_Office",
                                         "KRCRoomWorkMode_DS_Only"};
    return NameOrFallback(kNames, -1, value, "unknownKRCRoomWorkMode(%d)");
}

Pmx::CStringT<char> StringFromKRPHomeScreenFontSize(TX_webservice::KRPHomeScreenFontSize value) {
    static const char *const kNames[] = {"Large", "Medium", "Small"};
    return NameOrFallback(kNames, 0, value, "unknownKRPHomeScreenFontSize(%d)");
}

Pmx::CStringT<char> StringFromNetworkAdapterUpdateType(KRCNetworkAdapterUpdateType value) {
    static const char *const kNames[] = {"None", "Dante", "NRC", "NDI"};
    return NameOrFallback(kNames, -1, value, "unknownNetworkAdapterUpdateType(%d)");
}

Pmx::CStringT<char> StringFromKRCCurrentShareType(KRCCurrentShareType value) {
    static const char *const kNames[] = {"Unknown", "Normal", "Camera", "Annotated", "Kalo App", "WhiteBoard"};
    return NameOrFallback(kNames, 0, value, "unknownCurrentShareType(%d)");
}

std::ostream &operator<<(std::ostream &os, KRCVeritorAction value) {
    static const char *const kNames[] = {"Unknown",
                                         "Info",
                                         "HostOrCohostInfo",
                                         "SwitchByMyself",
                                         "RequestToSwitch",
                                         "ReceiveSwitchReq",
                                         "StatusBeforeHostJoin",
                                         "EnableFlow",
                                         "RemindEnable",
                                         "RequestNotRemind"};
    return os << NameOrFallback(kNames, -1, value, "unsupport(%d)");
}

std::ostream &operator<<(std::ostream &os, KRCVeritorEnableAIStrategy value) {
    static const char *const kNames[] = {"None", "InMeeting", "InWeb", "InProtected"};
    return os << NameOrFallback(kNames, 0, value, "unsupport(%d)");
}

std::ostream &operator<<(std::ostream &os, const KRCHDMI60FPSShareInfo &r) {
    return os << "isAllow = " << DumpBoolWord(r.isAllow) << ", isOn = " << DumpBoolWord(r.isOn) << ", "
              << StringFromKRCHDMI60FPSShareInfoDisableReason(r.disableReason);
}

std::ostream &operator<<(std::ostream &os, const KRCSensorData &r) {
    os << "[";
    if (r.peopleCount) os << "people count = " << r.peopleCount.Get();
    if (r.carbonDioxide) os << ", carbondioxide = " << r.carbonDioxide.Get();
    if (r.temperature) os << ", temperature = " << r.temperature.Get();
    if (r.humidity) os << ", humidity = " << r.humidity.Get();
    if (r.vocs) os << ", vocs = " << r.vocs.Get();
    return os << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCCameraPresetInfo &r) {
    os << "[supportedPresetCount = " << r.supportedPresetCount;
    if (r.defaultIndex) os << ", defaultIndex = " << r.defaultIndex.Get();
    os << ", namedPresents = ";
    for (const auto &preset : r.namedPresets)
        os << "( camera preset " << preset.first << ", name = " << kDumpMask << " ) ";
    return os << "]";
}

} // namespace KRC
