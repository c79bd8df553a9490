// N rooms paired over TCP on loopback (1, 10, 100, 1,000), no meeting: the processor time the whole
// process pays for them per 150 ms heartbeat tick, every thread counted (the SDK thread's run loop,
// the vx I/O thread, the logging thread); and (BM_PairingBurst, below) what pairing them all at once
// costs in time and memory (100, 1,000 and 5,000 rooms); and (BM_ServicePairingBurst) the same burst through the
// controller service, each room traded for its tokens and told its way at the fake web, counting the rooms
// that pair, that fail and are told so, and any that end neither way; and (BM_LongLinkHeld) the memory a room holds
// after 10^5 frames on its link, against what it held idle.
//
// The simulated rooms run in child processes of up to 1,000 rooms each (this program started again with
// --serve-rooms N FIRST, on the peers' cores), so their threads are not in the figure. A child serves its rooms from
// one I/O context that a thread for each of its cores runs, not from a thread a room: a real room is a device of its
// own, but on loopback the kernel wakes the receiving thread inside the sender's send, so a round of reports to a
// thousand rooms that each slept in a thread of their own would charge the controller for a thousand wake-ups on
// other cores that no real room costs it. Each room gets a session of the controller service with tokens far from
// expiry, is connected over TCP with AES-GCM and verified; then the SDK thread's run loop runs on its own, as the
// application's does.
//
// BM_PairedIdle/<n>: one iteration is one heartbeat interval of wall time with the loop running; the run is two whole
// periods of the silent-link watch (a quiet room is asked 9 s after it was last heard from, 60 ticks, and answers),
// whose request and answer are part of what an idle room costs: a run that held a part of a period more would spread
// the same rounds over more ticks and read low. The brief CI run measures one period.
// Counters:
//  - tick_us: the process's processor time per tick (all threads), with n rooms paired;
//  - empty_tick_us: the same in the same run before any room was paired (the floor);
//  - per_room_us: (tick_us - empty_tick_us) / n;
//  - thread_us: the SDK thread's own share of tick_us;
//  - wakeups_per_tick: how often the SDK thread's loop woke in a tick (two of them are the heartbeat's timer and
//    the benchmark's own); empty_wakeups_per_tick: the same of the floor, which is taken tick by tick as the loop is;
//  - quiet_link_periods: the periods of the silent-link watch the run held (whole ones).
// Rooms asked in one round of quiet-link requests answer one after another (a few threads serve them all); the loop
// reads the answers that came within its gathering window together, so a round wakes it a few times.
// A room whose link did not stay up fails the run with the lines the SDK logged about links meanwhile. The rooms'
// sends wait while the controller leaves their bound of bytes unread, as a device's socket does, instead of dropping
// the link; a link dropped all the same fails every benchmark here (the rooms' process reports how many,
// RoomsProcess::Finish).

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <glib.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/RunLoop.h>

#include "BenchCores.h"
#include "BenchSmoke.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "ControllerTestEnv.h"
#include "FreshProcess.h"
#include "HeapUse.h"
#include "KRService/IKRCPreMeetingHelperSink.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCNonceGuard.h"
#include "KRService/KRCPreMeetingService.h"
#include "LongLivedToken.h"
#include "Network/KRCRoomConnectionInfo.h"
#include "ProcessCpu.h"
#include "RoomCrypto.h"
#include "RoomIoPool.h"
#include "RoomSimulator.h"
#include "ThirdPartyKRC/KRCThirdPartyControllerService.h"
#include "Util/KRCStateMachine.h"
#include "Util/KREncryptionInfo.h"
#include "room/PairingResult.h"

// The room session's replay guard, read where its frames are counted (BM_LongLinkHeld).
namespace KRC {
struct KRCKaloRoomsServiceTestProbe {
    static const KRCNonceGuard &Guard(const KRCKaloRoomsService &session) { return session.m_nonceGuard; }
};
} // namespace KRC

