// The account profile from the web: the release-note response after sign-in, the profile
// amendments that follow, the room settings result and the update check, applied to the room
// settings of the login information.

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

#include <json/json.h>

#include "Common/IKRCServiceManager.h"
#include "Common/KRCCommonService.h"
#include "Common/KRCCommonSinkCall.h"
#include "Common/KRCServiceNames.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRProfileRecords_s.h"
#include <webservice/ITXWebServiceAPI.h>
#include <pmx/JsonParse.h>

namespace KRC {

namespace {

using Text = Pmx::CStringT<char>;

struct FlagField {
    int32_t field;
    std::initializer_list<int32_t> releaseNoteBits;
    bool amendAll;                              // amendments address every mirrored bit ...
    std::initializer_list<int32_t> amendExcept; // ... but these, or (amendAll false) only these
};

// The mirrored profile flags (field 7 comes from the settings result's room option value).
const FlagField kFlagFields[] = {
    {1, {8, 19, 39, 43}, false, {8, 19, 39}},
    {2, {3, 10, 13, 32, 33, 35, 36, 46, 48, 49}, true, {}},
    {4, {4, 6, 13, 15, 16, 19, 21, 26, 32, 38, 39, 49, 50, 51, 52, 53, 54, 57, 59, 62}, true, {4, 6, 49}},
    {5, {8}, true, {}},
    {6, {4, 11, 12, 13, 16, 19, 20, 21, 23, 26, 31, 34, 55, 56, 60}, true, {21, 31}},
    {7, {0, 1}, true, {}},
    {13, {9, 16, 39, 47, 53, 57}, true, {47}},
    {14, {13, 17, 22, 26}, false, {13, 17, 26}},
    {30, {1}, true, {}},
};

bool Contains(std::initializer_list<int32_t> list, int32_t v) {
    for (int32_t x : list)
        if (x == v) return true;
    return false;
}

bool Inverted(int32_t field, int32_t bit) { return field == 4 && (bit == 54 || bit == 57); }

bool AmendmentAddresses(int32_t field, int32_t bit) {
    for (const FlagField &f : kFlagFields) {
        if (f.field != field || !Contains(f.releaseNoteBits, bit)) continue;
        return f.amendAll ? !Contains(f.amendExcept, bit) : Contains(f.amendExcept, bit);
    }
    return false;
}

// The option's value as a 32-bit integer; a text that is no such number (a number outside that range
// included) gives the fallback.
int32_t IntOr(const Text &text, int32_t fallback) {
    const std::string &s = text.str();
    if (s.empty()) return fallback;
    char *end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return fallback;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return fallback;
    return static_cast<int32_t>(v);
}

bool IsJsonObject(const Text &text) {
    Json::Reader reader;
    Json::Value root;
    return Pmx::ParseJson(reader, text.str(), root, true) && root.isObject();
}

// The key-value options of the profile; fromAmendment leaves the power level alone.
void ApplyKeyValueOptions(const std::vector<TX_webservice::KRKeyValueOption_s> &options, KRCRoomSettings &settings,
                          bool fromAmendment) {
    for (const auto &option : options) {
        if (!option.key || !option.value) continue;
        const Text &key = *option.key;
        const Text &value = *option.value;
        if (key == "krc_power_level_for_alerts") {
            if (!fromAmendment) settings.powerLevelForAlerts = IntOr(value, 20);
        } else if (key == "kr_share_customized_hdmi_text") {
            settings.customizedHDMIText = value;
        } else if (key == "reserve_other_in_location") {
            settings.reserveOtherInLocation = IntOr(value, 0);
        } else if (key == "calendar_refresh_token_expired") {
            settings.calendarInfo.extraValues[1] = IntOr(value, 0) != 0 ? 1 : 0;
        } else if (key == "byok_token_failed") {
            settings.calendarInfo.extraValues[2] = IntOr(value, 0) != 0 ? 1 : 0;
        } else if (key == "byok_failed_error_code") {
            settings.calendarInfo.extraValues[3] = IntOr(value, 115);
        } else if (key == "digital_signage_settings") {
            settings.digitalSignageSettingsValid = IsJsonObject(value) ? 1 : 0;
        }
    }
}

// Calendar texts 1 to 11 in member order.
Text KRCCalendarInfo::*const kCalendarTexts[11] = {
    &KRCCalendarInfo::account,          &KRCCalendarInfo::resourceEmail,
    &KRCCalendarInfo::graphDomain,      &KRCCalendarInfo::graphAccessToken,
    &KRCCalendarInfo::graphMailbox,     &KRCCalendarInfo::ewsUrl,
    &KRCCalendarInfo::domain,           &KRCCalendarInfo::password,
    &KRCCalendarInfo::ewsAccessToken,   &KRCCalendarInfo::googleAccessToken,
    &KRCCalendarInfo::googleCalendarId,
};

// A token's expiry from the web's lifetime in seconds; with atLeastDefault a lifetime below 1
// counts as 3300 seconds. The web's figure is held within a century either way, so that the
// microsecond clock cannot overflow.
Pmx::Time ExpiryAfter(int64_t seconds, bool atLeastDefault) {
    constexpr int64_t kCenturySeconds = int64_t{100} * 366 * 24 * 3600;
    if (atLeastDefault && seconds < 1) seconds = 3300;
    seconds = std::clamp(seconds, -kCenturySeconds, kCenturySeconds);
    return Pmx::Time::Now() + Pmx::TimeDelta::FromSeconds(seconds);
}

void ApplyReservation(const TX_webservice::KRReservationInfo_s &reservation, KRCRoomSettings &settings) {
    settings.reservationFirstEnabled = reservation.firstEnabled;
    settings.reservationFirstText = reservation.firstText;
    settings.reservationSecondEnabled = reservation.secondEnabled;
    settings.reservationSecondText = reservation.secondText;
}

int32_t Bit(uint64_t word, int bit) { return static_cast<int32_t>((word >> bit) & 1); }

std::shared_ptr<KRCCommonService> RegisteredCommonService() {
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    return manager ? std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(kCommonServiceName)) : nullptr;
}

} // namespace

