#pragma once
// The process's one MQTT client. It keeps a single broker connection, made through the MQTT
// channel of the web-service module, and carries the connections of up to 16 rooms over it. Each
// room's connection is an entry (KRCMqttInfo) keyed by the controller's client id: the client
// subscribes the controller's topic, registers it with the broker's "server" peer, learns from
// that peer when the room's side is online, then exchanges the protocol's bytes with the room.
//
// A room moving between the nodes of a broker cluster is for a moment subscribed nowhere: the
// broker takes what is published to it and tells that no subscriber matched (reason 16). Such
// a publication (room data or a registration) goes out again, the same bytes, after a short pause
// that grows with each round, for at most kUnmatchedWindowMs from its first sending and
// kMaxTries sendings; later bytes to that room wait behind it, so the room gets them in the order
// they were sent, each once. What no subscriber took within that window, or what the broker
// refused (128 and above), fails: room data with the sink's OnMqttSendWithReason(reason), a
// registration of a room not yet online as a failed connect (the entry is closed first). When a
// room's link ends otherwise than by its owner (the connection lost, the room offline or kicked
// out, a session not taken up again), its room data that the broker never acknowledged, and what
// waited to go out, fails the same way, each before the sink hears of the end: the broker may
// have taken it or not, and an owner must not count it as received.
//
// When the broker itself ends the session (a DISCONNECT of its own: reason 128 and above, other
// than a session taken over by another client or an administrative action), it is reachable: a
// node of a cluster that failed the session, or one that shuts down behind a front. A connection
// that ends without the broker's word (closed or reset: a broker stopped or killed, a front whose
// node went away) is taken up the same way: most brokers send no DISCONNECT when they stop, and a
// front's other nodes, or the broker started again, are there to take the session. So is a
// connection the module gave up because the broker went silent (its silence bound, MqttChannel): a
// pulled cable, a flow a NAT dropped, a frozen node or a roam look so, and a new connection may
// reach a broker that answers (behind a front, another node); and one it gave up because the broker,
// while it answered, left a publication unacknowledged past its bound (a half-open link: what this
// side sends is lost on the way, and the library never sends it again in that session). The client
// then connects again at once, with the same id and credentials, and takes up every entry: it
// subscribes again, registers again (and again each second while the room is not back), and an
// entry whose room was online is back once the broker's peer reports the room online again (its sink then hears
// OnMqttRoomBack, and nothing else of it). Meanwhile the entries' sinks hear nothing; room data sent meanwhile, and
// what the ended session had not had acknowledged, waits and goes out, in its order, once its room is back; what
// waited past kUnmatchedWindowMs fails then, with the result the session ended with. Up to kMaxResumeTries connects,
// the first at once and each next one after
// a short pause counted from the refusal of the try before (a node rejoining its cluster may end
// the new sessions too until it has the cluster's state; a broker that restarts refuses
// connections until it listens again) or from the end of a try the broker left unanswered for
// kResumeTryMs (a path that drops every packet), all within kResumeWindowMs of the session's end,
// whatever refused the try before, the last at the window's end. Rooms not back by then are failed
// with the broker's reason, or the library's result of the lost connection. A link ended for a packet this side refused
// is not one to take up again: it ends every entry at once.
//
// Threads: every call is made on the heartbeat thread, and the module delivers its MQTT results
// from its periodic-work pump on that same thread, so the entries' sinks are called there.
// A sink may close its own or any other connection from inside a callback. An entry is removed
// before its sink hears that it failed or closed, so the sink may connect again at once.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Time.h>
#include <pmx/Timer.h>
#include <webservice/IMQTTSink.h>
#include <webservice/ITXWebServiceAPI.h>

