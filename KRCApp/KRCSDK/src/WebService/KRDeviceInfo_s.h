#pragma once
// The module's device-info record (defined with the module's records).

#include <webservice/KRDeviceInfo_s.h>
