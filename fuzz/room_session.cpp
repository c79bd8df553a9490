// A paired room session fed a sequence of room messages, each sealed as the room seals it (AES-GCM under the
// link key) and handed to the session's own receive, so that every message lands in the state the messages
// before it left: the meeting and its participant lists (pages, counts, batches), the webinar and breakout
// lists, the outputs (NDI, HWIO, Dante), the devices. Until a record brings its link up the session is not
// connected: what it sends back goes nowhere. Once one does, the session is connected over a broker the target
// plays (FuzzLink.h), as after a pairing over the broker: its handshake (verify, then init) waits for the room's
// answers among the records, the room's messages come over the link, what the session sends is published, and a
// record may take the link up again after a lost broker connection (the room then proves its session, or is
// paired again) or move the clock on (a test clock of the input's own), so that the proof's waits, the pairing
// again and the quiet-link watch run out without sleeping. Checked: every sealed message that decodes reaches a
// parser with exactly its bytes, nothing a room sends takes the session down or holds memory it does not use (the
// fuzzer's RSS limit, 2 GB), the session ends clean (no leak; nothing of its link left in the process's broker
// client, no timer left running), and, once the link came up, whatever the room sends: the application hears the
// link lost (OnNotifyDisconnected) at most once from one link's coming up or taking up to the next, and at most one
// pairing result (OnUpdatePTInitInfos) from one link's coming up to the next (none from a pairing again). The host's
// side of the common service is played as the application plays it: a sink that stores what the service keeps (so
// the web settings the room passes on are read through), and, from a record that asks for it on, a signed-in
// account; each input starts signed out, and the take-screenshot commands the room passed on are answered (no
// picture) at its end, so nothing of one input reaches the next.
//
// Input: records, each a control byte, a length (2 bytes, little-endian; cut at the input's end) and that many
// bytes. The control byte's low 3 bits pick the kind: 0-5 a PT or meeting request, response or notification
// (the bytes are that sub-message, put in an envelope of that type), 6 a whole envelope (the bytes), 7 the
// session's timer tick (no bytes are read). Bit 3: the run loop runs what is pending after the record. Bit 4: the
// host signs the account in before the record (the room "room@fuzz.example", its settings and connection). Bits 5-7,
// what happens to the link before the record (after the sign-in): 0 nothing; 1 the link comes up (unless it is up);
// 2 the link is taken up again (when it is up); 3 the broker holds its acknowledgements from now on, or, when it
// holds them, gives them and each later one at once; 4-7 the clock moves on 0.5, 2, 5 or 10 s. An input with no
// link bits runs on the real clock, as one did before they were read. Once the link came up the room's messages
// come over it, and none arrives while it is down; the link is always the broker's (a direct link needs a socket),
// so the quiet-link watch's end of a direct link is not reached here. At most kMaxRecords records are read. Besides
// libFuzzer's byte mutations, a custom mutator changes one record's message as a message (ProtoWireMutator.h: numbers
// set to boundary values, entries repeated or dropped) or repeats a record: the room's numbers are what a session must
// bound, and byte mutations rarely get past the nested lengths.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <pmx/RunLoop.h>
#include <pmx/TestClock.h>

#include "Common/KRCCommonService.h"
#include "FuzzCheck.h"
#include "FuzzLink.h"
#include "FuzzRun.h"
#include "FuzzSession.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "ProtoWireMutator.h"
#include "StoreCommonServiceSink.h"
#include "Util/KRCNotificationCenter.h"

