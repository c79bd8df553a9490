#include "MqttGate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TX_webservice {

namespace {

bool IsAddress(const std::string &host) {
    unsigned char address[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, host.c_str(), address) == 1 || ::inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// The verifier's verdict on a certificate it refused, in the words an operator acts on.
std::string CertificateVerdictText(long verdict) {
    switch (verdict) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return "name or address mismatch";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
        return "unknown authority";
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return "expired";
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return "not yet valid";
    default:
        return X509_verify_cert_error_string(verdict);
    }
}

} // namespace

std::unique_ptr<MqttGate> MqttGate::Start(int librarySocket, uint64_t maxPacket, const std::optional<Tls> &tls) {
    std::unique_ptr<MqttGate> gate(new MqttGate);
    gate->m_maxPacket = maxPacket;
    if (tls) {
        gate->m_ctx = SSL_CTX_new(TLS_client_method());
        if (!gate->m_ctx) return nullptr;
        SSL_CTX_set_min_proto_version(gate->m_ctx, TLS1_2_VERSION);
        SSL_CTX_set_verify(gate->m_ctx, SSL_VERIFY_PEER, nullptr);
        const bool trusted = tls->caFile.empty()
                                 ? SSL_CTX_load_verify_locations(gate->m_ctx, nullptr, "/etc/ssl/certs") == 1
                                 : SSL_CTX_load_verify_locations(gate->m_ctx, tls->caFile.c_str(), nullptr) == 1;
        gate->m_ssl = trusted ? SSL_new(gate->m_ctx) : nullptr;
        if (!gate->m_ssl) return nullptr;
        SSL_set_mode(gate->m_ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        X509_VERIFY_PARAM *check = SSL_get0_param(gate->m_ssl);
        bool named = false;
        if (IsAddress(tls->host)) {
            named = X509_VERIFY_PARAM_set1_ip_asc(check, tls->host.c_str()) == 1;
        } else {
            X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
            named = SSL_set_tlsext_host_name(gate->m_ssl, tls->host.c_str()) == 1 &&
                    SSL_set1_host(gate->m_ssl, tls->host.c_str()) == 1;
        }
        if (!named) return nullptr;
        SSL_set_connect_state(gate->m_ssl);
        gate->m_handshaking = true;
        gate->m_tlsWants = POLLOUT; // the first step sends at once
    }
    int pair[2];
    if (librarySocket < 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
        return nullptr;
    // Nothing was read from the broker yet (the library sends its CONNECT from its loop), and the library is
    // not inside a call on its socket: its descriptor can change hands here.
    gate->m_broker = ::fcntl(librarySocket, F_DUPFD_CLOEXEC, 0);
    if (gate->m_broker < 0 || ::dup3(pair[0], librarySocket, O_CLOEXEC) < 0) {
        ::close(pair[0]);
        ::close(pair[1]);
        return nullptr;
    }
    ::close(pair[0]);
    gate->m_library = pair[1];
    if (gate->m_ssl && SSL_set_fd(gate->m_ssl, gate->m_broker) != 1) return nullptr;
    try {
        gate->m_thread = std::thread(&MqttGate::Run, gate.get());
    } catch (const std::exception &) {
        return nullptr;
    }
    return gate;
}

void MqttGate::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

MqttGate::~MqttGate() {
    Stop();
    // With no thread, the library reads the end of its link.
    if (m_library >= 0) ::shutdown(m_library, SHUT_RDWR);
    if (m_ssl) SSL_free(m_ssl);
    if (m_ctx) SSL_CTX_free(m_ctx);
    for (int fd : {m_broker, m_library})
        if (fd >= 0) ::close(fd);
}

namespace {
// What a plain socket's recv or send that returned n means: the bytes it moved, -1 to try again, 0 the link ended.
long SocketResult(ssize_t n) {
    if (n >= 0) return n;
    return errno == EAGAIN || errno == EINTR ? -1 : 0;
}
} // namespace

long MqttGate::TlsResult(int n) {
    if (n > 0) return n;
    const int error = SSL_get_error(m_ssl, n);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
        m_tlsWants |= error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
        return -1;
    }
    return 0;
}

long MqttGate::ReadBroker(unsigned char *data, size_t size) {
    if (!m_ssl) return SocketResult(::recv(m_broker, data, size, MSG_DONTWAIT));
    ERR_clear_error();
    return TlsResult(SSL_read(m_ssl, data, int(std::min<size_t>(size, 1 << 30))));
}

long MqttGate::WriteBroker(const unsigned char *data, size_t size) {
    if (!m_ssl) return SocketResult(::send(m_broker, data, size, MSG_DONTWAIT | MSG_NOSIGNAL));
    ERR_clear_error();
    return TlsResult(SSL_write(m_ssl, data, int(std::min<size_t>(size, 1 << 30))));
}

void MqttGate::TrackLibraryPackets(const unsigned char *data, size_t size, uint64_t &packetLeft,
                                   std::vector<unsigned char> &header) {
    while (size > 0) {
        if (packetLeft > 0) {
            const size_t take = size_t(std::min<uint64_t>(packetLeft, size));
            packetLeft -= take;
            data += take;
            size -= take;
            continue;
        }
        header.push_back(*data++);
        --size;
        if (header.size() < 2 || (header.back() & 0x80)) {
            if (header.size() >= 5) header.clear(); // not MQTT's: the library's own affair, no ping goes in
            continue;
        }
        uint64_t remaining = 0;
        for (size_t i = 1; i < header.size(); ++i)
            remaining |= uint64_t(header[i] & 0x7F) << (7 * (i - 1));
        header.clear();
        packetLeft = remaining;
    }
}

void MqttGate::Probe() { m_probesAsked.store(1); }

void MqttGate::Run() {
    std::vector<unsigned char> in(kBuffer), out(kBuffer);
    size_t inLen = 0, inSent = 0, passable = 0; // in[inSent, passable) may go on; in[passable, inLen) a header
    size_t outLen = 0, outSent = 0;
    uint64_t bodyLeft = 0; // of the packet being passed on
    // Of the library's packets: the bytes left of the one being passed on, and the fixed header read so far of
    // the next (a ping of the gate's own goes in only where neither is under way).
    uint64_t outPacketLeft = 0;
    std::vector<unsigned char> outHeader;
    bool brokerEnded = false;
    bool orderly = false; // the library ended its link
    while (!m_stop) {
        // Every step below is tried on each turn and never waits; the poll only sleeps until one may move.
        pollfd p[2] = {{m_broker, m_tlsWants, 0}, {m_library, 0, 0}};
        if (!m_handshaking && !brokerEnded) {
            if (inLen < kBuffer) p[0].events |= POLLIN;
            if (outSent < outLen) p[0].events |= POLLOUT;
        }
        if (!brokerEnded && outLen < kBuffer) p[1].events |= POLLIN;
        if (inSent < passable) p[1].events |= POLLOUT;
        const bool pending = m_ssl && !m_handshaking && !brokerEnded && inLen < kBuffer && SSL_pending(m_ssl) > 0;
        if (::poll(p, 2, pending ? 0 : 100) < 0 && errno != EINTR) break;
        m_tlsWants = 0;
        if (m_handshaking) {
            ERR_clear_error();
            const int done = SSL_do_handshake(m_ssl);
            const int error = done == 1 ? SSL_ERROR_NONE : SSL_get_error(m_ssl, done);
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
                m_tlsWants = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
            } else if (done == 1) {
                m_handshaking = false;
            } else {
                // Refused, or not the broker that was asked for.
                if (const long verdict = SSL_get_verify_result(m_ssl); verdict != X509_V_OK)
                    m_certificateRefusal = CertificateVerdictText(verdict);
                m_tlsFailed = true;
                break;
            }
        }
        if (!m_handshaking && !brokerEnded && inLen < kBuffer) {
            const long n = ReadBroker(in.data() + inLen, kBuffer - inLen);
            if (n > 0)
                inLen += size_t(n);
            else if (n == 0)
                brokerEnded = true;
        }
        bool refused = false;
        while (passable < inLen) {
            if (bodyLeft > 0 && m_check.reading()) {
                if (m_check.Feed(in[passable]) == MqttHeaderCheck::Refused) {
                    m_refusal = "property identifier " + std::to_string(m_check.refusedIdentifier()) +
                                " of a packet of type " + std::to_string(m_command >> 4) +
                                ", which the library cannot read";
                    refused = true;
                    break;
                }
                ++passable;
                --bodyLeft;
                continue;
            }
            if (bodyLeft > 0) {
                const size_t take = size_t(std::min<uint64_t>(bodyLeft, inLen - passable));
                passable += take;
                bodyLeft -= take;
                continue;
            }
            // A fixed header: the type byte, then the remaining length in one to four bytes.
            uint64_t remaining = 0;
            size_t at = passable + 1;
            bool complete = false;
            for (int i = 0; i < 4 && at < inLen; ++i, ++at) {
                remaining |= uint64_t(in[at] & 0x7F) << (7 * i);
                if (!(in[at] & 0x80)) {
                    complete = true;
                    ++at;
                    break;
                }
            }
            const uint64_t packet = (at - passable) + remaining;
            if (complete && in[passable] == 0xD0 && remaining == 0 && m_probesOut > 0) {
                // The answer to a ping of the gate's own: the library never sent that ping.
                std::memmove(in.data() + passable, in.data() + at, inLen - at);
                inLen -= at - passable;
                --m_probesOut;
                m_probesAnswered.fetch_add(1);
                continue;
            }
            if (!complete && at - passable - 1 == 4) {
                m_refusal = "a remaining length of more than four bytes";
                refused = true;
                break;
            }
            if (complete && packet > m_maxPacket) {
                m_refusedLength = packet;
                refused = true;
                break;
            }
            if (!complete) break; // the rest of the header is still on its way
            m_command = in[passable];
            m_check.Start(m_command, uint32_t(remaining));
            bodyLeft = remaining;
            passable = at;
        }
        if (refused) {
            // The broker is read no further; the packets before this one still go to the library, which never
            // gets the end of this one.
            if (!m_refusedLength) m_refusedMalformed = true;
            inLen = passable;
            ::shutdown(m_broker, SHUT_RDWR);
            brokerEnded = true;
            outLen = outSent = 0;
        }
        if (inSent < passable) {
            const ssize_t n = ::send(m_library, in.data() + inSent, passable - inSent, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0)
                inSent += size_t(n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
        }
        if (inSent == inLen) {
            inLen = inSent = passable = 0;
        } else if (inSent > kBuffer / 2) {
            std::memmove(in.data(), in.data() + inSent, inLen - inSent);
            inLen -= inSent;
            passable -= inSent;
            inSent = 0;
        }
        if (brokerEnded && inSent == passable) break; // all the broker sent before its end has gone on
        // A ping of the gate's own goes between two of the library's packets.
        if (!m_handshaking && !brokerEnded && outPacketLeft == 0 && outHeader.empty() && outLen + 2 <= kBuffer &&
            m_probesAsked.load() > 0) {
            m_probesAsked.fetch_sub(1);
            out[outLen++] = 0xC0; // PINGREQ
            out[outLen++] = 0x00;
            ++m_probesOut;
        }
        if (!brokerEnded && outLen < kBuffer) {
            const ssize_t n = ::recv(m_library, out.data() + outLen, kBuffer - outLen, MSG_DONTWAIT);
            if (n > 0) {
                TrackLibraryPackets(out.data() + outLen, size_t(n), outPacketLeft, outHeader);
                outLen += size_t(n);
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                orderly = n == 0;
                // What the library sent last (its DISCONNECT) goes out if the broker takes it now.
                if (!m_handshaking && outSent < outLen) WriteBroker(out.data() + outSent, outLen - outSent);
                break;
            }
        }
        if (!m_handshaking && !brokerEnded && outSent < outLen) {
            const long n = WriteBroker(out.data() + outSent, outLen - outSent);
            if (n > 0)
                outSent += size_t(n);
            else if (n == 0)
                brokerEnded = true;
            if (outSent == outLen) outLen = outSent = 0;
        }
    }
    if (orderly && m_ssl && !m_handshaking) SSL_shutdown(m_ssl); // close_notify, not waited for
    // The end of the link, for both: the library reads it as a lost connection, the broker as a close.
    ::shutdown(m_broker, SHUT_RDWR);
    ::shutdown(m_library, SHUT_RDWR);
}

} // namespace TX_webservice
