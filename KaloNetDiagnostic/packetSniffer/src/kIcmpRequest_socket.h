#pragma once
// An ICMP request with its sockets: builds and sends the probes of one run and keeps those that
// wait for an answer. Answers arrive on the process-wide receive sockets (kIcmpReply).

#include <cstdint>
#include <string>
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
    kIcmpRequest *clone() const override;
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
    // Whether an address (4 or 16 bytes, by the target's family) is the target's.
    bool isTarget(const void *address, size_t length) const;
    // The send socket when answers are read from it (an ICMP datagram socket, or the UDP socket of
    // UDP probes, with their error queue); -1 when they arrive on the shared raw receive socket.
    int ownReceiveSocket() const { return m_ownReceive ? (m_send4 >= 0 ? m_send4 : m_send6) : -1; }
    // The identifier that the kernel gives the echoes of an ICMP datagram socket.
    uint16_t kernelIdent() const { return m_kernelIdent; }
    // The module error code of a failed openSockets (8 no raw-socket capability, 9 no raw-socket
    // capability nor a ping socket, 10 any other reason), 0 after a success.
    int openFailure() const { return m_openFailure; }
    // The last error text of a failed openSockets (as the module's last error had it).
    const std::string &openError() const { return m_openError; }

private:
    int open_ip4_sockets_raw(int mode);
    int open_ip6_sockets_raw(int mode);
    int send_data(kMtrProbe *probe);
    int send_packet(int fd, const uint8_t *packet, int length, const char *addressText, int family);
    int buildIp4Packet(const kMtrProbe &probe, const char *localText, const char *remoteText, uint16_t seq, int size,
                       uint8_t *buf);
    int buildIp6Packet(const kMtrProbe &probe, uint16_t seq, int size, uint8_t *buf);
    static bool isSocketValid(int fd);
    // Options of a send socket that answers are read from: non-blocking, arrival times, the
    // error queue, and (IPv4) the TTL of answers.
    static bool prepareOwnReceive(int fd, int family);
    // Binds a datagram socket to a port of its own: the UDP source port, or the kernel's echo
    // identifier of an ICMP datagram socket. 0 when it fails.
    static uint16_t bindOwnPort(int fd, int family);
    // Records a failed open: the last error names the errno of every socket tried and what it
    // lacked; the module error code is kept for the sniffer.
    int openFailed(const char *operation, const char *what, int err, bool raw, int pingErrno);

    // -1 stands for no socket.
    int m_send4 = -1;
    int m_send6 = -1;
    int m_icmp4 = -1;
    int m_icmp6 = -1;
    int m_socketMode = 1;
    // Answers come on the send socket (ICMP datagram or UDP), not on the shared raw socket.
    bool m_ownReceive = false;
    uint16_t m_kernelIdent = 0;
    int m_openFailure = 0;
    std::string m_openError;
    uint16_t m_udpSourcePort = 0;
    std::vector<kMtrProbe *> m_pending;
};
