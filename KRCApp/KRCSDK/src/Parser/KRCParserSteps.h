#pragma once
// The post of a notification under its event's key, a step of the parsers' handlers.

#include "Util/KRCLog.h"

#define KRC_POST_NOTICE(event, record) ParseDone(event, KRCRoomMessageTypeNotification, record)
