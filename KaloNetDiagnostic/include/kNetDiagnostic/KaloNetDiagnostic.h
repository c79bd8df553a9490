#pragma once
// The network-diagnostic module's interface to its host: five C entry points, the sniffer
// interface and the records it fills.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#define KNETDIAG_EXPORT __attribute__((visibility("default")))

struct NetDiagAddressInfo {
    std::string ip;
    int ipType = 0; // 4 or 6
    bool hasDeviceName = false;
    std::string deviceName;
    bool hasDomain = false;
    std::string domain;
};

// The minimum and maximum round-trip times of a ping series before its first answer: a series
// with no answer (receivedPackets 0) reports these, which mean "no answer", not a time.
constexpr double kNetDiagNoAnswerMinRtt = 1.7976931348623157e308;  // the largest finite double
constexpr double kNetDiagNoAnswerMaxRtt = 2.2250738585072014e-308; // the smallest positive normal double

// One result of a run. Optional fields are a presence flag followed by the value.
//
// A probe result (kind 2) whose text is set while its status is 0 comes from a router that
// answered that the target cannot be reached; the text says why ("network unreachable", "host
// unreachable", "protocol unreachable", "administratively prohibited", ...). The path ends there:
// a traceroute reports its natural end and sends no further probe, an MTR run probes no hop
// beyond it, a ping counts the probe lost.
//
// A run whose sockets cannot be opened ends at once: an error (kind 3, errorType -1) whose text
// names each errno and what was missing, then the end of the run (kind 0); the sniffer's
// GetLastError then returns 8, 9 or 10 (NetDiagGetStrErrno gives the text).
struct PacketSniffResult {
    bool isDestination = false;
    double rtt = 0;
    bool hasText = false;
    std::string text;
    int status = 0;
    uint32_t index = 0;
    uint32_t errorType = 0;
    // 0 run ended, 1 address information, 2 probe result, 3 error, 4 stopped by the host,
    // 5 ended with state 3 or after a name-resolution error, 6 natural end
    uint32_t kind = 0;
    bool hasBestRtt = false;
    double bestRtt = 0;
    bool hasWorstRtt = false;
    double worstRtt = 0;
    bool hasJitter = false;
    double jitter = 0;
    bool hasWorstJitter = false;
    double worstJitter = 0;
    bool hasStdDev = false;
    double stdDev = 0;
    bool hasIpList = false;
    std::vector<std::string> ipList;
    bool hasIp = false;
    std::string ip;
    // Ping series: kNetDiagNoAnswerMinRtt / kNetDiagNoAnswerMaxRtt while nothing has answered.
    bool hasMinRtt = false;
    double minRtt = 0;
    bool hasMaxRtt = false;
    double maxRtt = 0;
    bool hasAvgRtt = false;
    double avgRtt = 0;
    bool hasSentPackets = false;
    uint32_t sentPackets = 0;
    bool hasReceivedPackets = false;
    uint32_t receivedPackets = 0;
    bool hasPacketLoss = false;
    double packetLoss = 0;
    bool hasLocalInfo = false;
    NetDiagAddressInfo localInfo;
    bool hasRemoteInfo = false;
    NetDiagAddressInfo remoteInfo;
};

struct NetDiagInterfaceInfo {
    bool valid = false;
    std::string name;
    std::string reserved; // never filled by this module
    std::vector<std::string> ipv4Addresses;
    std::vector<std::string> ipv6Addresses;
};

struct NetDiagNetworkInfo {
    std::string hostName;
    std::vector<NetDiagInterfaceInfo> interfaces;
};

// A packet sniffer: one diagnosis at a time against one target. Obtained from NetDiagGetSniffer,
// given back with Release (never deleted by the host).
class KaloNetDiagPacketSniffer {
public:
    virtual ~KaloNetDiagPacketSniffer() = default;
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    virtual void Release() = 0;
    virtual bool SetTarget(std::string target) = 0;
    // Results arrive on the task runner of the thread that created the sniffer; the record lives
    // only during the call.
    virtual bool SetResultCallback(std::function<void(PacketSniffResult *)> callback) = 0;
    virtual bool SetIpVersion(int version) = 0;
    virtual bool SetTimeLimit(int seconds) = 0;
    virtual bool SetProbeTimeout(unsigned int seconds) = 0;
    virtual bool SetUseCares(char on) = 0;
    virtual bool SetPingCount(int count) = 0;
    virtual bool SetOption11(char value) = 0;
    virtual bool GetWorkingMode(int *mode) = 0;
    // 3 or 4 after a refused Start; 8, 9 or 10 after a run whose sockets could not be opened.
    virtual int GetLastError() = 0;
    virtual void SetQuickTrace(char on) = 0;
};

extern "C" {
// Working modes of NetDiagGetSniffer.
enum { NETDIAG_MODE_MTR = 1, NETDIAG_MODE_TRACEROUTE = 2, NETDIAG_MODE_PING = 3 };

KNETDIAG_EXPORT int NetDiagModuleInit();
KNETDIAG_EXPORT int NetDiagModuleTerm();
KNETDIAG_EXPORT int NetDiagGetSniffer(int mode, KaloNetDiagPacketSniffer **out);
KNETDIAG_EXPORT const char *NetDiagGetStrErrno(int code);
KNETDIAG_EXPORT int NetDiagGetNetworkInfo(int ipv4, NetDiagNetworkInfo *out);
}
