#pragma once
// The new-device request that the common service builds and the application fills, passed to the web module as it
// stands (its records are the module's).

#include "webservice/DeviceWebRecords.h"
