// What one received message costs the room session: the encrypted envelope as the channel hands it
// over (framing already removed), decrypted, decoded, routed to its parser, converted and posted as
// a room message to its observers. The floor beside it is the least any receiver must do with the
// same bytes: parse the outer envelope, AES-256-GCM decrypt its payload and parse the plaintext.
// Messages: a batch of 1,000 or 10,000 participants joining (the largest routine message, and ten
// times it) and a small status notification (participants 0: the cover screen, which also reaches the
// pre-meeting context and its change notification). Compare BM_SessionReceive/<n> with BM_Floor/<n>
// of the same run: fresh:1 decodes each message into a new one (heap allocated, as a receiver that hands
// every message on must), fresh:0 into one message kept from receive to receive (its sub-messages and
// texts keep their memory, as the session's own kept message does). The program prints each receive
// against both floors and the cost per participant at 10,000 against 1,000, from the medians of the
// repetitions. toFile:1 writes every line to a log file (the log's folding of repeated lines off: the most a
// receive can cost the log); toFile:2 writes them as the product does, each receive the first of its log window
// (a 1,000-join batch after a quiet 10 s: its first ten participants' lines written, the rest folded into one
// summary line); with toFile:0 no sink takes them. The headline is the processor time of the whole process
// (all_threads_us: the logging thread, which makes and writes the lines, among it, flushed at the end of the
// run), the receiving thread's (thread_us) beside it (see ProcessCpu.h).
//
// BM_ReceiveGrowth: the receive of the 1,000-join batch and of the 10,000-join batch at log level 3 with no sink,
// measured in turn in every iteration: the cost per participant at 10,000 against 1,000 with both sides on the same
// machine (the figure above compares separate benchmarks run seconds apart).
//
// BM_LogWriteFloor/<n>/folded:<0|1>: the bytes one receive of the same message writes to the log file at level 2
// (every line, or as the product writes them), written again into a file grown and rotated as the log's, with
// nothing formatted (see LogWriteFloor.h): the least the kernel takes for them. The program prints where a
// receive with the log file goes: the receiving thread, this floor, and the rest, the making of the lines, then
// the receive against the sum of a decode floor and this floor, the work a receive with the log file cannot leave
// out: (fresh floor + write floor) and (kept-message floor + write floor).
//
// BM_Cipher/<n>/<op>: the module's AES-256-GCM on the payload of the same message as the session
// calls it (op 0 decrypt, 1 encrypt, each with its own new nonce), next to the bare EVP calls with one
// context keyed once (op 2 decrypt, 3 encrypt): the cost of the module's call over the cipher itself.
//
// BM_SessionHoldingMeeting: the resident memory one session adds while it holds a 1,000-participant
// meeting (received as above and kept in the meeting context's participant list), next to the same
// session with an empty meeting, each measured in a fresh process.
//
// BM_Flood/now:<0|1>: a room floods kFloodMessages small notifications (one participant's audio going
// on and off) over loopback TCP, through the transport, the connection channel and the session's
// receive, at the default log level with the log written to a file. Counters: the SDK's processor
// time per notification (the headline: every thread of the process except the room's, the log's flush
// included), the calling thread's (the run loop's) beside it, and the log bytes per notification. now:0 is the SDK as
// it was (the transport's fixed spin after every burst, every log line written), now:1 as it is; the ratios of the two
// are printed after the table.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>
#include <vx/vx.h>

#include "BenchLogFile.h"
#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "FreshProcess.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "LogWriteFloor.h"
#include "MedianRatioReporter.h"
#include "Parser/KRCParserParticipant.h"
#include "Parser/KRCRoomMessage.h"
#include "ProcessCpu.h"
#include "RoomCrypto.h"
#include "RoomModel.h"
#include "RunLoopWait.h"
#include "SealedLink.h"
#include "TestPeer.h"
#include "Util/KRCNotificationCenter.h"
#include "webservice/ITXWebServiceAPI.h"

