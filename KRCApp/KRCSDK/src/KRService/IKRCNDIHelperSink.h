#pragma once
// What the NDI helper tells the public layer: the room's NDI settings, the sources of its NDI
// outputs, its persistent NDI sources and its NDI devices.

#include <vector>

#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCProAVRecords.h"

namespace KRC {

class IKRCNDIHelperSink {
public:
    virtual ~IKRCNDIHelperSink() = default;
    virtual void OnNDIUsageSettingsNotification(const KRCNDIUsageSettings & /*settings*/) {}
    virtual void OnNDIUsageNotification(const KRCNDIUsageInfo & /*info*/) {}
    virtual void OnPersistentNDISourcesNotification(const std::vector<KRCNDISource> & /*sources*/) {}
    virtual void OnNDIDeviceListNotification(const std::vector<KRCDevice> & /*devices*/) {}
};

} // namespace KRC