namespace KRC {

class IKRCMqttSink;
class KRCMqttInfo;

class KRCMqttClient final : public TX_webservice::IMQTTSink {
public:
    static constexpr size_t kMaxMqttConnections = 16;
    // The broker's reason for a publication that no subscriber matched.
    static constexpr unsigned int kReasonNoMatchingSubscribers = 16;
    // Shorter than the shortest wait of a room request for its answer (10 s), so that the request
    // fails as not received, not as unanswered.
    static constexpr int64_t kUnmatchedWindowMs = 8000;
    static constexpr int kMaxTries = 12;
    static constexpr int64_t kFirstPauseMs = 100; // doubled each round, up to kLongestPauseMs
    static constexpr int64_t kLongestPauseMs = 1000;
    static constexpr unsigned int kRetryTickMs = 50;
    // The publications kept until the broker acknowledged them (or until they failed), for all rooms
    // together: over either bound room data is not sent. The count lets a burst through (a thousand rooms
    // ready together, each sending its first requests before the loop reads any acknowledgement); the
    // bytes bound what a broker that never acknowledges can make the client hold.
    static constexpr size_t kMaxKeptPublications = 16384;
    static constexpr size_t kMaxKeptBytes = 8u << 20;
    // A loaded node may go on ending new sessions for several seconds while it rejoins: the window is that of a
    // room's silence before its link counts as lost.
    static constexpr int kMaxResumeTries = 60;
    static constexpr int64_t kFirstResumePauseMs = 100; // doubled each try, up to kLongestResumePauseMs
    static constexpr int64_t kLongestResumePauseMs = 250;
    static constexpr int64_t kResumeWindowMs = 15000;
    // Each connect of a session being taken up again is given up when the broker has not answered it (CONNACK)
    // within this bound, and the next one made: on a path that drops packets a connect waits for the system's
    // retransmissions of its first packet (a minute and more), and only a new one made after the path is back
    // gets through. The kernel sends that packet again a second after the first, so within the window a packet of
    // some try goes out at least every 1.25 s, and the last try is made at the window's end (a try under way then
    // that began less than half a bound before runs on instead): a path back at any time within the window gets a
    // connect made after it. That try runs to its bound, and rooms whose session it made have this bound again to
    // come back.
    static constexpr int64_t kResumeTryMs = 2000;
    // Once the session is made again, a room not back yet is registered again after each such pause: the broker may
    // have handed the registration to a subscription of the service's that was going away with its node (a node that
    // stops keeps its sessions' subscriptions in the cluster until it has left), which tells nobody.
    static constexpr int64_t kResumeRegistrationPauseMs = 1000;
    // The broker's reasons for ending a session after which the client does not connect again.
    static constexpr unsigned int kReasonSessionTakenOver = 142;
    static constexpr unsigned int kReasonAdministrativeAction = 152;
    // The module's results for a connection that ended without the broker's word, taken up again as the
    // broker's own end: closed (or reset) by the other side, another failure of its socket, and given up
    // because the broker went silent.
    static constexpr unsigned int kResultConnectionLost = 7;
    static constexpr unsigned int kResultSocketError = 14;
    static constexpr unsigned int kResultBrokerSilent = 19;
    // Given up because the broker, while it answered, acknowledged no publication within its bound (MqttChannel):
    // what this side sends is lost on the way.
    static constexpr unsigned int kResultNotAcknowledged = 27;

    // The process-wide client, created on first use and destroyed at process exit.
    static KRCMqttClient *SharedInstance();

    KRCMqttClient();
    // Frees the entries; makes no call into the module (it may be gone by then).
    ~KRCMqttClient();
    KRCMqttClient(const KRCMqttClient &) = delete;
    KRCMqttClient &operator=(const KRCMqttClient &) = delete;

    // The module's API and the client type that entries added without one register with
    // ("PHONE_KRC" or "THIRD_KRC"). A null API never replaces one already held (without any, every
    // operation that needs it fails). Always true.
    bool Initialize(TX_webservice::ITXWebServiceAPI *api, Pmx::CStringT<char> clientType);
    // The module that offers api is going away: the client lets go of it when it holds that one.
    void ReleaseWebServiceAPI(TX_webservice::ITXWebServiceAPI *api);

    // Adds the room's entry and connects to the broker, or subscribes at once when already
    // connected. False when the entry cannot be added (limit, duplicate id, empty URL, id or
    // token) or the broker connection cannot be started; the sink hears nothing then.
    // clientType: what the entry registers as; empty: the type given to Initialize.
    bool ConnectToKR(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &token,
                     const Pmx::CStringT<char> &controllerClientId, const Pmx::CStringT<char> &group,
                     const Pmx::CStringT<char> &description, IKRCMqttSink *sink,
                     const Pmx::CStringT<char> &clientType = Pmx::CStringT<char>());
    // Publishes the bytes to the room once its side is online: the packet id; 0 when they wait
    // behind earlier bytes that no subscriber took yet (they go out after those); -1 when nothing
    // was sent (also when kMaxKeptPublications or kMaxKeptBytes would be passed).
    int SendData(const void *data, unsigned int length, const Pmx::CStringT<char> &controllerClientId);
    // Removes the entry (unsubscribing its topic when asked); the last one disconnects the broker.
    // The entry's sink hears nothing.
    void CloseConnection(const Pmx::CStringT<char> &controllerClientId, bool unsubscribe);

