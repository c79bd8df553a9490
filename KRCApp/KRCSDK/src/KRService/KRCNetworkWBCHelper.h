#pragma once
// The room's core helper of its network whiteboard cameras, registered as "KRCNetworkWBC". A list
// notice replaces the pre-meeting context's camera list; an update notice sets the selected camera
// (which announces "kvoSelectedNetworkWBC"). Passwords are enciphered by the common service with the
// room's JID before they leave.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCNetworkWBCHelper.h"
#include "Request/KRCRequestNetworkWBC.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;

class KRCNetworkWBCHelper : public IKRCNetworkWBCHelper, public EnableCreate<KRCNetworkWBCHelper> {
public:
    KRCNetworkWBCHelper(EnableCreate<KRCNetworkWBCHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCNetworkWBCHelper() override;
    KRCNetworkWBCHelper(const KRCNetworkWBCHelper &) = delete;
    KRCNetworkWBCHelper &operator=(const KRCNetworkWBCHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCNetworkWBCHelperSink> sink) override;
    bool SearchWhiteboardCamera(int start) override;
    bool PairWhiteboardCamera(int pair, const Text &host, const Text &id, const Text &account,
                              const Text &password) override;
    bool SeizeWhiteboardCamera(int seize, const Text &host, const Text &id, const Text &account,
                               const Text &password) override;
    bool ShareWhiteboardCamera(int share, const Text &host, const Text &id) override;

    void OnParseDone(KRCNotification *notification);
    void HandleWhiteboardCameraNot(const KRCMessage *message);

    KRCPreMeetingContext *GetPreMeetingContext() const;

private:
    using Handler = void (KRCNetworkWBCHelper::*)(const KRCMessage *);
    // The password enciphered for the room; false when it could not be.
    bool EncryptPassword(const Text &password, Text &encrypted) const;

    std::map<std::string, Handler> m_handlers;
    KRCRequestNetworkWBC m_request;
    std::vector<std::weak_ptr<IKRCNetworkWBCHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
