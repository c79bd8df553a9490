#pragma once
// The connection channels' services, served by the common service registered with the service
// manager; it is looked up on every call, and never made for the call: without a service manager or
// its common service every call finds nothing (null API, false, no event).

#include "Network/IKRCChannelServices.h"

namespace KRC {

// The one instance, for every channel of the process; it lives as long as the process. The common
// service registers it (IKRCChannelServices::Register) when the first one is created.
IKRCChannelServices &CommonChannelServices();

} // namespace KRC
