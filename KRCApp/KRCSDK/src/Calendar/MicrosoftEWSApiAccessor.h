#pragma once
// The Exchange Web Services accessor, for the calendar facade.

#include "CalendarService/MicrosoftEWSApiAccessor.h"
