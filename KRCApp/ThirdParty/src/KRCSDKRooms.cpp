// The root's room table: per-room objects enter through CreateRoomApp, CreateKaloRoomsService or
// the general edition's reload of stored rooms, and leave through DestoryRoomApp or
// DestroyKaloRoomsService, each in step with the controller service's room sessions. Per-room events
// from the core are routed to the room's object while it exists.

#include <algorithm>

#include <pmx/Guid.h>

#include "KRCSDK.h"
#include "KRCSDKLog.h"
#include "KaloRoomsService.h"
#include "ThirdPartyKRC/IKRCThirdPartyControllerService.h"
#include "Utils.h"

namespace KRCSDK {

// Finds or builds the room object for an internal id. The core's session is added first and the
// object is built only when the core accepts it, so the table never gains a room the core refused.
// publicID matters only for a new object: a room that already exists keeps the public id it has.
// The table owns the object behind the returned pointer.
IKaloRoomsService *KRCSDK::AddKaloRoomsService(const Pmx::CStringT<char> &internalID,
                                               const Pmx::CStringT<char> &publicID) {
    if (internalID.empty()) {
        KRC_TP_OP_LOG(4, "AddKaloRoomsService") << "internal empty roomID";
        return nullptr;
    }
    auto found = m_roomServices.find(internalID);
    // An entry with an empty pointer counts as absent and is filled again below.
    if (found != m_roomServices.end() && found->second) {
        IKaloRoomsService *existing = found->second.get();
        KRC_TP_OP_LOG(2, "AddKaloRoomsService") << "already exist KaloRoomsService:" << static_cast<void *>(existing)
                                                << " for roomID:" << internalID.str() << " ";
        return existing;
    }
    KRC_TP_OP_LOG(2, "AddKaloRoomsService") << "add roomID is " << internalID.str() << " ";
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service || !service->AddKaloRoomsService(internalID)) {
        KRC_TP_OP_LOG(4, "AddKaloRoomsService") << "Add internal room service error!";
        return nullptr;
    }
    // CreateHelper also runs Initialize(), so the room can already be observing state changes
    // while its public id is still unset and GetKaloRoomsService cannot find it yet.
    std::shared_ptr<CKaloRoomsService> room = CKaloRoomsService::CreateHelper(internalID);
    room->SetPublicRoomID(publicID);
    m_roomServices[internalID] = room;
    return room.get();
}

// Takes out a room by its address, because the application holds the interface pointer and not the
// internal id. p is only compared, never dereferenced, so a pointer to a room already removed ends
// in false.
bool KRCSDK::RemoveKaloRoomsService(IKaloRoomsService *p) {
    if (!p) return false;
    auto entry = m_roomServices.begin();
    // The cast brings the stored pointer to the same base as p; with several bases, addresses of
    // one object can differ by the type they are seen through.
    for (; entry != m_roomServices.end(); ++entry)
        if (entry->second && static_cast<IKaloRoomsService *>(entry->second.get()) == p) break;
    if (entry == m_roomServices.end()) {
        KRC_TP_OP_LOG(2, "RemoveKaloRoomsService") << "not found room for ptr:" << static_cast<void *>(p) << " ";
        return false;
    }
    // A copy, because the id is needed after the object has gone: for the core's session, for the
    // stored row and for the final erase.
    const Pmx::CStringT<char> internalID(entry->first);
    // Gives up the table's reference before the core's session is removed, so the room and its
    // services are destroyed first unless a caller still holds the room.
    entry->second.reset();
    if (auto service = Utils::GetKRCThirdPartyControllerService().lock()) {
        service->RemoveKaloRoomsService(internalID);
        if (KRC::IKRCThirdRoomListTableAPI *table = service->GetThirdRoomListTableAPI()) {
            // Rows are deleted by public id and only the internal id is known here, so the table
            // translates it first.
            Pmx::CStringT<char> publicID;
            table->QueryPublicID(publicID, internalID);
            table->DeleteRow_ThirdRoomList(publicID);
        }
    }
    m_roomServices.erase(internalID);
    return true;
}

// Hands out a shared pointer so that a caller keeps the room alive for the length of its call,
// even if the application destroys the room from inside a callback. The result is null for an
// unknown id and for an entry with an empty pointer.
std::shared_ptr<CKaloRoomsService> KRCSDK::GetKaloRoomsService(const Pmx::CStringT<char> &roomID) {
    auto found = m_roomServices.find(roomID);
    return found == m_roomServices.end() ? nullptr : found->second;
}

