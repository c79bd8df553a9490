#pragma once
// Table tests of the request builders: a generic reading of protobuf wire bytes ("N:value" per field in wire order,
// nested messages in {…}) and a runner that checks, for each case, the one envelope sent, its event, its request id,
// every field of the request besides its type and id, the log line it writes and the texts it must never write.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"

namespace requesttest {

// A generic reading of protobuf wire bytes: "N:value" per field in wire order (field-number order as
// serialised); a length-delimited field is written as a nested {…} when its bytes read as a message
// and as a quoted text otherwise.
inline bool ReadVarint(const std::string &in, size_t &pos, uint64_t &value) {
    value = 0;
    for (int shift = 0; pos < in.size() && shift < 64; shift += 7) {
        const auto byte = static_cast<unsigned char>(in[pos++]);
        value |= uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

inline std::string Dump(const std::string &in, const std::vector<uint64_t> &skip = {});

// True when the bytes read as a whole message of varint and length-delimited fields.
inline bool LooksLikeMessage(const std::string &bytes) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        uint64_t tag = 0;
        if (!ReadVarint(bytes, pos, tag) || (tag >> 3) == 0) return false;
        uint64_t value = 0;
        if ((tag & 7) == 0) {
            if (!ReadVarint(bytes, pos, value)) return false;
        } else if ((tag & 7) == 2) {
            if (!ReadVarint(bytes, pos, value) || pos + value > bytes.size()) return false;
            pos += value;
        } else {
            return false;
        }
    }
    return true;
}

inline std::string LengthDelimited(const std::string &bytes) {
    if (bytes.empty() || !LooksLikeMessage(bytes)) return "'" + bytes + "'";
    return "{" + Dump(bytes) + "}";
}

inline std::string Dump(const std::string &in, const std::vector<uint64_t> &skip) {
    std::string out;
    size_t pos = 0;
    while (pos < in.size()) {
        uint64_t tag = 0;
        if (!ReadVarint(in, pos, tag)) return out + " <bad tag>";
        const uint64_t field = tag >> 3;
        std::string value;
        switch (tag & 7) {
        case 0: {
            uint64_t v = 0;
            if (!ReadVarint(in, pos, v)) return out + " <bad varint>";
            value = std::to_string(static_cast<int64_t>(v));
            break;
        }
        case 2: {
            uint64_t length = 0;
            if (!ReadVarint(in, pos, length) || pos + length > in.size()) return out + " <bad length>";
            value = LengthDelimited(in.substr(pos, length));
            pos += length;
            break;
        }
        default:
            return out + " <unexpected wire type>";
        }
        bool skipped = false;
        for (const uint64_t s : skip)
            skipped = skipped || s == field;
        if (skipped) continue;
        if (!out.empty()) out += " ";
        out += std::to_string(field) + ":" + value;
    }
    return out;
}

// The fixture of a request table: lines of every level are written while a test runs, and the level is restored
// afterwards.
class RequestTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    RecordingRequestSink sink;

private:
    int m_oldLevel = 0;
};

// Every line a builder writes ends with the closing blank.
inline void ExpectClosingBlanks(const logging::ScopedLogCapture &capture) {
    for (const auto &line : capture.Lines())
        EXPECT_TRUE(line.text.rfind("KRCSDK: [", 0) != 0 || line.text.back() == ' ') << line.text;
}

struct Case {
    const char *name;
    std::function<bool()> call;
    int envelope; // 0 room-level, 1 in-meeting
    int event;
    std::string body; // every field of the request besides its type and id
    std::string log;  // part of a line that must be written ("": none)
};

// Runs every case against sink; none of neverLogged may appear in the log.
inline void RunRequestCases(RecordingRequestSink &sink, const std::vector<Case> &cases,
                            const std::vector<std::string> &neverLogged) {
    namespace pb = us::kalo::kalopresence;
    const std::regex id("room-1@\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}Z");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sink.frames.clear();
        logging::ScopedLogCapture capture;
        EXPECT_TRUE(c.call());
        ASSERT_EQ(sink.frames.size(), 1u);
        const pb::KaloPresenceMessage m = sink.Last();
        EXPECT_EQ(static_cast<int>(m.type()), c.envelope);
        std::string request;
        if (c.envelope == 0) {
            ASSERT_TRUE(m.has_pt_request());
            EXPECT_EQ(static_cast<int>(m.pt_request().type()), c.event);
            EXPECT_TRUE(std::regex_match(m.pt_request().request_id(), id));
            request = m.pt_request().SerializeAsString();
            EXPECT_EQ(Dump(request, {1, 44}), c.body);
        } else {
            ASSERT_TRUE(m.has_meeting_request());
            EXPECT_EQ(static_cast<int>(m.meeting_request().type()), c.event);
            EXPECT_TRUE(std::regex_match(m.meeting_request().request_id(), id));
            request = m.meeting_request().SerializeAsString();
            EXPECT_EQ(Dump(request, {1, 56}), c.body);
        }
        if (!c.log.empty()) {
            EXPECT_TRUE(capture.Contains(c.log)) << c.log;
        }
        for (const std::string &secret : neverLogged)
            EXPECT_FALSE(capture.Contains(secret)) << secret;
        ExpectClosingBlanks(capture);
    }
}

} // namespace requesttest
