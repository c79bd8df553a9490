#pragma once
// An ICMP request with its sockets: builds and sends the probes of one run and keeps those that
// wait for an answer. Answers arrive on the process-wide receive sockets (kIcmpReply).

#include <cstdint>
#include <vector>

#include "kIcmpRequest.h"

class kIcmpRequest_socket : public kIcmpRequest {
public:
    kIcmpRequest_socket() = default;
    ~kIcmpRequest_socket() override;

    int openSockets(int mode, int requestId, int family) override;
    int send(kMtrProbe *probe) override { return icmpSend2(probe, nullptr); }
    // Sends the probe (when given) and sweeps the expired ones: into the collector with status
    // -2, or deleted without one.
    int icmpSend2(kMtrProbe *probe, std::vector<kMtrProbe *> *expired) override;
    void closeAllSocket() override;
    kIcmpRequest *clone() const;
    void checkLengthOrder() override;

    // Builds a probe's packet into buf (9000 bytes); its length, or -1.
    int buildPacket(const kMtrProbe &probe, const char *localText, const char *remoteText, int protocol, uint8_t *buf);
    static int packetSize(int mode, int family);

    // Matching of answers (kIcmpReply), under kIcmp::registryMutex(): takes the pending probe
    // with this index off the list, or null.
    kMtrProbe *takePending(int index);
    int socketMode() const { return m_socketMode; }
    // Local port of the UDP send socket (UDP probes), 0 otherwise.
    uint16_t udpSourcePort() const { return m_udpSourcePort; }

private:
    int open_ip4_sockets_raw(int mode);
    int open_ip6_sockets_raw(int mode);
    int send_data(kMtrProbe *probe);
    int send_packet(int fd, const uint8_t *packet, int length, const char *addressText, int family);
    int buildIp4Packet(const kMtrProbe &probe, const char *localText, const char *remoteText, uint16_t seq, int size,
                       uint8_t *buf);
    int buildIp6Packet(const kMtrProbe &probe, uint16_t seq, int size, uint8_t *buf);
    static bool isSocketValid(int fd);

    // -1 stands for no socket.
    int m_send4 = -1;
    int m_send6 = -1;
    int m_icmp4 = -1;
    int m_icmp6 = -1;
    int m_socketMode = 1;
    uint16_t m_udpSourcePort = 0;
    std::vector<kMtrProbe *> m_pending;
};