IKRCRoomAppAPI *KRCSDK::GetRoomApp(const Pmx::CStringT<char> &roomID) {
    auto room = GetKaloRoomsService(roomID);
    return room ? static_cast<IKRCRoomAppAPI *>(room.get()) : nullptr;
}

// The application's id serves directly as the internal id and the public id stays empty, so no
// mapping is looked up, unlike in CreateKaloRoomsService.
IKRCRoomAppAPI *KRCSDK::CreateRoomApp(const std::string &roomID, IKRCRoomAppSink *sink) {
    if (roomID.empty()) return nullptr;
    // A room created before keeps the sink of its first CreateRoomApp.
    if (auto existing = GetKaloRoomsService(roomID)) return existing.get();
    if (AddKaloRoomsService(roomID, Pmx::CStringT<char>())) {
        auto room = GetKaloRoomsService(roomID);
        room->SetRoomAppSink(sink);
        return room.get();
    }
    KRC_TP_OP_LOG(4, "CreateRoomApp") << "Get room service error!";
    return nullptr;
}

// Works by room id and, unlike DestroyKaloRoomsService, neither remembers the names nor calls the
// room's UnpairRoom. An unknown id is an invalid parameter; a room that was removed while its row
// stayed in the store is a failure.
KRCSDKError KRCSDK::DestoryRoomApp(const std::string &roomID) {
    auto room = GetKaloRoomsService(roomID);
    if (!room) return KRCSDKErrorInvalidParameter;
    IKaloRoomsService *p = room.get();
    room.reset(); // the table holds the last strong reference
    if (!RemoveKaloRoomsService(p)) return KRCSDKErrorInvalidParameter;
    return UnpairKept(roomID, "DestoryRoomApp") ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

// False only when the core reports the room as unpaired but still stored. Without a service the
// question cannot be asked and the answer is true. The operation text only labels the log line.
bool KRCSDK::UnpairKept(const std::string &internalID, const char *operation) {
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service || !service->ThirdParty_IsUnpairedButStored(internalID)) return true;
    KRC_TP_OP_LOG(4, operation) << "the room's row cannot be removed now, the unpair is not saved in the store, "
                                << "roomID:" << internalID << " ";
    return false;
}

// Translates the application's public id to an internal one. A stored pair gives back its internal
// id, so the room meets its stored data again; an unknown id gets a new GUID. This method writes
// no row for the new pair itself: the room's PairRoomWithActivationCode adds it.
IKaloRoomsService *KRCSDK::CreateKaloRoomsService(const std::string &publicID) {
    if (publicID.empty()) {
        KRC_TP_OP_LOG(4, "CreateKaloRoomsService") << "empty input room id!";
        return nullptr;
    }
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) {
        KRC_TP_OP_LOG(4, "CreateKaloRoomsService") << "absent third controller service!";
        return nullptr;
    }
    KRC::IKRCThirdRoomListTableAPI *table = service->GetThirdRoomListTableAPI();
    if (!table) {
        KRC_TP_OP_LOG(4, "CreateKaloRoomsService") << "absent third room list table api!";
        return nullptr;
    }
    Pmx::CStringT<char> internalID;
    table->QueryInternalID(publicID, internalID);
    // Must be taken before internalID is filled with a new GUID; it decides below whether the
    // remembered names are needed.
    const bool fresh = internalID.empty();
    if (!fresh) {
        KRC_TP_OP_LOG(2, "CreateKaloRoomsService")
            << "Found exit mapping pair " << MaskedLength(publicID) << " - " << internalID.str() << " ";
    } else {
        internalID = Pmx::GenerateGUID();
        KRC_TP_OP_LOG(2, "CreateKaloRoomsService")
            << "Add mapping for " << MaskedLength(publicID) << " - " << internalID.str() << " ";
    }
    IKaloRoomsService *room = AddKaloRoomsService(internalID, publicID);
    // Looks for names that RememberRoomNames kept when a room with this public id was destroyed
    // earlier. They are used once and then dropped.
    auto remembered = std::find_if(m_destroyedRoomNames.begin(), m_destroyedRoomNames.end(),
                                   [&](const RoomNames &names) { return names.publicID == publicID; });
    if (remembered != m_destroyedRoomNames.end()) {
        // A stored room has its names from its row already.
        if (room && fresh) service->SetKnownRoomName(internalID, remembered->name, remembered->shortName);
        m_destroyedRoomNames.erase(remembered);
    }
    return room;
}