namespace {

using Text = Pmx::CStringT<char>;

std::string RoomName(int i) { return "bench-room-" + std::to_string(i); }

void RaiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The exit status of a rooms' process whose rooms dropped links for an overrun.
constexpr int kDroppedLinks = 3;

// --- the child: n simulated rooms on loopback, from room `first` on ---
// Prints one line a room, "<port> <public key> <room token>", then "ready", and serves until its
// standard input closes; then "dropped <count>" when its rooms dropped links for an overrun (it then exits with
// kDroppedLinks). The rooms share one I/O context run by a thread for each core the process has.
int ServeRooms(int rooms, int first) {
    RaiseFileLimit();
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ::sched_getaffinity(0, sizeof cores, &cores);
    roomsim::RoomIoPool pool(CPU_COUNT(&cores));
    std::vector<std::unique_ptr<roomsim::RoomSimulator>> sims;
    for (int i = 0; i < rooms; ++i) {
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Tcp;
        options.roomId = RoomName(first + i);
        options.sharedIo = pool.context();
        // A thousand rooms for the whole run: each keeps its last frames only (none are read here). A room sends as a
        // device's socket does: past its bound of unsent bytes it waits for the controller to read, so rooms sending
        // as fast as they can (BM_LongLinkHeld) go at the controller's pace and no link is dropped for it.
        options.maxRecordedFrames = 64;
        options.blockWhenUnread = true;
        auto sim = std::make_unique<roomsim::RoomSimulator>(options);
        if (!sim->Start()) {
            std::printf("error %s\n", sim->error().c_str());
            std::fflush(stdout);
            return 1;
        }
        const roomsim::ConnectionInfo ci = sim->connectionInfo();
        std::printf("%d %s %s\n", ci.port, ci.publicKey.c_str(), ci.roomToken.c_str());
        sims.push_back(std::move(sim));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // "frames K": each room sends K notices on its link, one room after another (BM_LongLinkHeld); the room's
    // records of them are let go as it goes.
    std::string command;
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
        if (c != '\n') {
            command.push_back(c);
            continue;
        }
        long frames = 0;
        if (std::sscanf(command.c_str(), "frames %ld", &frames) == 1)
            for (auto &sim : sims)
                for (long i = 0; i < frames; ++i) {
                    roomsim::pb::PTNotificationProto cover;
                    cover.set_type(roomsim::pb::PTRequestProto::PT_COVER_SCREEN);
                    cover.mutable_cover_screen()->set_is_show(i % 2 == 0);
                    sim->PushPtNotification(cover);
                    if (i % 1000 == 999) sim->ClearRecords();
                }
        command.clear();
    }
    // The rooms wait for their controller rather than drop it, so a link dropped for what was left unread is a fault
    // of the run, not one of its figures. The count goes to the parent, which fails the run with it
    // (RoomsProcess::Finish), and the process ends with kDroppedLinks.
    int dropped = 0;
    for (const auto &sim : sims)
        dropped += sim->LinksDroppedUnread();
    if (dropped > 0) {
        std::fprintf(stderr, "rooms %d-%d dropped %d links whose controller left over %zu bytes unread\n", first,
                     first + rooms - 1, dropped, roomsim::RoomSimOptions().maxUnsentBytes);
        std::printf("dropped %d\n", dropped);
        std::fflush(stdout);
        return kDroppedLinks;
    }
    return 0;
}

struct RoomAddress {
    int port = 0;
    std::string publicKey, token;
};

// The rooms' processes and the pipes to them: a process serves up to kRoomsPerProcess rooms (each
// simulated room holds a few descriptors of its own, and a process has only so many).
class RoomsProcess {
public:
    static constexpr int kRoomsPerProcess = 1000;
    bool Start(int rooms, std::string &error) {
        for (int first = 0; first < rooms; first += kRoomsPerProcess)
            if (!StartOne(std::min(kRoomsPerProcess, rooms - first), first, error)) return false;
        return static_cast<int>(addresses.size()) == rooms;
    }
    // Each room sends `frames` notices on its link (the rooms' processes one after another).
    void SendFrames(long frames) {
        const std::string command = "frames " + std::to_string(frames) + "\n";
        for (const Child &c : m_children)
            if (::write(c.in, command.data(), command.size()) != static_cast<ssize_t>(command.size())) return;
    }
    // Ends the rooms' processes (their input closes) and waits for them. False with why when one did not end well:
    // its rooms dropped links for an overrun (with their count), or it failed or was killed.
    bool Finish(std::string &error) {
        for (Child &c : m_children) {
            ::close(c.in);
            c.in = -1;
        }
        bool ok = true;
        for (Child &c : m_children) {
            int dropped = -1;
            char line[256];
            while (c.out && std::fgets(line, sizeof line, c.out))
                std::sscanf(line, "dropped %d", &dropped);
            if (c.out) std::fclose(c.out);
            int status = 0;
            const bool waited = ::waitpid(c.pid, &status, 0) == c.pid;
            if (waited && WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
            std::string why;
            if (!waited)
                why = "could not be waited for";
            else if (WIFEXITED(status) && WEXITSTATUS(status) == kDroppedLinks)
                why = "dropped " + std::to_string(dropped) + " links whose controller left too much unread";
            else if (WIFEXITED(status))
                why = "ended with status " + std::to_string(WEXITSTATUS(status));
            else
                why = "ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            if (ok)
                error = "the process of rooms " + std::to_string(c.first) + "-" +
                        std::to_string(c.first + c.rooms - 1) + " " + why;
            ok = false;
        }
        m_children.clear();
        return ok;
    }
    ~RoomsProcess() {
        std::string ignored;
        Finish(ignored);
    }
    std::vector<RoomAddress> addresses;

private:
    struct Child {
        pid_t pid = 0;
        int in = -1;         // its standard input
        FILE *out = nullptr; // its standard output, read to its end by Finish (none when it never got ready)
        int first = 0, rooms = 0;
    };

    bool StartOne(int rooms, int firstRoom, std::string &error) {
        const size_t before = addresses.size();
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            error = "pipe";
            return false;
        }
        benchcores::PeerScope peers; // the child runs on the peers' cores
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            const std::string count = std::to_string(rooms), first = std::to_string(firstRoom);
            ::execl("/proc/self/exe", "bench_rooms_loopback", "--serve-rooms", count.c_str(), first.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        if (pid < 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            error = "fork";
            return false;
        }
        Child &child = m_children.emplace_back();
        child.pid = pid;
        child.in = toChild[1];
        child.first = firstRoom;
        child.rooms = rooms;
        FILE *out = ::fdopen(fromChild[0], "r");
        char line[4096];
        while (std::fgets(line, sizeof line, out)) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            if (first == "ready") {
                child.out = out;
                return addresses.size() - before == static_cast<size_t>(rooms);
            }
            if (first == "error") {
                error = line;
                break;
            }
            RoomAddress a;
            a.port = std::atoi(first.c_str());
            words >> a.publicKey >> a.token;
            addresses.push_back(a);
        }
        std::fclose(out);
        if (error.empty()) error = "the rooms' process ended early";
        return false;
    }
    std::vector<Child> m_children;
};

// Runs the default run loop (the SDK thread's) for that long, as an application's loop runs: it sleeps
// until its next source is due. Returns the loop's turns.
int RunLoopFor(unsigned int ms) {
    bool done = false;
    GSource *timer = g_timeout_source_new(ms);
    g_source_set_callback(
        timer,
        [](gpointer p) -> gboolean {
            *static_cast<bool *>(p) = true;
            return G_SOURCE_REMOVE;
        },
        &done, nullptr);
    g_source_attach(timer, nullptr);
    int turns = 0;
    while (!done) {
        g_main_context_iteration(nullptr, TRUE);
        ++turns;
    }
    g_source_unref(timer);
    return turns;
}

bool Connected(KRC::KRCKaloRoomsService *s) {
    return s && s->GetStateMachine()->GetState() >= ConnectedToKR && s->GetPreMeetingHelper() &&
           s->GetPreMeetingHelper()->IsConnectionVerified();
}

// Processor time per tick over `ticks` ticks: all threads and this thread.
// Tick by tick, as BM_PairedIdle's loop runs (a timer of the benchmark's own each tick, so a wake-up of the loop more
// than the heartbeat's): a floor taken in one stretch would lack that wake-up, and what it costs would read as the
// first room's. Returns the loop's wake-ups per tick.
double MeasureTicks(int ticks, double &process, double &thread) {
    const unsigned int interval = KRC::KRCServiceManager::HeartbeatInterval();
    const double p0 = benchcpu::ProcessMicros(), t0 = benchcpu::ThreadMicros();
    int turns = 0;
    for (int i = 0; i < ticks; ++i)
        turns += RunLoopFor(interval);
    logging::Logging_Flush();
    process = (benchcpu::ProcessMicros() - p0) / ticks;
    thread = (benchcpu::ThreadMicros() - t0) / ticks;
    return double(turns) / ticks;
}

// The controller service of the process's core, taken down with the core at the end of a run.
struct Core {
    std::shared_ptr<KRC::KRCThirdPartyControllerService> controller;
    Core() {
        logging::SetMinLogLevel(2); // the SDK's own level
        KRC::KRCServiceManager &manager = *KRC::KRCServiceManager::SharedInstance();
        controller = std::dynamic_pointer_cast<KRC::KRCThirdPartyControllerService>(
            manager.GetService(Text(KRC::kThirdPartyControllerServiceName)));
    }
    ~Core() {
        controller.reset();
        KRC::IKRCServiceManager::DestroyInstance();
    }
};

// Asks every room of the child for a link at once, then runs the loop until each is connected and
// verified (false with the reason when one is refused or the minute passes).
bool PairAll(KRC::KRCThirdPartyControllerService &controller, const RoomsProcess &child,
             std::vector<KRC::KRCKaloRoomsService *> &sessions, std::string &error) {
    const int rooms = static_cast<int>(child.addresses.size());
    for (int i = 0; i < rooms; ++i) {
        const Text room(RoomName(i));
        const TX_webservice::KRNwsTokenResponse_s refresh = benchrooms::LongLivedToken("refresh", i);
        if (!controller.AddKaloRoomsService(room) ||
            !controller.UpdateNwsAccessToken(room, benchrooms::LongLivedToken("access", i)) ||
            !controller.UpdateNwsRefreshToken(room, refresh)) {
            error = "a room was not added";
            return false;
        }
        controller.ThirdParty_SaveRoomToken(room, refresh);
        KRC::KRCKaloRoomsService *session = controller.GetKaloRoomsService(room);
        if (!session) {
            error = "a room has no session";
            return false;
        }
        KRC::KRCRoomConnectionInfo info;
        info.krAddress = "tcp|pkg|rlb://127.0.0.1:" + std::to_string(child.addresses[size_t(i)].port);
        info.krToken = child.addresses[size_t(i)].token;
        info.isSupportAESGCM = 1;
        info.isRequireAESGCM = 1;
        info.krPublicKey = child.addresses[size_t(i)].publicKey;
        info.krEncryptAlgorithm = "RSA256";
        TX_webservice::KREncryptionInfo encryption;
        const std::string key = roomsim::crypto::RandomBytes(32);
        encryption.aesKey = Text(key);
        encryption.aesIV = Text(key.substr(0, 16));
        session->SetupKaloRoomConnection(3, info, encryption);
        auto *preMeeting = dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper());
        if (!preMeeting || preMeeting->DoConnectWithKaloPresence() != 0) {
            error = "a room's connect was refused";
            return false;
        }
        sessions.push_back(session);
    }
    // The loop asks at every turn: it goes on from the first room not yet seen connected (a look over every room at
    // every turn would cost the burst's own thread as much as the rooms), and looks at all of them once more when it
    // reaches the last.
    size_t next = 0;
    const bool linked = Pmx::RunLoop::Current().RunUntil(
        [&] {
            while (next < sessions.size() && Connected(sessions[next]))
                ++next;
            if (next < sessions.size()) return false;
            for (size_t i = 0; i < sessions.size(); ++i)
                if (!Connected(sessions[i])) {
                    next = i;
                    return false;
                }
            return true;
        },
        Pmx::TimeDelta::FromMilliseconds(60000));
    if (!linked) {
        const auto up = std::count_if(sessions.begin(), sessions.end(), Connected);
        error = "not every room was connected and verified within 60 s: " + std::to_string(up) + " of " +
                std::to_string(rooms);
    }
    return linked;
}

