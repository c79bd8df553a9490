#pragma once
// The room session as the fuzz targets feed it: the core up once per process (the service manager and
// the common service with the web-service module's crypto), and a session paired with the simulated
// room's link key (bench/common/SealedLink.h) at an address nothing answers at, not connected (room_session may
// connect it over a broker of its own: FuzzLink.h). The room's messages are sealed as the room seals them and go
// through the session's own receive.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRService/IKRCPreMeetingHelperSink.h"

namespace KRC {
class KRCKaloRoomsService;
}

namespace fuzzsession {

// Brings the core up (once) with its log quiet; aborts when the web-service module does not load.
void CoreUp();

// The kick-outs the session reports to its pre-meeting sinks.
class KickRecorder : public KRC::IKRCPreMeetingHelperSink {
public:
    void OnKRKickedOutByReason(KRC::KPKickedOutReason reason) override { kicks.push_back(reason); }
    std::vector<KRC::KPKickedOutReason> kicks;
};

// A session of its own room with the link's key (AES-GCM required), its kick-outs recorded, and the
// bytes each dispatch frames (the "nnProtoDataBeforeParse" notification) collected.
class PairedSession {
public:
    explicit PairedSession(const char *room);
    ~PairedSession();
    PairedSession(const PairedSession &) = delete;
    PairedSession &operator=(const PairedSession &) = delete;

    KRC::KRCKaloRoomsService &session() { return *m_session; }
    // The session's receive of bytes as the link hands them over: 1 when a parser handled them.
    int Receive(const std::string &bytes);
    // Whether the link requires AES-GCM (as paired) or takes AES-CBC (a room without GCM).
    void RequireGcm(bool gcm);

    std::vector<std::string> framed; // the bytes of every dispatch, in order
    std::shared_ptr<KickRecorder> kicks;
    // Called inside every dispatch, before the parsers (a message received while another is handled).
    std::function<void()> duringDispatch;

private:
    std::unique_ptr<KRC::KRCKaloRoomsService> m_session;
};

// plaintext encrypted under the link key in the envelope a room writes: GCM, or CBC with the link's IV.
std::string Sealed(const std::string &plaintext, bool gcm = true);

} // namespace fuzzsession
