// Lookups of the public layer: the core services by name, a room's contexts and settings through
// the controller service, the room's public services through the SDK root, and the role tests.

#include "Common/IKRCCommonService.h"
#include "Common/IKRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "KRCSDK.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingListHelper.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KaloRoomsService.h"
#include "PreMeetingService.h"
#include "ServiceComponents/ContactHelper.h"
#include "Util/KRCInterfaceCast.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// name is a text made once by the caller: every public operation looks services up several times, and a look-up
// should not allocate.
template <typename I> std::shared_ptr<I> FindCoreService(const Pmx::CStringT<char> &name) {
    KRC::IKRCServiceManager *manager = KRC::IKRCServiceManager::GetInstance();
    if (!manager) return nullptr;
    return KRC::InterfaceCast<I>(manager->GetService(name));
}

const Pmx::CStringT<char> &ControllerServiceName() {
    static const Pmx::CStringT<char> name(KRC::kThirdPartyControllerServiceName);
    return name;
}

std::shared_ptr<CKaloRoomsService> FindRoomApp(const Pmx::CStringT<char> &roomId) {
    KRCSDK *root = KRCSDK::ExistingInstance();
    return root ? root->GetKaloRoomsService(roomId) : nullptr;
}

template <typename Fn> bool AskParticipantList(const Pmx::CStringT<char> &roomId, Fn ask) {
    auto helper = Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(roomId, "KRCParticipants");
    if (!helper) return false;
    auto list = helper->GetCurrentConfParticipantList().lock();
    return list && ask(*list);
}

} // namespace

std::weak_ptr<KRC::IKRCThirdPartyControllerService> Utils::GetKRCThirdPartyControllerService() {
    return LockKRCThirdPartyControllerService();
}

std::shared_ptr<KRC::IKRCThirdPartyControllerService> Utils::LockKRCThirdPartyControllerService() {
    return FindCoreService<KRC::IKRCThirdPartyControllerService>(ControllerServiceName());
}

std::weak_ptr<KRC::IKRCCommonService> Utils::GetKRCCommonService() {
    static const Pmx::CStringT<char> name(KRC::kCommonServiceName);
    return FindCoreService<KRC::IKRCCommonService>(name);
}

std::weak_ptr<KRC::IKRCPreMeetingContext> Utils::GetPreMeetingContext(const Pmx::CStringT<char> &roomId) {
    auto service = LockKRCThirdPartyControllerService();
    return service ? service->GetPreMeetingContext(roomId) : std::weak_ptr<KRC::IKRCPreMeetingContext>();
}

std::weak_ptr<KRC::IKRCMeetingContext> Utils::GetMeetingContext(const Pmx::CStringT<char> &roomId) {
    auto service = LockKRCThirdPartyControllerService();
    return service ? service->GetMeetingContext(roomId) : std::weak_ptr<KRC::IKRCMeetingContext>();
}

KRC::KRCNotificationCenter *Utils::GetRoomNotificationCenter(const Pmx::CStringT<char> &roomId) {
    auto service = LockKRCThirdPartyControllerService();
    return service ? service->GetRoomNotificationCenter(roomId) : nullptr;
}

Pmx::OptionalField<KRC::KRCRoomSettings> Utils::GetRoomSettings(const Pmx::CStringT<char> &roomId) {
    auto service = LockKRCThirdPartyControllerService();
    if (!service) return Pmx::OptionalField<KRC::KRCRoomSettings>();
    const Pmx::OptionalField<KRC::KRCRoomInfoForPairedController> info = service->GetRoomSettings(roomId);
    if (!info.has_value()) return Pmx::OptionalField<KRC::KRCRoomSettings>();
    KRC::KRCRoomSettings settings;
    settings.UpdateFromPairedControllerInfo(info.Get());
    return settings;
}

IPreMeetingService *Utils::GetSDKPreMeetingService(const Pmx::CStringT<char> &roomId) {
    auto room = FindRoomApp(roomId);
    if (!room) {
        KRC_TP_OP_LOG(2, "GetSDKPreMeetingService") << "fail to lock kalo rooms service!"
                                                    << " ";
        return nullptr;
    }
    return room->GetPreMeetingServiceObject();
}

CMeetingService *Utils::GetSDKMeetingService(const Pmx::CStringT<char> &roomId) {
    auto room = FindRoomApp(roomId);
    return room ? room->GetMeetingServiceObject() : nullptr;
}

CContactHelper *Utils::GetSDKContactHelper(const Pmx::CStringT<char> &roomId) {
    auto room = FindRoomApp(roomId);
    CPreMeetingService *preMeeting = room ? room->GetPreMeetingServiceObject() : nullptr;
    // The service's helper of that interface is a CContactHelper.
    return preMeeting ? static_cast<CContactHelper *>(preMeeting->GetContactHelper()) : nullptr;
}

bool Utils::AmIHostOrCohost(const Pmx::CStringT<char> &roomId) {
    return AskParticipantList(roomId, [](const KRC::IKRCParticipantList &list) { return list.AmIHostOrCohost() != 0; });
}

bool Utils::AmIHost(const Pmx::CStringT<char> &roomId) {
    return AskParticipantList(roomId, [](const KRC::IKRCParticipantList &list) { return list.AmIHost() != 0; });
}

bool Utils::AmIAccountAdmin(const Pmx::CStringT<char> &roomId) {
    return AskParticipantList(roomId, [](const KRC::IKRCParticipantList &list) { return list.AmIAccountAdmin() != 0; });
}

bool Utils::IsInMeeting(const Pmx::CStringT<char> &roomId) {
    auto context = GetPreMeetingContext(roomId).lock();
    return context && context->GetMeetingStatus() == KRC::KRCMeetingStatusInMeeting;
}

bool Utils::IsInIntegrationMeeting(const Pmx::CStringT<char> &roomId) {
    auto context = GetPreMeetingContext(roomId).lock();
    if (!context) return false;
    const KRC::KRCIntegrationMeetingInfo &info = context->GetIntegrationMeetingInfo();
    return info.meetingState.has_value() && *info.meetingState != 0 && *info.meetingState != 6;
}

bool Utils::IsSameKaloMeetingItemType(KaloMeetingItemType publicType, KRC::KRCKaloMeetingItemType coreType) {
    return publicType >= 0 && publicType <= 3 && publicType == static_cast<int32_t>(coreType);
}

bool Utils::IsSameMeetingItem(const MeetingItem &publicItem, const KRC::KRCMeetingItem &coreItem) {
    return publicItem.isPrivate == (coreItem.isPrivate != 0) &&
           publicItem.isInstantMeeting == (coreItem.isInstantMeeting != 0) &&
           publicItem.isAllDayEvent == (coreItem.isAllDayEvent != 0) &&
           publicItem.meetingName == coreItem.meetingName.str() &&
           publicItem.meetingNumber == coreItem.meetingNumber.str() &&
           publicItem.startTime == coreItem.startTime.str() && publicItem.endTime == coreItem.endTime.str() &&
           IsSameKaloMeetingItemType(publicItem.kaloMeetingItemType, coreItem.meetingItemType);
}

const KRC::KRCMeetingItem *Utils::GetEquivalentMeeting(const MeetingItem &item, const Pmx::CStringT<char> &roomId) {
    auto helper = GetCoreHelper<KRC::IKRCMeetingListHelper>(roomId, "KRCMeetingList");
    if (!helper) return nullptr;
    for (const KRC::KRCMeetingItem &candidate : helper->GetMeetingList())
        if (IsSameMeetingItem(item, candidate)) return &candidate;
    return nullptr;
}

} // namespace KRCSDK