namespace {

namespace kp = us::kalo::kalopresence;

using benchsealed::kKey;

kp::KaloPresenceMessage ParticipantBatch(int count) {
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::MEETING_NOTIFICATION);
    kp::MeetingNotificationProto *note = env.mutable_meeting_notification();
    note->set_type(kp::MeetingRequestProto::MT_ON_USER_CHANGED);
    kp::OnBatchUserChangedNOT *batch = note->mutable_on_batch_user_changed();
    batch->mutable_user_count()->set_in_meeting_user_count(count);
    for (int i = 0; i < count; ++i) {
        kp::MeetingUserChange *change = batch->add_changed_user_list();
        change->set_user_action(kp::OnUserChangedNOT::JOINED_MEETING);
        kp::MeetingUserItem *u = change->mutable_meeting_user_info();
        // A room's id: the person above the low 10 bits, the stream number in them.
        u->set_user_id(roomsim::RoomModel::UserId(16385 + i, 1));
        u->set_user_name("Participant " + std::to_string(i));
        u->set_avatar_url("https://img.example.org/p/" + std::to_string(900000 + i) + ".jpg");
        u->set_user_guid("8C2F" + std::to_string(100000 + i) + "-41B7-9E2D-3A5C6F7E8D9B");
        u->set_conf_user_id(std::to_string(3200000 + i));
        u->set_is_host(i == 0);
        u->set_is_myself(i == 1);
        u->set_is_guest(i % 7 == 0);
        u->set_user_auth_status(kp::MeetingUserItem::USER_AUTH_STATUS_SUCC);
        u->set_unique_user_id(0x5A00000000LL + i);
        u->set_unique_join_index(i);
        kp::MeetingAudioStatus *audio = u->mutable_audio_status();
        audio->set_audio_type(kp::MeetingAudioStatus::AUDIO_VOIP);
        audio->set_audio_state(i % 5 ? kp::MeetingAudioStatus::AUDIO_MUTED : kp::MeetingAudioStatus::AUDIO_UNMUTED);
        kp::MeetingVideoStatus *video = u->mutable_video_status();
        video->set_has_source(true);
        video->set_is_sending(i % 3 != 0);
        video->set_is_receiving(true);
    }
    return env;
}

kp::KaloPresenceMessage CoverScreen() {
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::PT_NOTIFICATION);
    kp::PTNotificationProto *note = env.mutable_pt_notification();
    note->set_type(kp::PTRequestProto::PT_COVER_SCREEN);
    note->mutable_cover_screen()->set_is_show(true);
    note->mutable_cover_screen()->set_display_name("Boardroom 4F");
    return env;
}

// The message as it arrives: an encrypted envelope around the encoded message.
std::string Sealed(const kp::KaloPresenceMessage &message) { return benchsealed::Sealed(message.SerializeAsString()); }

// participants 0: the cover screen; otherwise a batch of that many joining participants.
std::string Message(int64_t participants) {
    return Sealed(participants ? ParticipantBatch(static_cast<int>(participants)) : CoverScreen());
}

// The core (service manager, common service with the crypto module) and one third-party session.
struct Core {
    explicit Core(const std::string &address = benchsealed::kUnconnectedAddress) {
        KRC::KRCServiceManager::SharedInstance();
        session = std::make_unique<KRC::KRCKaloRoomsService>("bench-room", 0);
        benchsealed::HoldKey(*session, address);
    }
    ~Core() {
        session.reset();
        KRC::IKRCServiceManager::DestroyInstance();
    }
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
};

// The clock of the log's windows moved on by a window before each receive, so that each receive is the first of its
// window, as a batch that comes after a quiet 10 s. The step stays inside the loop (a pause and resume of the
// measure around it would cost the loop several microseconds, more than a small receive itself): what the step
// alone costs this thread, measured on the same clock before the loop, is taken off the loop's time.
class LogWindows {
public:
    static constexpr int kCostSteps = 20000;
    LogWindows() {
        const double start = benchcpu::ThreadMicros();
        for (int i = 0; i < kCostSteps; ++i)
            Step();
        m_stepMicros = (benchcpu::ThreadMicros() - start) / kCostSteps;
    }
    void Step() { m_clock.Advance(Pmx::TimeDelta::FromSeconds(10)); }
    // The steps of the run's iterations, off the meter.
    void TakeOff(benchmark::State &state, benchcpu::Meter &meter) const {
        meter.TakeOff(m_stepMicros * double(state.iterations()));
        state.counters["window_step_us"] = m_stepMicros;
    }

private:
    Pmx::TestClock m_clock;
    double m_stepMicros = 0;
};

