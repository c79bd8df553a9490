// The network information of the machine: host name and the addresses of its "en", "eth" and
// "wl" interfaces.

#include <unistd.h>

#include <gtest/gtest.h>

#include "NetLab.h"

namespace {

// Interfaces with their addresses in this namespace; every one has a peer named p<name>, which
// is never reported.
bool AddInterface(const std::string &name, const std::vector<std::string> &addresses, bool up = true) {
    std::string cmd = "ip link add " + name + " type veth peer name p" + name + " && ip link set " + name +
                      " addrgenmode none && ip link set p" + name + " addrgenmode none";
    for (const auto &a : addresses)
        cmd += " && ip addr add " + a + " dev " + name + (a.find(':') != std::string::npos ? " nodad" : "");
    if (up) cmd += " && ip link set " + name + " up && ip link set p" + name + " up";
    return netlab::Sh(cmd);
}

} // namespace

TEST(NetDiagNetworkInfo, ReportsTheAddressesOfWiredAndWirelessInterfacesInNameOrder) {
    NETLAB_REQUIRE();
    ASSERT_TRUE(AddInterface("en0", {"192.0.2.20/24", "2001:db8::5/64", "192.0.2.21/24"}));
    ASSERT_TRUE(AddInterface("en10", {"198.51.100.10/24"}));
    ASSERT_TRUE(AddInterface("en2", {"2001:db8:2::2/64"}));
    ASSERT_TRUE(AddInterface("eth1", {"203.0.113.1/24"}));
    ASSERT_TRUE(AddInterface("wlan0", {"203.0.113.50/24"}));
    ASSERT_TRUE(AddInterface("bridge0", {"198.51.100.99/24"}));
    ASSERT_TRUE(AddInterface("en7", {"192.0.2.77/24"}, false)); // down: not reported

    NetDiagNetworkInfo info;
    info.hostName = "before";
    ASSERT_EQ(NetDiagGetNetworkInfo(1, &info), 1);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(info.hostName, host);

    const struct {
        const char *name;
        std::vector<std::string> v4, v6;
    } expected[] = {
        {"en0", {"192.0.2.20", "192.0.2.21"}, {"2001:db8::5"}},
        {"en10", {"198.51.100.10"}, {}},
        {"en2", {}, {"2001:db8:2::2"}},
        {"eth1", {"203.0.113.1"}, {}},
        {"wlan0", {"203.0.113.50"}, {}},
    };
    ASSERT_EQ(info.interfaces.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_TRUE(info.interfaces[i].valid);
        EXPECT_EQ(info.interfaces[i].name, expected[i].name);
        EXPECT_EQ(info.interfaces[i].reserved, "");
        EXPECT_EQ(info.interfaces[i].ipv4Addresses, expected[i].v4);
        EXPECT_EQ(info.interfaces[i].ipv6Addresses, expected[i].v6);
    }

    // The family flag changes nothing; a second call appends again.
    ASSERT_EQ(NetDiagGetNetworkInfo(0, &info), 1);
    ASSERT_EQ(info.interfaces.size(), 2 * std::size(expected));
    EXPECT_EQ(info.interfaces[5].name, "en0");
    EXPECT_EQ(info.interfaces[5].ipv6Addresses, expected[0].v6);
}
