// The room's features from the web: option bits mirrored into feature flags, theme, capacity,
// home screen, workspace settings, work mode, check-in and reservation limits.

#include <cstdlib>
#include <string>

#include <webservice/ITXWebServiceAPI.h>

#include "Common/IKRCServiceManager.h"
#include "Common/KRCCommonService.h"
#include "Common/KRCCommonSinkCall.h"
#include "Common/KRCServiceNames.h"
#include "Util/KRCDeviceEnums.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCRoomDisplayRecords.h"

namespace KRC {

namespace {

using Text = Pmx::CStringT<char>;

struct MirroredBit {
    int bit;
    bool inverted;
};
// In the order they are applied.
const MirroredBit kField1Bits[] = {{6, false},  {9, false},  {13, false}, {14, false}, {11, false},
                                   {17, false}, {63, false}, {54, false}, {55, true},  {56, false},
                                   {57, false}, {58, true},  {59, false}, {1, false}};
const MirroredBit kField2Bits[] = {{0, false},  {9, false},  {12, false}, {13, false}, {20, false},
                                   {21, false}, {22, false}, {24, false}, {25, false}};


// " length:N", or nothing for an empty text.
std::string LengthSummary(const Text &text) {
    return text.empty() ? std::string() : " length:" + std::to_string(text.length());
}

bool ParseUnsigned(const Text &text, uint32_t &out) {
    const std::string &s = text.str();
    if (s.empty() || s[0] == '-') return false;
    char *end = nullptr;
    const unsigned long v = std::strtoul(s.c_str(), &end, 10);
    if (!end || *end != '\0') return false;
    out = static_cast<uint32_t>(v);
    return true;
}

int32_t ParseIntOr(const Text &text, int32_t fallback) {
    const std::string &s = text.str();
    if (s.empty()) return fallback;
    char *end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    return (end && *end == '\0') ? static_cast<int32_t>(v) : fallback;
}

} // namespace

bool KRCCommonService::IsShowNumericKeypadByPasswordRules(const std::map<Text, Text> &rules) {
    for (const char *rule : {"specialRule", "alpabetRule", "combineRule"}) {
        auto it = rules.find(Text(rule));
        if (it != rules.end() && it->second == "true") return false;
    }
    return true;
}

bool KRCCommonService::ParseKRHybrid(const TX_webservice::KRHybrid_s &hybrid) {
    if (!m_loginInfo.roomSettings) return false;
    m_loginInfo.roomSettings->hybridFlag = hybrid.flag;
    m_loginInfo.roomSettings->hybridText = hybrid.text;
    PostOnDefaultCentre("nnGetRoomSettingsFinished");
    return true;
}

bool KRCCommonService::ParseKRFeatures(const TX_webservice::KRFeatures_s &features) {
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    std::shared_ptr<IKRCService> found = manager ? manager->GetService(kCommonServiceName) : nullptr;
    if (!std::dynamic_pointer_cast<KRCCommonService>(found)) return false;
    // Written whether or not the room settings are marked present.
    KRCRoomSettings &settings = m_loginInfo.roomSettings.get();

    if (features.hasOptions) {
        for (const TX_webservice::KRFeatureChangedBits_s &entry : features.changedBits) {
            if (entry.field != 1 && entry.field != 2) continue;
            const uint64_t word = entry.field == 1 ? features.option1 : features.option2;
            KRC_LOG_OBJ(2, this, "ParseKRFeatures")
                << "field:" << entry.field << " changed bit: " << entry.bitMask << " value: " << word;
            auto apply = [&](const MirroredBit &m, std::array<int32_t, 64> &flags) {
                if (!(entry.bitMask & (uint64_t{1} << m.bit))) return false;
                const int32_t bit = (word >> m.bit) & 1;
                flags[m.bit] = m.inverted ? 1 - bit : bit;
                return true;
            };
            if (entry.field == 2) {
                for (const MirroredBit &m : kField2Bits)
                    apply(m, settings.featureFlags2);
                continue;
            }
            for (const MirroredBit &m : kField1Bits) {
                if (m.bit == 54) { // after 17 and 63 are known
                    if (settings.featureFlags1[17] == 1)
                        settings.showNumericKeypad = 1;
                    else if (settings.featureFlags1[63] == 1)
                        settings.showNumericKeypad = 0;
                    else
                        settings.showNumericKeypad = IsShowNumericKeypadByPasswordRules(settings.passwordRules) ? 1 : 0;
                }
                if (apply(m, settings.featureFlags1) && m.bit == 9) BlockProxyAuthPrompt(settings.featureFlags1[9]);
            }
        }
    }

    if (features.themeAppearance) {
        const TX_webservice::KRThemeAppearance_s &theme = *features.themeAppearance;
        int32_t mode = 0;
        if (theme.appearanceMode == "kp_appearance_light") mode = 1;
        if (theme.appearanceMode == "kp_appearance_dark") mode = 2;
        int32_t type = KRCThemeTypeClassic;
        bool useNewUI = false;
        if (theme.useNewUI && *theme.useNewUI) {
            const Text name = theme.theme.value_or(Text("classic"));
            if (name == "bloom") {
                type = KRCThemeTypeBloom;
            } else if (name == "agave") {
                type = KRCThemeTypeAgave;
            } else if (name == "rose") {
                type = KRCThemeTypeRose;
            } else if (name != "classic") {
                KRC_LOG(3) << "unsupported theme type: " << name << ", restore to classic.";
            }
            useNewUI = true;
        } else {
            KRC_LOG(3) << "useNewUI is absent or false, set themeType to classic";
        }
        KRC_LOG(2) << "theme appearance changed: isLocked=" << (theme.isLocked ? "true" : "false")
                   << ", mode: " << theme.appearanceMode
                   << ", theme: " << StringFromKRCThemeType(static_cast<KRCThemeType>(type))
                   << ", useNewUI:" << (useNewUI ? 1 : 0);
        settings.themeIsLocked = theme.isLocked;
        settings.themeMode = mode;
        settings.themeType = type;
        settings.themeUseNewUI = useNewUI ? 1 : 0;
        settings.themeAppearancePresent = true;
    }

    if (features.roomCapacityInfo) {
        const int32_t capacity = features.roomCapacityInfo->capacity.value_or(0);
        const int32_t onKrp = features.roomCapacityInfo->is_display_on_krp.value_or(0);
        KRC_LOG(2) << "roomCapacityInfo changed: capacity=" << capacity << ", is_display_on_krp=" << onKrp;
        settings.roomCapacity = capacity;
        settings.roomCapacityIsDisplayOnKrp = onKrp;
    }

    if (features.homeScreenTheme) {
        if (*features.homeScreenTheme == 0 || *features.homeScreenTheme == 1)
            settings.homeScreenTheme = *features.homeScreenTheme;
        KRC_LOG(2) << "home_screen_theme = "
                   << StringFromKRCHomeScreenTheme(static_cast<KRCHomeScreenTheme>(settings.homeScreenTheme));
    }

    if (features.homeScreenQRCode) {
        if (features.homeScreenQRCode->content) settings.homeScreenQRCodeContent = *features.homeScreenQRCode->content;
        if (features.homeScreenQRCode->description)
            settings.homeScreenQRCodeDescription = *features.homeScreenQRCode->description;
        KRC_LOG(2) << "home_screen_qr_code: content = " << LengthSummary(settings.homeScreenQRCodeContent)
                   << ", description = " << LengthSummary(settings.homeScreenQRCodeDescription);
    }

    for (const auto &[key, value] : features.settings) {
        if (key == "kr_customize_home_screen") {
            settings.homeMenusOrder.clear();
            ParseHomeMenusOrderFromString(value, settings.homeMenusOrder);
        } else if (key == "krp_permanent_desk") {
            if (value != settings.deskAssignedUserId) {
                settings.deskAssignedUserId = value;
                KRC_LOG(2) << "desk_assigned_user_id = " << LengthSummary(value);
                PostOnDefaultCentre("nnGetAssignedUserIdFinished");
            }
        } else if (key == "kr_workspace_reservation_scheduling_increment") {
            ParseUnsigned(value, settings.schedulingIncrementMins);
            KRC_LOG(2) << "krp scheduling increment = " << value << " minutes";
        } else if (key == "kr_workspace_scheduling_display_inactivity_timer") {
            ParseUnsigned(value, settings.schedulingDisplayInactivityTimerMins);
            KRC_LOG(2) << "krp scudeuling display inactivity timer = " << value << " minutes";
        } else if (key == "krp_no_calendar_source_wording") {
            settings.noCalendarSourceWording = value;
            KRC_LOG(2) << "krp no calendar source customized wording = " << LengthSummary(value);
        } else if (key == "max_reserve_duration") {
            const int32_t minutes = ParseIntOr(value, -1);
            settings.deskMaxDurationEnabled = minutes > 0 ? 1 : 0;
            settings.deskMaxDurationMins = minutes < 1 ? 1440 : minutes;
            KRC_LOG(3) << "ParseKRFeatures, deskMaxDurationEnabled = " << settings.deskMaxDurationEnabled
                       << ", deskMaxDurationMins = " << settings.deskMaxDurationMins;
        }
    }

    if (features.roomWorkMode) {
        if (*features.roomWorkMode >= 0 && *features.roomWorkMode < 9) settings.roomWorkMode = *features.roomWorkMode;
        KRC_LOG(2) << "room_work_mode = "
                   << StringFromKRCRoomWorkMode(static_cast<KRCRoomWorkMode>(settings.roomWorkMode));
    }

    if (features.workspaceCheckInInfo) {
        const int32_t mode = settings.roomWorkMode;
        if (mode == 1 || mode == 3 || mode == 4 || mode == 5)
            settings.checkInInfo = *features.workspaceCheckInInfo;
        else
            KRC_LOG(2) << "The room is not in workspace mode and the checkin info is not updated.";
    }

    if (features.homeScreenInfoFontSize) {
        settings.homeScreenInfoFontSize = *features.homeScreenInfoFontSize;
        KRC_LOG(2) << "krp home screen info font size = "
                   << StringFromKRPHomeScreenFontSize(
                          static_cast<TX_webservice::KRPHomeScreenFontSize>(settings.homeScreenInfoFontSize));
    }

    if (features.reservationMaxDuration) {
        const TX_webservice::KRReservationMaxDuration_s &limit = *features.reservationMaxDuration;
        settings.reservationMaxDurationIsEnabled = limit.isEnabled;
        settings.reservationMaxDurationMins = limit.durationMins;
        std::string text = "krp reservation maximum duration";
        if (limit.isEnabled) text += std::string(", isEnabled = ") + (*limit.isEnabled ? "1" : "0");
        if (limit.durationMins) text += ", durationMins = " + std::to_string(*limit.durationMins);
        KRC_LOG(2) << text;
    }

    PostOnDefaultCentre("nnGetRoomSettingsFinished");
    CallCommonServiceSink(m_pSink, this, "ParseKRFeatures", "OnParseProfileAmendmentDone(m_loginInfo)",
                          [&](IKRCCommonServiceSink &sink) { sink.OnParseProfileAmendmentDone(m_loginInfo); });
    return true;
}

void KRCCommonService::BlockProxyAuthPrompt(int block) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return;
    KRC_LOG_OBJ(2, this, "BlockProxyAuthPrompt") << "block = " << block;
    api->BlockProxyAuthPrompt(block);
}