bool KRCCommonService::ParseReleaseNoteResponse(const TX_webservice::kReleaseNoteResponse &response) {
    if (!response.profile || !response.releaseNotes) return false;
    const TX_webservice::UserProfile &profile = *response.profile;
    if (m_loginInfo.userProfile) m_loginInfo.userProfile->profileVersion = profile.profileVersion;
    KRCRoomSettings &settings = m_loginInfo.roomSettings.get();
    if (!m_loginInfo.roomSettings) m_loginInfo.roomSettings = settings;

    settings.releaseNotes.clear();
    for (const auto &note : *response.releaseNotes)
        settings.releaseNotes.push_back({note.texts[0], note.texts[1], note.texts[2], note.texts[3], Text()});

    if (profile.firstOptionBlock) settings.firstOptionBlock = *profile.firstOptionBlock;
    if (profile.secondOptionBlock) settings.secondOptionBlock = *profile.secondOptionBlock;
    if (profile.checkInInfo) ApplyCheckInInfo(*profile.checkInInfo, "ParseReleaseNoteResponse");
    if (profile.reservationInfo) ApplyReservation(*profile.reservationInfo, settings);

    // Every key the options lack takes its default.
    settings.powerLevelForAlerts = 20;
    settings.customizedHDMIText = Text();
    settings.reserveOtherInLocation = 0;
    settings.digitalSignageSettingsValid = 0;
    settings.calendarInfo.extraValues = {0, 0, 0, 115};
    ApplyKeyValueOptions(profile.keyValueOptions, settings, false);
    const std::array<int32_t, 4> calendarKeys = settings.calendarInfo.extraValues;

    settings.passwordRules.clear();
    for (const auto &[key, value] : profile.passwordRules)
        settings.passwordRules.emplace(key, value); // a repeated key keeps its first value
    if (settings.featureFlags1[17] != 1 && settings.featureFlags1[63] != 1)
        settings.showNumericKeypad = IsShowNumericKeypadByPasswordRules(settings.passwordRules) ? 1 : 0;

    if (settings.certificatesToBypass != response.certificatesToBypass)
        settings.certificatesToBypass = response.certificatesToBypass;

    auto word = [&](int32_t field) {
        auto it = profile.optionWords.find(field);
        return it == profile.optionWords.end() ? uint64_t{0} : it->second;
    };
    const uint64_t word4 = word(4);
    settings.identityText = (word4 & (uint64_t{3} << 50)) ? profile.personalRoomText : profile.roomText;
    settings.profileNumberText = std::to_string(profile.profileNumber);
    settings.roomPasscode = profile.roomPasscode;
    settings.furtherProfileTexts = profile.furtherTexts;
    settings.accountText = response.accountText;
    settings.accountValues = response.accountValues;
    KRCRoomConnectionInfo &connection = m_loginInfo.roomConnectionInfo.get();
    if (!m_loginInfo.roomConnectionInfo) m_loginInfo.roomConnectionInfo = connection;
    connection.krAddress = profile.roomAddress;
    connection.krToken = profile.roomToken;
    connection.isSupportAESGCM = profile.roomSupportsAESGCM;
    connection.isRequireAESGCM = profile.roomRequiresAESGCM;

    for (const FlagField &f : kFlagFields) {
        if (f.field == 7) continue;
        for (int32_t bit : f.releaseNoteBits) {
            const int32_t v = static_cast<int32_t>((word(f.field) >> bit) & 1);
            settings.ProfileFlag(f.field, bit) = Inverted(f.field, bit) ? 1 - v : v;
        }
    }
    settings.profileWordA36 = Bit(profile.wordA, 36);
    settings.profileWordA37 = Bit(profile.wordA, 37);
    settings.profileWordB16 = Bit(profile.wordB, 16);
    settings.profileWordC40 = Bit(profile.wordC, 40);
    settings.profileWordC49 = Bit(profile.wordC, 49);
    settings.profileWordC56 = Bit(profile.wordC, 56);
    settings.releaseNoteNumbers = response.releaseNoteNumbers;
    settings.accountNumber = profile.accountNumber;

    // The calendar information afresh (its auxiliary text is kept).
    KRCCalendarInfo calendar;
    calendar.type = profile.calendarType;
    calendar.subType = profile.calendarSubType;
    for (size_t i = 0; i < std::size(kCalendarTexts); ++i)
        calendar.*kCalendarTexts[i] = profile.calendarTexts[i];
    calendar.graphTokenExpiry = ExpiryAfter(profile.graphTokenExpiresIn, false);
    calendar.ewsTokenExpiry = ExpiryAfter(profile.ewsTokenExpiresIn, false);
    calendar.googleTokenExpiry = ExpiryAfter(profile.furtherTokenExpiresIn, true);
    calendar.graphImpersonation = settings.calendarInfo.graphImpersonation; // flag 6.13
    calendar.ewsImpersonation = settings.calendarInfo.ewsImpersonation;     // flag 5.8
    calendar.extraValues = {profile.calendarNumber, calendarKeys[1], calendarKeys[2], calendarKeys[3]};
    calendar.kaloCalendarAux = settings.calendarInfo.kaloCalendarAux;
    calendar.kaloResourceEmail = profile.calendarResourceText;
    settings.calendarInfo = calendar;

    PostOnDefaultCentre("nnGetReleaseNoteFinished");
    return true;
}