// Resident memory now and at its highest since the last reset (VmRSS, VmHWM), in bytes.
size_t StatusBytes(const char *field) {
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    size_t kb = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::strtoull(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kb * 1024;
}
// The highest resident memory starts again from what is resident now.
void ResetPeakResident() {
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Heartbeat ticks from one quiet-link request of an idle room to its next: it is heard from at a round's answer and
// asked again at the first whole round of the clock kQuietLinkSeconds after it.
int64_t TicksPerQuietLinkRound() {
    using Session = KRC::KRCKaloRoomsService;
    const int64_t periodMs = (Session::kQuietLinkSeconds + Session::kQuietLinkRoundSeconds) * 1000;
    return periodMs / std::max(1u, KRC::KRCServiceManager::HeartbeatInterval());
}
// The processor time one thread of this process has run, in µs, as the kernel accounts it: the nanoseconds on a core
// of its schedstat, or (a kernel without it) its user and system ticks.
double TaskMicros(pid_t tid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", static_cast<int>(tid));
    if (FILE *f = std::fopen(path, "r")) {
        unsigned long long ns = 0;
        const bool read = std::fscanf(f, "%llu", &ns) == 1;
        std::fclose(f);
        if (read) return double(ns) / 1e3;
    }
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(tid));
    FILE *f = std::fopen(path, "r");
    if (!f) return 0;
    char line[1024];
    const size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    line[n] = '\0';
    // The fields after the command's closing parenthesis: state is the third, utime the fourteenth, stime the next.
    const char *rest = std::strrchr(line, ')');
    unsigned long long user = 0, system = 0;
    if (!rest || std::sscanf(rest + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
        return 0;
    return double(user + system) * 1e6 / double(::sysconf(_SC_CLK_TCK));
}
// The processor time of this process's threads that run on the peers' cores only (the fake web's workers), in µs.
double PeerThreadsMicros() {
    const cpu_set_t &peers = benchcores::Cores().peers;
    double micros = 0;
    DIR *tasks = ::opendir("/proc/self/task");
    if (!tasks) return 0;
    while (const dirent *entry = ::readdir(tasks)) {
        const pid_t tid = static_cast<pid_t>(std::atoi(entry->d_name));
        cpu_set_t cores;
        CPU_ZERO(&cores);
        if (tid <= 0 || ::sched_getaffinity(tid, sizeof cores, &cores) != 0 || !CPU_EQUAL(&cores, &peers)) continue;
        micros += TaskMicros(tid);
    }
    ::closedir(tasks);
    return micros;
}

void BM_PairedIdle(benchmark::State &state) {
    const int rooms = static_cast<int>(state.range(0));
    RaiseFileLimit();
    RoomsProcess child;
    std::string error;
    if (!child.Start(rooms, error)) return state.SkipWithError(error.c_str());

    Core core;
    if (!core.controller) return state.SkipWithError("no controller service");
    RunLoopFor(300);
    double emptyTick = 0, emptyThread = 0;
    const double emptyWakeups = MeasureTicks(10, emptyTick, emptyThread);

    std::vector<KRC::KRCKaloRoomsService *> sessions;
    if (!PairAll(*core.controller, child, sessions, error)) return state.SkipWithError(error.c_str());
    RunLoopFor(2000); // what the handshakes set off is done

    const unsigned int interval = KRC::KRCServiceManager::HeartbeatInterval();
    // At the SDK's level an idle room logs only its quiet-link request and the answer, every 8 s or so, as the product
    // does (made here at once, not on the logging thread); the last lines captured say what went wrong.
    logging::ScopedLogCapture log;
    benchcpu::Meter meter;
    int turns = 0;
    for (auto _ : state)
        turns += RunLoopFor(interval);
    const double ticks = double(state.iterations());
    meter.Finish(state);
    const double all = state.counters["all_threads_us"];
    for (size_t i = 0; i < sessions.size(); ++i)
        if (!Connected(sessions[i])) {
            std::string why = "the link of " + RoomName(int(i)) + " did not stay up;";
            const auto lines = log.Lines();
            for (size_t k = lines.size() > 6 ? lines.size() - 6 : 0; k < lines.size(); ++k)
                why += " [" + lines[k].text + "]";
            return state.SkipWithError(why.c_str());
        }
    if (!child.Finish(error)) return state.SkipWithError(error.c_str());
    state.counters["tick_us"] = all;
    state.counters["empty_tick_us"] = emptyTick;
    state.counters["per_room_us"] = rooms ? (all - emptyTick) / rooms : 0.0;
    state.counters["wakeups_per_tick"] = turns / ticks;
    state.counters["empty_wakeups_per_tick"] = emptyWakeups;
    state.counters["quiet_link_periods"] = ticks / double(TicksPerQuietLinkRound());
}
BENCHMARK(BM_PairedIdle)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->ArgName("rooms")
    ->Iterations(benchsmoke::Iterations(2 * TicksPerQuietLinkRound(), TicksPerQuietLinkRound()))
    ->Unit(benchmark::kMillisecond);

// Every room asked for at once, as a controller that starts with its rooms does: the handshakes come
// back together, so hundreds of links are ready in the same turn of the loop. One iteration pairs all
// of them from nothing, in a controller process of its own (this program started again with
// --pairing-burst N): memory freed by an earlier pairing in the same process would be taken again by the
// next one, and its growth would read about nothing; a fresh process grows by what the pairing holds.
// Counters:
//  - pair_ms: wall time from the first connect to the last room verified;
//  - per_room_ms: pair_ms / n (flat from 100 to 5,000 rooms when a burst costs what its rooms cost);
//  - all_threads_us: the controller process's processor time for the whole pairing, every thread counted;
//  - sdk_thread_us: the SDK thread's own share of it (its run loop: the handshakes, the rooms' reports);
//  - held_mb: resident memory the paired rooms hold once the handshakes are done, over the process's before;
//  - peak_mb: the highest resident memory from the first connect to the end of the settle (the kernel's
//    high-water mark, reset before the pairing), over the process's before, so never below held_mb;
//  - worst_pair_ms, worst_per_room_ms, worst_peak_mb: the same of the worst burst of the iterations (the others are
//    their mean), so one burst over its bound shows.
struct BurstFigures {
    double pairMs = 0, cpuUs = 0, heldMb = 0, peakMb = 0, sdkUs = 0;
};

// The controller's side of one burst, in its own process: prints "burst <pair_ms> <cpu_us> <held_mb> <peak_mb>
// <sdk_thread_us>" or "error <why>".
int PairingBurstProcess(int rooms) {
    RaiseFileLimit();
    RoomsProcess child;
    std::string error;
    if (!child.Start(rooms, error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    auto core = std::make_unique<Core>();
    if (!core->controller) {
        std::printf("error no controller service\n");
        return 1;
    }
    RunLoopFor(300);
    logging::Logging_Flush();
    const double before = double(StatusBytes("VmRSS"));
    ResetPeakResident();
    const double cpuStart = benchcpu::ProcessMicros(), sdkStart = TaskMicros(::gettid());
    const auto start = std::chrono::steady_clock::now();
    std::vector<KRC::KRCKaloRoomsService *> sessions;
    if (!PairAll(*core->controller, child, sessions, error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    const double pairMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    logging::Logging_Flush();
    const double cpuUs = benchcpu::ProcessMicros() - cpuStart, sdkUs = TaskMicros(::gettid()) - sdkStart;
    RunLoopFor(500);
    const double heldMb = (double(StatusBytes("VmRSS")) - before) / 1e6;
    // Read after the settle: the mark covers the pairing and what it set off.
    const double peakMb = (double(StatusBytes("VmHWM")) - before) / 1e6;
    if (!child.Finish(error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    std::printf("burst %.3f %.1f %.3f %.3f %.1f\n", pairMs, cpuUs, heldMb, peakMb, sdkUs);
    std::fflush(stdout);
    core.reset();
    return 0;
}

// In a burst process about to start: the cores split as this process split them, all of them allowed and the peers'
// named (a process started from the code's cores alone would run its rooms and any web beside the controller).
void SplitCoresAsHere() {
    const benchcores::Split &split = benchcores::Cores();
    cpu_set_t all;
    CPU_OR(&all, &split.code, &split.peers);
    ::sched_setaffinity(0, sizeof all, &all);
    ::setenv("KRC_BENCH_PEER_CPUS", benchcores::Describe(split.peers).c_str(), 1);
}

// One burst in a fresh controller process (`mode` its switch); false with the reason when it did not pair.
bool RunBurstProcess(const char *mode, int rooms, BurstFigures &figures, std::string &error) {
    bool ok = false;
    error = "the burst process ended without its figures";
    const bool exited = benchfresh::RunFreshProcess(
        {"bench_rooms_loopback", mode, std::to_string(rooms)},
        [&](const char *line) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            if (first == "burst")
                ok = static_cast<bool>(words >> figures.pairMs >> figures.cpuUs >> figures.heldMb >> figures.peakMb >>
                                       figures.sdkUs);
            else if (first == "error")
                error = line;
        },
        SplitCoresAsHere);
    return ok && exited;
}

void BM_PairingBurst(benchmark::State &state) {
    const int rooms = static_cast<int>(state.range(0));
    BurstFigures sum, worst;
    for (auto _ : state) {
        BurstFigures one;
        std::string error;
        if (!RunBurstProcess("--pairing-burst", rooms, one, error)) return state.SkipWithError(error.c_str());
        sum.pairMs += one.pairMs;
        sum.cpuUs += one.cpuUs;
        sum.sdkUs += one.sdkUs;
        sum.heldMb += one.heldMb;
        sum.peakMb += one.peakMb;
        worst.pairMs = std::max(worst.pairMs, one.pairMs);
        worst.peakMb = std::max(worst.peakMb, one.peakMb);
    }
    const double n = double(state.iterations());
    state.counters["all_threads_us"] = sum.cpuUs / n;
    state.counters["sdk_thread_us"] = sum.sdkUs / n;
    state.counters["pair_ms"] = sum.pairMs / n;
    state.counters["per_room_ms"] = sum.pairMs / n / rooms;
    state.counters["held_mb"] = sum.heldMb / n;
    state.counters["peak_mb"] = sum.peakMb / n;
    state.counters["worst_pair_ms"] = worst.pairMs;
    state.counters["worst_per_room_ms"] = worst.pairMs / rooms;
    state.counters["worst_peak_mb"] = worst.peakMb;
}
BENCHMARK(BM_PairingBurst)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->ArgName("rooms")
    ->Iterations(benchsmoke::Iterations(3))
    ->Unit(benchmark::kMillisecond);

// The same burst through the controller service, as the application pairs: every room is traded for its
// tokens by its activation code at the fake web, which answers the room's connection information, and the
// service then connects it. A room counts as paired once its init information arrived, as failed once
// something would tell the application so (a failed connect, a refused or timed-out verification, a link
// lost before the init information, or a result of the service's own). A failed room is paired again as the
// application does it: when another attempt may get past the failure (the room or the web not reached or not
// answering in time, the web in trouble, the controller's own set-up), after 2 s, then twice as long each
// time up to 60 s; a refusal is final. The burst settles when every room is paired or refused; a room that is
// neither after 240 s (still failing, or lost: neither paired nor told of) errors the run with their count and
// the first of them. What the failed attempts saw first is written to the error stream, with how many saw it.
// Counters: pair_ms and per_room_ms (first request to the last room settled, retries included; worst_pair_ms of
// the worst burst), all_threads_us, web_us (its share on the fake web's workers, the threads on the peers' cores),
// controller_us (the rest: the controller's own) and controller_us_per_room, sdk_thread_us (the SDK thread's share of
// controller_us; the rest of it is the web module's HTTPS worker, the I/O thread and the logging thread), held_mb (the
// controller's resident memory after the burst over before it: both taken with the fake web stopped, its threads ended
// and what it freed given back to the system), heap_mb (the live heap the same way: the rooms' objects, whichever
// thread made them), web_mb (what stopping the fake web after the burst gave back: its workers, their stacks, its side
// of the connections), fewest_paired and most_failed (paired in the end, refused; of the iterations' bursts),
// fewest_first_try (paired at the first attempt) and most_retries (attempts after the first, all rooms together).
// The burst's process has the cores the direct burst's has: the controller on the code's, its rooms and the fake web
// on the peers'.
// What the application would hear of a room, from the core's events as the public pre-meeting service reads them:
// a failed connect, or a link lost before the init information, is the link failed; the room's verification
// timing out or refused is its own result.
class RoomWatch : public KRC::IKRCPreMeetingHelperSink {
public:
    // `told` collects the rooms whose watch heard something that may settle them (paired, or a failure), so the
    // burst's wait looks at those rooms only, not at every room still pending at every turn of the loop.
    RoomWatch(std::vector<int> &told, int index) : m_told(told), m_index(index) {}
    void OnKRConnectionConnect(int result, const Text &) override {
        if (result != 0) Fail(PairingResult::kLinkFailed, "connect " + std::to_string(result));
        m_up = result == 0;
    }
    void OnKRConnectionCloseWithReason(int reason) override { Ended("close " + std::to_string(reason)); }
    void OnKRKickedOutByReason(KRC::KPKickedOutReason reason) override {
        const std::string why = "kick " + std::to_string(static_cast<int>(reason));
        if (reason == KRC::KPKickedOutByKaloPresenceVerifyTimeOut)
            Fail(PairingResult::kVerifyTimedOut, why);
        else if (reason == KRC::KPKickedOutByKaloPresenceVerifyConnectionFail)
            Fail(PairingResult::kVerifyRefused, why);
        else
            Ended(why);
        m_up = false;
    }
    void OnNotifyDisconnected() override { Ended("disconnected"); }
    void OnUpdatePTInitInfos(const KRC::KRCPTInitInfos &) override {
        paired = true;
        m_up = false;
        m_told.push_back(m_index);
    }
    bool paired = false;
    int result = 0;      // the result the application is told of, 0 before a failure
    std::string failure; // what it was told of first
    // Another attempt starts: what the last one saw is forgotten.
    void Restart() {
        result = 0;
        failure.clear();
        m_up = false;
    }

private:
    void Fail(int code, const std::string &why) {
        if (result) return;
        result = code;
        failure = why;
        m_told.push_back(m_index);
    }
    // A link that was up and ends before the init information is a failed pairing.
    void Ended(const std::string &why) {
        if (m_up) Fail(PairingResult::kLinkFailed, why + " before the init information");
        m_up = false;
    }
    bool m_up = false;
    std::vector<int> &m_told;
    int m_index;
};

int ServiceBurstProcess(int rooms) {
    RaiseFileLimit();
    RoomsProcess child;
    std::string error;
    if (!child.Start(rooms, error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    // The maker's web answers every controller at once; the fake web gets a worker for each client, and
    // runs on the peers' cores, as the rooms do: its thousands of threads are not the controller's.
    fakeweb::FakeWeb::SetWorkersOfNewServers(size_t(rooms) + 16);
    fakeweb::FakeWeb::SetServerThreadSetupOfNewServers([] {
        const cpu_set_t &peers = benchcores::Cores().peers;
        ::sched_setaffinity(0, sizeof peers, &peers);
    });
    auto env = std::make_unique<controllertest::ControllerEnv>();
    if (!env->ok()) {
        std::printf("error %s\n", env->error().c_str());
        return 1;
    }
    logging::SetMinLogLevel(2);
    std::vector<fakeweb::FakeRoom> known;
    for (int i = 0; i < rooms; ++i) {
        fakeweb::FakeRoom room;
        room.id = RoomName(i);
        room.name = room.id;
        room.address = "tcp|pkg|rlb://127.0.0.1:" + std::to_string(child.addresses[size_t(i)].port);
        room.publicKey = child.addresses[size_t(i)].publicKey;
        room.roomToken = child.addresses[size_t(i)].token;
        known.push_back(room);
    }
    env->web().web().SetRooms(known);
    KRC::KRCThirdPartyControllerService &controller = env->controller();
    const std::string code = env->web().web().ActivationCode();
    RunLoopFor(300);
    logging::Logging_Flush();
    // The fake web shares this process but none of its memory is the rooms': its workers (one a room), their stacks
    // and the server's side of every connection. The memory before and after the burst is taken with the web
    // stopped (its threads ended, what they freed given back), so the difference is what the controller holds.
    fakeweb::FakeWeb &web = env->web().web();
    const int webPort = web.Port();
    web.Stop();
    ::malloc_trim(0);
    const double before = double(StatusBytes("VmRSS"));
    const double heapBefore = double(krctest::LiveHeapBytes());
    if (!web.Start(webPort)) {
        std::printf("error the fake web did not start again: %s\n", web.StartError().c_str());
        return 1;
    }
    const double cpuStart = benchcpu::ProcessMicros(), webStart = PeerThreadsMicros(),
                 sdkStart = TaskMicros(::gettid());
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<RoomWatch>> watches;
    std::vector<int> told; // rooms that may have settled since the wait last looked (a room may be in it twice)
    for (int i = 0; i < rooms; ++i) {
        const Text room(RoomName(i));
        KRC::KRCKaloRoomsService *session =
            controller.AddKaloRoomsService(room) ? controller.GetKaloRoomsService(room) : nullptr;
        if (!session || !session->GetPreMeetingHelper()) {
            std::printf("error a room has no session\n");
            return 1;
        }
        auto watch = std::make_shared<RoomWatch>(told, i);
        session->GetPreMeetingHelper()->AddSink(watch);
        watches.push_back(watch);
        if (!controller.ThirdParty_PairRoom(Text(code), room)) {
            std::printf("error a pairing was not sent\n");
            return 1;
        }
    }
    const auto &results = env->thirdPartySink->pairResults;
    struct Attempts {
        int reported = 0;     // the service's own result of the current attempt, when it gave one
        int retries = 0;      // attempts after the first
        int delayMs = 0;      // the last wait before another attempt
        bool waiting = false; // another attempt is due at `next`
        bool refused = false; // a failure another attempt would not get past
        std::chrono::steady_clock::time_point next;
    };
    std::vector<Attempts> attempts(static_cast<size_t>(rooms));
    // The loop asks at every turn; it looks at the rooms told of something since it last looked, and at those waiting
    // for another attempt, not at every room still pending: a look over thousands of rooms at every turn would cost
    // the controller's thread, and be counted as the controller's, more than the rooms themselves.
    int openRooms = rooms;                           // neither paired nor refused
    std::vector<char> settledRoom(size_t(rooms), 0); // paired or refused, and counted so
    std::vector<int> waiting;                        // rooms whose next attempt is due at their `next`
    std::map<std::string, int> why;                  // what the failed attempts saw first, and how many
    size_t seenResults = 0;
    bool sendFailed = false;
    const auto settle = [&](int i) {
        settledRoom[size_t(i)] = 1;
        --openRooms;
    };
    const auto settled = [&] {
        for (; seenResults < results.size(); ++seenResults) {
            const std::string &id = results[seenResults].first;
            const int i = std::atoi(id.c_str() + std::strlen("bench-room-"));
            if (i >= 0 && i < rooms && results[seenResults].second != 0) {
                attempts[size_t(i)].reported = results[seenResults].second;
                told.push_back(i);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        std::vector<int> look;
        look.swap(told);
        for (const int i : look) {
            if (settledRoom[size_t(i)]) continue;
            RoomWatch &w = *watches[size_t(i)];
            Attempts &a = attempts[size_t(i)];
            if (w.paired) {
                settle(i);
                continue;
            }
            if (a.waiting) continue; // the wait below forgets what the failed attempt still tells
            if (!w.result && !a.reported) continue;
            const std::string seen = a.reported ? "result " + std::to_string(a.reported) : w.failure;
            ++why[seen];
            // As the application reads the failure.
            if (!PairingResult::retries(PairingResult::kindOf(a.reported ? a.reported : w.result))) {
                a.refused = true;
                settle(i);
                continue;
            }
            a.delayMs = a.delayMs ? std::min(a.delayMs * 2, 60000) : 2000;
            a.next = now + std::chrono::milliseconds(a.delayMs);
            a.waiting = true;
            waiting.push_back(i);
        }
        std::erase_if(waiting, [&](int i) {
            RoomWatch &w = *watches[size_t(i)];
            Attempts &a = attempts[size_t(i)];
            // What the failed attempt still tells meanwhile is that attempt's.
            w.Restart();
            a.reported = 0;
            if (now < a.next) return false;
            a.waiting = false;
            ++a.retries;
            if (!controller.ThirdParty_PairRoom(Text(code), Text(RoomName(i)))) sendFailed = true;
            return true;
        });
        return openRooms == 0 || sendFailed;
    };
    const bool done = Pmx::RunLoop::Current().RunUntil(settled, Pmx::TimeDelta::FromMilliseconds(240000));
    const double pairMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    logging::Logging_Flush();
    const double cpuUs = benchcpu::ProcessMicros() - cpuStart, webUs = PeerThreadsMicros() - webStart,
                 sdkUs = TaskMicros(::gettid()) - sdkStart;
    RunLoopFor(500);
    const double withWeb = double(StatusBytes("VmRSS"));
    web.Stop();
    ::malloc_trim(0);
    RunLoopFor(200);
    const double after = double(StatusBytes("VmRSS"));
    const double heldMb = (after - before) / 1e6, webMb = (withWeb - after) / 1e6;
    const double heapMb = (double(krctest::LiveHeapBytes()) - heapBefore) / 1e6;
    if (sendFailed) {
        std::printf("error another pairing was not sent\n");
        return 1;
    }
    int paired = 0, failed = 0, unsettled = 0, firstTry = 0, retries = 0;
    std::string unsettledWhat;
    for (int i = 0; i < rooms; ++i) {
        const Attempts &a = attempts[size_t(i)];
        retries += a.retries;
        if (watches[size_t(i)]->paired) {
            ++paired;
            if (!a.retries) ++firstTry;
        } else if (a.refused) {
            ++failed;
        } else {
            ++unsettled;
            if (unsettled <= 5)
                unsettledWhat += " " + RoomName(i) + (a.waiting || a.retries ? " (failing)" : " (lost)");
        }
    }
    for (const auto &[what, count] : why)
        std::fprintf(stderr, "%d failed attempts of %d rooms: %s\n", count, rooms, what.c_str());
    if (!done || unsettled > 0) {
        std::printf("error %d of %d rooms neither paired nor refused within 240 s:%s\n", unsettled, rooms,
                    unsettledWhat.c_str());
        return 1;
    }
    if (!child.Finish(error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    std::printf("service %.3f %.1f %.3f %.3f %.3f %d %d %d %d %.1f %.1f\n", pairMs, cpuUs, heldMb, heapMb, webMb,
                paired, failed, firstTry, retries, webUs, sdkUs);
    std::fflush(stdout);
    env.reset();
    return 0;
}

void BM_ServicePairingBurst(benchmark::State &state) {
    const int rooms = static_cast<int>(state.range(0));
    // The fake web's threads give their stacks back when they end (none kept for threads to come).
    const char *given = std::getenv("GLIBC_TUNABLES");
    const std::string tunables =
        (given && *given ? std::string(given) + ":" : std::string()) + "glibc.pthread.stack_cache_size=0";
    double pairMs = 0, cpuUs = 0, webUs = 0, sdkUs = 0, heldMb = 0, heapMb = 0, webMb = 0, worstMs = 0;
    int paired = rooms, failed = 0, firstTry = rooms, retries = 0;
    for (auto _ : state) {
        std::string error = "the burst process ended without its figures";
        bool ok = false;
        double ms = 0, cpu = 0, held = 0, heap = 0, webHeld = 0, web = 0, sdk = 0;
        int p = 0, f = 0, t = 0, r = 0;
        const bool exited = benchfresh::RunFreshProcess(
            {"bench_rooms_loopback", "--service-burst", std::to_string(rooms)},
            [&](const char *line) {
                std::istringstream words(line);
                std::string first;
                words >> first;
                if (first == "service")
                    ok = static_cast<bool>(words >> ms >> cpu >> held >> heap >> webHeld >> p >> f >> t >> r >> web >>
                                           sdk);
                else if (first == "error")
                    error = line;
            },
            [&] {
                SplitCoresAsHere();
                ::setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
            });
        if (!ok || !exited) return state.SkipWithError(error.c_str());
        pairMs += ms;
        cpuUs += cpu;
        webUs += web;
        sdkUs += sdk;
        heldMb += held;
        heapMb += heap;
        webMb += webHeld;
        worstMs = std::max(worstMs, ms);
        paired = std::min(paired, p);
        failed = std::max(failed, f);
        firstTry = std::min(firstTry, t);
        retries = std::max(retries, r);
    }
    const double n = double(state.iterations());
    state.counters["pair_ms"] = pairMs / n;
    state.counters["per_room_ms"] = pairMs / n / rooms;
    state.counters["worst_pair_ms"] = worstMs;
    state.counters["all_threads_us"] = cpuUs / n;
    state.counters["web_us"] = webUs / n;
    state.counters["controller_us"] = (cpuUs - webUs) / n;
    state.counters["controller_us_per_room"] = (cpuUs - webUs) / n / rooms;
    state.counters["sdk_thread_us"] = sdkUs / n;
    state.counters["held_mb"] = heldMb / n;
    state.counters["heap_mb"] = heapMb / n;
    state.counters["web_mb"] = webMb / n;
    state.counters["fewest_paired"] = paired;
    state.counters["most_failed"] = failed;
    state.counters["fewest_first_try"] = firstTry;
    state.counters["most_retries"] = retries;
}
BENCHMARK(BM_ServicePairingBurst)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->ArgName("rooms")
    ->Iterations(benchsmoke::Iterations(3))
    ->Unit(benchmark::kMillisecond);

// A room on a long link: n rooms paired (in a controller process of its own, as a burst is), then each room sends
// 10^5 notices on its link as fast as its socket takes them (a room waits while the controller leaves a MiB unread),
// as a room in busy meetings does over days. The controller's replay guard keeps a window
// of the link's last nonces in bounded memory, so what a room holds after them is what it held idle, plus the window.
// Counters (KB a room, over the process's before the pairing):
//  - idle_kb: held once the handshakes are done (live heap; resident memory in idle_rss_kb);
//  - long_kb: held after each room's 10^5 frames (live heap; resident in long_rss_kb);
//  - long_over_idle: long_kb / idle_kb;
//  - guard_kb: what each room's replay guard holds after them (the same for every room);
//  - per_frame_us: the controller's wall time for the frames, over all rooms' frames.
// A room whose link did not stay up or that dropped it for an overrun, or whose frames did not all arrive within 300 s,
// errors the run.
struct LongLinkFigures {
    double idleKb = 0, idleRssKb = 0, longKb = 0, longRssKb = 0, guardKb = 0, perFrameUs = 0;
};

// The controller's side, in its own process: prints "long <idle_kb> <idle_rss_kb> <long_kb> <long_rss_kb>
// <guard_kb> <per_frame_us>" or "error <why>".
int LongLinkProcess(int rooms, long frames) {
    using Probe = KRC::KRCKaloRoomsServiceTestProbe;
    RaiseFileLimit();
    RoomsProcess child;
    std::string error;
    auto fail = [&](const std::string &why) {
        std::printf("error %s\n", why.c_str());
        return 1;
    };
    if (!child.Start(rooms, error)) return fail(error);
    auto core = std::make_unique<Core>();
    if (!core->controller) return fail("no controller service");
    RunLoopFor(300);
    logging::Logging_Flush();
    const double heapBefore = double(krctest::LiveHeapBytes()), rssBefore = double(StatusBytes("VmRSS"));
    std::vector<KRC::KRCKaloRoomsService *> sessions;
    if (!PairAll(*core->controller, child, sessions, error)) return fail(error);
    RunLoopFor(500);
    logging::Logging_Flush();
    const double idleHeap = double(krctest::LiveHeapBytes()) - heapBefore;
    const double idleRss = double(StatusBytes("VmRSS")) - rssBefore;
    std::vector<uint64_t> taken;
    for (auto *s : sessions)
        taken.push_back(Probe::Guard(*s).Taken());
    const auto start = std::chrono::steady_clock::now();
    child.SendFrames(frames);
    const bool arrived = Pmx::RunLoop::Current().RunUntil(
        [&] {
            for (size_t i = 0; i < sessions.size(); ++i)
                if (Probe::Guard(*sessions[i]).Taken() < taken[i] + uint64_t(frames)) return false;
            return true;
        },
        Pmx::TimeDelta::FromMilliseconds(300000));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!arrived) return fail("not every room's frames arrived within 300 s");
    for (size_t i = 0; i < sessions.size(); ++i)
        if (!Connected(sessions[i])) return fail("the link of " + RoomName(int(i)) + " did not stay up");
    RunLoopFor(500);
    logging::Logging_Flush();
    const double longHeap = double(krctest::LiveHeapBytes()) - heapBefore;
    const double longRss = double(StatusBytes("VmRSS")) - rssBefore;
    if (!child.Finish(error)) return fail(error);
    const double n = rooms;
    std::printf("long %.2f %.2f %.2f %.2f %.2f %.3f\n", idleHeap / n / 1024, idleRss / n / 1024, longHeap / n / 1024,
                longRss / n / 1024, double(Probe::Guard(*sessions.front()).HeldBytes()) / 1024,
                ms * 1000 / (n * double(frames)));
    std::fflush(stdout);
    core.reset();
    return 0;
}

void BM_LongLinkHeld(benchmark::State &state) {
    const int rooms = static_cast<int>(state.range(0));
    const long frames = static_cast<long>(state.range(1));
    const benchcores::Split &split = benchcores::Cores();
    cpu_set_t all;
    CPU_OR(&all, &split.code, &split.peers);
    const std::string peers = benchcores::Describe(split.peers);
    LongLinkFigures sum;
    for (auto _ : state) {
        LongLinkFigures one;
        bool ok = false;
        std::string error = "the long-link process ended without its figures";
        const bool exited = benchfresh::RunFreshProcess(
            {"bench_rooms_loopback", "--long-link", std::to_string(rooms), std::to_string(frames)},
            [&](const char *line) {
                std::istringstream words(line);
                std::string first;
                words >> first;
                if (first == "long")
                    ok = static_cast<bool>(words >> one.idleKb >> one.idleRssKb >> one.longKb >> one.longRssKb >>
                                           one.guardKb >> one.perFrameUs);
                else if (first == "error")
                    error = line;
            },
            [&] {
                ::sched_setaffinity(0, sizeof all, &all);
                ::setenv("KRC_BENCH_PEER_CPUS", peers.c_str(), 1);
            });
        if (!ok || !exited) return state.SkipWithError(error.c_str());
        sum.idleKb += one.idleKb;
        sum.idleRssKb += one.idleRssKb;
        sum.longKb += one.longKb;
        sum.longRssKb += one.longRssKb;
        sum.guardKb += one.guardKb;
        sum.perFrameUs += one.perFrameUs;
    }
    const double n = double(state.iterations());
    state.counters["idle_kb"] = sum.idleKb / n;
    state.counters["idle_rss_kb"] = sum.idleRssKb / n;
    state.counters["long_kb"] = sum.longKb / n;
    state.counters["long_rss_kb"] = sum.longRssKb / n;
    state.counters["long_over_idle"] = sum.idleKb > 0 ? sum.longKb / sum.idleKb : 0.0;
    state.counters["guard_kb"] = sum.guardKb / n;
    state.counters["per_frame_us"] = sum.perFrameUs / n;
}
BENCHMARK(BM_LongLinkHeld)
    ->Args({10, 100000})
    ->ArgNames({"rooms", "frames"})
    ->Iterations(benchsmoke::Iterations(2, 1))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::strcmp(argv[1], "--serve-rooms") == 0)
        return ServeRooms(std::atoi(argv[2]), std::atoi(argv[3]));
    benchcores::PinCodeUnderTest();
    if (argc == 3 && std::strcmp(argv[1], "--pairing-burst") == 0) return PairingBurstProcess(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--service-burst") == 0) return ServiceBurstProcess(std::atoi(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--long-link") == 0)
        return LongLinkProcess(std::atoi(argv[2]), std::atol(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
