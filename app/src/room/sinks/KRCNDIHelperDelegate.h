#pragma once
// The per-room sink of the NDI helper: the room's NDI usage (channels and the sources live on them), its persistent
// sources, its NDI cameras and its NDI settings, each passed on as a signal that names the room.

#include <QObject>
#include <QString>

#include "ServiceComponents/INDIHelper.h"

// Named unqualified so that the meta-object answers the interface by its own name.
using KRCSDK::INDIHelperSink;
class KRCNDIHelperDelegate : public QObject, public INDIHelperSink {
    Q_OBJECT
public:
    explicit KRCNDIHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }

    void OnNDIUsageSettingsNotification(const KRCSDK::NDIUsageSettings &settings) override;
    void OnNDIUsageNotification(const KRCSDK::NDIUsageInfo &info) override;
    void OnNDIAvailableSourcesNotification(const std::vector<KRCSDK::NDISource> &sources) override;
    void OnNDIDeviceListNotification(const std::vector<KRCSDK::Device> &devices) override;
    void OnPersistentNDISourcesNotification(const std::vector<KRCSDK::NDIPinnedSource> &sources) override;

signals:
    void ndiUpdateInfo(const QString &roomId, const KRCSDK::NDIUsageInfo &info);
    void ndiPersistentSources(const QString &roomId, const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void ndiDeviceListNotificationReceived(const QString &roomId, const std::vector<KRCSDK::Device> &devices);
    void ndiUsageSettingsNotificationReceived(const QString &roomId, const KRCSDK::NDIUsageSettings &settings);

private:
    QString m_roomId;
};
