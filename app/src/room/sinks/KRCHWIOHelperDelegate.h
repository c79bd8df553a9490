#pragma once
// The per-room sink of the HWIO helper: the room's device list, device changes, assignment and configuration results
// and the service's availability, each passed on as a signal that names the room.

#include <QObject>
#include <QString>

#include "ServiceComponents/IHWIOHelper.h"

// Named unqualified so that the meta-object answers the interface by its own name.
using KRCSDK::IHWIOHelperSink;
class KRCHWIOHelperDelegate : public QObject, public IHWIOHelperSink {
    Q_OBJECT
public:
    explicit KRCHWIOHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }

    void OnHWIOListDevicesResult(int result, const KRCSDK::HWIOInfo &info) override;
    void OnHWIOConfigureDeviceResult(int result, const KRCSDK::HWIODeviceConfiguration &configuration) override;
    void OnHWIOAssignDeviceResult(int result, const KRCSDK::HWIOAssignDeviceInfo &info) override;
    void OnHWIODeviceUpdated(const KRCSDK::HWIODeviceUpdate &update) override;
    void OnHWIOServiceStatusUpdated(bool available) override;
    void OnHWIOSetVideoConvertPreferenceResult(int result,
                                               const KRCSDK::HWIOVideoConvertPreference &preference) override;

signals:
    void hwio_deviceListUpdate(const QString &roomId, const KRCSDK::HWIOInfo &hwioInfo);
    void hwio_configureDeviceEvent(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &krcConfiguration);
    void hwio_deviceUpdatedEvent(const QString &roomId, const KRCSDK::HWIODeviceUpdate &DeviceUpdate);
    void hwio_assignDeviceEvent(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &krcAssignDeviceInfo);
    // `result`: the room's answer code, or the SDK's code of a request that could not be sent.
    void hwio_assignDeviceError(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &krcAssignDeviceInfo,
                                int result);
    void hwio_serviceStatusUpdated(const QString &roomId, bool isServiceAvailable);

private:
    QString m_roomId;
};
