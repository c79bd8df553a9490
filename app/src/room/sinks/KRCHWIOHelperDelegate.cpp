#include "room/sinks/KRCHWIOHelperDelegate.h"
#include "common/AppLog.h"

#include <QDebug>

void KRCHWIOHelperDelegate::OnHWIOListDevicesResult(int result, const KRCSDK::HWIOInfo &info) {
    // A failed listing is no device list: what the page shows stays as it is.
    if (result != 0) {
        AppLog::debug(AppLog::spaced("OnHWIOListDevicesResult", " result: ", result));
        return;
    }
    emit hwio_deviceListUpdate(m_roomId, info);
}

void KRCHWIOHelperDelegate::OnHWIOConfigureDeviceResult(int result,
                                                        const KRCSDK::HWIODeviceConfiguration &configuration) {
    if (result != 0) {
        AppLog::debug(AppLog::spaced("OnHWIOConfigureDeviceResult", " result: ", result));
        return;
    }
    emit hwio_configureDeviceEvent(m_roomId, configuration);
}

void KRCHWIOHelperDelegate::OnHWIOAssignDeviceResult(int result, const KRCSDK::HWIOAssignDeviceInfo &info) {
    if (result != 0) {
        emit hwio_assignDeviceError(m_roomId, info, result);
        return;
    }
    emit hwio_assignDeviceEvent(m_roomId, info);
}

void KRCHWIOHelperDelegate::OnHWIODeviceUpdated(const KRCSDK::HWIODeviceUpdate &update) {
    emit hwio_deviceUpdatedEvent(m_roomId, update);
}

void KRCHWIOHelperDelegate::OnHWIOServiceStatusUpdated(bool available) {
    emit hwio_serviceStatusUpdated(m_roomId, available);
}

// The program sets no conversion preference; an answer to one is not passed on.
void KRCHWIOHelperDelegate::OnHWIOSetVideoConvertPreferenceResult(int, const KRCSDK::HWIOVideoConvertPreference &) {}