// range(1): the minimum log level while receiving: 2 is what the SDK runs with (its progress
// lines, one per participant change among them, are formatted), 3 only problems. range(2) 1: the
// lines go to a log file, every one of them (the log's folding of repeated lines off); 2: to a log file as the
// product writes them, each receive the first of its log window (a participant change's lines past their window's
// budget folded into one summary line, the other lines written); 0: no sink takes them.
void BM_SessionReceive(benchmark::State &state) {
    Core core;
    std::unique_ptr<benchlog::FileSink> sink;
    const int64_t toFile = state.range(2);
    if (toFile) {
        sink = std::make_unique<benchlog::FileSink>("receive", toFile == 1);
        if (!sink->ok()) state.SkipWithError("no log file");
    }
    std::optional<LogWindows> windows;
    if (toFile == 2) windows.emplace();
    logging::SetMinLogLevel(static_cast<int>(state.range(1)));
    const std::string wire = Message(state.range(0));
    int handled = 0;
    benchcpu::Meter meter;
    for (auto _ : state) {
        if (windows) windows->Step();
        handled += core.session->ParseData(wire.data(), static_cast<unsigned int>(wire.size()));
    }
    if (windows) windows->TakeOff(state, meter);
    meter.Finish(state); // the lines of the run made and written
    logging::SetMinLogLevel(2);
    sink.reset();
    if (handled != state.iterations()) state.SkipWithError("a message was not handled");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
    state.SetItemsProcessed(state.iterations() * std::max<int64_t>(1, state.range(0)));
}

// The receive's growth with the batch at log level 3, no sink: receives of the 1,000-join batch and of the 10,000-join
// batch measured in turn in every iteration (the order turns from one iteration to the next), ten of the first and one
// of the second, so that each side takes in 10,000 participants. Each side starts with one receive of its own size
// that is not measured: the thread's kept message and records then stand as a stream of receives of that size leaves
// them (as in BM_SessionReceive), not as the other size left them. Run seconds apart, the separate figures at the two
// sizes move apart by a third from one repetition to the next on a shared machine; parts measured milliseconds apart
// see the same machine. Counters: each side's processor time per participant (all threads), in nanoseconds.
void BM_ReceiveGrowth(benchmark::State &state) {
    Core core;
    logging::SetMinLogLevel(3);
    constexpr int kSmall = 1000, kLarge = 10000;
    const std::string small = Message(kSmall), large = Message(kLarge);
    const auto receive = [&](const std::string &wire) {
        return core.session->ParseData(wire.data(), static_cast<unsigned int>(wire.size())) == 1;
    };
    double spent[2] = {};
    bool ok = true;
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool isLarge = (turn + k) % 2 != 0;
            const std::string &wire = isLarge ? large : small;
            ok &= receive(wire);
            const double start = benchcpu::ProcessMicros();
            for (int i = 0; i < (isLarge ? 1 : kLarge / kSmall); ++i)
                ok &= receive(wire);
            spent[isLarge] += benchcpu::ProcessMicros() - start;
        }
        ++turn;
    }
    logging::Logging_Flush();
    logging::SetMinLogLevel(2);
    if (!ok) state.SkipWithError("a message was not handled");
    const double participants = double(state.iterations()) * kLarge;
    state.counters["small_ns_per_participant"] = spent[0] * 1e3 / participants;
    state.counters["large_ns_per_participant"] = spent[1] * 1e3 / participants;
}

// The log's write floor of a receive (see LogWriteFloor.h): the bytes one receive at level 2 writes to the log
// file (a receive after a first one, as the loop's are), written again with one write per MiB of receives.
// folded:1 the bytes of a receive with the log as the product writes it, the first of its window (toFile:2).
void BM_LogWriteFloor(benchmark::State &state) {
    std::string bytes;
    {
        Core core;
        const std::string wire = Message(state.range(0));
        logging::SetMinLogLevel(2);
        const auto receive = [&] { core.session->ParseData(wire.data(), static_cast<unsigned int>(wire.size())); };
        const bool folded = state.range(1) != 0;
        std::optional<Pmx::TestClock> clock;
        if (folded) clock.emplace();
        receive();
        if (clock) clock->Advance(Pmx::TimeDelta::FromSeconds(10));
        bytes = benchlog::BytesLogged(receive, !folded);
    }
    benchlog::RunWriteFloor(state, bytes);
}

