#include "EjabberdBroker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FreePort.h"
#include "LoopbackRelay.h"
#include "TestPki.h"

namespace kwebtest {

namespace {

constexpr const char *kPerl = "/usr/bin/perl";
constexpr const char *kErlCall = "/usr/lib/erlang/bin/erl_call";
constexpr const char *kAgent = KRC_CLUSTER_AGENT;

std::string FindErl() {
    for (const char *p : {"/usr/bin/erl", "/usr/lib/erlang/bin/erl", "/usr/local/bin/erl"})
        if (::access(p, X_OK) == 0) return p;
    return std::string();
}

// ejabberd's external authentication protocol on stdin/stdout: each request a 2-byte big-endian length and
// "auth:User:Host:Password" (or "isuser:User:Host", ...), each answer 2-byte length 2 and 2-byte result, 1 for yes.
// A user is known when the credentials file (one "user<TAB>password" a line) names it; a password is right when it is
// the one named with it. The file is read for every request: an admission counts from the next connection on.
constexpr const char *kExtauth = R"(#!/usr/bin/perl
use strict;
use warnings;
my $file = shift;
binmode STDIN;
binmode STDOUT;
sub take {
    my ($n) = @_;
    my $b = '';
    while (length($b) < $n) {
        my $r = sysread(STDIN, $b, $n - length($b), length($b));
        exit 0 unless $r;
    }
    return $b;
}
while (1) {
    my ($op, $user, $host, $password) = split(/:/, take(unpack('n', take(2))), 4);
    my $yes = 0;
    if (defined $user && open(my $f, '<', $file)) {
        while (my $line = <$f>) {
            chomp $line;
            my ($u, $p) = split(/\t/, $line, 2);
            next unless defined $p && lc($u) eq lc($user);
            $yes = 1 if $op eq 'isuser' || ($op eq 'auth' && defined $password && $password eq $p);
        }
        close $f;
    }
    syswrite(STDOUT, pack('nn', 2, $yes));
}
)";

// Whether the MQTT service on port answers a CONNECT (an unknown client, refused) before deadline. The first
// authentication starts the node's authentication program: up means it answers that too.
bool AnswersAConnect(int port, std::chrono::steady_clock::time_point deadline) {
    static const int libraryReady = mosquitto_lib_init();
    (void)libraryReady;
    struct Probe {
        bool answered = false;
    } probe;
    mosquitto *m = mosquitto_new("krc-fixture-probe", true, &probe);
    if (!m) return false;
    mosquitto_int_option(m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_username_pw_set(m, "krc-fixture-probe", "not admitted");
    mosquitto_connect_v5_callback_set(m, [](mosquitto *, void *obj, int, int, const mosquitto_property *) {
        static_cast<Probe *>(obj)->answered = true;
    });
    // A long keepalive: the library must not give up on a slow node before the deadline does.
    bool connected = mosquitto_connect(m, "127.0.0.1", port, 300) == MOSQ_ERR_SUCCESS;
    while (connected && !probe.answered && std::chrono::steady_clock::now() < deadline)
        connected = mosquitto_loop(m, 100, 1) == MOSQ_ERR_SUCCESS || probe.answered;
    mosquitto_destroy(m);
    return probe.answered;
}

std::string RandomHex(size_t n) {
    std::random_device rd;
    std::mt19937_64 gen(rd());
    static const char *digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += digits[gen() % 16];
    return out;
}

} // namespace

std::string EjabberdBroker::FindLibraries() {
    if (FindErl().empty() || ::access(kPerl, X_OK) != 0 || ::access(kErlCall, X_OK) != 0) return std::string();
    std::error_code error;
    std::vector<std::filesystem::path> roots{"/usr/lib/erlang/lib"};
    for (const auto &d : std::filesystem::directory_iterator("/usr/lib", error))
        if (d.is_directory(error)) roots.push_back(d.path());
    for (const auto &root : roots) {
        std::error_code unreadable;
        for (const auto &d : std::filesystem::directory_iterator(root, unreadable))
            if (d.path().filename().string().rfind("ejabberd-", 0) == 0 &&
                std::filesystem::exists(d.path() / "ebin" / "ejabberd.app", unreadable))
                return root.string();
    }
    return std::string();
}

// What the nodes of one cluster share. The first node's thread makes it; the admissions may come from any thread.
struct EjabberdBroker::Share {
    std::string dir; // the authentication program, the credentials file and the resolver's settings
    std::string cookie = RandomHex(32);
    std::vector<std::string> addresses;      // of the nodes' distribution listeners, by index
    std::vector<std::string> relayAddresses; // where the others reach each node (its name's host), by index
    std::vector<std::unique_ptr<krctest::LoopbackRelay>> relays;
    int distributionPort = 0;
    std::vector<const EjabberdBroker *> nodes; // in the order they were made
    std::unique_ptr<TestPki> pki;              // the nodes' server certificate and its authority
    std::mutex usersMutex;
    std::map<std::string, std::string> users;

