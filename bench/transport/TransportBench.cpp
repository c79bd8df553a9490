// Messages per second and round-trip latency of 1 KiB messages through the transport over
// loopback TCP and TLS, next to a blocking asio client of the same framing against the same echo
// server, written as a careful asio user writes it (a step's frames in one write, reads into a large
// buffer with the frames parsed from it). The ratios, from the medians of the repetitions, are printed after the table,
// with the context switches of the whole process (client, link and echo peer) per round trip. The echo peers run on
// cores of their own (BenchCores.h). Each runs quiet and loaded: loaded, a load generator keeps every core of the
// program busy (LoadGenerator.h), as on a loaded CI machine. The transport runs twice: as it waits for work now ("vx")
// and with the fixed 50 µs spin-and-yield after every burst of earlier versions ("vxfixed"). On a shared machine run
// for example `taskset -c 0-3 bench_transport --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true`:
// the repetitions of both sides then alternate. The "paired" benchmarks go further: the transport and
// asio take turns of a few round trips (or batches) inside each repetition, so that both see the
// same load; their ratio is the one to judge on a shared machine. Both clients set the same socket
// options (TCP_NODELAY, 512 KiB buffers, as the SDK's link does). "ThroughputFromLoop" sends the
// transport's batches from a callback of its loop, as the SDK's heartbeat does, where the
// transport writes a batch together; "Throughput" sends them from outside a callback (the transport writes the
// first at once and gathers the rest, written together as its loop next looks). The paired
// benchmarks' processor time is the client's: the calling thread's and, for the transport, its I/O
// thread's (the echo peers and the load are not counted), and beside it every thread's but the load's;
// the last table gives throughput, processor time per message and round trips per second, each as a
// ratio to asio's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

#include <asio.hpp>
#include <asio/ssl.hpp>
#include <glib.h>
#include <pmx/RunLoop.h>
#include <sys/resource.h>
#include <time.h>
#include <vx/async_socket_it.h>
#include <vx/vx.h>

#include "BenchCores.h"
#include "BenchSmoke.h"
#include "LoadGenerator.h"
#include "MedianRatioReporter.h"
#include "TestPeer.h"

namespace {

using vxtest::TestPeer;

constexpr size_t kMessageBytes = 1024;
constexpr int kBatch = 64;            // messages in flight per throughput step
constexpr int kSocketBufferKib = 512; // both clients' send and receive buffers, as the SDK's link asks

// Voluntary and involuntary context switches of every thread of this process so far.
double ProcessContextSwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_nvcsw + usage.ru_nivcsw);
}

// Processor time of the calling thread so far.
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The threads of this process now (their kernel ids).
std::vector<pid_t> ProcessThreads() {
    std::vector<pid_t> tids;
    if (DIR *dir = ::opendir("/proc/self/task")) {
        while (dirent *e = ::readdir(dir))
            if (e->d_name[0] != '.') tids.push_back(pid_t(std::atoi(e->d_name)));
        ::closedir(dir);
    }
    std::sort(tids.begin(), tids.end());
    return tids;
}

// Processor time so far of another thread of this process (the kernel's per-thread clock of that id).
double OtherThreadCpuSeconds(pid_t tid) {
    const clockid_t clock = clockid_t((~unsigned(tid)) << 3) | 6; // per thread, scheduler time
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) return 0;
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Echo peers on 127.0.0.1, each on its own thread, for the whole run.
struct EchoServers {
    TestPeer tcp{TestPeer::Mode::Tcp};
    TestPeer tls{TestPeer::Mode::Tls};
    EchoServers() {
        tcp.Echo();
        tls.Echo();
    }
};

// The echo peers' threads (their kernel ids), once they run.
std::vector<pid_t> &PeerThreads() {
    static std::vector<pid_t> tids;
    return tids;
}

TestPeer &Server(bool tls) {
    static const std::unique_ptr<EchoServers> servers = [] {
        benchcores::PeerScope peerCores;
        const std::vector<pid_t> before = ProcessThreads();
        auto made = std::make_unique<EchoServers>();
        const std::vector<pid_t> after = ProcessThreads();
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::back_inserter(PeerThreads()));
        return made;
    }();
    return tls ? servers->tls : servers->tcp;
}

// Processor time so far of the echo peers' threads.
double PeerCpuSeconds() {
    double sum = 0;
    for (pid_t tid : PeerThreads())
        sum += OtherThreadCpuSeconds(tid);
    return sum;
}

