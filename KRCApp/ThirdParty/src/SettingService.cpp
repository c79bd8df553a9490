#include "SettingService.h"

#include "ServiceComponents/CalibrationHelper.h"

namespace KRCSDK {

CSettingService::~CSettingService() = default;

ICalibrationHelper *CSettingService::GetCalibrationHelper() {
    if (!m_pCalibrationHelper) m_pCalibrationHelper = CCalibrationHelper::CreateHelper(m_roomID);
    return m_pCalibrationHelper.get();
}

void CSettingService::CleanupPreMeetingData() {
    if (m_pCalibrationHelper) m_pCalibrationHelper->CleanupPreMeetingData();
}

} // namespace KRCSDK
