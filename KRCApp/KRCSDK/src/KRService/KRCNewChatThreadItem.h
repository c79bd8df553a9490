#pragma once
// One item of the threaded chat: a thread's message followed by its comments in arrival order. A value: copies are
// handed out.

#include <vector>

#include "Util/KRCChatRecords.h"

namespace KRC {

struct KRCNewChatThreadItem {
    KRCNewMeetingChatMessage thread;
    std::vector<KRCNewMeetingChatMessage> comments;
};

} // namespace KRC
