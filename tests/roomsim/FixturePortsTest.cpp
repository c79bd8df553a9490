// The ports the fixtures listen on: outside the kernel's ephemeral range, never handed out twice in a process nor to
// two processes at once, and a fixture's port taken by another program when it listens again is named. The MQTT
// client ids of simulated rooms are their own.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FreePort.h"
#include "RoomSimulator.h"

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
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    const std::string note = krctest::PortTakenNote(port);
    EXPECT_EQ(note.rfind("port " + std::to_string(port) + " on 127.0.0.1 is taken by ", 0), 0u) << note;
    EXPECT_NE(note.find("(pid " + std::to_string(::getpid()) + ")"), std::string::npos) << note;
    ::close(fd);
}

TEST(FixturePorts, EachSimulatedRoomHasClientIdsOfItsOwn) {
    const roomsim::RoomSimOptions first, second;
    EXPECT_NE(first.controllerClientId, second.controllerClientId);
    EXPECT_NE(first.roomClientId, second.roomClientId);
    EXPECT_NE(first.roomClientId.find("-" + std::to_string(::getpid()) + "-"), std::string::npos)
        << "the process's id in it: rooms of two processes on one broker differ too";
}

} // namespace
