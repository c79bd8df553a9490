/*
 * Turns the HWIO helper's callbacks into Qt signals that carry m_roomId, so one receiver can serve
 * several rooms. A result of 0 counts as success, and any other code is logged. What follows a
 * failure differs by callback: the device list is signalled all the same, a configuration is
 * dropped, and a preference result ends at the log.
 */
#include "sdk/KRCHWIOHelperDelegate.h"

#include <QDebug>

void KRCHWIOHelperDelegate::OnHWIOListDevicesResult(int result, const KRCSDK::HWIOInfo &info) {
    if (result != 0)
        qDebug() << "OnHWIOListDevicesResult"
                 << "returned with:" << result;
    // Sent after a failure too, and without the code: a result of 5 is logged, then info goes out
    // as it came.
    emit hwio_deviceListUpdate(m_roomId, info);
}

void KRCHWIOHelperDelegate::OnHWIOConfigureDeviceResult(int result,
                                                        const KRCSDK::HWIODeviceConfiguration &configuration) {
    if (result != 0) {
        qDebug() << "OnHWIOConfigureDeviceResult"
                 << "returned with:" << result;
        return;
    }
    emit hwio_configureDeviceEvent(m_roomId, configuration);
}

void KRCHWIOHelperDelegate::OnHWIOAssignDeviceResult(int result, const KRCSDK::HWIOAssignDeviceInfo &info) {
    if (result != 0) {
        qDebug() << "OnHWIOAssignDeviceResult"
                 << "returned with:" << result;
        emit hwio_assignDeviceError(m_roomId, info);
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

void KRCHWIOHelperDelegate::OnHWIOSetVideoConvertPreferenceResult(int result,
                                                                  const KRCSDK::HWIOVideoConvertPreference &) {
    if (result != 0)
        qDebug() << "OnHWIOSetVideoConvertPreferenceResult"
                 << "returned with:" << result;
}
