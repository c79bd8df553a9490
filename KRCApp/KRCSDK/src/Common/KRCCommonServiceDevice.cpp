// Device identity from the application's sink and the device record reported to the web.

#include <cstdio>

#include <json/json.h>
#include <pmx/Time.h>

#include "Common/KRCCommonService.h"
#include "Util/KRCLog.h"
#include "WebService/KRCWebService.h"

namespace KRC {

namespace {
using Text = Pmx::CStringT<char>;
// The web's alert "DEVICE_ASAM_STATUS".
constexpr int32_t kAlertDeviceASAMStatus = 34;

enum DeviceRecordText {
    kDeviceId = 0,
    kDeviceName,
    kOS,
    kOSVersion,
    kAppVersion,
    kAppDisplayVersion,
    kSerialNumber,
    kModelAndIp,
    kRomDeviceId,
    kRomVersion,
    kAppLanguage,
    kSysLanguage,
};

const Text &OrEmpty(const Pmx::OptionalField<Text> &field) {
    static const Text *empty = new Text();
    return field ? *field : *empty;
}
} // namespace

Text KRCCommonService::OnGetClientSubAgent() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink ? sink->OnGetClientSubAgent() : Text();
}

Text KRCCommonService::OnGetPairedKRDeviceID() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink ? sink->OnGetPairedKRDeviceID() : Text();
}

Text KRCCommonService::OnGetPairedKRDeviceType() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink ? sink->OnGetPairedKRDeviceType() : Text();
}

Text KRCCommonService::GetWebviewVersion() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink ? sink->GetWebviewVersion() : Text();
}

void KRCCommonService::OnGetDeviceCapability(KRCDeviceCapability &capability) {
    if (std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock()) {
        sink->OnGetDeviceCapability(capability);
        return;
    }
    KRC_LOG_OBJ(4, this, __func__) << "Unsafe Call:[ "
                                   << "m_pSink"
                                   << "](expired) call "
                                   << "OnGetDeviceCapability(capability)";
}

int KRCCommonService::GetDeviceWorkMode() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink ? sink->GetDeviceWorkMode() : 0;
}

Text KRCCommonService::OnGetClientGUID() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink ? sink->OnGetClientGUID() : Text();
}

Text KRCCommonService::GetDeviceID() { return OnGetClientGUID(); }

bool KRCCommonService::ReportASAMStatus() {
    if (IsPhoneKRC() || !m_loginInfo.userProfile) return false;
    const int workMode = GetDeviceWorkMode();
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    if (workMode == 0 || !sink) return false;
    if (!m_loginInfo.roomSettings || m_loginInfo.roomSettings->profileFlag4_15 != 1) return false;
    const int status = sink->GetASAMStatus();
    return ReportDeviceStatus(m_loginInfo.userProfile->userId, m_loginInfo.userProfile->accountId,
                              m_loginInfo.roomSettings->identityText, GetDeviceID(), kAlertDeviceASAMStatus,
                              status == 0 ? 1 : 0, workMode, Text());
}

bool KRCCommonService::IsPhoneKRC() { return OnGetClientSubAgent() == "PHONE-KRC"; }

bool KRCCommonService::IsKRCNeedUpgradeForCalendar() {
    if (!m_loginInfo.roomSettings) return false;
    const int32_t type = m_loginInfo.roomSettings->calendarInfo.type;
    if (type > 7) return true;
    return type >= 4 && type <= 6;
}

bool KRCCommonService::UpdateDeviceInfo(const TX_webservice::KRDeviceInfo_s &deviceInfo, const Text &text) {
    return m_pWebService && m_pWebService->UpdateDeviceInfo(deviceInfo, text);
}

Text KRCCommonService::GetReportedMDMDeviceID() const { return OrEmpty(m_reportedDeviceInfo.mdm_device_id); }

bool KRCCommonService::UpdateDeviceInfoOnWeb() {
    if (IsPhoneKRC() || !m_loginInfo.userProfile) return false;
    const TX_webservice::KRNewDeviceInfo_s info = GetDeviceInfo();
    if (info.app_type.value_or(0) == 0) return false;

    TX_webservice::KRDeviceInfo_s report;
    report.texts[kDeviceId] = OrEmpty(info.device_id);
    report.texts[kDeviceName] = OrEmpty(info.device_name);
    report.texts[kOS] = OrEmpty(info.os);
    report.texts[kOSVersion] = OrEmpty(info.os_version);
    report.texts[kAppVersion] = OrEmpty(info.app_version);
    report.numbers[0] = info.app_type.value_or(0);
    report.texts[kAppDisplayVersion] = OrEmpty(info.app_display_version);
    if (info.serial_number) report.texts[kSerialNumber] = *info.serial_number;
    // "model" first, as the web reads it.
    report.texts[kModelAndIp] = Text("{\"model\":" + Json::valueToQuotedString(OrEmpty(info.device_type).c_str()) +
                                     ",\"ip\":" + Json::valueToQuotedString(OrEmpty(info.ip).c_str()) + "}");

    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    if (!sink) return false;
    TX_webservice::KRNewDeviceInfoRequest_s request;
    sink->OnKRGetNewDeviceInfo(request);
    if (request.extInfo.rom_device_id) report.texts[kRomDeviceId] = *request.extInfo.rom_device_id;
    if (request.extInfo.rom_version) report.texts[kRomVersion] = *request.extInfo.rom_version;
    if (request.extInfo.app_language) report.texts[kAppLanguage] = *request.extInfo.app_language;
    if (request.extInfo.sys_language) report.texts[kSysLanguage] = *request.extInfo.sys_language;
    const bool sent = UpdateDeviceInfo(report, OrEmpty(info.mdm_device_id));
    if (sent) m_reportedDeviceInfo = info;
    return sent;
}

bool KRCCommonService::UpdateNewDeviceInfoOnWeb(int32_t opType) {
    if (IsPhoneKRC() || !m_pWebService) return false;
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    if (!sink) return false;
    TX_webservice::KRNewDeviceInfoRequest_s request;
    request.present = 1;
    request.opType = static_cast<TX_webservice::KRNewDeviceInfoOpType>(opType);
    sink->OnKRGetNewDeviceInfo(request);
    KRC_LOG_OBJ(2, this, "UpdateNewDeviceInfoOnWeb")
        << "update device info to web: " << request.info << request.extInfo;
    return m_pWebService->UpdateNewDeviceInfo(request);
}

Text KRCCommonService::OnGetDeviceName() { return OrEmpty(GetDeviceInfo().device_name); }

bool KRCCommonService::IsScheduleDisplay() {
    const int workMode = GetDeviceWorkMode();
    KRC_LOG_OBJ(2, this, "IsScheduleDisplay") << "appType = " << workMode;
    return workMode == 2;
}

bool KRCCommonService::IsMyPersonalKaloRooms() {
    if (!m_loginInfo.roomSettings || !m_loginInfo.roomConnectionInfo) return false;
    const KRCRoomSettings &settings = *m_loginInfo.roomSettings;
    return (settings.profileFlag4_50 == 1 || settings.profileFlag4_51 == 1) &&
           !m_loginInfo.roomConnectionInfo->krToken.empty();
}

Text KRCCommonService::NewRequestID() {
    Pmx::Time::Exploded e;
    Pmx::Time::Now().Explode(false, &e);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ", e.year, e.month, e.day_of_month, e.hour,
                  e.minute, e.second, e.millisecond);
    return Text(GetDeviceID().str() + "@" + stamp);
}

} // namespace KRC
