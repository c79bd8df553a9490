#include "Util/KRCCallOutRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
using OptText = Pmx::OptionalField<Pmx::CStringT<char>>;

void DumpOptText(std::ostream &os, const char *label, const OptText &value) {
    if (value) os << label << value.Get();
}
void DumpOptHalf(std::ostream &os, const char *label, const OptText &value) {
    if (value) os << label << MaskFrontHalfForLog(value.Get());
}
void DumpOptNumber(std::ostream &os, const char *label, const Pmx::OptionalField<int32_t> &value) {
    if (value) os << label << value.Get();
}
} // namespace

std::ostream &operator<<(std::ostream &os, const KRCPSTNCallOutRes &r) {
    return os << "result = " << r.result << ", requestID = " << MaskFrontHalfForLog(r.requestID)
              << ", isCancel = " << r.isCancel << ", phoneNumber = " << kDumpMask << ", userName = " << kDumpMask
              << ", isSwitchToNormalMeeting = " << r.isSwitchToNormalMeeting;
}

std::ostream &operator<<(std::ostream &os, const TX_webservice::KRNewDeviceInfo_s &r) {
    DumpOptHalf(os, "device_id=", r.device_id);
    DumpOptText(os, ", app_id=", r.app_id);
    DumpOptHalf(os, ", device_name=", r.device_name);
    DumpOptText(os, ", os=", r.os);
    DumpOptText(os, " ", r.os_version);
    DumpOptNumber(os, ", app_type=", r.app_type);
    DumpOptText(os, ", app_version=", r.app_version);
    DumpOptText(os, ", app_display_version=", r.app_display_version);
    DumpOptHalf(os, ", ip=", r.ip);
    DumpOptHalf(os, ", serial_number=", r.serial_number);
    DumpOptText(os, ", device_type=", r.device_type);
    DumpOptNumber(os, ", power=", r.power);
    DumpOptNumber(os, ", user_type=", r.user_type);
    DumpOptHalf(os, ", mdm_device_id=", r.mdm_device_id);
    return os;
}

std::ostream &operator<<(std::ostream &os, const TX_webservice::KRNewDeviceExtInfo_s &r) {
    DumpOptText(os, "device_model=", r.device_model);
    DumpOptHalf(os, ", rom_device_id=", r.rom_device_id);
    DumpOptText(os, ", rom_version=", r.rom_version);
    DumpOptText(os, ", timezone_id=", r.timezone_id);
    DumpOptText(os, ", app_language=", r.app_language);
    DumpOptText(os, ", sys_language=", r.sys_language);
    return os;
}

} // namespace KRC
