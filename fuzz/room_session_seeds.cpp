// Writes the seeds of room_session whose link comes up (FuzzLink.h): the handshake answered, copied or asked again,
// the link taken up again and the room's session proved in time, paired again, or lost, and the quiet link's
// request answered or not, with the broker acknowledging what went or holding its acknowledgements. Each seed's
// records are the target's input format (room_session.cpp).
// Usage: room_session_seeds <folder>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"

namespace {

namespace pb = us::kalo::kalopresence;

// The record kinds and link steps of room_session's control byte.
enum Kind : uint8_t { kPtResponse = 2, kTick = 7 };
enum Step : uint8_t {
    kNothing = 0,
    kUp = 1,
    kTakenUp = 2,
    kAcknowledgements = 3,
    kHalfSecond = 4,
    kTwoSeconds = 5,
    kFiveSeconds = 6,
    kTenSeconds = 7
};

class Seed {
public:
    Seed &Answer(const pb::PTResponseProto &response, Step step = kNothing) {
        const std::string bytes = response.SerializeAsString();
        m_bytes.push_back(static_cast<char>(kPtResponse | step << 5));
        m_bytes.push_back(static_cast<char>(bytes.size() & 0xff));
        m_bytes.push_back(static_cast<char>(bytes.size() >> 8));
        m_bytes += bytes;
        return *this;
    }
    Seed &Tick(Step step = kNothing) {
        m_bytes.push_back(static_cast<char>(kTick | step << 5));
        return *this;
    }
    const std::string &Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

pb::PTResponseProto Common(pb::PTRequestProto::PtEvent event, int result = 0) {
    pb::PTResponseProto r;
    r.set_type(event);
    r.mutable_common_res()->set_result(result);
    return r;
}

pb::PTResponseProto Verified() { return Common(pb::PTRequestProto::PT_VERIFY_CONNECT); }

// The room's init answer with a small snapshot: not in a meeting, no meetings scheduled.
pb::PTResponseProto Initialised() {
    pb::PTResponseProto r = Common(pb::PTRequestProto::PT_INIT_CONNECT);
    pb::PTInitInfos *infos = r.mutable_init_connect()->mutable_pt_init_infos();
    infos->set_email("room@fuzz.example");
    infos->set_room_version("6.5.0");
    infos->mutable_room_info()->set_room_name("Fuzz room");
    infos->mutable_room_info()->set_meeting_number("9876543210");
    infos->mutable_status()->set_meeting_status(pb::PTMeetingStatus::NOT_IN_MEETING);
    infos->mutable_meeting_list();
    return r;
}

// The generic answer to the meeting list request, as a room answers it in every state.
pb::PTResponseProto MeetingList() { return Common(pb::PTRequestProto::PT_LIST_MEETING); }

// The link comes up with the verify answer, then the init answer: the room paired.
Seed Paired() {
    Seed s;
    s.Answer(Verified(), kUp).Answer(Initialised());
    return s;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct Named {
        const char *name;
        Seed seed;
    };
    std::vector<Named> seeds;
    // Taken up again, the room answers the meeting list request in time: its session goes on, and the quiet-link
    // watch starts over.
    seeds.push_back({"link-proof-answered",
                     Paired().Tick(kTakenUp).Answer(MeetingList(), kHalfSecond).Tick(kTwoSeconds).Tick(kFiveSeconds)});
    // Taken up again, no answer in 2 s: the room is paired again, its verify and init answered, the application told
    // nothing.
    seeds.push_back({"link-proof-paired-again", Paired()
                                                    .Tick(kTakenUp)
                                                    .Tick(kHalfSecond)
                                                    .Tick(kTwoSeconds)
                                                    .Answer(Verified(), kHalfSecond)
                                                    .Answer(Initialised())
                                                    .Tick(kTwoSeconds)});
    // Taken up again, no answer, the pairing again not answered in 10 s: the link is lost, told once.
    seeds.push_back({"link-proof-pairing-lost", Paired()
                                                    .Tick(kTakenUp)
                                                    .Tick(kTwoSeconds)
                                                    .Tick(kFiveSeconds)
                                                    .Tick(kFiveSeconds)
                                                    .Tick(kTenSeconds)
                                                    .Tick(kTenSeconds)});
    // Taken up again, no answer, the pairing again's verify answered and its init not: the pairing again's 10 s end
    // before the init's own wait, and the link is lost, told once.
    seeds.push_back({"link-proof-pairing-lost-after-verify", Paired()
                                                                 .Tick(kTakenUp)
                                                                 .Tick(kTwoSeconds)
                                                                 .Answer(Verified(), kFiveSeconds)
                                                                 .Tick(kFiveSeconds)
                                                                 .Tick(kTenSeconds)
                                                                 .Tick(kTenSeconds)});
    // The broker holds its acknowledgements: the proof's request is given up to 18 s before the room is paired again.
    seeds.push_back({"link-proof-unacknowledged", Paired()
                                                      .Tick(kAcknowledgements)
                                                      .Tick(kTakenUp)
                                                      .Tick(kTwoSeconds)
                                                      .Tick(kTenSeconds)
                                                      .Tick(kFiveSeconds)
                                                      .Tick(kTwoSeconds)
                                                      .Tick(kAcknowledgements)
                                                      .Answer(Verified())
                                                      .Answer(Initialised())});
    // Taken up again before the verify answer: the handshake starts again; a copy of each answer is dropped.
    Seed handshake;
    handshake.Tick(kUp)
        .Tick(kTakenUp)
        .Answer(Verified())
        .Answer(Verified())
        .Answer(Initialised())
        .Answer(Initialised())
        .Tick(kTakenUp)
        .Answer(MeetingList());
    seeds.push_back({"link-taken-up-during-handshake", handshake});
    // The quiet link: asked after 8 s, its answer comes; asked again, no answer in 5 s: paired again over the broker.
    seeds.push_back({"link-quiet-probe", Paired()
                                             .Tick(kFiveSeconds)
                                             .Tick(kFiveSeconds)
                                             .Answer(MeetingList(), kTwoSeconds)
                                             .Tick(kTenSeconds)
                                             .Tick(kFiveSeconds)
                                             .Answer(Verified(), kHalfSecond)
                                             .Answer(Initialised())
                                             .Tick(kTenSeconds)});
    // The quiet link's request not acknowledged by the broker: no pairing again, the watch starts over.
    seeds.push_back({"link-quiet-unacknowledged", Paired()
                                                      .Tick(kAcknowledgements)
                                                      .Tick(kTenSeconds)
                                                      .Tick(kFiveSeconds)
                                                      .Tick(kTenSeconds)
                                                      .Tick(kTenSeconds)
                                                      .Tick(kAcknowledgements)
                                                      .Tick(kTenSeconds)
                                                      .Tick(kFiveSeconds)
                                                      .Tick(kTenSeconds)});
    int failed = 0;
    for (const Named &s : seeds) {
        std::ofstream out(folder + "/" + s.name, std::ios::binary);
        out << s.seed.Bytes();
        if (!out) {
            std::fprintf(stderr, "could not write %s/%s\n", folder.c_str(), s.name);
            failed = 1;
        }
    }
    return failed;
}
