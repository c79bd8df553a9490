// The ports the fixtures listen on: outside the kernel's ephemeral range, never handed out twice in a process nor to
// two processes at once, free while only lingering connections hold them, and a fixture's port taken by another
// program when it listens again is named. The MQTT
// client ids of simulated rooms are their own.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FakeWeb.h"
#include "FreePort.h"
#include "RoomSimulator.h"
#include "TestPki.h"

namespace {

bool Ephemeral(uint16_t port) {
    const auto [low, high] = krctest::EphemeralPortRange();
    return port >= low && port <= high;
}

TEST(FixturePorts, ComeFromOutsideTheEphemeralRangeAndAreHandedOutOnce) {
    // A process beside this one, made before any of the ports below are handed out (with this process's picks to
    // come, if it has picked before): it is handed none of them.
    int go[2], out[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(go[1]);
        ::close(out[0]);
        char byte;
        if (::read(go[0], &byte, 1) != 1) ::_exit(1);
        for (int i = 0; i < 300; ++i) {
            const uint16_t port = krctest::FreeLoopbackPort();
            if (::write(out[1], &port, sizeof port) != sizeof port) ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(go[0]);
    ::close(out[1]);
    std::set<uint16_t> handed;
    for (int i = 0; i < 300; ++i) {
        const uint16_t port = i % 3 == 2 ? krctest::FreeUdpPortOn() : krctest::FreeLoopbackPort();
        ASSERT_NE(port, 0);
        EXPECT_FALSE(Ephemeral(port)) << port;
        EXPECT_TRUE(handed.insert(port).second) << port << " handed out twice";
    }
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    uint16_t port = 0;
    int seen = 0;
    while (::read(out[0], &port, sizeof port) == sizeof port) {
        ++seen;
        EXPECT_NE(port, 0);
        EXPECT_EQ(handed.count(port), 0u) << port << " handed out to both processes";
    }
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(seen, 300);
}

TEST(FixturePorts, AListenerOnAPortIsNamedByItsProgram) {
    const uint16_t port = krctest::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    EXPECT_EQ(krctest::PortTakenNote(port), "");
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // As the fixtures' listeners bind: a port handed out may still hold an earlier test's connections in TIME_WAIT.
    const int on = 1;
    ASSERT_EQ(::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on), 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0) << std::strerror(errno);
    ASSERT_EQ(::listen(fd, 1), 0);
    const std::string note = krctest::PortTakenNote(port);
    EXPECT_EQ(note.rfind("port " + std::to_string(port) + " on 127.0.0.1 is taken by ", 0), 0u) << note;
    EXPECT_NE(note.find("(pid " + std::to_string(::getpid()) + ")"), std::string::npos) << note;
    ::close(fd);
}

// After a burst of rooms, thousands of their ports hold connections in TIME_WAIT. The listeners bind with
// SO_REUSEADDR and can take such a port, so the picker counts it free; only a listener keeps a port from it.
TEST(FixturePorts, APortWhoseConnectionsLingerInTimeWaitIsFree) {
    const uint16_t port = krctest::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    EXPECT_FALSE(krctest::FreeToListen(SOCK_STREAM, {"127.0.0.1"}, port)) << "a listener holds it";
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    const int accepted = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    // The listener's side closes first, so its end of the connection, on the port, is the one left in TIME_WAIT.
    ::close(accepted);
    ::close(client);
    ::close(listener);
    const std::string local = krctest::LoopbackTableAddress(port);
    const auto lingering = [&] {
        for (const auto &e : krctest::TcpSockets())
            if (e.local == local && e.state == "06") return true;
        return false;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!lingering() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_TRUE(lingering()) << "no connection of port " << port << " in TIME_WAIT";
    // A bind without SO_REUSEADDR is refused there: what a picker that bound so took for a taken port.
    const int plain = ::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_NE(::bind(plain, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ::close(plain);
    EXPECT_TRUE(krctest::FreeToListen(SOCK_STREAM, {"127.0.0.1"}, port));
    // A listener made as the fixtures' listeners are (their HTTP servers among them) takes it.
    const int fixture = ::socket(AF_INET, SOCK_STREAM, 0);
    krctest::UseListenerOptions(fixture);
    EXPECT_EQ(::bind(fixture, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    EXPECT_EQ(::listen(fixture, 1), 0);
    ::close(fixture);
    // So does the fake web, an HTTP server of a library whose own default socket options would be refused the port.
    kwebtest::TestPki pki;
    ASSERT_TRUE(pki.ok());
    fakeweb::FakeWeb web(pki.certFile(), pki.keyFile());
    EXPECT_TRUE(web.Start(port)) << web.StartError();
    web.Stop();
}

TEST(FixturePorts, EachSimulatedRoomHasClientIdsOfItsOwn) {
    const roomsim::RoomSimOptions first, second;
    EXPECT_NE(first.controllerClientId, second.controllerClientId);
    EXPECT_NE(first.roomClientId, second.roomClientId);
    EXPECT_NE(first.roomClientId.find("-" + std::to_string(::getpid()) + "-"), std::string::npos)
        << "the process's id in it: rooms of two processes on one broker differ too";
}

} // namespace