TX_webservice::ITXPayloadParser *KRCCommonService::GetPayloadParser() const {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    return api ? api->GetPayloadParser() : nullptr;
}

bool KRCCommonService::ParseFeatureAmendmentFrom(const Text &payload) {
    if (!GetTXWebService() || !m_pSink.lock()) return false;
    TX_webservice::ITXPayloadParser *parser = GetPayloadParser();
    if (!parser) return false;
    TX_webservice::KRFeatures_s features;
    return parser->ParseKRFeatures(payload, features) && ParseKRFeatures(features);
}

bool KRCCommonService::ParseFeatureAmendmentResponseFrom(const Text &payload) {
    if (!GetTXWebService() || !m_pSink.lock()) return false;
    return ApplyFeatureAmendmentResponse(payload);
}

bool KRCCommonService::ApplyFeatureAmendmentResponse(const Text &payload) {
    TX_webservice::ITXPayloadParser *parser = GetPayloadParser();
    if (!parser) return false;
    TX_webservice::KRFeatureAmendmentResponse_s response;
    if (!parser->ParseFeatureAmendmentResponse(payload, response)) return false;
    if (response.hybrid) ParseKRHybrid(*response.hybrid);
    return response.features ? ParseKRFeatures(*response.features) : false;
}

} // namespace KRC