// The transport, driven from this thread's own run loop.
class VxClient : public tnx::async_socket_sink_it {
public:
    explicit VxClient(bool tls) {
        TestPeer &server = Server(tls); // its threads are the peer's, not the client's
        const std::vector<pid_t> before = ProcessThreads();
        vx_init(77, tnx::VX_API_VERSION, nullptr, 0, nullptr);
        // The threads the library started (its I/O thread) work for this client.
        const std::vector<pid_t> after = ProcessThreads();
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(m_helpers));
        m_remote = tnx::socket_ctx_t::new_instance(server.url().c_str(), 0, tnx::FAMILY_ANY, nullptr);
        if (tls) m_remote->set_cert_fingerprint(server.fingerprint().data(), 32);
        m_local = tnx::socket_ctx_t::new_instance("0.0.0.0", 0, m_remote->get_transport(), 0, tnx::FAMILY_ANY, nullptr);
        m_local->set_rlb_buffersize(kSocketBufferKib, kSocketBufferKib);
        m_socket = tnx::async_socket_it::new_instance(m_local, nullptr);
        m_socket->connect(m_remote, this, 5000, 0);
        Wait([this] { return m_connected != 0; });
    }
    ~VxClient() override {
        m_socket->close(0);
        m_socket->release();
        m_local->release();
        m_remote->release();
        vx_uninit(77);
    }
    bool ok() const { return m_connected == 1; }
    // Processor time so far of the threads that work for the client beside the calling one.
    double HelperCpuSeconds() const {
        double sum = 0;
        for (pid_t tid : m_helpers)
            sum += OtherThreadCpuSeconds(tid);
        return sum;
    }

    void Send(const std::string &payload) {
        tnx::msg_db_t *msg = tnx::msg_db_t::new_instance(uint32_t(payload.size()));
        msg->write(payload.data(), uint32_t(payload.size()));
        m_socket->send(msg, 0);
        msg->release();
    }
    // The frames of a step, each sent as the SDK sends a message (the transport gathers those after the first).
    void SendBatch(const std::string &payload, int count) {
        for (int i = 0; i < count; ++i)
            Send(payload);
    }
    // The messages sent from one callback of the client's loop, as the SDK's heartbeat sends its
    // requests: the transport writes those after the first together once the callback returns.
    void SendFromLoop(const std::string &payload, int count) {
        m_loop.loop().Post([this, &payload, count] {
            for (int i = 0; i < count; ++i)
                Send(payload);
        });
    }
    void WaitReceived(uint64_t n) {
        Wait([&] { return m_received >= n; });
    }
    uint64_t received() const { return m_received; }

    void *query_interface(tnx::iid_t) override { return nullptr; }
    void on_connect(int result, tnx::async_socket_it *, tnx::thread_wrapper_t *) override {
        m_connected = result == 0 ? 1 : 2;
    }
    int on_data_indicate(tnx::msg_db_t *msg, tnx::async_socket_it *, tnx::socket_ctx_t *) override {
        char buf[kMessageBytes];
        msg->read(buf, sizeof buf);
        benchmark::DoNotOptimize(buf);
        ++m_received;
        return 0;
    }
    void on_send(int, tnx::async_socket_it *) override {}
    void on_close(int, tnx::async_socket_it *) override { m_connected = 2; }

private:
    template <typename Pred> void Wait(Pred pred) {
        GMainContext *ctx = m_loop.loop().context();
        while (!pred() && m_connected != 2)
            g_main_context_iteration(ctx, TRUE);
    }
    Pmx::ScopedThreadRunLoop m_loop; // declared first: the socket below delivers to it
    tnx::socket_ctx_t *m_remote = nullptr;
    tnx::socket_ctx_t *m_local = nullptr;
    tnx::async_socket_it *m_socket = nullptr;
    int m_connected = 0;
    uint64_t m_received = 0;
    std::vector<pid_t> m_helpers;
};