namespace {

namespace pb = us::kalo::kalopresence;

constexpr size_t kMaxRecords = 64;
const char *const kAccount = "room@fuzz.example";

enum Kind {
    kPtRequest,
    kMeetingRequest,
    kPtResponse,
    kMeetingResponse,
    kPtNotification,
    kMeetingNotification,
    kEnvelope,
    kTick
};

// What happens to the link before a record (the control byte's bits 5-7).
enum LinkStep { kNoLinkStep, kLinkUp, kLinkTakenUp, kAcknowledgements, kClockHalfSecond, kClock2, kClock5, kClock10 };

struct Record {
    uint8_t control = 0;
    std::string bytes;
    Kind kind() const { return static_cast<Kind>(control & 7); }
    LinkStep linkStep() const { return static_cast<LinkStep>(control >> 5); }
};

std::vector<Record> Split(const uint8_t *data, size_t size) {
    std::vector<Record> records;
    size_t at = 0;
    while (records.size() < kMaxRecords && at < size) {
        Record r;
        r.control = data[at++];
        if (r.kind() != kTick) {
            size_t length = 0;
            if (at < size) length = data[at++];
            if (at < size) length |= static_cast<size_t>(data[at++]) << 8;
            if (length > size - at) length = size - at;
            r.bytes.assign(reinterpret_cast<const char *>(data + at), length);
            at += length;
        }
        records.push_back(std::move(r));
    }
    return records;
}

std::string Join(const std::vector<Record> &records) {
    std::string out;
    for (const Record &r : records) {
        out.push_back(static_cast<char>(r.control));
        if (r.kind() == kTick) continue;
        const size_t length = std::min<size_t>(r.bytes.size(), 0xffff);
        out.push_back(static_cast<char>(length & 0xff));
        out.push_back(static_cast<char>(length >> 8));
        out.append(r.bytes, 0, length);
    }
    return out;
}

// The envelope a record's bytes make, encoded; false when they do not decode as the kind's message.
bool EnvelopeOf(Kind kind, const std::string &bytes, std::string &out) {
    if (kind == kEnvelope) {
        out = bytes;
        return true;
    }
    pb::KaloPresenceMessage envelope;
    bool ok = false;
    switch (kind) {
    case kPtRequest:
        envelope.set_type(pb::KaloPresenceMessage::PT_REQUEST);
        ok = envelope.mutable_pt_request()->ParseFromString(bytes);
        break;
    case kMeetingRequest:
        envelope.set_type(pb::KaloPresenceMessage::MEETING_REQUEST);
        ok = envelope.mutable_meeting_request()->ParseFromString(bytes);
        break;
    case kPtResponse:
        envelope.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
        ok = envelope.mutable_pt_response()->ParseFromString(bytes);
        break;
    case kMeetingResponse:
        envelope.set_type(pb::KaloPresenceMessage::MEETING_RESPONSE);
        ok = envelope.mutable_meeting_response()->ParseFromString(bytes);
        break;
    case kPtNotification:
        envelope.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
        ok = envelope.mutable_pt_notification()->ParseFromString(bytes);
        break;
    case kMeetingNotification:
        envelope.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
        ok = envelope.mutable_meeting_notification()->ParseFromString(bytes);
        break;
    default:
        break;
    }
    return ok && envelope.SerializeToString(&out);
}

// The account signed in as a host signs it in: the room's account, its settings and its connection.
void SignIn(KRC::KRCCommonService &common, KRC::KRCKaloRoomsService &session) {
    KRC::KRCLoginInfo &login = common.GetLoginInfo();
    if (login.userProfile.has_value()) return;
    KRC::KRCUserProfile profile;
    profile.snsType = 2;
    profile.loginToken = "fuzz-account-token";
    profile.email = kAccount;
    login.userProfile = profile;
    KRC::KRCRoomSettings settings = session.GetRoomSettings();
    settings.accountText = kAccount;
    login.roomSettings = settings;
    login.roomConnectionInfo = session.GetConnectionInfo();
    session.UpdateRoomSettings(settings);
}

// The host's sink: it keeps the screenshot commands the common service tells it of.
struct HostSink : krctest::StoreCommonServiceSink {
    std::vector<Pmx::CStringT<char>> screenshots;
    void OnTakeScreenshotNotification(const Pmx::CStringT<char> &notifyId) override { screenshots.push_back(notifyId); }
};

// Each input starts signed out, with the host's sink of its own.
class HostSide {
public:
    HostSide() : m_common(KRC::SharedCommonService()), m_sink(std::make_shared<HostSink>()) {
        FUZZ_CHECK(m_common);
        m_common->GetLoginInfo() = KRC::KRCLoginInfo();
        m_common->RegisterSink(m_sink);
    }
    ~HostSide() {
        // The commands the room passed on, answered without a picture, so that none stays pending.
        for (const Pmx::CStringT<char> &id : m_sink->screenshots)
            m_common->UploadFileForTakeScreenshot(nullptr, 0, Pmx::CStringT<char>(), id);
        m_common->RegisterSink(std::weak_ptr<KRC::IKRCCommonServiceSink>());
        m_common->GetLoginInfo() = KRC::KRCLoginInfo();
    }
    KRC::KRCCommonService &common() { return *m_common; }

private:
    std::shared_ptr<KRC::KRCCommonService> m_common;
    std::shared_ptr<HostSink> m_sink;
};

} // namespace