    // Written whole and moved into place: the program never reads half a file.
    void WriteUsers() {
        const std::string file = dir + "/users";
        {
            std::ofstream f(file + ".new");
            for (const auto &[user, password] : users)
                f << user << '\t' << password << '\n';
        }
        std::error_code error;
        std::filesystem::rename(file + ".new", file, error);
    }
    ~Share() { RemoveTree(dir); }
};

std::shared_ptr<EjabberdBroker::Share> EjabberdBroker::MakeShare(int nodes, bool cluster) {
    auto share = std::make_shared<EjabberdBroker::Share>();
    share->dir = MakeTempDir();
    for (int i = 0; i < nodes; ++i) {
        share->addresses.push_back("127.0.0." + std::to_string(i + 1));
        share->relayAddresses.push_back("127.0.0." + std::to_string(i + 101));
    }
    if (share->dir.empty()) return share;
    std::ofstream(share->dir + "/extauth") << kExtauth;
    ::chmod((share->dir + "/extauth").c_str(), 0700);
    std::ofstream(share->dir + "/inetrc") << "{lookup,[\"file\",\"native\"]}.\n{host,{127,0,0,1},[\"localhost\"]}.\n";
    share->WriteUsers();
    if (!cluster) return share;
    share->pki = std::make_unique<TestPki>();
    // ejabberd takes the certificate and its key from the files it is given.
    if (share->pki->ok()) {
        std::ofstream pem(share->dir + "/node.pem");
        pem << std::ifstream(share->pki->certFile()).rdbuf();
        pem << std::ifstream(share->pki->keyFile()).rdbuf();
    }
    return share;
}

EjabberdBroker::EjabberdBroker() : EjabberdBroker(MakeShare(1, false), 0) {}

std::vector<std::unique_ptr<EjabberdBroker>> EjabberdBroker::Cluster(int nodes) {
    nodes = std::clamp(nodes, 1, kMaxClusterNodes);
    const std::shared_ptr<Share> share = MakeShare(nodes, true);
    std::vector<std::unique_ptr<EjabberdBroker>> cluster;
    for (int i = 0; i < nodes && (cluster.empty() || cluster.back()->running()); ++i)
        cluster.emplace_back(new EjabberdBroker(share, size_t(i)));
    return cluster;
}

EjabberdBroker::EjabberdBroker(std::shared_ptr<Share> share, size_t index) : m_share(std::move(share)), m_index(index) {
    // An Erlang node boots in about 2.5 s on a quiet machine. Beside the tests that keep every core busy on purpose
    // it takes many times that: it is given up to a minute (one try; another port helps only a broker that could
    // not bind).
    m_launchWithinMs = 60000;
    m_retryAfterTimeout = false;
    m_libs = FindLibraries();
    m_dir = MakeTempDir();
    if (m_libs.empty() || m_dir.empty() || m_share->dir.empty()) {
        m_error = m_libs.empty() ? "no ejabberd: its Erlang libraries, erl or perl missing (install-deps.sh installs "
                                   "the ejabberd package)"
                                 : "no temporary directory for the broker";
        return;
    }
    static std::atomic<int> instances{0};
    m_address = m_share->addresses.at(m_index);
    m_node = "krc-test-" + std::to_string(::getpid()) + "-" + std::to_string(++instances) + "@" +
             m_share->relayAddresses.at(m_index);
    m_share->nodes.push_back(this);
    std::error_code error;
    for (const char *sub : {"spool", "log", "home"})
        std::filesystem::create_directories(m_dir + "/" + sub, error);
    // The cookie where Erlang's tools find it: the agent's probe reads it there.
    {
        const std::string cookie = m_dir + "/home/.erlang.cookie";
        std::ofstream(cookie) << m_share->cookie;
        ::chmod(cookie.c_str(), 0400);
    }
    LaunchOnAFreePort();
    if (m_pid <= 0) {
        m_error += LogTail();
        return;
    }
    if (!m_share->pki) return; // a node alone has no front to ask its agent
    // The agent asks the node through its distribution listener, as it does beside a node of the service.
    // (Another port when the one chosen was taken meanwhile: the agent ends at once then.)
    const pid_t node = m_pid;
    for (int attempt = 0; attempt < 5 && m_agentPid <= 0; ++attempt) {
        m_agentPort = krctest::FreeLoopbackPort();
        m_agentPid =
            SpawnListening({kPerl, kAgent, "--listen", "127.0.0.1:" + std::to_string(m_agentPort), "--node",
                            m_address + ":" + std::to_string(m_share->distributionPort), "--erl-call", kErlCall},
                           {"HOME=" + m_dir + "/home"}, m_agentPort);
    }
    m_pid = node;
    if (m_agentPid <= 0) {
        m_error = "the cluster agent did not listen on port " + std::to_string(m_agentPort);
        Stop();
    }
}

std::string EjabberdBroker::caFile() const { return m_share->pki ? m_share->pki->caFile() : std::string(); }

std::string EjabberdBroker::Evaluate(const std::string &expression) const {
    if (!running()) return std::string();
    const std::string input = m_dir + "/home/expression";
    std::ofstream(input) << expression << "\n";
    const std::string command = "HOME='" + m_dir + "/home' " + kErlCall + " -r -address " + m_address + ":" +
                                std::to_string(m_share->distributionPort) + " -timeout 5 -e < '" + input +
                                "' 2>/dev/null";
    FILE *out = ::popen(command.c_str(), "r");
    if (!out) return std::string();
    std::string text;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0 && text.size() < 65536;)
        text.append(buffer, n);
    ::pclose(out);
    return text;
}

