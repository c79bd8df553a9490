/*
 * Turns a sniff result into one line of log text by appending its fields to a stream in a fixed
 * order. The basic fields are written for each result, while the optional ones depend on their has
 * flags. The address text is built by a helper that serves both the local and the remote end.
 */
#include "PacketSniffResultText.h"

#include <sstream>

// The text starts with a space, and the address and its type are written even when empty.
std::string NetDiagAddressInfoText(const NetDiagAddressInfo &a) {
    std::ostringstream os;
    os << " ip: " << a.ip << ", ip type: " << a.ipType;
    if (a.hasDeviceName) os << " , device name: " << a.deviceName;
    if (a.hasDomain) os << " , domain: " << a.domain;
    return os.str();
}

std::string PacketSniffResultText(const PacketSniffResult &r) {
    std::ostringstream os;
    // The local address decides for both ends: when it is empty, the remote address is left out
    // too.
    if (!r.localInfo.ip.empty())
        os << " local address information: " << NetDiagAddressInfoText(r.localInfo)
           << ", remote address information: " << NetDiagAddressInfoText(r.remoteInfo) << ", ";
    os << "is destination: " << r.isDestination << ", round trip time(average round trip time for MTR): " << r.rtt;
    if (r.hasText) os << r.text;
    os << ", status: " << r.status << ", index(rtt for ping): " << r.index;
    // From here a figure that was not set is omitted instead of printed as zero, so the log tells
    // the two apart.
    if (r.hasBestRtt) os << ", best round trip time: " << r.bestRtt;
    if (r.hasWorstRtt) os << ", worst round trip time: " << r.worstRtt;
    if (r.hasJitter) os << ", jitter: " << r.jitter;
    if (r.hasWorstJitter) os << ", worst jitter: " << r.worstJitter;
    if (r.hasStdDev) os << ", standard deviation: " << r.stdDev;
    if (r.hasIpList) {
        os << ", IP address lists: "
           << "[";
        // Each address is followed by a space, so a and b give "[a b ]" and an empty list gives
        // "[]".
        for (const auto &ip : r.ipList)
            os << ip << " ";
        os << "]";
    }
    if (r.hasIp) os << ", IP address: " << r.ip;
    if (r.hasMinRtt) os << ", minimum round trip time: " << r.minRtt;
    if (r.hasMaxRtt) os << ", maximum round trip time: " << r.maxRtt;
    if (r.hasAvgRtt) os << ", average round trip time: " << r.avgRtt;
    if (r.hasSentPackets) os << ", total sent packets: " << r.sentPackets;
    if (r.hasReceivedPackets) os << ", total received packets: " << r.receivedPackets;
    if (r.hasPacketLoss) os << ", packet loss: " << r.packetLoss;
    return os.str();
}
