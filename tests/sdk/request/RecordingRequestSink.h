#pragma once
// A request sink that keeps every envelope handed to it, answering with a chosen non-zero value, or refuses them all.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// Each call answers what the sink answered: 7 for a request it takes, 0 for one it refuses.
inline void ExpectEachAnswersWhatTheSinkAnswered(RecordingRequestSink &sink,
                                                 const std::vector<std::function<int()>> &calls) {
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        sink.accepted = 7;
        sink.refuse = false;
        EXPECT_EQ(calls[i](), 7);
        sink.refuse = true;
        EXPECT_EQ(calls[i](), 0);
    }
    sink.accepted = 1;
    sink.refuse = false;
}

} // namespace requesttest