void KRCCommonService::OnProfileAmendentRequestDone(const TX_webservice::ProfileAmendment_s &amendment) {
    KRCRoomSettings &settings = m_loginInfo.roomSettings.get();
    for (const TX_webservice::KRProfileChangedBit_s &entry : amendment.changedBits) {
        KRC_LOG_OBJ(2, this, "OnProfileAmendentRequestDone")
            << "Changed bit, field:" << entry.field << " mark as true? " << entry.value << " for bit: " << entry.mask;
        if (entry.mask == 0 || (entry.mask & (entry.mask - 1)) != 0) continue; // exactly one bit
        int32_t bit = 0;
        while (!((entry.mask >> bit) & 1))
            ++bit;
        if (!AmendmentAddresses(entry.field, bit)) continue;
        const int32_t v = entry.value ? 1 : 0;
        settings.ProfileFlag(entry.field, bit) = Inverted(entry.field, bit) ? 1 - v : v;
    }

    if (amendment.profile) {
        const TX_webservice::KRProfileAmendmentProfile_s &p = *amendment.profile;
        if (p.identityText) settings.identityText = *p.identityText;
        if (p.roomPasscode) settings.roomPasscode = *p.roomPasscode;
        if (p.roomToken) {
            KRCRoomConnectionInfo &connection = m_loginInfo.roomConnectionInfo.get();
            if (!m_loginInfo.roomConnectionInfo) m_loginInfo.roomConnectionInfo = connection;
            connection.krToken = *p.roomToken;
        }
        if (p.accountText)
            settings.accountText = *p.accountText;
        else if (p.accountTextAlternative)
            settings.accountText = *p.accountTextAlternative;
        if (p.profileNumber) settings.profileNumberText = std::to_string(*p.profileNumber);
        for (size_t i = 0; i < p.furtherTexts.size(); ++i)
            if (p.furtherTexts[i]) settings.furtherProfileTexts[i] = *p.furtherTexts[i];
        if (p.firstOptionBlock) settings.firstOptionBlock = *p.firstOptionBlock;
        if (p.secondOptionBlock) settings.secondOptionBlock = *p.secondOptionBlock;
        if (p.checkInInfo) ApplyCheckInInfo(*p.checkInInfo, "OnProfileAmendentRequestDone");
        if (p.reservationInfo) ApplyReservation(*p.reservationInfo, settings);
        ApplyKeyValueOptions(p.keyValueOptions, settings, true);
        KRCCalendarInfo &calendar = settings.calendarInfo;
        for (size_t i = 0; i < std::size(kCalendarTexts); ++i)
            if (p.calendarTexts[i]) calendar.*kCalendarTexts[i] = *p.calendarTexts[i];
        if (p.graphTokenExpiresIn) calendar.graphTokenExpiry = ExpiryAfter(*p.graphTokenExpiresIn, true);
        if (p.ewsTokenExpiresIn) calendar.ewsTokenExpiry = ExpiryAfter(*p.ewsTokenExpiresIn, true);
        if (p.furtherTokenExpiresIn) calendar.googleTokenExpiry = ExpiryAfter(*p.furtherTokenExpiresIn, true);
        if (p.calendarSubType) calendar.subType = *p.calendarSubType;
        if (p.calendarNumber) calendar.extraValues[0] = *p.calendarNumber;
        if (p.calendarResource && p.calendarResource->hasText && p.calendarResource->textChanged)
            calendar.kaloResourceEmail = p.calendarResource->text;
        if (p.calendarType) {
            settings.calendarInfo.type = *p.calendarType;
            if (settings.profileFlag4_4 == 1 || settings.profileFlag6_16 == 1) {
                if (m_pCalendar)
                    m_pCalendar->ConfigCalendarInfo(settings.calendarInfo);
                else
                    KRC_LOG(4) << "Unsafe Call: ["
                               << "GetCalendar()"
                               << "](nullptr) call "
                               << "ConfigCalendarInfo(calendarInfo)";
            }
            if (settings.calendarInfo.type == 0) {
                settings.calendarInfo.extraValues[1] = 0;
                settings.calendarInfo.extraValues[2] = 0;
                settings.calendarInfo.extraValues[3] = 115;
            }
        }
        if (!p.interOperabilityList.empty()) {
            settings.krInterOperabilityInfos = p.interOperabilityList;
            UpdateInterOperabilityInfo(settings.krInterOperabilityInfos);
        }
    }

    if (amendment.releaseNotes) {
        const TX_webservice::KRProfileAmendmentReleaseNotes_s &notes = *amendment.releaseNotes;
        if (notes.count && *notes.count == 0) settings.releaseNotes.clear();
        if (notes.items) {
            settings.releaseNotes.clear();
            for (const auto &item : *notes.items) {
                std::array<Text, 5> entry;
                for (size_t i = 0; i < 4; ++i)
                    entry[i] = item.texts[i].value_or(Text());
                settings.releaseNotes.push_back(entry);
            }
        }
    }

    PostOnDefaultCentre("nnProfileAmendentFinished");
    CallCommonServiceSink(m_pSink, this, "OnProfileAmendentRequestDone", "OnParseProfileAmendmentDone(m_loginInfo)",
                          [&](IKRCCommonServiceSink &sink) { sink.OnParseProfileAmendmentDone(m_loginInfo); });
}

