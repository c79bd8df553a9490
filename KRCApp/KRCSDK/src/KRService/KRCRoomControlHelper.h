#pragma once
// The room's core helper of its control system: device-list notices go to the pre-meeting context (applied by their
// action type) and then to the sinks; scene lists replace the context's list and go to the sinks. Registered as
// "KRCRoomControl".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCRoomControlHelper.h"
#include "Request/KRCRequestRoomControl.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;

class KRCRoomControlHelper : public IKRCRoomControlHelper, public EnableCreate<KRCRoomControlHelper> {
public:
    KRCRoomControlHelper(EnableCreate<KRCRoomControlHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCRoomControlHelper() override;
    KRCRoomControlHelper(const KRCRoomControlHelper &) = delete;
    KRCRoomControlHelper &operator=(const KRCRoomControlHelper &) = delete;

    // The lists live in the pre-meeting context, which a new connection replaces.

    void AddSink(std::weak_ptr<IKRCRoomControlHelperSink> sink) override;
    bool ConnectKRCSDevice(const Text &deviceID) override;
    bool ControlKRCSDevice(const Text &deviceID, const Text &methodID, const Text &paramID, const Text &value) override;
    bool ExecuteKRCSScene(const Text &sceneID) override;
    bool OpenRoomControls(int open) override;

    void OnParseDone(KRCNotification *notification);
    void HandleKRCSDeviceNot(const KRCMessage *message);
    void HandleKRCSSceneNot(const KRCMessage *message);

private:
    using Handler = void (KRCRoomControlHelper::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;

    std::map<std::string, Handler> m_handlers;
    KRCRequestRoomControl m_request;
    std::vector<std::weak_ptr<IKRCRoomControlHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
