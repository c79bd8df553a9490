#pragma once
// Two steps of the parsers' handlers, kept apart from the parser base so that no parser's own macros can take them
// away: a required part that is absent (logged at level 3 as "<part> is absent ", and the parse function returns
// false), and the post of a notification under its event's own name.

#include "Util/KRCLog.h"

#define KRC_REQUIRED_ABSENT(text)                                                                                      \
    do {                                                                                                               \
        KRC_LOG(3) << text " is absent ";                                                                              \
        return false;                                                                                                  \
    } while (0)

#define KRC_POST_NOTICE(event, record) ParseDone(event, #event, KRCRoomMessageTypeNotification, record)