// range(1) 0: the decoded message is reused from one message to the next, so its sub-messages and
// texts keep their memory (the lowest floor); 1: each message is decoded into a new one, as a
// receiver that hands every message on must.
void BM_Floor(benchmark::State &state) {
    const std::string wire = Message(state.range(0));
    const bool fresh = state.range(1) != 0;
    benchsealed::Opener opener; // the least work on the same bytes: envelope, GCM, message
    kp::KaloPresenceMessage reused;
    std::string plain;
    benchcpu::Meter meter;
    for (auto _ : state) {
        kp::KaloPresenceMessage local;
        kp::KaloPresenceMessage &out = fresh ? local : reused;
        if (!opener.Open(wire, plain) || !out.ParseFromString(plain)) state.SkipWithError("floor failed");
        benchmark::DoNotOptimize(out);
    }
    meter.Finish(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
    state.SetItemsProcessed(state.iterations() * std::max<int64_t>(1, state.range(0)));
}

// The receive with the log file and the work it cannot leave out, measured in turn in every iteration: one receive
// (its lines made and written: a flush ends it), one decode of the same message into a new message (the fresh
// floor), one into a message kept from decode to decode (the kept-message floor), and one write of the bytes a
// receive writes to its log file (the write floor, as BM_LogWriteFloor writes them). The order turns from one
// iteration to the next. On a shared machine the processor's speed drifts over seconds (runs of the separate
// benchmarks above differ by a fifth from one repetition to the next): parts measured a few milliseconds apart see
// the same machine, so their ratio holds from run to run. Every part is measured warm: it runs once unmeasured just
// before it is measured, as it runs in a stream of its own (the separate benchmarks above), so no part pays for the
// caches the others ran over and a floor does not read high against the receive it judges. Counters (label
// "warm"): each part's processor time per iteration, all threads, the measured run only.
void BM_ReceiveAgainstFloors(benchmark::State &state) {
    const std::string wire = Message(state.range(0));
    std::string bytes; // what one receive (after a first one) writes to its log file at level 2
    {
        Core core;
        logging::SetMinLogLevel(2);
        const auto receive = [&] { core.session->ParseData(wire.data(), static_cast<unsigned int>(wire.size())); };
        receive();
        bytes = benchlog::BytesLogged(receive);
    }
    Core core;
    benchlog::FileSink sink("paired");
    benchlog::FileWriteFloor floor;
    if (!sink.ok() || !floor.ok() || bytes.empty()) return state.SkipWithError("no log file");
    logging::SetMinLogLevel(2);
    benchsealed::Opener opener;
    kp::KaloPresenceMessage kept;
    std::string plain;
    enum Part { kReceive, kFresh, kKept, kWrite, kParts };
    bool ok = true;
    const auto run = [&](int part) {
        switch (part) {
        case kReceive:
            ok &= core.session->ParseData(wire.data(), static_cast<unsigned int>(wire.size())) == 1;
            logging::Logging_Flush();
            break;
        case kFresh: {
            kp::KaloPresenceMessage fresh;
            ok &= opener.Open(wire, plain) && fresh.ParseFromString(plain);
            benchmark::DoNotOptimize(fresh);
            break;
        }
        case kKept:
            ok &= opener.Open(wire, plain) && kept.ParseFromString(plain);
            benchmark::DoNotOptimize(kept);
            break;
        default:
            ok &= floor.Write(bytes);
            break;
        }
    };
    double spent[kParts] = {};
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < kParts; ++k) {
            const int part = (turn + k) % kParts;
            run(part); // the warm-up: the part's code and data back in the caches
            const double start = benchcpu::ProcessMicros();
            run(part);
            spent[part] += benchcpu::ProcessMicros() - start;
        }
        ++turn;
    }
    if (!ok) state.SkipWithError("a part failed");
    const double n = double(state.iterations());
    state.SetLabel("warm");
    state.counters["receive_warm_us"] = spent[kReceive] / n;
    state.counters["fresh_floor_warm_us"] = spent[kFresh] / n;
    state.counters["kept_floor_warm_us"] = spent[kKept] / n;
    state.counters["write_floor_warm_us"] = spent[kWrite] / n;
    state.counters["bytes"] = double(bytes.size());
}

