#pragma once
// The per-room sink of the HWIO helper: the room's device list, device changes, assignment and configuration results
// and the service's availability, each passed on as a signal that names the room.

#include <QObject>
#include <QString>

#include "ServiceComponents/IHWIOHelper.h"

class KRCHWIOHelperDelegate : public QObject, public KRCSDK::IHWIOHelperSink {
    Q_OBJECT
public:
    explicit KRCHWIOHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }

    void OnHWIOListDevicesResult(int result, const KRCSDK::HWIOInfo &info) override;
    void OnHWIOConfigureDeviceResult(int result, const KRCSDK::HWIODeviceConfiguration &configuration) override;
    void OnHWIOAssignDeviceResult(int result, const KRCSDK::HWIOAssignDeviceInfo &info) override;
    void OnHWIODeviceUpdated(const KRCSDK::HWIODeviceUpdate &update) override;
    void OnHWIOServiceStatusUpdated(bool available) override;
    void OnHWIOSetVideoConvertPreferenceResult(int result,
                                               const KRCSDK::HWIOVideoConvertPreference &preference) override;

signals:
    void hwio_deviceListUpdate(const QString &roomId, const KRCSDK::HWIOInfo &hwioInfo);
    void hwio_deviceUpdatedEvent(const QString &roomId, const KRCSDK::HWIODeviceUpdate &DeviceUpdate);
    void hwio_assignDeviceEvent(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &krcAssignDeviceInfo);
    // `result`: the room's answer code, or the SDK's code of a request that could not be sent.
    void hwio_assignDeviceError(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &krcAssignDeviceInfo,
                                int result);
    void hwio_configureDeviceEvent(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &krcConfiguration);
    void hwio_serviceStatusUpdated(const QString &roomId, bool available);

private:
    QString m_roomId;
};