// Keeps a room's names beyond its destruction so that CreateKaloRoomsService can give them to a
// new room with the same public id. It leaves the list alone when both names are empty, so blanks
// never replace names kept earlier.
void KRCSDK::RememberRoomNames(const CKaloRoomsService &room) {
    const std::string publicID = room.GetPublicRoomID().str();
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (publicID.empty() || !service) return;
    const Pmx::OptionalField<KRC::KRCRoomInfoForPairedController> settings = service->GetRoomSettings(room.GetRoomID());
    if (!settings.has_value() || (settings->roomName.empty() && settings->shortName.empty())) return;
    // The list holds one entry per public id, oldest first. Removing the same id before the size
    // check means that a room destroyed twice does not push out another. Were the limit 2, A and B
    // followed by C would leave B and C, while A and B followed by A would leave B and A.
    std::erase_if(m_destroyedRoomNames, [&](const RoomNames &names) { return names.publicID == publicID; });
    if (m_destroyedRoomNames.size() >= kRememberedRoomNames) m_destroyedRoomNames.erase(m_destroyedRoomNames.begin());
    m_destroyedRoomNames.push_back({publicID, settings->roomName, settings->shortName});
}

// The order of steps matters: the names are read while the core still has the room's settings, the
// unpair needs the live object, and only then does the room leave the table.
KRCSDKError KRCSDK::DestroyKaloRoomsService(IKaloRoomsService *p) {
    if (!p) {
        KRC_TP_UNSAFE_NULL(this, "DestroyKaloRoomsService", "pKaloRoomsService", "UnpairRoom()");
        return KRCSDKErrorFailed;
    }
    // Only an object the table holds is called: a pointer the SDK does not know may point at nothing.
    const auto known = std::find_if(m_roomServices.begin(), m_roomServices.end(), [p](const auto &entry) {
        return entry.second && static_cast<IKaloRoomsService *>(entry.second.get()) == p;
    });
    // Stays empty for an unknown pointer; RemoveKaloRoomsService then fails and the id is not
    // used.
    std::string internalID;
    if (known != m_roomServices.end()) {
        internalID = known->first.str();
        RememberRoomNames(*known->second);
        p->UnpairRoom();
    }
    if (!RemoveKaloRoomsService(p)) return KRCSDKErrorFailed;
    // An unpair whose stored row stays is not reported as made: the room would be back after this process.
    return UnpairKept(internalID, "DestroyKaloRoomsService") ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

// The output is cleared before the service check, so a failed call leaves no old entries in it. A
// room whose settings are not available still adds an entry, holding the defaults of KaloRoomInfo.
KRCSDKError KRCSDK::QueryAllKaloRoomsServices(std::vector<KaloRoomInfo> &rooms) {
    rooms.clear();
    if (!Utils::GetKRCThirdPartyControllerService().lock()) return KRCSDKErrorFailed;
    for (const auto &entry : m_roomServices) {
        if (entry.second)
            rooms.push_back(entry.second->GetKaloRoomInfo());
        else
            KRC_TP_OP_LOG(3, "QueryAllKaloRoomsServices") << "Shared CKaloRoomsService invalid!";
    }
    KRC_TP_OP_LOG(2, "QueryAllKaloRoomsServices") << "Finish, result size:" << rooms.size() << " ";
    return KRCSDKErrorSuccess;
}

void KRCSDK::InitThirdDB() {
    KRC_TP_OP_LOG(2, "InitThirdDB") << "tracking ";
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) {
        KRC_TP_OP_LOG(4, "InitThirdDB") << "Init third db error!";
        return;
    }
    // Device info is initialised only once the database has been initialised successfully.
    if (service->InitializeDB()) service->InitializeDeviceInfo();
}

