/*
 * Logs each NDI callback of a room and passes usage settings, usage info, the device list and the
 * persistent sources on as signals that carry m_roomId. The available sources end at the log.
 * Nothing is kept between callbacks, so a listener that needs the data later keeps its own copy.
 */
#include "sdk/KRCNDIHelperDelegate.h"

#include <QDebug>

void KRCNDIHelperDelegate::OnNDIUsageSettingsNotification(const KRCSDK::NDIUsageSettings &settings) {
    qDebug() << "KRCNDIHelperDelegate::OnNDIUsageSettingsNotification";
    emit ndiUsageSettingsNotificationReceived(m_roomId, settings);
}

void KRCNDIHelperDelegate::OnNDIUsageNotification(const KRCSDK::NDIUsageInfo &info) {
    qDebug() << "KRCNDIHelperDelegate::OnNDIUsageNotification";
    emit ndiUpdateInfo(m_roomId, info);
    // Runs after the signal, so directly connected slots have finished before these lines are
    // printed; the persistent sources are logged before theirs.
    for (const KRCSDK::NDIPinnedSource &s : info.ndiSources)
        qDebug() << "[ID: " << s.sourceID << ", index: " << s.ndiIndex << ", type: " << s.type
                 << ", typeIndex: " << s.sourceTypeIndex << "]";
}

void KRCNDIHelperDelegate::OnNDIAvailableSourcesNotification(const std::vector<KRCSDK::NDISource> &) {
    qDebug() << "KRCNDIHelperDelegate::OnNDIAvailableSourcesNotification";
}

void KRCNDIHelperDelegate::OnNDIDeviceListNotification(const std::vector<KRCSDK::Device> &devices) {
    qDebug() << "KRCNDIHelperDelegate::OnNDIDeviceListNotification " << devices.size();
    emit ndiDeviceListNotificationReceived(m_roomId, devices);
}

void KRCNDIHelperDelegate::OnPersistentNDISourcesNotification(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    qDebug() << "KRCNDIHelperDelegate::OnPersistentNDISourcesNotification " << sources.size();
    for (const KRCSDK::NDIPinnedSource &s : sources)
        qDebug() << "Persistent source: " << s.ndiIndex << "," << s.type << ", " << s.sourceTypeIndex;
    emit ndiPersistentSources(m_roomId, sources);
}
