#pragma once
// The Apple calendar bridge accessor, for the calendar facade.

#include "CalendarService/AppleBridgeApiAccessor.h"
