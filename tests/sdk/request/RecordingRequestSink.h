#pragma once
// A request sink that keeps every envelope handed to it, answering with a chosen non-zero value, or refuses them all.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/IKRCRequestSink.h"

namespace requesttest {

class RecordingRequestSink : public KRC::IKRCRequestSink {
public:
    Pmx::CStringT<char> GetUUID() override { return Pmx::CStringT<char>("room-1"); }
    int OnSendData(const void *data, unsigned int length) override {
        if (refuse) return false;
        frames.emplace_back(static_cast<const char *>(data), length);
        return accepted;
    }
    us::kalo::kalopresence::KaloPresenceMessage Last() const {
        us::kalo::kalopresence::KaloPresenceMessage message;
        if (!frames.empty()) message.ParseFromString(frames.back());
        return message;
    }

    bool refuse = false;
    int accepted = 1; // what the sink answers for a request it takes
    std::vector<std::string> frames;
};

} // namespace requesttest