    KRCMqttInfo *GetMqttInfoWithControllerClientID(const Pmx::CStringT<char> &controllerClientId) const;
    // Only entries whose room is online.
    KRCMqttInfo *GetMqttInfoWithRoomClientID(const Pmx::CStringT<char> &roomClientId) const;

    bool AddMqttInfo(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &token,
                     const Pmx::CStringT<char> &controllerClientId, const Pmx::CStringT<char> &group,
                     IKRCMqttSink *sink, const Pmx::CStringT<char> &clientType = Pmx::CStringT<char>());
    bool RemoveMqttInfo(const Pmx::CStringT<char> &controllerClientId);

    bool SubscribeController(const Pmx::CStringT<char> &controllerClientId);
    bool UnsubscribeController(const Pmx::CStringT<char> &controllerClientId);
    // Packet id or -1.
    int SubscribeMQTTTopic(const Pmx::CStringT<char> &topic);
    int UnsubscribeMQTTTopic(const Pmx::CStringT<char> &topic);
    int PublishMQTTNotification(const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &clientId,
                                unsigned int kind, const Pmx::CStringT<char> &payload);

    bool ConnectToMQTTServer(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                             const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &description);
    void DisconnectToMQTTServer();

    TX_webservice::ITXWebServiceAPI *GetWebServiceAPI() const { return m_pWebServiceAPI; }
    const Pmx::CStringT<char> &GetClientType() const { return m_clientType; }
    bool IsConnected() const { return m_connected != 0; }
    size_t GetMqttInfoCount() const { return m_mqttInfos.size(); }
    // Publications sent and not yet acknowledged, and those waiting to go out again.
    size_t GetKeptPublicationCount() const;

    // TX_webservice::IMQTTSink
    void OnConnect(unsigned int result) override;
    void OnDisconnect(unsigned int result) override;
    void OnPublish(unsigned int result, unsigned short packetId) override;
    void OnSubscribe(unsigned int result, unsigned short packetId) override;
    void OnUnsubscribe(unsigned int result, unsigned short packetId) override;
    void OnDataIndication(const Pmx::CStringT<char> &peerId, unsigned int kind, const Pmx::CStringT<char> &payload,
                          const Pmx::CStringT<char> &topic) override;

private:
    // A publication kept until the broker acknowledged it, for sending it again.
    struct Publication {
        uint64_t sequence = 0; // the order of first sending
        Pmx::CStringT<char> controllerClientId;
        bool registration = false; // otherwise room data
        Pmx::CStringT<char> topic;
        unsigned int kind = 0;
        Pmx::CStringT<char> payload;
        Pmx::Time deadline; // after it, nobody is waited for any more
        int tries = 0;
        // Non-zero while it waits for its room after the broker session ended with this result: what it is failed
        // with once its deadline passed (otherwise no subscriber took it).
        unsigned int heldFor = 0;
    };
    // An entry's publications that no subscriber took, in the order of first sending; and its room
    // data held, in the same order, until its room is back after the broker ended the session.
    struct Unmatched {
        std::deque<Publication> queue;
        std::deque<Publication> held;
        Pmx::Time nextTry;
        int round = 0;
    };
    // Taking up the entries after the broker ended the session.
    struct Resume {
        bool active = false;
        unsigned int reason = 0; // the broker's, or the lost connection's result: for the rooms not back in the end
        int tries = 0;
        Pmx::Time began;
        Pmx::Time nextTry;
        Pmx::Time nextRegistration; // of the rooms not back, once the session is made again
        Pmx::Time made;             // when the session was made again
        Pmx::Time tryBegan;         // of the connect under way
        bool finalTry = false;      // the window's last try is made
    };
    struct RetryTimer final : Pmx::CTimer {
        KRCMqttClient *owner = nullptr;
        void OnTimer(void *, unsigned int, Pmx::RunLoopTimerRef, unsigned long) override { owner->OnRetryTimer(); }
    };
    // Fires once, when the next connect of a session being taken up again is due, or when the connect under way
    // has had no answer within kResumeTryMs.
    struct ResumeTimer final : Pmx::CTimer {
        KRCMqttClient *owner = nullptr;
        void OnTimer(void *, unsigned int, Pmx::RunLoopTimerRef, unsigned long) override {
            KillTimer();
            owner->OnResumeTimer();
        }
    };
    // Publishes p and keeps it under its packet id; the packet id or -1.
    int PublishKept(Publication p);
    bool MayKeep(size_t bytes) const;
    void OnPublicationUnmatched(Publication p);
    // p is not received: the entry's sink hears it as the class comment says.
    void FailPublication(const Publication &p, unsigned int reason);
    // The entry's link ends: its room data that the broker did not acknowledge, and what waits to go out (again),
    // is not received. Its sink hears each with reason, oldest first, while the entry is still there; the entry
    // then, or null when the sink closed it meanwhile (the rest then goes untold: its owner ended the link).
    KRCMqttInfo *FailKeptRoomData(const Pmx::CStringT<char> &controllerClientId, int reason);
    void OnRetryTimer();
    void RetryUnmatched(const Pmx::CStringT<char> &controllerClientId);
    void ForgetPublications(const Pmx::CStringT<char> &controllerClientId);
    void ForgetAllPublications();
    // The ended session's unacknowledged room data, and what waited to go out again, is held for its
    // room; registrations are made anew.
    void HoldForResume();

