#pragma once
// Reports the use of the SDK's public operations, per paired room, to the telemetry module: a
// pool of 100 logger categories (101-200), a pair of loggers (room-level "PT" events, meeting
// events) for each connected room, the room's data-collection options handed to its loggers, and
// one event per tracked call (class, API, result). One thread: the SDK's run loop.

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <telemetry/IKaloTelemetry.h>

#include "ThirdPartyKRC/IThirdEventTrackerData.h"
#include "ThirdPartyKRC/ThirdKRCTrackingInfo.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

class ThirdKRCEventTracker {
public:
    using Category = ns_kalo_telemetry::KMonitorLogCategory;

    // Finds the telemetry module registered with the message-queue service (the API stays null
    // without it) and fills the pool.
    void Init(IThirdEventTrackerData *data);
    void Uninit();
    int AcquireMonitorLogService(const Pmx::CStringT<char> &roomID);
    int ReleaseMonitorLogService(const Pmx::CStringT<char> &roomID);
    void ConfigPAAPToggles(const Pmx::OptionalField<KRCPAAPCollectionOption> &option, int isMT,
                           const Pmx::CStringT<char> &roomID);
    int TrackingThirdKRCInteractEvent(const ThirdKRCTrackingInfo &info, const Pmx::CStringT<char> &roomID);
    int ComposeBasicDeviceEntity(KaloSnowplow::IKS_application_performance_DeviceEntity *entity,
                                 const Pmx::CStringT<char> &roomID);
    int ComposeFunctionCallEntity(KaloSnowplow::IKS_application_performance_FunctionCallEntity *entity,
                                  const ThirdKRCTrackingInfo &info);

private:
    int _IsLoggerExist(const Pmx::CStringT<char> &roomID);
    int _AddLogger(const Pmx::CStringT<char> &roomID);
    int _RemoveLogger(const Pmx::CStringT<char> &roomID);
    Category _AcquireCategory();
    int _ReleaseCategory(Category category);
    int _MakeMonitorLogService(Category category);
    int _TermMonitorLogService(Category category);
    Category _GetCategory(const Pmx::CStringT<char> &roomID, int isMT);
    ns_kalo_telemetry::IMonitorLogService *_GetLogger(const Pmx::CStringT<char> &roomID, int isMT);

    IThirdEventTrackerData *m_data = nullptr;              // not owned
    ns_kalo_telemetry::IKalotelemetryAPI *m_api = nullptr; // not owned
    std::set<Category> m_freeCategories;
    std::map<Pmx::CStringT<char>, std::pair<Category, Category>> m_roomPairs; // PT, meeting
    std::map<Category, ns_kalo_telemetry::IMonitorLogService *> m_loggers;
};

} // namespace KRC
