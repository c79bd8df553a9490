#pragma once
// What a connection channel needs of the process around it: the web-service module's API, Base64
// decoding of the room's certificate fingerprint, controller telemetry and the device description
// sent to the broker. The common service registers the process's one instance when it is first
// created, and every channel finds it here; the instance lives as long as the process, and each call
// copes with the service behind it being gone (null API, false, nothing sent). Before any
// registration there is none, and a channel works as without the common service.

#include <cstdint>

#include <pmx/CStringT.h>

namespace TX_webservice {
class ITXWebServiceAPI;
}

namespace KRC {

class IKRCChannelServices {
public:
    virtual ~IKRCChannelServices() = default;

    // The registered instance, or null.
    static IKRCChannelServices *Registered();
    // services must live as long as the process.
    static void Register(IKRCChannelServices *services);

    // The web-service API of the loaded module, or null.
    virtual TX_webservice::ITXWebServiceAPI *GetTXWebService() = 0;
    virtual bool DecodeBase64(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out) = 0;
    virtual void ForceTrackingControllerEvent(int64_t eventId) = 0;
    // "<os>/<os version> <app id>/<app version> <SDK agent>", blanks removed from the parts.
    virtual bool GetMqttDescription(Pmx::CStringT<char> &description) = 0;
};

} // namespace KRC