// Builds objects for the rooms the core brings back from its store. A room that is already in the
// table is left as it is, so a second reload adds no duplicates.
void KRCSDK::ReloadKaloRoomsServices() {
    KRC_TP_OP_LOG(2, "ReloadKaloRoomsServices") << "tracking ";
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) {
        KRC_TP_OP_LOG(4, "ReloadKaloRoomsServices") << "reload room services error!";
        return;
    }
    KRC::IKRCThirdRoomListTableAPI *table = service->GetThirdRoomListTableAPI();
    for (const Pmx::CStringT<char> &id : service->ReloadKaloRoomsServices()) {
        if (id.empty()) continue;
        KRC_TP_OP_LOG(2, "ReloadKaloRoomsServices") << "reload room key:" << id.str() << " ";
        // The room keeps the public id it was created with: the application knows it by that id, and
        // an unpair or a second CreateKaloRoomsService finds its row by it.
        Pmx::CStringT<char> publicID;
        // Without a table the room is still loaded, with an empty public id.
        if (table) table->QueryPublicID(publicID, id);
        AddKaloRoomsService(id, publicID);
    }
}

// Event routing ----------------------------------------------------------------------------------------

void KRCSDK::OnPairRoomResult(const Pmx::CStringT<char> &roomID, unsigned result) {
    KRC_TP_OP_LOG(2, "OnPairRoomResult") << "roomID:" << roomID.str() << ", result:" << result << " ";
    if (auto room = GetKaloRoomsService(roomID))
        room->OnPairRoomResult(result);
    else
        KRC_TP_UNSAFE_EXPIRED(this, "OnPairRoomResult", "weak", "OnPairRoomResult(result)");
}

void KRCSDK::OnRoomUnpairedReason(const Pmx::CStringT<char> &roomID, KRC::KRCThirdPartyRoomUnpairedReason reason) {
    // Unlike the pairing events, an unpair reason for an unknown room is dropped without a warning
    // line.
    KRC_TP_OP_LOG(2, "OnRoomUnpairedReason") << "roomID:" << roomID.str() << ", reason:" << reason << " ";
    if (auto room = GetKaloRoomsService(roomID)) room->OnRoomUnpairedReason(reason);
}

void KRCSDK::OAuth_OnPairRoomOverLANDone(int result, const Pmx::CStringT<char> &roomID) {
    if (auto room = GetKaloRoomsService(roomID))
        room->OAuth_OnPairRoomOverLANDone(result);
    else
        KRC_TP_UNSAFE_EXPIRED(this, "OAuth_OnPairRoomOverLANDone", "weak", "OAuth_OnPairRoomOverLANDone(result)");
}

void KRCSDK::OAuth_OnPairRoomOverWANDone(int result, const Pmx::CStringT<char> &roomID) {
    if (auto room = GetKaloRoomsService(roomID))
        room->OAuth_OnPairRoomOverWANDone(result);
    else
        KRC_TP_UNSAFE_EXPIRED(this, "OAuth_OnPairRoomOverWANDone", "weak", "OAuth_OnPairRoomOverWANDone(result)");
}

// Passes on the room's own answer, 1 when the core has unpaired it and 0 otherwise; an unknown
// room also gives 0. The room object stays in the table, since only RemoveKaloRoomsService takes
// it out.
int KRCSDK::UnpairRoom(const Pmx::CStringT<char> &roomID, int reportKDM) {
    KRC_TP_OP_LOG(2, "UnpairRoom") << "roomID:" << roomID.str() << ", reportKDM:" << reportKDM << " ";
    if (auto room = GetKaloRoomsService(roomID)) return room->UnpairRoom(reportKDM);
    KRC_TP_UNSAFE_EXPIRED(this, "UnpairRoom", "weak", "UnpairRoom(reportKDM)");
    return 0;
}

// The event carries a request id but no room id, so it is offered to each room in the table and
// the rooms' meeting services have to deal with requests that are not theirs.
void KRCSDK::OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                                   unsigned result) {
    KRC_TP_OP_LOG(2, "OnDownloadingFinished")
        << " requestID:" << requestID.str() << ", localFilePath:" << MaskedLength(localFilePath)
        << ", result:" << result << " ";
    for (const auto &entry : m_roomServices) {
        KRC_TP_OP_LOG(2, "OnDownloadingFinished") << "dispatch to room:" << entry.first.str() << " ";
        if (entry.second)
            entry.second->OnDownloadingFinished(requestID, localFilePath, result);
        else
            KRC_TP_UNSAFE_NULL(this, "OnDownloadingFinished", "pair.second",
                               "OnDownloadingFinished(requestID, localFilePath, result)");
    }
}

} // namespace KRCSDK
