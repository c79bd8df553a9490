/*
 * Logs each NDI callback and passes four of the five on as signals with the room id and the data
 * as received. The available-sources callback ends in the log.
 */
#include "room/sinks/KRCNDIHelperDelegate.h"
#include "common/AppLog.h"

#include <QDebug>

void KRCNDIHelperDelegate::OnNDIUsageSettingsNotification(const KRCSDK::NDIUsageSettings &settings) {
    AppLog::debug("KRCNDIHelperDelegate::OnNDIUsageSettingsNotification");
    emit ndiUsageSettingsNotificationReceived(m_roomId, settings);
}

void KRCNDIHelperDelegate::OnNDIUsageNotification(const KRCSDK::NDIUsageInfo &info) {
    AppLog::debug("KRCNDIHelperDelegate::OnNDIUsageNotification");
    // Emitted before the sources are logged, so a directly connected slot has already run when the
    // first source line appears.
    emit ndiUpdateInfo(m_roomId, info);
    for (const KRCSDK::NDIPinnedSource &s : info.ndiSources)
        AppLog::debug(AppLog::spaced("[ID: ", s.sourceID, ", index: ", s.ndiIndex, ", type: ", s.type,
                                     ", typeIndex: ", s.sourceTypeIndex, "]"));
}

void KRCNDIHelperDelegate::OnNDIAvailableSourcesNotification(const std::vector<KRCSDK::NDISource> &) {
    AppLog::debug("KRCNDIHelperDelegate::OnNDIAvailableSourcesNotification");
}

void KRCNDIHelperDelegate::OnNDIDeviceListNotification(const std::vector<KRCSDK::Device> &devices) {
    AppLog::debug(AppLog::spaced("KRCNDIHelperDelegate::OnNDIDeviceListNotification ", devices.size()));
    // An empty list is emitted like any other, with a count of 0 in the log, so listeners also
    // hear when the last device goes.
    emit ndiDeviceListNotificationReceived(m_roomId, devices);
}

void KRCNDIHelperDelegate::OnPersistentNDISourcesNotification(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    AppLog::debug(AppLog::spaced("KRCNDIHelperDelegate::OnPersistentNDISourcesNotification ", sources.size()));
    // Here the log lines come before the signal, the reverse of the usage callback.
    for (const KRCSDK::NDIPinnedSource &s : sources)
        AppLog::debug(AppLog::spaced("Persistent source: ", s.ndiIndex, ",", s.type, ", ", s.sourceTypeIndex));
    emit ndiPersistentSources(m_roomId, sources);
}
