#include "EjabberdBroker.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FreePort.h"
#include "TestPki.h"

namespace kwebtest {

namespace {

constexpr const char *kPerl = "/usr/bin/perl";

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
    if (FindErl().empty() || ::access(kPerl, X_OK) != 0) return std::string();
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

EjabberdBroker::EjabberdBroker() {
    // An Erlang node boots in about 2.5 s on a quiet machine. Beside the tests that keep every core busy on purpose
    // it takes many times that: it is given up to a minute (one try; another port helps only a broker that could
    // not bind).
    m_launchWithinMs = 60000;
    m_retryAfterTimeout = false;
    m_libs = FindLibraries();
    m_dir = MakeTempDir();
    if (m_libs.empty() || m_dir.empty()) {
        m_error = m_libs.empty() ? "no ejabberd: its Erlang libraries, erl or perl missing (install-deps.sh installs "
                                   "the ejabberd package)"
                                 : "no temporary directory for the broker";
        return;
    }
    static std::atomic<int> instances{0};
    m_node = "krc-test-" + std::to_string(::getpid()) + "-" + std::to_string(++instances) + "@localhost";
    m_cookie = RandomHex(32);
    std::error_code error;
    for (const char *sub : {"spool", "log", "home"})
        std::filesystem::create_directories(m_dir + "/" + sub, error);
    {
        std::ofstream(m_dir + "/extauth") << kExtauth;
        ::chmod((m_dir + "/extauth").c_str(), 0700);
        std::ofstream(m_dir + "/inetrc") << "{lookup,[\"file\",\"native\"]}.\n{host,{127,0,0,1},[\"localhost\"]}.\n";
    }
    WriteUsers();
    LaunchOnAFreePort();
    if (m_pid <= 0) m_error += LogTail();
}

bool EjabberdBroker::Launch(int port) {
    m_port = port;
    const std::string conf = m_dir + "/ejabberd.yml";
    {
        std::ofstream f(conf);
        f << "hosts:\n  - localhost\n"
          << "loglevel: warning\n"
          << "hide_sensitive_log_data: true\n"
          << "log_rotate_count: 0\n"
          << "auth_method: external\n"
          << "extauth_program: \"" << m_dir << "/extauth " << m_dir << "/users\"\n"
          << "extauth_pool_size: 1\n"
          // Every connection asks the program: an admission or a new password counts at once.
          << "auth_use_cache: false\n"
          << "acme:\n  auto: false\n"
          << "listen:\n  -\n    port: " << m_port << "\n    ip: \"127.0.0.1\"\n    module: mod_mqtt\n"
          << "    backlog: 1024\n"
          << "modules:\n  mod_mqtt: {}\n";
    }
    const std::string distPort = std::to_string(krctest::FreeLoopbackPort());
    // Two schedulers that sleep when idle: the node serves a handful of clients on a machine shared with the tests.
    const std::vector<std::string> argv{FindErl(),
                                        "-sname",
                                        m_node,
                                        "-setcookie",
                                        m_cookie,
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
                                        distPort,
                                        "-start_epmd",
                                        "false",
                                        "-kernel",
                                        "inet_dist_use_interface",
                                        "{127,0,0,1}",
                                        "-mnesia",
                                        "dir",
                                        "\"" + m_dir + "/spool\"",
                                        "-s",
                                        "ejabberd"};
    const std::vector<std::string> env{"ERL_LIBS=" + m_libs,
                                       "EJABBERD_CONFIG_PATH=" + conf,
                                       "EJABBERD_LOG_PATH=" + m_dir + "/log/ejabberd.log",
                                       "ERL_CRASH_DUMP=" + m_dir + "/log/erl_crash.dump",
                                       "ERL_CRASH_DUMP_BYTES=0",
                                       "ERL_INETRC=" + m_dir + "/inetrc",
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
    std::lock_guard<std::mutex> lock(m_usersMutex);
    m_users[user] = password;
    WriteUsers();
}

void EjabberdBroker::WriteUsers() {
    if (m_dir.empty()) return;
    // Written whole and moved into place: the program never reads half a file.
    const std::string file = m_dir + "/users";
    {
        std::ofstream f(file + ".new");
        for (const auto &[user, password] : m_users)
            f << user << '\t' << password << '\n';
    }
    std::error_code error;
    std::filesystem::rename(file + ".new", file, error);
}

std::string EjabberdBroker::LogTail() const {
    std::ifstream in(m_dir + "/log/ejabberd.log");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    if (all.empty()) return std::string();
    return "; its log ends: " + all.substr(all.size() > 2000 ? all.size() - 2000 : 0);
}

EjabberdBroker::~EjabberdBroker() {
    Stop();
    RemoveTree(m_dir);
}

} // namespace kwebtest