    // The module's connect of a broker session with these values, kept for connecting again.
    bool OpenBrokerSession(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                           const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &description);
    // The broker ended the session, or the connection was lost without its word (result).
    void OnSessionEnded(unsigned int result);
    // Connects now or schedules the next connect; false when no try is left.
    bool ScheduleResume();
    void TryResume();
    // Gives up once the window is over; registers the rooms not back yet again when that is due.
    void StepResume();
    void OnResumeTimer();
    // The connect under way had no answer: it is closed, to be followed by a new one.
    void AbandonResumeTry();
    // A resumed session that could not be made (or was lost again) with this result.
    void OnResumeTryFailed(unsigned int result);
    void GiveUpResume();
    void OnEntryBack(const Pmx::CStringT<char> &controllerClientId);
    void FinishResumeWhenDone();
    // Every entry's sink hears that the broker connection is lost, and the entries go.
    void DropEveryEntry(unsigned int result);

    void OnServerMessage(const Pmx::CStringT<char> &payload);
    void OnPresence(const Pmx::CStringT<char> &roomClientId, const Pmx::CStringT<char> &controllerClientId, int state);
    void PublishRegistration(const KRCMqttInfo &info);
    // Removes the entry, then tells its (former) sink through tell (with whether the entry's room
    // was online); false when there was no entry.
    // call: the sink's operation, for the log line of an entry without a sink.
    bool RemoveThenTell(const Pmx::CStringT<char> &controllerClientId, const char *call,
                        const std::function<void(IKRCMqttSink &sink, bool roomOnline)> &tell);
    std::vector<Pmx::CStringT<char>> ControllerClientIDs() const;
    void ClearAll();

    TX_webservice::ITXWebServiceAPI *m_pWebServiceAPI = nullptr;
    Pmx::CStringT<char> m_clientType;
    int m_connected = 0;
    int m_connecting = 0;
    std::map<Pmx::CStringT<char>, KRCMqttInfo *> m_mqttInfos;           // owned, by controller client id
    std::map<Pmx::CStringT<char>, KRCMqttInfo *> m_roomMqttInfos;       // by room client id, rooms online
    std::map<unsigned int, Pmx::CStringT<char>> m_pendingSubscriptions; // packet id -> controller id
    std::map<unsigned short, Publication> m_unacknowledged;             // by packet id, of this broker session
    std::map<Pmx::CStringT<char>, Unmatched> m_unmatched;               // by controller client id
    size_t m_keptBytes = 0;
    uint64_t m_nextSequence = 1;
    Resume m_resume;
    std::set<Pmx::CStringT<char>> m_resumingIds; // entries whose room was online, until it is back
    Pmx::CStringT<char> m_sessionUrl, m_sessionClientId, m_sessionPassword, m_sessionDescription;
    RetryTimer m_retryTimer;
    ResumeTimer m_resumeTimer;
};

} // namespace KRC