// libFuzzer's own mutations (absent from the replay program, which mutates nothing).
extern "C" __attribute__((weak)) size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 random(seed);
    if (random() % 2 == 0) {
        std::vector<Record> records = Split(data, size);
        bool changed = false;
        if (!records.empty() && random() % 8 == 0) {
            // A record again, elsewhere in the sequence.
            const Record copy = records[random() % records.size()];
            records.insert(records.begin() + static_cast<long>(random() % (records.size() + 1)), copy);
            changed = true;
        } else if (!records.empty()) {
            Record &r = records[random() % records.size()];
            changed = r.kind() != kTick && fuzzsession::MutateWireMessage(r.bytes, random);
        }
        if (changed) {
            const std::string out = Join(records);
            if (out.size() <= maxSize) {
                std::memcpy(data, out.data(), out.size());
                return out.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzsession::CoreUp();
    return 0;
}

namespace {

// The moves of the clock, in milliseconds, of kClockHalfSecond to kClock10.
constexpr int64_t kClockSteps[] = {500, 2000, 5000, 10000};

// What the application heard of the link, counted from the last link's coming up (pairings) or from its last coming
// up or taking up (losses).
struct LinkWatch {
    int lostSince = 0;
    int pairingsSince = 0;
    void Check(const fuzzsession::LinkNews &news) const {
        // One link is lost once, however it is lost (the proof's wait, the pairing again's, the quiet link's, a wait
        // for an answer), and a pairing again is no pairing of the application's.
        FUZZ_CHECK(news.lost - lostSince <= 1);
        FUZZ_CHECK(news.pairings - pairingsSince <= 1);
    }
};

LinkWatch ReadRecords(const std::vector<Record> &records, HostSide &host, fuzzsession::PairedSession &paired,
                      fuzzsession::BrokerLink &link, Pmx::TestClock *clock) {
    LinkWatch watch;
    for (const Record &r : records) {
        if (r.control & 16) SignIn(host.common(), paired.session());
        const LinkStep step = r.linkStep();
        if (step == kLinkUp && !link.Online()) {
            link.Up(paired.session());
            watch.lostSince = link.news->lost;
            watch.pairingsSince = link.news->pairings;
        } else if (step == kLinkTakenUp && link.TakenUp()) {
            watch.lostSince = link.news->lost;
        } else if (step == kAcknowledgements) {
            link.HoldAcknowledgements(!link.HoldsAcknowledgements());
        } else if (step >= kClockHalfSecond && clock) {
            clock->Advance(Pmx::TimeDelta::FromMilliseconds(kClockSteps[step - kClockHalfSecond]));
        }
        if (r.kind() == kTick) {
            paired.session().OnTimer();
        } else if (std::string plain; EnvelopeOf(r.kind(), r.bytes, plain)) {
            // Once the link came up the room's messages come over it: none while it is down.
            const bool overLink = link.Used();
            if (!overLink || link.Online()) {
                const size_t before = paired.framed.size();
                if (overLink)
                    link.Deliver(fuzzsession::Sealed(plain));
                else
                    paired.Receive(fuzzsession::Sealed(plain));
                // A message of a known type in one envelope reaches its parser as it was sent.
                if (r.kind() != kEnvelope) {
                    FUZZ_CHECK(paired.framed.size() == before + 1);
                    FUZZ_CHECK(paired.framed.back() == plain);
                }
            }
        }
        if (r.control & 8) Pmx::RunLoop::Current().RunPending();
        link.Acknowledge();
        if (link.Used()) watch.Check(*link.news);
    }
    return watch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    const std::vector<Record> records = Split(data, size);
    // An input that moves the link or the clock runs on a clock of its own, from before its session is made until
    // after its timers are gone; any other on the real one.
    std::unique_ptr<Pmx::TestClock> clock;
    if (std::any_of(records.begin(), records.end(), [](const Record &r) { return r.linkStep() != kNoLinkStep; }))
        clock = std::make_unique<Pmx::TestClock>();
    {
        fuzzsession::BrokerLink link;
        {
            HostSide host;
            fuzzsession::PairedSession paired("fuzz-room");
            const LinkWatch watch = ReadRecords(records, host, paired, link, clock.get());
            Pmx::RunLoop::Current().RunPending();
            if (link.Used()) watch.Check(*link.news);
        }
        // What the session posted on its way out.
        Pmx::RunLoop::Current().RunPending();
        // The session's end closed its link: the process's broker client keeps nothing of it.
        FUZZ_CHECK(fuzzsession::BrokerLink::ClientClean());
    }
    if (clock) FUZZ_CHECK(clock->TimerCount() == 0);
    return 0;
}