// The check-in block is taken over only in the normal room modes (0 and 2).
void KRCCommonService::ApplyCheckInInfo(const std::array<int64_t, 7> &checkInInfo, const char *operation) {
    KRCRoomSettings &settings = m_loginInfo.roomSettings.get();
    if (settings.roomWorkMode == 0 || settings.roomWorkMode == 2)
        settings.checkInInfo = checkInInfo;
    else
        KRC_LOG_OBJ(2, this, operation) << "The room is not in normal room mode and the checkin info is not updated.";
}

void KRCCommonService::UpdateInterOperabilityInfo(std::vector<TX_webservice::KRInterOperabilityInfo_s> &list) {
    // The flag as an amendment or release note left it, whether or not the room settings are marked present yet.
    const bool fallback = m_loginInfo.roomSettings.get().ProfileFlagValue(4, 13) != 0;
    auto complete = [&](TX_webservice::KRInterOperabilityInfo_s &entry) {
        entry.supportJoinMeeting = fallback;
        entry.supportJoinWebClient = fallback;
        entry.showOnHomeScreen = fallback;
    };
    for (auto &entry : list)
        if (!entry.supportJoinMeeting) complete(entry);
    for (int32_t type : {3, 7, 2, 5, 8}) {
        bool found = false;
        for (const auto &entry : list)
            if (entry.meetingType && static_cast<int32_t>(*entry.meetingType) == type) found = true;
        if (found) continue;
        TX_webservice::KRInterOperabilityInfo_s entry;
        entry.meetingType = static_cast<TX_webservice::RemoteControlMeetingType>(type);
        complete(entry);
        list.push_back(entry);
    }
}

