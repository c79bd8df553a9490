#pragma once
// What a connection channel needs of the process around it: the web-service module's API, Base64
// decoding of the room's certificate fingerprint, controller telemetry and the device description
// sent to the broker. The channel is given one at construction; each call copes with the service
// behind it being gone (null API, false, nothing sent).

#include <cstdint>

#include <pmx/CStringT.h>

namespace TX_webservice {
class ITXWebServiceAPI;
}

namespace KRC {

class IKRCChannelServices {
public:
    virtual ~IKRCChannelServices() = default;
    // The web-service API of the loaded module, or null.
    virtual TX_webservice::ITXWebServiceAPI *GetTXWebService() = 0;
    virtual bool DecodeBase64(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out) = 0;
    virtual void ForceTrackingControllerEvent(int64_t eventId) = 0;
    // "<os>/<os version> <app id>/<app version> <SDK agent>", blanks removed from the parts.
    virtual bool GetMqttDescription(Pmx::CStringT<char> &description) = 0;
};

} // namespace KRC
