#pragma once
// The Google Calendar accessor lives with the provider clients.

#include "CalendarService/GoogleApiAccessor.h"
