/*
 * Collects the addresses of the wired and wireless interfaces and the host name. The system lists
 * one entry per address, so fill first groups the entries by interface name and family in a map,
 * then appends one record per interface.
 */
#include "kMacNetInfo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>
#include <map>

namespace {

// Matches by prefix: "enp3s0", "eth0" and "wlan0" pass, "lo" and "tun0" do not.
bool reported(const char *name) {
    return std::strncmp(name, "en", 2) == 0 || std::strncmp(name, "eth", 3) == 0 || std::strncmp(name, "wl", 2) == 0;
}

} // namespace

void kMacNetInfo::fill(NetDiagNetworkInfo *out) const {
    if (!out) return;
    char unused[128];
    gethostname(unused, sizeof unused);
    std::map<std::string, std::map<std::string, std::vector<std::string>>> found;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) == 0 && list) {
        for (ifaddrs *e = list; e; e = e->ifa_next) {
            // The system may list an interface with no address, so ifa_addr is checked before its
            // family is read.
            if (!e->ifa_name || !reported(e->ifa_name) || !e->ifa_addr) continue;
            // Either flag is enough, and both lie in the low byte that the mask keeps.
            if (!(e->ifa_flags & 0xFF & (IFF_UP | IFF_RUNNING))) continue;
            if (e->ifa_addr->sa_family == AF_INET6) {
                // 46 bytes hold the longest IPv6 text with its terminator; 16 do the same for IPv4
                // below.
                char buf[46] = {};
                if (inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6 *>(e->ifa_addr)->sin6_addr, buf, sizeof buf))
                    found[e->ifa_name]["ipv6_address"].push_back(buf);
            } else if (e->ifa_addr->sa_family == AF_INET) {
                char buf[16] = {};
                if (inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in *>(e->ifa_addr)->sin_addr, buf, sizeof buf))
                    found[e->ifa_name]["ipv4_address"].push_back(buf);
            }
        }
    }
    if (list) freeifaddrs(list);
    for (auto &[name, keys] : found) {
        NetDiagInterfaceInfo info;
        info.valid = true;
        info.name = name;
        // Indexing creates an empty list when the interface has no address of that family.
        info.ipv4Addresses = keys["ipv4_address"];
        info.ipv6Addresses = keys["ipv6_address"];
        out->interfaces.push_back(std::move(info));
    }
    // Zero-filled and offered one byte short, so the name stays terminated even if it is cut.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) out->hostName = host;
}