// The baseline: blocking asio as a careful user writes it, same framing, same server. A step's frames
// go out gathered in one write (a reused buffer), and reads fill a large buffer from which the frames
// are parsed, so that one read takes every frame the kernel holds.
class AsioClient {
public:
    explicit AsioClient(bool tls) : m_ssl(asio::ssl::context::tls_client), m_rx(kReadBufferBytes) {
        TestPeer &server = Server(tls);
        asio::ip::tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), server.port());
        if (tls) {
            m_tls = std::make_unique<asio::ssl::stream<asio::ip::tcp::socket>>(m_io, m_ssl);
            m_tls->next_layer().connect(ep);
            SetOptions(m_tls->next_layer());
            m_tls->handshake(asio::ssl::stream_base::client);
        } else {
            m_tcp = std::make_unique<asio::ip::tcp::socket>(m_io);
            m_tcp->connect(ep);
            SetOptions(*m_tcp);
        }
    }
    bool ok() const { return true; }
    double HelperCpuSeconds() const { return 0; } // the calling thread does it all
    void Send(const std::string &payload) { SendBatch(payload, 1); }
    // count frames of the payload, in one write.
    void SendBatch(const std::string &payload, int count) {
        m_tx.clear();
        for (int i = 0; i < count; ++i)
            AppendFrame(payload);
        if (m_tls)
            asio::write(*m_tls, asio::buffer(m_tx));
        else
            asio::write(*m_tcp, asio::buffer(m_tx));
    }
    void WaitReceived(uint64_t n) {
        while (m_received < n) {
            if (TakeFrame()) continue;
            // Not a whole frame left: keep the partial one at the front and read as much as fits behind it.
            if (m_begin > 0) {
                std::memmove(m_rx.data(), m_rx.data() + m_begin, m_end - m_begin);
                m_end -= m_begin;
                m_begin = 0;
            }
            if (m_end == m_rx.size()) m_rx.resize(m_rx.size() * 2); // a frame larger than the buffer
            const asio::mutable_buffer room = asio::buffer(m_rx.data() + m_end, m_rx.size() - m_end);
            m_end += m_tls ? m_tls->read_some(room) : m_tcp->read_some(room);
        }
    }
    uint64_t received() const { return m_received; }

private:
    static constexpr size_t kReadBufferBytes = 256 * 1024;
    // The options the transport's link sets (TCP_NODELAY, and the socket buffers VxClient asks for).
    static void SetOptions(asio::ip::tcp::socket &socket) {
        socket.set_option(asio::ip::tcp::no_delay(true));
        socket.set_option(asio::socket_base::send_buffer_size(kSocketBufferKib * 1024));
        socket.set_option(asio::socket_base::receive_buffer_size(kSocketBufferKib * 1024));
    }
    void AppendFrame(const std::string &payload) {
        const uint32_t len = uint32_t(payload.size());
        const uint8_t header[4] = {uint8_t(len >> 24), uint8_t(len >> 16), uint8_t(len >> 8), uint8_t(len)};
        m_tx.insert(m_tx.end(), header, header + 4);
        m_tx.insert(m_tx.end(), payload.begin(), payload.end());
    }
    // One whole frame off the front of the read buffer, if there is one.
    bool TakeFrame() {
        const size_t have = m_end - m_begin;
        if (have < 4) return false;
        const uint8_t *h = m_rx.data() + m_begin;
        const size_t len = (size_t(h[0]) << 24) | (size_t(h[1]) << 16) | (size_t(h[2]) << 8) | h[3];
        if (have < 4 + len) {
            if (4 + len > m_rx.size()) m_rx.resize(4 + len + m_rx.size()); // room for it once compacted
            return false;
        }
        benchmark::DoNotOptimize(h + 4);
        m_begin += 4 + len;
        if (m_begin == m_end) m_begin = m_end = 0;
        ++m_received;
        return true;
    }
    asio::io_context m_io;
    asio::ssl::context m_ssl;
    std::unique_ptr<asio::ssl::stream<asio::ip::tcp::socket>> m_tls;
    std::unique_ptr<asio::ip::tcp::socket> m_tcp;
    std::vector<uint8_t> m_tx;
    std::vector<uint8_t> m_rx;
    size_t m_begin = 0, m_end = 0; // the unparsed bytes of m_rx
    uint64_t m_received = 0;
};