void KRCCommonService::OnCheckUpdateFinished(int success,
                                             const TX_webservice::KaloPresenceCheckUpdateResponse_s &response) {
    CallCommonServiceSink(m_pSink, this, __func__, "OnCheckUpdateFinished(success, response)",
                          [&](IKRCCommonServiceSink &sink) { sink.OnCheckUpdateFinished(success, response); });
}

void KRCCommonService::OnGetReleaseNoteFinished(unsigned int result,
                                                const TX_webservice::kReleaseNoteResponse &response) {
    std::shared_ptr<KRCCommonService> common = RegisteredCommonService();
    if (!common) return;
    if (result == 0) common->ParseReleaseNoteResponse(response);
    CallCommonServiceSink(
        m_pSink, this, __func__, "OnGetReleaseNoteFinished(resultCode, common->GetLoginInfo())",
        [&](IKRCCommonServiceSink &sink) { sink.OnGetReleaseNoteFinished(result, common->GetLoginInfo()); });
}

void KRCCommonService::OnGetKRSettingsFinished(unsigned int returnCode,
                                               const TX_webservice::RoomIssueConfiguration_s &configuration,
                                               const Text &roomShortName, const TX_webservice::UserProfile &profile) {
    std::shared_ptr<KRCCommonService> common = RegisteredCommonService();
    if (!common) return;
    if (returnCode == 0) {
        KRCRoomSettings &settings = common->m_loginInfo.roomSettings.get();
        settings.roomShortName = roomShortName;
        if (!profile.interOperabilityList.empty()) {
            settings.krInterOperabilityInfos = profile.interOperabilityList;
            common->UpdateInterOperabilityInfo(settings.krInterOperabilityInfos);
        }
        if (profile.roomOptionValue) {
            settings.ProfileFlag(7, 0) = *profile.roomOptionValue & 1;
            settings.ProfileFlag(7, 1) = (*profile.roomOptionValue >> 1) & 1;
        }
        for (const auto &option : profile.keyValueOptions) {
            if (!option.key || !option.value) continue;
            if (*option.key == "kr_common_resource_domain") settings.commonResourceDomain = *option.value;
            if (*option.key == "kr_common_resource_lib_path") settings.commonResourceLibPath = *option.value;
        }
        PostOnDefaultCentre("nnGetRoomSettingsFinished");
    }
    CallCommonServiceSink(m_pSink, this, __func__,
                          "OnGetKRSettingsFinished(returnCode, roomIssueConfiguration, roomShortName, userProfile)",
                          [&](IKRCCommonServiceSink &sink) {
                              sink.OnGetKRSettingsFinished(returnCode, configuration, roomShortName, profile);
                          });
}

bool KRCCommonService::ParseProfileAmendmentFrom(const Pmx::CStringT<char> &payload) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    unsigned char *decoded = nullptr;
    unsigned int length = 0;
    const bool base64 =
        !payload.empty() && api->Base64Decode(reinterpret_cast<const unsigned char *>(payload.str().data()),
                                              static_cast<unsigned int>(payload.length()), &decoded, &length);
    TX_webservice::WebProfileAmendment web;
    const bool parsed = base64 && decoded && web.ParseFromArray(decoded, static_cast<int>(length));
    api->FreeBuffer(decoded);
    if (!parsed) return true; // the module could read it: the push was taken, and dropped
    OnProfileAmendentRequestDone(TX_webservice::ToProfileAmendment(web));
    return true;
}

} // namespace KRC