std::vector<std::string> EjabberdBroker::RunningDbNodes() const {
    std::vector<std::string> names;
    const std::string text = Evaluate("mnesia:system_info(running_db_nodes).");
    // ['krc-test-1-1@127.0.0.1','krc-test-1-2@127.0.0.2']
    for (size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 1)) {
        const size_t end = text.find('\'', at + 1);
        if (end == std::string::npos) break;
        names.push_back(text.substr(at + 1, end - at - 1));
        at = end;
    }
    return names;
}

const EjabberdBroker *EjabberdBroker::RunningPeer() const {
    for (const EjabberdBroker *node : m_share->nodes)
        if (node != this && node->running()) return node;
    return nullptr;
}

bool EjabberdBroker::Launch(int port) {
    m_port = port;
    // Until the node has come up once, each try takes a fresh TLS port (the one chosen may have been taken since); a
    // node started again keeps its ports, as the front names them.
    if (m_share->pki && m_agentPid <= 0) m_tlsPort = krctest::FreeLoopbackPort();
    const std::string conf = m_dir + "/ejabberd.yml";
    {
        std::ofstream f(conf);
        f << "hosts:\n  - localhost\n"
          << "loglevel: warning\n"
          << "hide_sensitive_log_data: true\n"
          << "log_rotate_count: 0\n"
          // A node that hangs (its kernel still takes connections) is dropped by the others within 8 to 10 s, as the
          // service's nodes are configured: until then a client that connects to another node waits there for the
          // hung node's answer about its earlier session (ejabberd's default, 60 s, outlasts every client's wait).
          << "net_ticktime: 8\n"
          << "auth_method: external\n"
          << "extauth_program: \"" << m_share->dir << "/extauth " << m_share->dir << "/users\"\n"
          << "extauth_pool_size: 1\n"
          // Every connection asks the program: an admission or a new password counts at once.
          << "auth_use_cache: false\n"
          << "acme:\n  auto: false\n"
          << "listen:\n  -\n    port: " << m_port << "\n    ip: \"127.0.0.1\"\n    module: mod_mqtt\n"
          << "    backlog: 1024\n"
          // The controller's client asks for packets of at most 589,824 bytes (MQTT 5's maximum packet size), which
          // ejabberd does not heed when it sends: the listener refuses a publication whose payload would make a
          // packet over that (1 KiB is left for the header, topic and properties) and ends its publisher's session.
          << "    max_payload_size: 588800\n";
        if (m_tlsPort > 0)
            f << "  -\n    port: " << m_tlsPort << "\n    ip: \"127.0.0.1\"\n    module: mod_mqtt\n"
              << "    backlog: 1024\n    tls: true\n    max_payload_size: 588800\n"
              << "certfiles:\n  - \"" << m_share->dir << "/node.pem\"\n";
        f << "modules:\n  mod_mqtt: {}\n";
    }
    const EjabberdBroker *peer = RunningPeer();
    // The first node of a cluster to come up picks the port every node's distribution listens on.
    if (!peer) {
        std::vector<std::string> all = m_share->addresses;
        all.insert(all.end(), m_share->relayAddresses.begin(), m_share->relayAddresses.end());
        m_share->distributionPort = krctest::FreePortOnEach(all);
        m_share->relays.clear();
        for (size_t i = 0; i < m_share->addresses.size(); ++i)
            m_share->relays.push_back(std::make_unique<krctest::LoopbackRelay>(
                m_share->relayAddresses[i], m_share->addresses[i], m_share->distributionPort));
    }
    std::string address = m_address;
    std::replace(address.begin(), address.end(), '.', ',');
    // Two schedulers that sleep when idle: the node serves a handful of clients on a machine shared with the tests.
    std::vector<std::string> argv{FindErl(),
                                  "-name",
                                  m_node,
                                  "-setcookie",
                                  m_share->cookie,
                                  "-noshell",
                                  "-noinput",
                                  "+S",
                                  "2:2",
                                  "+sbwt",
                                  "none",
                                  "+sbwtdcpu",
                                  "none",
                                  "+sbwtdio",
                                  "none",
                                  "-erl_epmd_port",
                                  std::to_string(m_share->distributionPort),
                                  "-start_epmd",
                                  "false",
                                  "-kernel",
                                  "inet_dist_use_interface",
                                  "{" + address + "}",
                                  // The same from the start: a node given it only by its configuration takes up to
                                  // a minute to change over to it.
                                  "-kernel",
                                  "net_ticktime",
                                  "8",
                                  "-mnesia",
                                  "dir",
                                  "\"" + m_dir + "/spool\""};
    if (peer) {
        // Joins the cluster before ejabberd starts: the node's database takes the cluster's (its schema on disc, as
        // the tables ejabberd keeps there need), and ejabberd then copies the cluster's tables. A node that did not
        // join ends at once rather than serve alone.
        const std::string other = "'" + peer->m_node + "'";
        std::string join = "application:start(mnesia) =:= ok orelse erlang:halt(3), ";
        join += "mnesia:change_config(extra_db_nodes, [" + other + "]), ";
        join += "mnesia:change_table_copy_type(schema, node(), disc_copies), ";
        join += "lists:member(" + other + ", mnesia:system_info(running_db_nodes)) andalso ";
        join += "mnesia:table_info(schema, storage_type) =:= disc_copies orelse erlang:halt(3), ";
        // A node started again serves only once the cluster's copies of its tables are loaded: a loaded machine
        // took longer than its listener's start to copy them.
        join += "mnesia:wait_for_tables(mnesia:system_info(local_tables), 30000)";
        argv.insert(argv.end(), {"-eval", join});
    }
    argv.insert(argv.end(), {"-s", "ejabberd"});
    const std::vector<std::string> env{"ERL_LIBS=" + m_libs,
                                       "EJABBERD_CONFIG_PATH=" + conf,
                                       "EJABBERD_LOG_PATH=" + m_dir + "/log/ejabberd.log",
                                       "ERL_CRASH_DUMP=" + m_dir + "/log/erl_crash.dump",
                                       "ERL_CRASH_DUMP_BYTES=0",
                                       "ERL_INETRC=" + m_share->dir + "/inetrc",
                                       "HOME=" + m_dir + "/home"};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_launchWithinMs);
    m_pid = SpawnListening(argv, env, m_port);
    if (m_pid > 0 && !AnswersAConnect(m_port, deadline)) {
        Stop();
        m_launchTimedOut = true;
    }
    return m_pid > 0;
}

