#pragma once
// The Microsoft Graph accessor lives with the provider clients.

#include "CalendarService/MicrosoftGraphApiAccessor.h"