// The bare cipher: one context keyed once; each message sets its nonce only.
class BareGcm {
public:
    explicit BareGcm(bool encrypt) {
        const auto *key = reinterpret_cast<const unsigned char *>(kKey.data());
        EVP_CipherInit_ex(m_ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt);
        EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
        EVP_CipherInit_ex(m_ctx, nullptr, nullptr, key, nullptr, encrypt);
    }
    ~BareGcm() { EVP_CIPHER_CTX_free(m_ctx); }
    BareGcm(const BareGcm &) = delete;
    BareGcm &operator=(const BareGcm &) = delete;
    // sealed: nonce 12 || ciphertext || tag 16, as the module's output and input.
    bool Decrypt(const std::string &sealed, std::string &plain) {
        const auto *in = reinterpret_cast<const unsigned char *>(sealed.data());
        const int length = static_cast<int>(sealed.size() - 28);
        plain.resize(static_cast<size_t>(length));
        auto *out = reinterpret_cast<unsigned char *>(plain.data());
        int n = 0, fin = 0;
        return EVP_CipherInit_ex(m_ctx, nullptr, nullptr, nullptr, in, 0) == 1 &&
               EVP_DecryptUpdate(m_ctx, out, &n, in + 12, length) == 1 &&
               EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_SET_TAG, 16, const_cast<unsigned char *>(in + 12 + length)) ==
                   1 &&
               EVP_DecryptFinal_ex(m_ctx, out + n, &fin) == 1;
    }
    bool Encrypt(const std::string &plain, std::string &sealed) {
        sealed.resize(plain.size() + 28);
        auto *out = reinterpret_cast<unsigned char *>(sealed.data());
        int n = 0, fin = 0;
        return RAND_bytes(out, 12) == 1 && EVP_CipherInit_ex(m_ctx, nullptr, nullptr, nullptr, out, 1) == 1 &&
               EVP_EncryptUpdate(m_ctx, out + 12, &n, reinterpret_cast<const unsigned char *>(plain.data()),
                                 static_cast<int>(plain.size())) == 1 &&
               EVP_EncryptFinal_ex(m_ctx, out + 12 + n, &fin) == 1 &&
               EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_GET_TAG, 16, out + 12 + plain.size()) == 1;
    }

private:
    EVP_CIPHER_CTX *m_ctx = EVP_CIPHER_CTX_new();
};

void BM_Cipher(benchmark::State &state) {
    Core core;
    const auto common = std::dynamic_pointer_cast<KRC::KRCCommonService>(
        KRC::IKRCServiceManager::GetInstance()->GetService(Pmx::CStringT<char>(KRC::kCommonServiceName)));
    TX_webservice::ITXWebServiceAPI *api = common ? common->GetTXWebService() : nullptr;
    TX_webservice::ITXCrypto *crypto = api ? api->GetCrypto() : nullptr;
    if (!crypto) return state.SkipWithError("no crypto module");
    const std::string plain =
        (state.range(0) ? ParticipantBatch(static_cast<int>(state.range(0))) : CoverScreen()).SerializeAsString();
    std::string sealed;
    roomsim::crypto::GcmEncrypt(plain, kKey, sealed);
    const Pmx::CStringT<char> key(kKey), sealedText(sealed), plainText(plain), none;
    const int op = static_cast<int>(state.range(1));
    BareGcm bare(op == 3);
    Pmx::CStringT<char> out;
    std::string bareOut;
    bool ok = true;
    for (auto _ : state) {
        switch (op) {
        case 0:
            ok &= crypto->SymmetricDecrypt(sealedText, key, none, out, 0, TX_webservice::kCryptoAES256GCM);
            break;
        case 1:
            ok &= crypto->SymmetricEncrypt(plainText, key, none, out, 0, TX_webservice::kCryptoAES256GCM);
            break;
        case 2:
            ok &= bare.Decrypt(sealed, bareOut);
            break;
        default:
            ok &= bare.Encrypt(plain, bareOut);
            break;
        }
    }
    if (!ok) state.SkipWithError("a message was refused");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

// A field of /proc/self/status (VmRSS: resident now, VmHWM: the most resident since the last reset), in KiB.
long StatusKiB(const char *field) {
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kib = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kib = std::strtol(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kib;
}

// The session of BM_SessionHoldingMeeting, in a process of its own (this program started again with
// --hold-meeting N): in the benchmark's process the memory freed by the benchmarks before (and by an earlier
// repetition) would be taken again by the session, which would then read as adding next to nothing. The process
// first sets up what every session shares (the service manager, its modules, a first session holding its key, kept),
// gives the heap's free pages back to the system, and then measures one more session receiving the meeting and
// keeping it. Prints "held <rss_added_kib> <peak_added_kib>" or "error <why>".
int HoldMeetingProcess(int participants) {
    const std::string wire = participants ? Sealed(ParticipantBatch(participants)) : std::string();
    Core shared;
    shared.session->OnTimer();
    malloc_trim(0);
    const long before = StatusKiB("VmRSS");
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f); // the high-water mark starts again from what is resident now
        std::fclose(f);
    }
    auto session = std::make_unique<KRC::KRCKaloRoomsService>("bench-room-2", 0);
    benchsealed::HoldKey(*session, benchsealed::kUnconnectedAddress);
    size_t kept = 0;
    // Plays the participant helper: joined participants go into the meeting's list.
    session->GetNotificationCenter()->AddObserver(
        "nnParticipant", session.get(), [s = session.get(), &kept](KRC::KRCNotification *n) {
            const auto *batch = KRC::RoomMessagePayload<KRC::KRCMTBatchUserChangedNot>(KRC::RoomMessageFrom(n));
            if (!batch) return;
            for (const auto &change : batch->changedUserList)
                if (change.changeType == 0) {
                    s->GetRawMeetingContext()->MeetingParticipantList->AddParticipant(change.participant);
                    ++kept;
                }
        });
    if (!wire.empty()) session->ParseData(wire.data(), static_cast<unsigned int>(wire.size()));
    session->OnTimer();
    session->OnTimer();
    const long held = StatusKiB("VmRSS") - before;
    const long peak = StatusKiB("VmHWM") - before;
    session->GetNotificationCenter()->RemoveObserver(session.get());
    if (kept != static_cast<size_t>(participants)) {
        std::printf("error the session kept %zu of %d participants\n", kept, participants);
        return 1;
    }
    std::printf("held %ld %ld\n", held, peak);
    std::fflush(stdout);
    session.reset();
    return 0;
}