void EjabberdBroker::Admit(const std::string &user, const std::string &password) {
    std::lock_guard<std::mutex> lock(m_share->usersMutex);
    m_share->users[user] = password;
    m_share->WriteUsers();
}

bool EjabberdBroker::LogContains(const std::string &text) const {
    std::ifstream in(m_dir + "/log/ejabberd.log");
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string EjabberdBroker::LogTail() const {
    std::ifstream in(m_dir + "/log/ejabberd.log");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    if (all.empty()) return std::string();
    return "; its log ends: " + all.substr(all.size() > 2000 ? all.size() - 2000 : 0);
}

void EjabberdBroker::CutTheCluster() {
    for (const auto &relay : m_share->relays)
        relay->Cut();
}

void EjabberdBroker::HealTheCluster() {
    for (const auto &relay : m_share->relays)
        relay->Heal();
}

EjabberdBroker::~EjabberdBroker() {
    Stop();
    if (m_agentPid > 0) {
        ::kill(-m_agentPid, SIGKILL);
        ::waitpid(m_agentPid, nullptr, 0);
    }
    RemoveTree(m_dir);
    if (m_share) {
        auto &nodes = m_share->nodes;
        nodes.erase(std::remove(nodes.begin(), nodes.end(), this), nodes.end());
    }
}

} // namespace kwebtest