template <typename Client> void BM_RoundTrip(benchmark::State &state, bool tls) {
    benchload::LoadGenerator load(int(state.range(0)));
    Client client(tls);
    if (!client.ok()) {
        state.SkipWithError("connect failed");
        return;
    }
    const std::string payload(kMessageBytes, 'p');
    uint64_t sent = 0;
    const double switchesBefore = ProcessContextSwitches();
    for (auto _ : state) {
        client.Send(payload);
        client.WaitReceived(++sent);
    }
    state.counters["switches"] =
        benchmark::Counter(ProcessContextSwitches() - switchesBefore, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(int64_t(state.iterations()));
}

template <typename Client> void BM_Throughput(benchmark::State &state, bool tls) {
    benchload::LoadGenerator load(int(state.range(0)));
    Client client(tls);
    if (!client.ok()) {
        state.SkipWithError("connect failed");
        return;
    }
    const std::string payload(kMessageBytes, 't');
    uint64_t sent = 0;
    for (auto _ : state) {
        client.SendBatch(payload, kBatch);
        sent += kBatch;
        client.WaitReceived(sent);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatch);
    state.SetBytesProcessed(int64_t(state.iterations()) * kBatch * int64_t(kMessageBytes));
}

// Both clients in one benchmark, taking turns of kTurnSteps steps each (the first side alternates),
// each turn timed on its own: a change of load on a shared machine, which lasts far longer than a
// turn, falls on both alike, where separate benchmarks (even interleaved) each catch the load of
// their own half second. Both connect and warm up before the clock runs. Counters: each side's steps
// per second and context switches per step over the repetition, and ratio (transport / asio).
constexpr int kTurnSteps = 16;
constexpr int kWarmUpSteps = 64;

// The load generator, and its threads (their kernel ids), so that the process's threads but the load's can be counted.
struct CountedLoad {
    explicit CountedLoad(int threadsPerCore)
        : before(ProcessThreads()), load(threadsPerCore), threads(ProcessThreads()) {
        std::vector<pid_t> started;
        std::set_difference(threads.begin(), threads.end(), before.begin(), before.end(), std::back_inserter(started));
        threads.swap(started);
    }
    // The threads of this process now but the load's.
    std::vector<pid_t> Others() const {
        const std::vector<pid_t> now = ProcessThreads();
        std::vector<pid_t> others;
        std::set_difference(now.begin(), now.end(), threads.begin(), threads.end(), std::back_inserter(others));
        return others;
    }
    std::vector<pid_t> before;
    benchload::LoadGenerator load;
    std::vector<pid_t> threads; // sorted
};

// Processor time so far of the given threads of this process.
double ThreadsCpuSeconds(const std::vector<pid_t> &tids) {
    double sum = 0;
    for (pid_t tid : tids)
        sum += OtherThreadCpuSeconds(tid);
    return sum;
}

template <typename Ours, typename Step> void BM_Paired(benchmark::State &state, bool tls, Step step) {
    const CountedLoad load(int(state.range(0)));
    Ours ours(tls);
    AsioClient plain(tls);
    if (!ours.ok() || !plain.ok()) {
        state.SkipWithError("connect failed");
        return;
    }
    const std::string payload(kMessageBytes, 'p');
    for (int i = 0; i < kWarmUpSteps; ++i) {
        step(ours, payload);
        step(plain, payload);
    }
    // Every thread but the load's, once both clients run: this one, the transport's own, the echo peers'.
    const std::vector<pid_t> counted = load.Others();
    using Clock = std::chrono::steady_clock;
    struct Side {
        Clock::duration time{};
        double switches = 0;
        double cpuSeconds = 0;       // of this thread and the client's own threads (the library's I/O thread)
        double helperCpuSeconds = 0; // of the client's own threads alone
        double peerCpuSeconds = 0;   // of the echo peers' threads
        double allCpuSeconds = 0;    // of every thread of the process but the load's (client, I/O thread, echo peer)
    } oursSide, plainSide;
    bool oursFirst = true;
    const auto turn = [&](auto &client, Side &side) {
        const double switchesBefore = ProcessContextSwitches();
        const double helpersBefore = client.HelperCpuSeconds();
        const double peerBefore = PeerCpuSeconds();
        const double allBefore = ThreadsCpuSeconds(counted);
        const double cpuBefore = ThreadCpuSeconds();
        const auto start = Clock::now();
        for (int i = 0; i < kTurnSteps; ++i)
            step(client, payload);
        side.time += Clock::now() - start;
        side.cpuSeconds += ThreadCpuSeconds() - cpuBefore;
        side.allCpuSeconds += ThreadsCpuSeconds(counted) - allBefore;
        side.peerCpuSeconds += PeerCpuSeconds() - peerBefore;
        const double helpers = client.HelperCpuSeconds() - helpersBefore;
        side.helperCpuSeconds += helpers;
        side.cpuSeconds += helpers;
        side.switches += ProcessContextSwitches() - switchesBefore;
    };
    for (auto _ : state) {
        if (oursFirst) {
            turn(ours, oursSide);
            turn(plain, plainSide);
        } else {
            turn(plain, plainSide);
            turn(ours, oursSide);
        }
        oursFirst = !oursFirst;
    }
    const Clock::duration oursTime = oursSide.time, plainTime = plainSide.time;
    const double steps = double(state.iterations()) * kTurnSteps;
    const double oursSeconds = std::chrono::duration<double>(oursTime).count();
    const double plainSeconds = std::chrono::duration<double>(plainTime).count();
    if (steps == 0 || oursSeconds <= 0 || plainSeconds <= 0) return;
    state.counters["vx_per_s"] = steps / oursSeconds;
    state.counters["asio_per_s"] = steps / plainSeconds;
    state.counters["ratio"] = plainSeconds / oursSeconds;
    state.counters["vx_switches"] = oursSide.switches / steps;
    state.counters["asio_switches"] = plainSide.switches / steps;
    state.counters["vx_cpu_us"] = oursSide.cpuSeconds * 1e6 / steps;
    state.counters["asio_cpu_us"] = plainSide.cpuSeconds * 1e6 / steps;
    state.counters["vx_io_cpu_us"] = oursSide.helperCpuSeconds * 1e6 / steps; // the I/O thread's part of vx_cpu_us
    // How busy the echo peer was in each side's turns (its processor time over their wall time): near 1, the peer
    // sets the pace, not the client.
    state.counters["vx_peer_busy"] = oursSide.peerCpuSeconds / oursSeconds;
    state.counters["asio_peer_busy"] = plainSide.peerCpuSeconds / plainSeconds;
    if (plainSide.cpuSeconds > 0) state.counters["cpu_ratio"] = oursSide.cpuSeconds / plainSide.cpuSeconds;
    // Over every thread but the load's: the echo peer's work for each side counts too.
    state.counters["vx_all_cpu_us"] = oursSide.allCpuSeconds * 1e6 / steps;
    state.counters["asio_all_cpu_us"] = plainSide.allCpuSeconds * 1e6 / steps;
    if (plainSide.allCpuSeconds > 0) state.counters["all_cpu_ratio"] = oursSide.allCpuSeconds / plainSide.allCpuSeconds;
}

struct RoundTripStep {
    uint64_t vx = 0, asio = 0;
    template <typename Client> void operator()(Client &client, const std::string &payload) {
        uint64_t &sent = std::is_same_v<Client, AsioClient> ? asio : vx;
        client.Send(payload);
        client.WaitReceived(++sent);
    }
};

struct ThroughputStep {
    uint64_t vx = 0, asio = 0;
    template <typename Client> void operator()(Client &client, const std::string &payload) {
        uint64_t &sent = std::is_same_v<Client, AsioClient> ? asio : vx;
        client.SendBatch(payload, kBatch);
        sent += kBatch;
        client.WaitReceived(sent);
    }
};

// The same batches, the transport's sent from a callback of its loop (the asio client has none).
struct ThroughputFromLoopStep : ThroughputStep {
    template <typename Client> void operator()(Client &client, const std::string &payload) {
        if constexpr (std::is_same_v<Client, AsioClient>) {
            ThroughputStep::operator()(client, payload);
        } else {
            client.SendFromLoop(payload, kBatch);
            vx += kBatch;
            client.WaitReceived(vx);
        }
    }
};

// The transport as it waits for work, or with the wait of earlier versions (the baseline).
template <tnx::io_wait_t Mode> struct VxWith : VxClient {
    explicit VxWith(bool tls) : VxClient((tnx::vx_set_io_wait(Mode), tls)) {}
    ~VxWith() override { tnx::vx_set_io_wait(tnx::io_wait_t::adaptive); }
};
using Vx = VxWith<tnx::io_wait_t::adaptive>;
using VxFixed = VxWith<tnx::io_wait_t::fixed_spin>;

void BM_RoundTrip_vx(benchmark::State &s, bool tls) { BM_RoundTrip<Vx>(s, tls); }
void BM_RoundTrip_vxfixed(benchmark::State &s, bool tls) { BM_RoundTrip<VxFixed>(s, tls); }
void BM_RoundTrip_asio(benchmark::State &s, bool tls) { BM_RoundTrip<AsioClient>(s, tls); }
void BM_Throughput_vx(benchmark::State &s, bool tls) { BM_Throughput<Vx>(s, tls); }
void BM_Throughput_vxfixed(benchmark::State &s, bool tls) { BM_Throughput<VxFixed>(s, tls); }
void BM_Throughput_asio(benchmark::State &s, bool tls) { BM_Throughput<AsioClient>(s, tls); }
// Arg: load generator threads per core (0 quiet, 1 loaded).
#define TRANSPORT_BENCH(fn)                                                                                            \
    BENCHMARK_CAPTURE(fn, tcp, false)->ArgName("load")->Arg(0)->Arg(1)->UseRealTime();                                 \
    BENCHMARK_CAPTURE(fn, tls, true)->ArgName("load")->Arg(0)->Arg(1)->UseRealTime()
TRANSPORT_BENCH(BM_RoundTrip_vx);
TRANSPORT_BENCH(BM_RoundTrip_vxfixed);
TRANSPORT_BENCH(BM_RoundTrip_asio);
TRANSPORT_BENCH(BM_Throughput_vx);
TRANSPORT_BENCH(BM_Throughput_vxfixed);
TRANSPORT_BENCH(BM_Throughput_asio);
void BM_RoundTrip_paired(benchmark::State &s, bool tls) { BM_Paired<Vx>(s, tls, RoundTripStep{}); }
void BM_Throughput_paired(benchmark::State &s, bool tls) { BM_Paired<Vx>(s, tls, ThroughputStep{}); }
void BM_ThroughputFromLoop_paired(benchmark::State &s, bool tls) { BM_Paired<Vx>(s, tls, ThroughputFromLoopStep{}); }
// The paired figures are judged against 5 %: each repetition runs long enough for that (a few dozen turns were not).
#define PAIRED_BENCH(fn)                                                                                               \
    BENCHMARK_CAPTURE(fn, tcp, false)->ArgName("load")->Arg(0)->Arg(1)->UseRealTime()->MinTime(kPairedMinSeconds);     \
    BENCHMARK_CAPTURE(fn, tls, true)->ArgName("load")->Arg(0)->Arg(1)->UseRealTime()->MinTime(kPairedMinSeconds)
const double kPairedMinSeconds = benchsmoke::Brief() ? 0.01 : 2.0;
PAIRED_BENCH(BM_RoundTrip_paired);
PAIRED_BENCH(BM_Throughput_paired);
PAIRED_BENCH(BM_ThroughputFromLoop_paired);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchcores::PinCodeUnderTest();
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\ntransport / plain asio (messages per second; round trips per second), now and with the fixed "
                "spin of earlier versions:\n");
    const auto name = [](const char *bench, const char *side, const char *kind, const char *load) {
        return std::string(bench) + "_" + side + "/" + kind + "/load:" + load + "/real_time";
    };
    for (const char *bench : {"BM_RoundTrip", "BM_Throughput"})
        for (const char *kind : {"tcp", "tls"})
            for (const char *load : {"0", "1"}) {
                double ours = 0, fixed = 0, plain = 0;
                if (!reporter.Median(name(bench, "asio", kind, load), plain)) continue;
                const bool haveOurs = reporter.Median(name(bench, "vx", kind, load), ours);
                const bool haveFixed = reporter.Median(name(bench, "vxfixed", kind, load), fixed);
                std::printf("  %-14s %s %-6s: now %.0f = %.2f, fixed spin %.0f = %.2f, asio %.0f\n", bench, kind,
                            *load == '0' ? "quiet" : "loaded", ours, haveOurs ? ours / plain : 0.0, fixed,
                            haveFixed ? fixed / plain : 0.0, plain);
            }
    std::printf("context switches per round trip (now, fixed spin, plain asio):\n");
    for (const char *kind : {"tcp", "tls"})
        for (const char *load : {"0", "1"}) {
            double ours = 0, fixed = 0, plain = 0;
            // A side left out of the run (--benchmark_filter) shows as 0.
            const bool haveOurs = reporter.Median(name("BM_RoundTrip", "vx", kind, load), ours, "switches");
            const bool haveFixed = reporter.Median(name("BM_RoundTrip", "vxfixed", kind, load), fixed, "switches");
            if (reporter.Median(name("BM_RoundTrip", "asio", kind, load), plain, "switches") && (haveOurs || haveFixed))
                std::printf("  %s %-6s: %.1f, %.1f, %.1f\n", kind, *load == '0' ? "quiet" : "loaded", ours, fixed,
                            plain);
        }
    // The paired benchmarks' names carry their minimum time.
    char pairedTime[32];
    std::snprintf(pairedTime, sizeof pairedTime, "/min_time:%.3f", kPairedMinSeconds);
    std::printf(
        "the same, both in one benchmark taking turns (median of the repetitions' ratios; per second: "
        "transport, asio; context switches per step: transport, asio; processor time of the client's threads per "
        "step in us: transport, asio; share of the turns' wall time the echo peer was busy: transport's, asio's):\n");
    for (const char *bench : {"BM_RoundTrip_paired", "BM_Throughput_paired", "BM_ThroughputFromLoop_paired"})
        for (const char *kind : {"tcp", "tls"})
            for (const char *load : {"0", "1"}) {
                const std::string run = std::string(bench) + "/" + kind + "/load:" + load + pairedTime + "/real_time";
                double ratio = 0, ours = 0, plain = 0, oursSwitches = 0, plainSwitches = 0, oursCpu = 0, plainCpu = 0,
                       oursPeer = 0, plainPeer = 0;
                if (!reporter.Median(run, ratio, "ratio")) continue;
                reporter.Median(run, ours, "vx_per_s");
                reporter.Median(run, plain, "asio_per_s");
                reporter.Median(run, oursSwitches, "vx_switches");
                reporter.Median(run, plainSwitches, "asio_switches");
                reporter.Median(run, oursCpu, "vx_cpu_us");
                reporter.Median(run, plainCpu, "asio_cpu_us");
                reporter.Median(run, oursPeer, "vx_peer_busy");
                reporter.Median(run, plainPeer, "asio_peer_busy");
                std::printf("  %-28s %s %-6s: %.2f (%.0f, %.0f; %.1f, %.1f; %.1f, %.1f; %.2f, %.2f)\n", bench, kind,
                            *load == '0' ? "quiet" : "loaded", ratio, ours, plain, oursSwitches, plainSwitches, oursCpu,
                            plainCpu, oursPeer, plainPeer);
            }
    // The figures the transport is held to, each a ratio to asio's in this run (medians of the repetitions'
    // ratios): throughput and round trips at least asio's rate at no more than its processor time, on both
    // transports, quiet and loaded. Processor time is the client's threads' (the calling thread and the I/O
    // thread) and, in brackets, every thread's but the load's (the echo peer's work for the client counts too).
    std::printf("against asio (transport / asio): throughput, processor time per message [all threads]; round trips "
                "per second, processor time per round trip [all threads] (goal: >= 1.00, <= 1.00; >= 1.00, <= 1.00); "
                "from the loop: throughput, processor time per message [all threads]:\n");
    for (const char *kind : {"tcp", "tls"})
        for (const char *load : {"0", "1"}) {
            struct Figures {
                bool have = false;
                double rate = 0, cpu = 0, all = 0;
            };
            const auto paired = [&](const char *bench) {
                const std::string run = std::string(bench) + "/" + kind + "/load:" + load + pairedTime + "/real_time";
                Figures f;
                f.have = reporter.Median(run, f.rate, "ratio") && reporter.Median(run, f.cpu, "cpu_ratio");
                reporter.Median(run, f.all, "all_cpu_ratio");
                return f;
            };
            const Figures throughput = paired("BM_Throughput_paired");
            const Figures roundTrips = paired("BM_RoundTrip_paired");
            const Figures fromLoop = paired("BM_ThroughputFromLoop_paired");
            if (!throughput.have && !roundTrips.have && !fromLoop.have) continue;
            const bool held = throughput.have && roundTrips.have && throughput.rate >= 1.0 && throughput.cpu <= 1.0 &&
                              roundTrips.rate >= 1.0 && roundTrips.cpu <= 1.0;
            std::printf("  %s %-6s: %.3f, %.3f [%.3f]; %.3f, %.3f [%.3f]; %.3f, %.3f [%.3f]  %s\n", kind,
                        *load == '0' ? "quiet" : "loaded", throughput.rate, throughput.cpu, throughput.all,
                        roundTrips.rate, roundTrips.cpu, roundTrips.all, fromLoop.rate, fromLoop.cpu, fromLoop.all,
                        held ? "holds" : "misses");
        }
    benchmark::Shutdown();
    return 0;
}