// One session holding a meeting of `participants`, measured in a fresh process (HoldMeetingProcess).
// Counters: rss_added_kib, the resident memory the session adds once it holds the meeting; peak_added_kib, the most
// it added on the way (the kernel's high-water mark over the same baseline), the mean of the iterations.
void BM_SessionHoldingMeeting(benchmark::State &state) {
    const int participants = static_cast<int>(state.range(0));
    double held = 0, peak = 0;
    for (auto _ : state) {
        std::string error = "the measuring process ended without its figures";
        long oneHeld = 0, onePeak = 0;
        bool ok = false;
        const bool exited = benchfresh::RunFreshProcess(
            {"bench_session", "--hold-meeting", std::to_string(participants)}, [&](const char *line) {
                if (std::sscanf(line, "held %ld %ld", &oneHeld, &onePeak) == 2)
                    ok = true;
                else if (std::strncmp(line, "error ", 6) == 0)
                    error = line;
            });
        if (!ok || !exited) return state.SkipWithError(error.c_str());
        held += double(oneHeld);
        peak += double(onePeak);
    }
    const double n = double(state.iterations());
    state.counters["rss_added_kib"] = held / n;
    state.counters["peak_added_kib"] = peak / n;
}

// One participant's audio, muted or not: a routine notification a busy meeting sends many of.
kp::KaloPresenceMessage AudioChange(bool muted) {
    kp::KaloPresenceMessage env = ParticipantBatch(1);
    kp::MeetingUserItem *u = env.mutable_meeting_notification()
                                 ->mutable_on_batch_user_changed()
                                 ->mutable_changed_user_list(0)
                                 ->mutable_meeting_user_info();
    u->mutable_audio_status()->set_audio_state(muted ? kp::MeetingAudioStatus::AUDIO_MUTED
                                                     : kp::MeetingAudioStatus::AUDIO_UNMUTED);
    return env;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

uint64_t LogBytes(const std::string &dir) {
    uint64_t bytes = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        bytes += entry.file_size();
    return bytes;
}

constexpr int kFloodMessages = 100000;

void BM_Flood(benchmark::State &state) {
    const bool now = state.range(0) != 0;
    tnx::vx_set_io_wait(now ? tnx::io_wait_t::adaptive : tnx::io_wait_t::fixed_spin);
    logging::SetRepeatSummary(now);
    std::string flood;
    {
        // Each frame sealed on its own, with a nonce of its own, as a room sends them: the session drops a frame
        // whose nonce its key opened before.
        const std::string encoded[2] = {AudioChange(true).SerializeAsString(), AudioChange(false).SerializeAsString()};
        for (int i = 0; i < kFloodMessages; ++i)
            flood += vxtest::TestPeer::Frame(benchsealed::Sealed(encoded[i % 2]));
    }
    char dirTemplate[] = "/tmp/krcfloodXXXXXX";
    const std::string dir = mkdtemp(dirTemplate) ? dirTemplate : "";
    double cpuPerMessage = 0, callingPerMessage = 0, bytesPerMessage = 0;
    for (auto _ : state) {
        vxtest::TestPeer room(vxtest::TestPeer::Mode::Tcp);
        double roomCpu = 0;
        room.Run([&](vxtest::TestPeer &p) {
            if (!p.Accept()) return;
            const double start = ThreadCpuSeconds();
            p.WriteRaw(flood);
            roomCpu = ThreadCpuSeconds() - start;
            p.WaitClosed(std::chrono::seconds(60));
        });
        Core core(room.url());
        logging::FileLogSettings file;
        file.directory = dir;
        file.baseName = "flood";
        file.maxFiles = 1000; // nothing rotated away: every byte written is counted
        logging::InitLogging(file);
        logging::SetMinLogLevel(2);
        int received = 0;
        core.session->GetNotificationCenter()->AddObserver("nnProtoDataAfterParse", &core,
                                                           [&](KRC::KRCNotification *) { ++received; });
        const double cpuBefore = ProcessCpuSeconds();
        const double callingBefore = ThreadCpuSeconds();
        core.session->ConnectWithKaloPresence();
        const bool all = krctest::RunUntil([&] { return received >= kFloodMessages; }, std::chrono::seconds(120));
        logging::Logging_Flush(); // the logging thread's work on the flood inside the measure
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        const double calling = ThreadCpuSeconds() - callingBefore;
        const uint64_t bytes = LogBytes(dir);
        core.session->GetNotificationCenter()->RemoveObserver(&core);
        core.session->CloseConnectionWithKaloPresence();
        room.Join();
        logging::FileLogSettings off;
        off.destination = 0;
        logging::InitLogging(off);
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            std::filesystem::remove(entry.path());
        if (!all) {
            state.SkipWithError("the flood did not arrive");
            break;
        }
        cpuPerMessage = (cpu - roomCpu) / kFloodMessages * 1e6;
        callingPerMessage = calling / kFloodMessages * 1e6;
        bytesPerMessage = double(bytes) / kFloodMessages;
    }
    std::filesystem::remove_all(dir);
    tnx::vx_set_io_wait(tnx::io_wait_t::adaptive);
    logging::SetRepeatSummary(true);
    state.counters["cpu_us_per_msg"] = cpuPerMessage;
    state.counters["calling_thread_us_per_msg"] = callingPerMessage;
    state.counters["log_bytes_per_msg"] = bytesPerMessage;
}

BENCHMARK(BM_SessionReceive)
    ->ArgsProduct({{0, 1000, 10000}, {2, 3}, {0}})
    ->ArgsProduct({{0, 1000, 10000}, {2}, {1, 2}})
    ->ArgNames({"participants", "logLevel", "toFile"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor)
    ->ArgsProduct({{0, 1000, 10000}, {0, 1}})
    ->ArgNames({"participants", "fresh"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogWriteFloor)
    ->ArgsProduct({{0, 1000, 10000}, {0, 1}})
    ->ArgNames({"participants", "folded"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReceiveAgainstFloors)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("participants")
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveGrowth)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cipher)
    ->ArgsProduct({{0, 1000}, {0, 1, 2, 3}})
    ->ArgNames({"participants", "op"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SessionHoldingMeeting)
    ->Arg(0)
    ->Arg(1000)
    ->ArgName("participants")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Flood)->Arg(0)->Arg(1)->ArgName("now")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

// Each receive against the fresh-decode and the kept-message floors of the same message, and the receive's cost
// per participant at 10,000 against that at 1,000, from the medians of the run's repetitions.
int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "--hold-meeting") == 0) return HoldMeetingProcess(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nreceive / floor (processor time per message, every thread and the receiving thread):\n");
    double perParticipant[2][2] = {};
    for (const char *n : {"0", "1000", "10000"})
        for (const char *level : {"2/toFile:0", "3/toFile:0", "2/toFile:1", "2/toFile:2"}) {
            const std::string receive = std::string("BM_SessionReceive/participants:") + n + "/logLevel:" + level;
            for (const char *fresh : {"1", "0"})
                benchcpu::PrintRatio(reporter, receive, std::string("BM_Floor/participants:") + n + "/fresh:" + fresh);
            double ours = 0;
            const int size = std::atoi(n);
            const bool noSink = std::string(level).ends_with(":0");
            if (size && noSink && reporter.Median(receive, ours, "all_threads_us") && ours > 0)
                perParticipant[size > 1000][level[0] == '3'] = ours / size; // µs per participant
        }
    // Where a receive with the log file goes: the receiving thread, the kernel's least for writing the bytes of its
    // lines (the write floor), and the rest, the making of the lines.
    for (const auto &[n, toFile, folded, how] :
         {std::tuple{"0", "1", "0", "every line"}, std::tuple{"1000", "1", "0", "every line"},
          std::tuple{"10000", "1", "0", "every line"}, std::tuple{"0", "2", "1", "as the product writes it"},
          std::tuple{"1000", "2", "1", "as the product writes it"},
          std::tuple{"10000", "2", "1", "as the product writes it"}}) {
        const std::string receive = std::string("BM_SessionReceive/participants:") + n + "/logLevel:2/toFile:" + toFile;
        const std::string floor = std::string("BM_LogWriteFloor/participants:") + n + "/folded:" + folded;
        double all = 0, receiving = 0, write = 0, bytes = 0, fresh = 0;
        if (reporter.Median(receive, all, "all_threads_us") && reporter.Median(receive, receiving, "thread_us") &&
            reporter.Median(floor, write, "all_threads_us") && reporter.Median(floor, bytes, "bytes") &&
            reporter.Median(std::string("BM_Floor/participants:") + n + "/fresh:1", fresh, "all_threads_us") &&
            fresh > 0)
            std::printf("receive of %s with the log file (%s), per receive: %.1f us (%.2fx the fresh floor): "
                        "receiving thread %.1f, writing its %.0f bytes at least %.1f (%.2fx), making the lines %.1f\n",
                        n, how, all, all / fresh, receiving, bytes, write, write / fresh, all - receiving - write);
        // Against the work no receiver with this log can leave out: decoding the message (fresh, or into a kept
        // message, the least) and writing the bytes of its lines.
        double kept = 0;
        if (fresh > 0 && write > 0 &&
            reporter.Median(std::string("BM_Floor/participants:") + n + "/fresh:0", kept, "all_threads_us"))
            std::printf("receive of %s with the log file (%s) / (fresh floor + write floor): %.2f; / (kept-message "
                        "floor + write floor): %.2f\n",
                        n, how, all / (fresh + write), all / (kept + write));
    }
    // The same ratios from the parts measured in turn in each iteration, each of them warm (BM_ReceiveAgainstFloors).
    for (const char *n : {"1000", "10000"}) {
        const std::string paired = std::string("BM_ReceiveAgainstFloors/participants:") + n + "/min_time:2.000";
        double receive = 0, fresh = 0, kept = 0, write = 0;
        if (reporter.Median(paired, receive, "receive_warm_us") &&
            reporter.Median(paired, fresh, "fresh_floor_warm_us") &&
            reporter.Median(paired, kept, "kept_floor_warm_us") &&
            reporter.Median(paired, write, "write_floor_warm_us") && fresh + write > 0 && kept + write > 0)
            std::printf("receive of %s with the log file, measured in turn with its floors, every part warm: %.1f us = "
                        "%.2f x (fresh floor %.1f + write floor %.1f), %.2f x (kept-message floor %.1f + write "
                        "floor)\n",
                        n, receive, receive / (fresh + write), fresh, write, receive / (kept + write), kept);
    }
    for (int level = 0; level < 2; ++level)
        if (perParticipant[0][level] > 0)
            std::printf("per participant, 10,000 / 1,000, log level %d: %.2f\n", level + 2,
                        perParticipant[1][level] / perParticipant[0][level]);
    // The same from the two sizes measured in turn (BM_ReceiveGrowth).
    double small = 0, large = 0;
    if (reporter.Median("BM_ReceiveGrowth/min_time:2.000", small, "small_ns_per_participant") &&
        reporter.Median("BM_ReceiveGrowth/min_time:2.000", large, "large_ns_per_participant") && small > 0)
        std::printf("per participant, 10,000 / 1,000, log level 3, measured in turn: %.2f (%.0f ns against %.0f ns)\n",
                    large / small, large, small);
    // The same for the fresh-decode floor: how much of the receive's growth per participant the bare decode of the
    // larger message shows too (its memory outgrows the processor's own cache).
    double floorSmall = 0, floorLarge = 0;
    if (reporter.Median("BM_Floor/participants:1000/fresh:1", floorSmall, "all_threads_us") &&
        reporter.Median("BM_Floor/participants:10000/fresh:1", floorLarge, "all_threads_us") && floorSmall > 0)
        std::printf("per participant, 10,000 / 1,000, fresh-decode floor: %.2f\n", floorLarge / 10 / floorSmall);
    double before = 0, after = 0;
    for (const char *counter : {"cpu_us_per_msg", "calling_thread_us_per_msg", "log_bytes_per_msg"})
        if (reporter.Median("BM_Flood/now:0/iterations:1/real_time", before, counter) &&
            reporter.Median("BM_Flood/now:1/iterations:1/real_time", after, counter))
            std::printf("flood, %s: as it was %.2f, now %.2f, %.1fx lower\n", counter, before, after,
                        after > 0 ? before / after : 0.0);
    benchmark::Shutdown();
    return 0;
}
