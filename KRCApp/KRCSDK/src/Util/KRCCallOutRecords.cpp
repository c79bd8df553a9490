#include "Util/KRCCallOutRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
using OptText = Pmx::OptionalField<Pmx::CStringT<char>>;

void Text(std::ostream &os, const char *label, const OptText &value) {
    if (value) os << label << value.Get();
}
void Half(std::ostream &os, const char *label, const OptText &value) {
    if (value) os << label << MaskFrontHalfForLog(value.Get());
}
void Number(std::ostream &os, const char *label, const Pmx::OptionalField<int32_t> &value) {
    if (value) os << label << value.Get();
}
} // namespace

std::ostream &operator<<(std::ostream &os, const KRCPSTNCallOutRes &r) {
    return os << "result = " << r.result << ", requestID = " << MaskFrontHalfForLog(r.requestID)
              << ", isCancel = " << r.isCancel << ", phoneNumber = " << kDumpMask << ", userName = " << kDumpMask
              << ", isSwitchToNormalMeeting = " << r.isSwitchToNormalMeeting;
}

std::ostream &operator<<(std::ostream &os, const TX_webservice::KRNewDeviceInfo_s &r) {
    Half(os, "device_id=", r.device_id);
    Text(os, ", app_id=", r.app_id);
    Half(os, ", device_name=", r.device_name);
    Text(os, ", os=", r.os);
    Text(os, " ", r.os_version);
    Number(os, ", app_type=", r.app_type);
    Text(os, ", app_version=", r.app_version);
    Text(os, ", app_display_version=", r.app_display_version);
    Half(os, ", ip=", r.ip);
    Half(os, ", serial_number=", r.serial_number);
    Text(os, ", device_type=", r.device_type);
    Number(os, ", power=", r.power);
    Number(os, ", user_type=", r.user_type);
    Half(os, ", mdm_device_id=", r.mdm_device_id);
    return os;
}

std::ostream &operator<<(std::ostream &os, const TX_webservice::KRNewDeviceExtInfo_s &r) {
    Text(os, "device_model=", r.device_model);
    Half(os, ", rom_device_id=", r.rom_device_id);
    Text(os, ", rom_version=", r.rom_version);
    Text(os, ", timezone_id=", r.timezone_id);
    Text(os, ", app_language=", r.app_language);
    Text(os, ", sys_language=", r.sys_language);
    return os;
}

} // namespace KRC
