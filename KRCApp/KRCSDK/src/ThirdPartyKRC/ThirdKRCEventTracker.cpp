#include "ThirdPartyKRC/ThirdKRCEventTracker.h"

#include <string>

#include <pmx/PmxMQ.h>

#include "Util/KRCLog.h"

namespace KRC {

namespace {

using Text = Pmx::CStringT<char>;
using namespace ns_kalo_telemetry;

// " length:N" for a non-empty URL; the URL itself is never logged.
std::string UrlSummary(const Text &url) {
    return url.empty() ? std::string() : " length:" + std::to_string(url.length());
}

KMonitorCollectionConfig ConfigOf(const KRCPAAPCollectionOption &option) {
    KMonitorCollectionConfig config;
    config.url = option.collectionUrl.str();
    config.toggle = option.toggle != 0;
    config.disableLegacyEventTracker = option.disableLegacyEventTracker != 0;
    return config;
}

} // namespace

void ThirdKRCEventTracker::Init(IThirdEventTrackerData *data) {
    m_data = data;
    m_api = nullptr;
    if (Pmx::IPmxMQService *mq = PmxMQ_GetService()) {
        if (auto *module = static_cast<ITelemetryModule *>(mq->GetService(kTelemetryClassID)))
            m_api = static_cast<IKalotelemetryAPI *>(module->QueryInterface(kTelemetryAPIClassID));
    }
    m_freeCategories.clear();
    m_roomPairs.clear();
    m_loggers.clear();
    for (Category c = 101; c <= 200; ++c)
        m_freeCategories.insert(c);
}

void ThirdKRCEventTracker::Uninit() {
    if (m_api)
        for (const auto &[category, logger] : m_loggers)
            if (logger) m_api->TermLogger(logger);
    m_freeCategories.clear();
    m_roomPairs.clear();
    m_loggers.clear();
    m_data = nullptr;
    m_api = nullptr;
}

int ThirdKRCEventTracker::AcquireMonitorLogService(const Text &roomID) {
    KRC_LOG(2) << "roomID:" << roomID;
    if (_IsLoggerExist(roomID)) return 1;
    return _AddLogger(roomID);
}

int ThirdKRCEventTracker::ReleaseMonitorLogService(const Text &roomID) {
    KRC_LOG(2) << "roomID:" << roomID;
    if (m_roomPairs.count(roomID) == 0) return 0;
    return _RemoveLogger(roomID);
}

int ThirdKRCEventTracker::_IsLoggerExist(const Text &roomID) {
    auto it = m_roomPairs.find(roomID);
    if (it == m_roomPairs.end()) {
        KRC_LOG(2) << "No logger for roomID:" << roomID;
        return 0;
    }
    KRC_LOG(2) << "Found logger for roomID:" << roomID << "pt logger:" << it->second.first
               << ", mt logger:" << it->second.second;
    return 1;
}

int ThirdKRCEventTracker::_AddLogger(const Text &roomID) {
    if (m_roomPairs.count(roomID)) {
        KRC_LOG(3) << "Already exist logger for roomID:" << roomID;
        return 0;
    }
    const Category pt = _AcquireCategory();
    const Category mt = _AcquireCategory();
    if (pt == 0 || mt == 0) {
        KRC_LOG(4) << "_AcquireCategory failed, pt:" << pt << "mt:" << mt;
        // A category taken alone goes back, so the pool keeps every free category.
        if (pt != 0) _ReleaseCategory(pt);
        if (mt != 0) _ReleaseCategory(mt);
        return 0;
    }
    _MakeMonitorLogService(pt);
    _MakeMonitorLogService(mt);
    KRC_LOG(2) << "Add category pair for roomID:" << roomID << " pt category:" << pt << ", mt category:" << mt;
    m_roomPairs[roomID] = {pt, mt};
    return 1;
}

int ThirdKRCEventTracker::_RemoveLogger(const Text &roomID) {
    auto it = m_roomPairs.find(roomID);
    if (it == m_roomPairs.end()) {
        KRC_LOG(3) << "Not exist logger for roomID:" << roomID;
        return 0;
    }
    const auto [pt, mt] = it->second;
    _TermMonitorLogService(pt);
    _TermMonitorLogService(mt);
    _ReleaseCategory(pt);
    _ReleaseCategory(mt);
    KRC_LOG(2) << "Remove category pair for roomID:" << roomID << " pt category:" << pt << ", mt category:" << mt;
    m_roomPairs.erase(it);
    return 1;
}

ThirdKRCEventTracker::Category ThirdKRCEventTracker::_AcquireCategory() {
    if (m_freeCategories.empty()) {
        KRC_LOG(3) << "No available category!";
        return 0;
    }
    const Category c = *m_freeCategories.begin();
    m_freeCategories.erase(m_freeCategories.begin());
    KRC_LOG(2) << "Get available category:" << c;
    return c;
}

int ThirdKRCEventTracker::_ReleaseCategory(Category category) {
    KRC_LOG(2) << "return category:" << category;
    m_freeCategories.insert(category);
    return 1;
}

int ThirdKRCEventTracker::_MakeMonitorLogService(Category category) {
    if (!m_api) {
        KRC_LOG(2) << "absent kalo telemetry api!";
        return 0;
    }
    IMonitorLogService *logger = m_api->MakeLogger(category);
    KRC_LOG(2) << "Make logger category:" << category << ", logger:" << static_cast<const void *>(logger);
    m_loggers.emplace(category, logger);
    return 1;
}

int ThirdKRCEventTracker::_TermMonitorLogService(Category category) {
    if (!m_api) {
        KRC_LOG(2) << "absent kalo telemetry api!";
        return 0;
    }
    auto it = m_loggers.find(category);
    if (it == m_loggers.end()) {
        KRC_LOG(3) << "Not found logger for category:" << category;
        return 0;
    }
    KRC_LOG(2) << "Term logger category:" << category << ", logger:" << static_cast<const void *>(it->second);
    if (!it->second) return 0;
    m_api->TermLogger(it->second);
    m_loggers.erase(it);
    return 1;
}

ThirdKRCEventTracker::Category ThirdKRCEventTracker::_GetCategory(const Text &roomID, int isMT) {
    auto it = m_roomPairs.find(roomID);
    if (it == m_roomPairs.end()) {
        KRC_LOG(2) << "No logger pair for roomID:" << roomID;
        return 0;
    }
    return isMT ? it->second.second : it->second.first;
}

IMonitorLogService *ThirdKRCEventTracker::_GetLogger(const Text &roomID, int isMT) {
    const Category c = _GetCategory(roomID, isMT);
    if (c == 0) return nullptr;
    auto it = m_loggers.find(c);
    if (it == m_loggers.end()) {
        KRC_LOG(2) << "No logger for category:" << c;
        return nullptr;
    }
    return it->second;
}

void ThirdKRCEventTracker::ConfigPAAPToggles(const Pmx::OptionalField<KRCPAAPCollectionOption> &option, int isMT,
                                             const Text &roomID) {
    const KRCPAAPCollectionOption value = option.value_or(KRCPAAPCollectionOption());
    KRC_LOG(2) << "notifyRoomID:" << roomID << " isMT:" << isMT << " url:" << UrlSummary(value.collectionUrl)
               << " toggle:" << value.toggle << " disable:" << value.disableLegacyEventTracker;
    if (roomID.empty()) return;
    const Category category = _GetCategory(roomID, isMT);
    IMonitorLogService *logger = _GetLogger(roomID, isMT);
    if (category == 0 || !logger) return;
    const KMonitorCollectionConfig config = ConfigOf(value);
    if (isMT) {
        if (option) {
            logger->SetCollectionConfig(category, config);
            return;
        }
        const Category ptCategory = _GetCategory(roomID, 0);
        IMonitorLogService *ptLogger = _GetLogger(roomID, 0);
        if (ptCategory == 0 || !ptLogger) return;
        KMonitorCollectionConfig pt;
        ptLogger->GetCollectionConfig(ptCategory, pt);
        KRC_LOG(2) << "Set mt with pt toggle, notifyRoomID:" << roomID << " url:" << UrlSummary(value.collectionUrl)
                   << " toggle:" << value.toggle << " disable:" << value.disableLegacyEventTracker;
        logger->SetCollectionConfig(category, pt);
        return;
    }
    if (option) logger->SetCollectionConfig(category, config);
}

int ThirdKRCEventTracker::TrackingThirdKRCInteractEvent(const ThirdKRCTrackingInfo &info, const Text &roomID) {
    if (info.className.empty() || info.operationName.empty() || roomID.empty()) {
        KRC_LOG(3) << "Invalid trackingInfo!";
        return 0;
    }
    if (!m_data) return 0;
    const bool isMeeting = m_data->IsInMeeting(roomID);
    IMonitorLogService *logger = _GetLogger(roomID, isMeeting ? 1 : 0);
    if (!logger) {
        KRC_LOG(3) << "Absent IMonitorLogService!";
        return 0;
    }
    KRC_LOG(2) << "Get logger:" << static_cast<const void *>(logger) << " of " << (isMeeting ? "Meeting" : "PT");
    IMonitorLogItem *item = logger->CreateItem();
    if (!item) {
        KRC_LOG(3) << "Absent IMonitorLogItem!";
        return 0;
    }
    std::vector<IMonitorLogEntity *> entities;
    if (IMonitorLogEntity *e = logger->CreateEntity(43)) {
        e->SetValue(0, "4");
        entities.push_back(e);
    }
    if (IMonitorLogEntity *e = logger->CreateEntity(34)) {
        ComposeBasicDeviceEntity(static_cast<KaloSnowplow::IKS_application_performance_DeviceEntity *>(e), roomID);
        entities.push_back(e);
    }
    if (IMonitorLogEntity *e = logger->CreateEntity(35)) {
        ComposeFunctionCallEntity(static_cast<KaloSnowplow::IKS_application_performance_FunctionCallEntity *>(e), info);
        entities.push_back(e);
    }
    item->AttachEntities(260, entities);
    IMonitorLogEntity *context = logger->CreateEntity(40);
    if (context) context->SetValue(14, context->GetValue(6));
    item->AttachEntity(258, context);
    const bool sent = logger->SendItem(item, 1, {});
    KRC_LOG(2) << "Metrics tracking " << (sent ? "success" : "failed") << " for room:" << roomID << " ["
               << info.className << "::" << info.operationName << "->" << info.result << "]";
    return sent ? 1 : 0;
}

int ThirdKRCEventTracker::ComposeBasicDeviceEntity(KaloSnowplow::IKS_application_performance_DeviceEntity *entity,
                                                   const Text &roomID) {
    if (!entity) return 0;
    entity->set_device_id(1, roomID.str());
    entity->set_room_id(roomID.str());
    entity->set_os_version("");
    entity->set_platform("mac");
    entity->set_model("");
    return 1;
}

int ThirdKRCEventTracker::ComposeFunctionCallEntity(
    KaloSnowplow::IKS_application_performance_FunctionCallEntity *entity, const ThirdKRCTrackingInfo &info) {
    if (!entity) return 0;
    entity->set_api_name(info.operationName.str());
    entity->set_class_name(info.className.str());
    entity->set_result(info.result);
    return 1;
}

} // namespace KRC
