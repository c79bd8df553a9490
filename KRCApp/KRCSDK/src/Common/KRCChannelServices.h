#pragma once
// The connection channels' services, served by the common service registered with the service
// manager; it is looked up on every call.

#include "Network/IKRCChannelServices.h"

namespace KRC {

// The one instance, for every channel of the process; it lives as long as the process.
IKRCChannelServices &CommonChannelServices();

} // namespace KRC
