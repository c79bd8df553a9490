/*
 * Shares one MQTT broker session among several controller entries and passes messages between the
 * broker and the entries' sinks. ConnectToKR adds an entry and opens the session if there is none;
 * OnConnect subscribes the entries' topics, OnSubscribe publishes a registration, and a presence
 * message with state 1 binds the room and reports it online, after which SendData and
 * OnDataIndication carry room data. If the session breaks, the entries are kept while timed tries
 * open it again within a window. Sinks may close entries from inside their calls, so ids are
 * copied and entries looked up again around those calls.
 */
#include "Network/KRCMqttClient.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include <json/json.h>

#include "Network/IKRCMqttSink.h"
#include "Network/KRCMqttInfo.h"
#include "Util/KRCLog.h"
#include <pmx/JsonParse.h>

namespace KRC {

namespace {

// A client's topic is this prefix plus its id: for the id "abc" it is "km/kr/controller/abc". The
// client subscribes the topic of the controller's id and publishes room data to the topic of the
// room's id.
constexpr const char *kControllerTopicPrefix = "km/kr/controller/";
constexpr const char *kServerTopic = "km/kr/controller/server";
constexpr const char *kServerPeerID = "server";
// The kind travels beside the payload and decides how it is read: JSON for registrations and
// server messages, room data for bytes handed to the sink unparsed.
constexpr unsigned int kKindJson = 0;
constexpr unsigned int kKindRoomData = 1;

Pmx::CStringT<char> ControllerTopic(const Pmx::CStringT<char> &clientId) { return kControllerTopicPrefix + clientId; }

// Parses a JSON text; false (and no exception) for anything that is not JSON.
bool ParseJson(const std::string &text, Json::Value &root) {
    // True says the text is JSON, not that it is an object: "[1]" passes, so the caller has to
    // check the shape before it reads members.
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return Pmx::ParseJson(*reader, text.data(), text.data() + text.size(), &root, &errors);
}

// Whether the end of the broker session with this result is the broker's own, reachable broker's.
bool EndedByBroker(unsigned int result) {
    // The two codes left out make OnDisconnect drop the entries instead of connecting again. After
    // a takeover, connecting with the same client id would in turn end the session of the client
    // that took over.
    return result >= 128 && result != KRCMqttClient::kReasonSessionTakenOver &&
           result != KRCMqttClient::kReasonAdministrativeAction;
}

// Whether the connection ended without the broker's word: closed or reset under the session, or given up
// because the broker went silent.
bool LostWithoutWord(unsigned int result) {
    // None of these results says that the rooms are gone, so OnDisconnect treats them like an end
    // by the broker and takes the session up again.
    return result == KRCMqttClient::kResultConnectionLost || result == KRCMqttClient::kResultSocketError ||
           result == KRCMqttClient::kResultBrokerSilent || result == KRCMqttClient::kResultNotAcknowledged;
}

} // namespace

// Built on the first call and destroyed at process exit, when the destructor deletes the entries
// still left.
KRCMqttClient *KRCMqttClient::SharedInstance() {
    static KRCMqttClient instance;
    return &instance;
}

// Both timers get their way back to this object here, before a method can start them.
KRCMqttClient::KRCMqttClient() {
    m_retryTimer.owner = this;
    m_resumeTimer.owner = this;
}

// m_mqttInfos owns the entries. m_roomMqttInfos points at the same objects, so deleting through it
// as well would free them twice. No sink is told.
KRCMqttClient::~KRCMqttClient() {
    for (auto &entry : m_mqttInfos)
        delete entry.second;
}

// A null api keeps the one already set, while the client type is replaced either way. That type is
// used for the broker session and for entries that bring none of their own.
bool KRCMqttClient::Initialize(TX_webservice::ITXWebServiceAPI *api, Pmx::CStringT<char> clientType) {
    if (api) m_pWebServiceAPI = api;
    m_clientType = std::move(clientType);
    return true;
}

// Gives up the pointer if it is still the current one, so a late release of an earlier api leaves
// its successor in place. Afterwards subscribing, unsubscribing and publishing return -1.
void KRCMqttClient::ReleaseWebServiceAPI(TX_webservice::ITXWebServiceAPI *api) {
    if (api && api == m_pWebServiceAPI) m_pWebServiceAPI = nullptr;
}

// True means the entry was accepted, not that the room is reachable: that comes later through the
// sink's OnMqttConnect. Three cases follow: a session on its way (the entry waits for OnConnect),
// a session that is up (subscribe now), and no session (open one). The entry that opens the
// session lends it its url, id and token; later entries share that session whatever url they pass.
bool KRCMqttClient::ConnectToKR(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &token,
                                const Pmx::CStringT<char> &controllerClientId, const Pmx::CStringT<char> &group,
                                const Pmx::CStringT<char> &description, IKRCMqttSink *sink,
                                const Pmx::CStringT<char> &clientType) {
    if (url.empty() || token.empty() || controllerClientId.empty()) return false;
    // While the broker session is being made (again), the entry is subscribed once it is there.
    if (m_connecting || (m_resume.active && !m_connected))
        return AddMqttInfo(url, token, controllerClientId, group, sink, clientType);
    if (m_connected) {
        if (!AddMqttInfo(url, token, controllerClientId, group, sink, clientType)) return false;
        // Set when the subscribe is sent, not when it is acknowledged, so that a CloseConnection
        // in between still unsubscribes. The lookup cannot give null, since AddMqttInfo has just
        // succeeded.
        GetMqttInfoWithControllerClientID(controllerClientId)->m_subscribed = 1;
        if (SubscribeController(controllerClientId)) return true;
        // The caller hears false: keep no entry that would call its sink later.
        RemoveMqttInfo(controllerClientId);
        return false;
    }
    // The connect is started before the entry is added, so a connect refused at once leaves no
    // entry behind.
    if (!ConnectToMQTTServer(url, controllerClientId, token, description)) return false;
    m_connecting = 1;
    return AddMqttInfo(url, token, controllerClientId, group, sink, clientType);
}

// Returns -1 if the data is refused, 0 if it is queued to go out later, and otherwise the result
// of PublishKept. Data for a room goes out in the order of the calls, which is why it may have to
// queue although the session is up.
int KRCMqttClient::SendData(const void *data, unsigned int length, const Pmx::CStringT<char> &controllerClientId) {
    KRCMqttInfo *info = GetMqttInfoWithControllerClientID(controllerClientId);
    // A room being taken up again after the broker ended the session is online for its owner.
    const bool resuming = info && m_resumingIds.count(info->m_controllerClientId) != 0;
    // OnSessionEnded clears m_subscribed but leaves m_roomOnline set. Without the test for
    // resuming, an owner who has been told nothing of the break would have its data refused.
    if (!info || !info->m_roomOnline || (!info->m_subscribed && !resuming) || info->m_roomClientId.empty() ||
        info->m_controllerClientId.empty() || (!data && length))
        return -1;
    KRC_LOG(2) << "Mqtt send data length = " << length;
    Publication p;
    p.controllerClientId = info->m_controllerClientId;
    p.topic = ControllerTopic(info->m_roomClientId);
    p.kind = kKindRoomData;
    p.payload = Pmx::CStringT<char>(std::string(static_cast<const char *>(data), length));
    // Asked before the choice between queueing and publishing, so waiting data falls under the
    // same limit as data sent at once.
    if (!MayKeep(length)) {
        KRC_LOG(3) << "too much sent to the broker and not yet acknowledged, data not sent, length = " << length;
        return -1;
    }
    const auto waiting = m_unmatched.find(p.controllerClientId);
    // If publication 7 found no subscriber and waits in the queue, publication 8 sent directly
    // would overtake it. So 8 queues too, and its sequence number keeps its place.
    if (resuming || (waiting != m_unmatched.end() && !waiting->second.queue.empty())) {
        // Until the room is back, or behind what the room has not received yet: it goes out after
        // that, in its order.
        p.sequence = m_nextSequence++;
        p.deadline = Pmx::Time::Now() + Pmx::TimeDelta::FromMilliseconds(kUnmatchedWindowMs);
        // Waiting payloads count as kept bytes as well; OnPublish takes the length off again when
        // the broker's result for the packet arrives.
        m_keptBytes += p.payload.length();
        // Remembers which end of the session the data waits for. OnPublish sets this back to 0
        // once the broker itself has answered for the publication.
        if (resuming) p.heldFor = m_resume.reason;
        // Data in "held" waits for the room to come back and is merged into "queue" by
        // OnEntryBack; data in "queue" waits for its next retry.
        Unmatched &entry = m_unmatched[p.controllerClientId];
        (resuming ? entry.held : entry.queue).push_back(std::move(p));
        if (!m_retryTimer.IsRunning()) m_retryTimer.SetTimer(kRetryTickMs, &m_retryTimer);
        return 0;
    }
    return PublishKept(std::move(p));
}

// Does not report the close to the sink. A caller that wants the owner told must copy the sink
// pointer first, because the entry is deleted here. Closing the last entry ends the broker session
// too.
void KRCMqttClient::CloseConnection(const Pmx::CStringT<char> &controllerClientId, bool unsubscribe) {
    const Pmx::CStringT<char> id = controllerClientId; // the caller's text may belong to the entry
    KRCMqttInfo *info = GetMqttInfoWithControllerClientID(id);
    if (!info) return;
    KRC_LOG(2) << "Mqtt close connection, KRC client ID: " << MaskFrontHalfForLog(id.str());
    // An entry still waiting for the broker connection has no subscription to undo, but it goes
    // all the same: its sink must not be called after its owner closed it.
    if (unsubscribe && info->m_subscribed) UnsubscribeController(id);
    RemoveMqttInfo(id);
    // DisconnectToMQTTServer returns at once when no web service API is set; ClearAll then still
    // resets the resume state and the publications.
    if (m_mqttInfos.empty()) {
        DisconnectToMQTTServer();
        ClearAll();
    }
}

KRCMqttInfo *KRCMqttClient::GetMqttInfoWithControllerClientID(const Pmx::CStringT<char> &controllerClientId) const {
    const auto it = m_mqttInfos.find(controllerClientId);
    return it == m_mqttInfos.end() ? nullptr : it->second;
}

// A room gets into this map in OnPresence with state 1. Data from a room that has not been
// reported online therefore finds no entry and is dropped.
KRCMqttInfo *KRCMqttClient::GetMqttInfoWithRoomClientID(const Pmx::CStringT<char> &roomClientId) const {
    const auto it = m_roomMqttInfos.find(roomClientId);
    return it == m_roomMqttInfos.end() ? nullptr : it->second;
}

// Creates the entry and hands it to m_mqttInfos, which owns it. A duplicate id is refused and the
// existing entry stays as it was, with its own sink.
bool KRCMqttClient::AddMqttInfo(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &token,
                                const Pmx::CStringT<char> &controllerClientId, const Pmx::CStringT<char> &group,
                                IKRCMqttSink *sink, const Pmx::CStringT<char> &clientType) {
    if (m_mqttInfos.count(controllerClientId)) {
        KRC_LOG(2) << "controller client ID:" << controllerClientId.str() << " already exist!";
        return false;
    }
    // Compared before the insert: with kMaxMqttConnections entries present, one more is refused.
    if (m_mqttInfos.size() >= kMaxMqttConnections) {
        KRC_LOG(2) << "MQTT connection count = " << m_mqttInfos.size();
        return false;
    }
    auto *info = new KRCMqttInfo(url, controllerClientId, group, token, sink);
    // Kept per entry: another channel may set the client up for the other type meanwhile.
    info->m_clientType = clientType.empty() ? m_clientType : clientType;
    m_mqttInfos[controllerClientId] = info;
    KRC_LOG(2) << "MQTT connection count = " << m_mqttInfos.size();
    return true;
}

// Takes the id out of the tables that refer to it before the entry is deleted. Pointers to the
// entry are dangling afterwards, so callers copy what they still need. Neither the broker nor the
// sink is told of the removal here.
bool KRCMqttClient::RemoveMqttInfo(const Pmx::CStringT<char> &controllerClientId) {
    const Pmx::CStringT<char> id = controllerClientId; // the caller's text may belong to the entry
    const auto it = m_mqttInfos.find(id);
    if (it == m_mqttInfos.end()) return false;
    KRCMqttInfo *info = it->second;
    // Two controllers can be in the same room, and the later presence takes over the map slot.
    // With A and then B bound to room R, the slot holds B; removing A must leave it alone, hence
    // the comparison with info.
    const auto room = m_roomMqttInfos.find(info->m_roomClientId);
    if (room != m_roomMqttInfos.end() && room->second == info) m_roomMqttInfos.erase(room);
    m_mqttInfos.erase(it);
    // A late acknowledgement must not act on a later entry of the same id.
    for (auto p = m_pendingSubscriptions.begin(); p != m_pendingSubscriptions.end();)
        p = p->second == id ? m_pendingSubscriptions.erase(p) : std::next(p);
    ForgetPublications(id);
    m_resumingIds.erase(id);
    KRC_LOG(2) << "MQTT connection count = " << m_mqttInfos.size();
    delete info; // writes "[LifeCycle]"
    // The removed entry may have been the last one the resume was waiting for.
    FinishResumeWhenDone();
    return true;
}

// Remembers under the packet id which controller the acknowledgement will be for; OnSubscribe has
// nothing else to find the entry by.
bool KRCMqttClient::SubscribeController(const Pmx::CStringT<char> &controllerClientId) {
    if (controllerClientId.empty()) return false;
    const int packetId = SubscribeMQTTTopic(ControllerTopic(controllerClientId));
    if (packetId == -1) return false;
    m_pendingSubscriptions[static_cast<unsigned int>(packetId)] = controllerClientId;
    return true;
}

bool KRCMqttClient::UnsubscribeController(const Pmx::CStringT<char> &controllerClientId) {
    if (controllerClientId.empty()) return false;
    const int packetId = UnsubscribeMQTTTopic(ControllerTopic(controllerClientId));
    if (packetId == -1) return false;
    // Shares the table with the subscriptions. CloseConnection removes the entry right after this
    // call, and RemoveMqttInfo drops the record with it.
    m_pendingSubscriptions[static_cast<unsigned int>(packetId)] = controllerClientId;
    return true;
}

// Gives the channel's packet id, or -1 if there is no API, channel or topic. A packet id says that
// the request was handed over; the broker's answer comes to OnSubscribe.
int KRCMqttClient::SubscribeMQTTTopic(const Pmx::CStringT<char> &topic) {
    if (!m_pWebServiceAPI || topic.empty()) return -1;
    TX_webservice::ITXMQTTChannel *channel = m_pWebServiceAPI->GetMQTTChannel();
    if (!channel) return -1;
    const int packetId = channel->Subscribe(topic);
    KRC_LOG(2) << "subscribe MQTT topic: " << topic.str() << ", packet_id = " << packetId;
    return packetId;
}

int KRCMqttClient::UnsubscribeMQTTTopic(const Pmx::CStringT<char> &topic) {
    if (!m_pWebServiceAPI || topic.empty()) return -1;
    TX_webservice::ITXMQTTChannel *channel = m_pWebServiceAPI->GetMQTTChannel();
    if (!channel) return -1;
    const int packetId = channel->Unsubscribe(topic);
    KRC_LOG(2) << "unsubscribe MQTT topic: " << topic.str() << ", packet_id = " << packetId;
    return packetId;
}

// An empty payload is refused with -1, just as an empty topic or client id is. The returned packet
// id is what OnPublish gets back with the result.
int KRCMqttClient::PublishMQTTNotification(const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &clientId,
                                           unsigned int kind, const Pmx::CStringT<char> &payload) {
    if (!m_pWebServiceAPI || topic.empty() || clientId.empty() || payload.empty()) return -1;
    TX_webservice::ITXMQTTChannel *channel = m_pWebServiceAPI->GetMQTTChannel();
    if (!channel) return -1;
    const int packetId = channel->Publish(topic, clientId, kind, payload);
    KRC_LOG(2) << "pub MQTT notification, topic: " << topic.str() << ", packet_id = " << packetId;
    return packetId;
}

// For a session that starts from nothing. TryResume calls OpenBrokerSession directly instead,
// because forgetting the publications here would lose what waits for the rooms.
bool KRCMqttClient::ConnectToMQTTServer(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                                        const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &description) {
    if (!m_pWebServiceAPI || url.empty() || clientId.empty() || password.empty()) return false;
    // A new broker session numbers its packets anew.
    ForgetAllPublications();
    return OpenBrokerSession(url, clientId, password, description);
}

// True means the connect is under way; its outcome comes to OnConnect. The values are stored
// before the attempt so that TryResume can repeat it without the entry that first brought them,
// which may be closed by then.
bool KRCMqttClient::OpenBrokerSession(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                                      const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &description) {
    if (!m_pWebServiceAPI) return false;
    m_sessionUrl = url;
    m_sessionClientId = clientId;
    m_sessionPassword = password;
    m_sessionDescription = description;
    // Set before Connect, so that the result has a sink to go to.
    m_pWebServiceAPI->SetMQTTSink(this, m_clientType, description);
    TX_webservice::ITXMQTTChannel *channel = m_pWebServiceAPI->GetMQTTChannel();
    if (!channel) return false;
    KRC_LOG(2) << "connect to MQTT server";
    return channel->Connect(url, clientId, password, Pmx::CStringT<char>());
}

// Leaves the entries in place: the callers remove them before or after. The resume state goes too,
// so a pending try cannot open the session again after a wanted end.
void KRCMqttClient::DisconnectToMQTTServer() {
    if (!m_pWebServiceAPI) return;
    m_connected = 0;
    m_connecting = 0;
    m_resume = Resume();
    m_resumeTimer.KillTimer();
    m_resumingIds.clear();
    ForgetAllPublications();
    // The sink is taken off before the channel disconnects, so an end asked for here is not
    // handled as a lost session.
    m_pWebServiceAPI->SetMQTTSink(nullptr, Pmx::CStringT<char>(), Pmx::CStringT<char>());
    TX_webservice::ITXMQTTChannel *channel = m_pWebServiceAPI->GetMQTTChannel();
    if (!channel) return;
    KRC_LOG(2) << "disconnect to MQTT server";
    channel->Disconnect();
}

// Serves both the first connect and the tries of a resume. A failed try goes to OnResumeTryFailed
// and leaves the entries alone; a failed first connect removes the entries and tells their sinks.
// On success the subscriptions are sent, and OnSubscribe carries on from there.
void KRCMqttClient::OnConnect(unsigned int result) {
    KRC_LOG(2) << "mqtt on connect result = " << result;
    if (m_resume.active && !m_connected) {
        m_connecting = 0;
        if (result != 0) {
            OnResumeTryFailed(result);
            return;
        }
        KRC_LOG(2) << "broker session made again, tries = " << m_resume.tries;
        m_resumeTimer.KillTimer(); // the try's bound
        // StepResume uses this time to give the rooms of a session made close to the window's end
        // a while to come back.
        m_resume.made = Pmx::Time::Now();
        // OnSubscribe registers the entries as soon as they are subscribed, so repeating the
        // registration waits one pause.
        m_resume.nextRegistration = Pmx::Time::Now() + Pmx::TimeDelta::FromMilliseconds(kResumeRegistrationPauseMs);
    }
    m_connected = result == 0 ? 1 : 0;
    m_connecting = 0;
    // A sink may close entries (or open new ones) from inside its call: walk a copy of the ids.
    const std::vector<Pmx::CStringT<char>> ids = ControllerClientIDs();
    for (const auto &id : ids) {
        KRCMqttInfo *info = GetMqttInfoWithControllerClientID(id);
        if (!info) continue;
        if (m_connected) {
            info->m_subscribed = 1;
            if (SubscribeController(id)) continue;
            KRC_LOG(3) << "subscribe failed, KRC client ID: " << MaskFrontHalfForLog(id.str());
        }
        // Reached while connected only if the subscribe could not be sent. The result is 0 then,
        // which a sink would take for success, so -1 is reported in its place.
        const int reported = m_connected ? -1 : static_cast<int>(result);
        // Data still waiting is failed while the entry exists. Null means that the entry is gone
        // by now, and nothing is left to remove or tell.
        if (!FailKeptRoomData(id, reported)) continue;
        RemoveThenTell(id, "OnMqttConnect(result)", [&](IKRCMqttSink &sink, bool roomOnline) {
            // Only a room being taken up again was online: it is closed, not failed to connect.
            if (roomOnline)
                sink.OnMqttCloseWithReason(-1);
            else
                sink.OnMqttConnect(reported);
        });
    }
    if (m_mqttInfos.empty()) {
        if (m_connected) DisconnectToMQTTServer();
        ClearAll();
    }
    // If no room was online when the session broke, there is nothing to wait for and the resume
    // ends here.
    FinishResumeWhenDone();
}

// Chooses between keeping the entries for a resume and dropping them. A resume needs entries, a
// session that was up or is being taken up again, and a result that one of the two helpers
// accepts; a takeover, for example, goes straight to dropping.
void KRCMqttClient::OnDisconnect(unsigned int result) {
    KRC_LOG(2) << "mqtt on disconnect result = " << result;
    if (!m_mqttInfos.empty() && (m_connected || m_resume.active) &&
        (EndedByBroker(result) || LostWithoutWord(result))) {
        OnSessionEnded(result);
        return;
    }
    // Reset before the sinks hear of it: a ConnectToKR from inside a sink's call then opens a new
    // session instead of waiting on the ended one.
    m_connected = 0;
    m_connecting = 0;
    m_resume = Resume();
    m_resumeTimer.KillTimer();
    m_resumingIds.clear();
    DropEveryEntry(result);
}

// Removes the entries known at the start and tells each sink in the terms it knows: a close if its
// room was online, a failed connect if not. For a result of 0 and a room not yet online the sink
// gets OnMqttConnect(-1), since 0 would mean that the room is online.
void KRCMqttClient::DropEveryEntry(unsigned int result) {
    const std::vector<Pmx::CStringT<char>> ids = ControllerClientIDs();
    for (const auto &id : ids) {
        if (!FailKeptRoomData(id, result == 0 ? -1 : static_cast<int>(result))) continue;
        RemoveThenTell(id, "OnMqttCloseWithReason(result)", [&](IKRCMqttSink &sink, bool roomOnline) {
            // An administrative end is reported to the owner of an online room as reason 0; other
            // results are passed on unchanged.
            if (roomOnline)
                sink.OnMqttCloseWithReason(result == kReasonAdministrativeAction ? 0 : static_cast<int>(result));
            else
                sink.OnMqttConnect(result == 0 ? -1 : static_cast<int>(result));
        });
    }
    // A sink may have opened a new entry during the loop, and clearing would delete it.
    if (m_mqttInfos.empty()) ClearAll();
}

// Settles one publication by its packet id. Ids that are not in the table, such as those of a
// session already forgotten, are ignored.
void KRCMqttClient::OnPublish(unsigned int result, unsigned short packetId) {
    KRC_LOG(2) << "mqtt on pub result = " << result << ", packet_id = " << packetId;
    const auto it = m_unacknowledged.find(packetId);
    if (it == m_unacknowledged.end()) return;
    Publication p = std::move(it->second);
    // Out of the table before anything else happens, because retrying or failing the publication
    // can change the table.
    m_unacknowledged.erase(it);
    m_keptBytes -= p.payload.length();
    if (!GetMqttInfoWithControllerClientID(p.controllerClientId)) return;
    if (result == 0) {
        // Someone took it: the room is there, and what waits for it goes out at once.
        const auto waiting = m_unmatched.find(p.controllerClientId);
        if (waiting != m_unmatched.end()) {
            waiting->second.round = 0;
            waiting->second.nextTry = Pmx::Time::Now();
        }
        return;
    }
    // The broker took the message but nobody was subscribed to the topic, so the room may simply
    // not be there yet. It is tried again while tries are left and the deadline has not passed;
    // otherwise it fails like other errors.
    if (result == kReasonNoMatchingSubscribers && p.tries < kMaxTries && Pmx::Time::Now() < p.deadline) {
        p.heldFor = 0; // the broker's word now
        OnPublicationUnmatched(std::move(p));
        return;
    }
    FailPublication(p, result);
}

// Second step of an entry's way in: once the topic is subscribed, the registration goes out. After
// a resume the same path registers the entry again.
void KRCMqttClient::OnSubscribe(unsigned int result, unsigned short packetId) {
    KRC_LOG(2) << "mqtt on subscribe result = " << result << ", packet_id = " << packetId;
    const auto pending = m_pendingSubscriptions.find(packetId);
    if (pending == m_pendingSubscriptions.end()) return;
    // Copied before the erase, which destroys the stored text.
    const Pmx::CStringT<char> id = pending->second;
    m_pendingSubscriptions.erase(pending);
    KRCMqttInfo *info = GetMqttInfoWithControllerClientID(id);
    if (!info) return;
    if (result != 0) {
        info = FailKeptRoomData(id, static_cast<int>(result));
        if (!info) return;
        IKRCMqttSink *sink = info->m_sink;
        const bool roomOnline = info->m_roomOnline != 0; // a room being taken up again
        // Closed without unsubscribing, as the broker has refused the subscription. The sink and
        // the room's state were read beforehand because the entry is deleted here.
        CloseConnection(id, false);
        if (sink && roomOnline)
            sink->OnMqttCloseWithReason(static_cast<int>(result));
        else if (sink)
            sink->OnMqttConnect(static_cast<int>(result));
        return;
    }
    if (info->m_controllerClientId.empty() || info->m_token.empty()) return;
    KRC_LOG(2) << "regist to MQTT server, KRC client ID:" << MaskFrontHalfForLog(id.str());
    PublishRegistration(*info);
}

void KRCMqttClient::OnUnsubscribe(unsigned int result, unsigned short packetId) {
    KRC_LOG(2) << "mqtt on unsubscribe result = " << result << ", packet_id = " << packetId;
}

// Room data is matched to an entry by the sending room's id, JSON is accepted from the peer
// "server" alone, and the rest is dropped silently.
void KRCMqttClient::OnDataIndication(const Pmx::CStringT<char> &peerId, unsigned int kind,
                                     const Pmx::CStringT<char> &payload, const Pmx::CStringT<char> &topic) {
    (void)topic;
    KRC_LOG(2) << "mqtt OnDataIndication peer_id = " << peerId.str();
    if (kind == kKindRoomData) {
        KRCMqttInfo *info = GetMqttInfoWithRoomClientID(peerId);
        // The pointer leads into the payload, so a sink that needs the bytes after the call has to
        // copy them.
        if (info && info->m_sink)
            info->m_sink->OnMqttReceivedData(payload.c_str(), static_cast<unsigned int>(payload.length()));
    } else if (kind == kKindJson && peerId == kServerPeerID) {
        OnServerMessage(payload);
    }
}

// Knows two kinds of message. {"clientId":"R","selfClientId":"C","state":1} ends in OnPresence(R,
// C, 1); {"cmd":"kickedout","data":{"krClientIds":["R"]}} closes the entry bound to room R. Other
// JSON is logged and ignored.
void KRCMqttClient::OnServerMessage(const Pmx::CStringT<char> &payload) {
    Json::Value root;
    if (!ParseJson(payload.str(), root)) {
        KRC_LOG(4) << "parsing MQTT json data error, data: " << payload.str();
        return;
    }
    // Reading a member by name from an array or a number is an error in JsonCpp, so the shape is
    // checked first. In an object, an absent member reads as null and fails the type tests below.
    if (!root.isObject()) {
        KRC_LOG(4) << "unhandled MQTT json data: " << payload.str();
        return;
    }
    const Json::Value &clientId = root["clientId"];
    const Json::Value &state = root["state"];
    if (clientId.isString() && state.isInt()) {
        const Json::Value &selfClientId = root["selfClientId"];
        Pmx::CStringT<char> controllerClientId;
        // Without selfClientId the room can be assigned only while there is exactly one entry.
        if (selfClientId.isString())
            controllerClientId = selfClientId.asString();
        else if (m_mqttInfos.size() == 1)
            controllerClientId = m_mqttInfos.begin()->first;
        else
            return; // whose room it is cannot be told
        const Pmx::CStringT<char> roomClientId = clientId.asString();
        KRC_LOG(2) << "KR client ID: " << MaskFrontHalfForLog(roomClientId.str())
                   << "KRC client ID: " << MaskFrontHalfForLog(controllerClientId.str()) << "state: " << state.asInt();
        OnPresence(roomClientId, controllerClientId, state.asInt());
        return;
    }
    const Json::Value &cmd = root["cmd"];
    if (cmd.isString() && cmd.asString() == "kickedout") {
        const Json::Value &data = root["data"];
        if (!data.isObject()) return;
        const Json::Value &roomIds = data["krClientIds"];
        if (!roomIds.isArray()) return;
        for (const Json::Value &roomId : roomIds) {
            if (!roomId.isString()) continue;
            // Looked up afresh for each room id, because the sink called for the previous one may
            // have closed further entries.
            KRCMqttInfo *info = GetMqttInfoWithRoomClientID(roomId.asString());
            if (!info) continue;
            KRC_LOG(2) << "kickedout by KR, clientID = " << MaskFrontHalfForLog(roomId.asString());
            const Pmx::CStringT<char> controllerClientId = info->m_controllerClientId;
            info = FailKeptRoomData(controllerClientId, -1);
            if (!info) continue;
            IKRCMqttSink *sink = info->m_sink;
            CloseConnection(controllerClientId, true);
            if (sink) sink->OnMqttCloseWithReason(-1);
        }
        return;
    }
    KRC_LOG(4) << "unhandled MQTT json data: " << payload.str();
}

// State 1 brings a new room online or confirms one that is already online, which matters to
// OnEntryBack during a resume. Another state closes an entry whose room was online; before that it
// merely notes the room's id, and the entry keeps waiting.
void KRCMqttClient::OnPresence(const Pmx::CStringT<char> &roomClientId, const Pmx::CStringT<char> &controllerClientId,
                               int state) {
    KRCMqttInfo *info = GetMqttInfoWithControllerClientID(controllerClientId);
    if (!info) return;
    if (state == 1) {
        if (info->m_roomOnline) {
            OnEntryBack(controllerClientId);
            return;
        }
        // An empty room id names no room: the owner would hear "online" for a room it can never reach.
        if (roomClientId.empty()) return;
        m_roomMqttInfos[roomClientId] = info;
        info->m_roomClientId = roomClientId;
        info->m_roomOnline = 1;
        // Comes last because the sink may close the entry in this call, after which info must not
        // be touched.
        if (info->m_sink) info->m_sink->OnMqttConnect(0);
    } else if (info->m_roomOnline) {
        info = FailKeptRoomData(controllerClientId, -1);
        if (!info) return;
        IKRCMqttSink *sink = info->m_sink;
        CloseConnection(controllerClientId, true);
        if (sink) sink->OnMqttCloseWithReason(-1);
    } else {
        // Not entered in the room map and not marked online, so SendData still refuses and data
        // from this room is not delivered.
        info->m_roomClientId = roomClientId;
    }
}

// Tells the server about one entry. The broker session runs on the credentials of the entry that
// opened it, so the entry's own token, group and client type have to travel in this message.
void KRCMqttClient::PublishRegistration(const KRCMqttInfo &info) {
    Json::Value registration(Json::objectValue);
    registration["eventType"] = "register";
    registration["clientType"] = info.m_clientType.str();
    registration["group"] = info.m_group.str();
    registration["clientId"] = info.m_controllerClientId.str();
    registration["token"] = info.m_token.str();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = ""; // one line, members in ascending key order, then a line feed
    Publication p;
    p.controllerClientId = info.m_controllerClientId;
    p.registration = true;
    p.topic = kServerTopic;
    p.kind = kKindJson;
    p.payload = Json::writeString(writer, registration) + "\n";
    PublishKept(std::move(p));
}

// Starts a resume or carries on with one. The sinks are not called for the break itself; their
// rooms count as online until GiveUpResume.
void KRCMqttClient::OnSessionEnded(unsigned int result) {
    // A further end during a resume keeps the first reason, the tries and the start time.
    // Otherwise a broker that accepts and drops in turn would renew the window each time.
    if (!m_resume.active) {
        m_resume.active = true;
        m_resume.reason = result;
        m_resume.tries = 0;
        m_resume.began = Pmx::Time::Now();
    }
    if (EndedByBroker(result))
        KRC_LOG(2) << "the broker ended the session, reason = " << result
                   << ", connecting again, entries = " << m_mqttInfos.size();
    else
        KRC_LOG(2) << "the broker connection was lost without a word, result = " << result
                   << ", connecting again, entries = " << m_mqttInfos.size();
    m_connected = 0;
    m_connecting = 0;
    m_pendingSubscriptions.clear(); // of the ended session
    for (auto &entry : m_mqttInfos) {
        entry.second->m_subscribed = 0;
        // The resume waits for rooms that were online. Entries without one are just subscribed
        // again by OnConnect.
        if (entry.second->m_roomOnline) m_resumingIds.insert(entry.first);
    }
    // Has to come before ScheduleResume, whose first try opens a session at once: packet ids start
    // anew there, and those of the ended session lose their meaning.
    HoldForResume();
    if (!m_retryTimer.IsRunning()) m_retryTimer.SetTimer(kRetryTickMs, &m_retryTimer);
    if (!ScheduleResume()) GiveUpResume();
}

// Makes the first try at once and puts later ones on the timer; false means that the caller has to
// give up. After tries 1, 2 and 3 the pause is kFirstResumePauseMs times 1, 2 and 4, with the
// doubling stopped after eight steps and kLongestResumePauseMs as its limit.
bool KRCMqttClient::ScheduleResume() {
    if (m_resume.tries >= kMaxResumeTries) return false;
    if (m_resume.tries == 0) {
        TryResume();
        // True even if the try could not be started: TryResume has then given up on its own, and
        // the caller must not do so a second time.
        return true;
    }
    const Pmx::Time now = Pmx::Time::Now();
    const Pmx::Time end = m_resume.began + Pmx::TimeDelta::FromMilliseconds(kResumeWindowMs);
    if (m_resume.finalTry || now >= end) return false;
    // Counted from the refusal just heard, on a timer of its own: the retry tick would add up to a tick to it. A
    // pause that would reach past the window ends with it: that try is the last.
    const int64_t pause = std::min(kFirstResumePauseMs << std::min(m_resume.tries - 1, 8), kLongestResumePauseMs);
    // The extra millisecond puts the timer past the window's end. With 300 ms left and a pause of
    // 800 ms it fires after 301 ms, and TryResume then marks its try as the final one.
    const int64_t untilEnd = (end - now).InMilliseconds() + 1;
    m_resume.nextTry = now + Pmx::TimeDelta::FromMilliseconds(std::min(pause, untilEnd));
    m_resumeTimer.SetTimer(static_cast<unsigned int>(std::min(pause, untilEnd)), &m_resumeTimer);
    return true;
}

// One timer serves two purposes: during a connect it is the bound for the answer, between tries it
// is the pause. OnResumeTimer tells them apart by m_connecting.
void KRCMqttClient::TryResume() {
    ++m_resume.tries;
    m_connecting = 1;
    m_resume.tryBegan = Pmx::Time::Now();
    if (m_resume.tryBegan >= m_resume.began + Pmx::TimeDelta::FromMilliseconds(kResumeWindowMs))
        m_resume.finalTry = true;
    KRC_LOG(2) << "connect to MQTT server again, try = " << m_resume.tries;
    // Copies: the session's values are set anew from them.
    const Pmx::CStringT<char> url = m_sessionUrl, clientId = m_sessionClientId, password = m_sessionPassword,
                              description = m_sessionDescription;
    if (OpenBrokerSession(url, clientId, password, description)) {
        m_resumeTimer.SetTimer(static_cast<unsigned int>(kResumeTryMs), &m_resumeTimer);
        return;
    }
    // The connect could not even be started, so no further pause is spent on it.
    m_connecting = 0;
    GiveUpResume();
}

void KRCMqttClient::AbandonResumeTry() {
    // Its connect is left to end on its own (nothing of it is delivered any more).
    KRC_LOG(2) << "connect to MQTT server again had no answer in "
               << (Pmx::Time::Now() - m_resume.tryBegan).InMilliseconds() << " ms, tries = " << m_resume.tries;
    // m_resume stays active; the caller goes on with TryResume or ScheduleResume.
    m_connecting = 0;
    m_resumeTimer.KillTimer();
    if (TX_webservice::ITXMQTTChannel *channel = m_pWebServiceAPI ? m_pWebServiceAPI->GetMQTTChannel() : nullptr)
        channel->Disconnect();
}

// Watches over the window and registers rooms again that have not come back. Before the window's
// end and without a session there is nothing to do here, since the resume timer drives the tries.
void KRCMqttClient::StepResume() {
    if (!m_resume.active) return;
    const Pmx::Time now = Pmx::Time::Now();
    if (now >= m_resume.began + Pmx::TimeDelta::FromMilliseconds(kResumeWindowMs)) {
        if (m_connecting) {
            // The window's last try is a new one, made at its end, unless the one under way began just before: a
            // path back shortly before the end then gets a connect of its own. It ends by its bound.
            if (!m_resume.finalTry) {
                // Marked first, so that later steps do not replace the last try again. When its
                // bound runs out, OnResumeTimer abandons it, ScheduleResume refuses because of
                // this flag, and the resume is given up.
                m_resume.finalTry = true;
                // A try younger than half its bound stays and serves as the last one; an older one
                // is replaced by a new connect.
                if (now - m_resume.tryBegan >= Pmx::TimeDelta::FromMilliseconds(kResumeTryMs / 2)) {
                    AbandonResumeTry();
                    TryResume();
                }
            }
            return;
        }
        // The rooms of a session made at the window's end have a try's bound to come back; a last try may be due.
        const bool justMade = m_connected && now < m_resume.made + Pmx::TimeDelta::FromMilliseconds(kResumeTryMs);
        // A pause cut to the window's end may still be running here; its timer starts the last
        // try.
        const bool lastTryDue = !m_connected && !m_resume.finalTry && m_resumeTimer.IsRunning();
        if (!justMade && !lastTryDue) {
            GiveUpResume();
            return;
        }
    }
    if (!m_connected || now < m_resume.nextRegistration) return;
    m_resume.nextRegistration = now + Pmx::TimeDelta::FromMilliseconds(kResumeRegistrationPauseMs);
    // An id leaves m_resumingIds when its entry is removed or its room comes back, so a copy is
    // walked and each entry is looked up again.
    for (const auto &id : std::vector<Pmx::CStringT<char>>(m_resumingIds.begin(), m_resumingIds.end())) {
        const KRCMqttInfo *info = GetMqttInfoWithControllerClientID(id);
        // Registered once its subscription is acknowledged: until then there is nothing to register again.
        const bool subscribing = std::any_of(m_pendingSubscriptions.begin(), m_pendingSubscriptions.end(),
                                             [&](const auto &pending) { return pending.second == id; });
        if (!info || !info->m_subscribed || subscribing) continue;
        KRC_LOG(2) << "room not back on the broker yet, registering again, KRC client ID: "
                   << MaskFrontHalfForLog(id.str());
        PublishRegistration(*info);
    }
}

// Does nothing once the session is up: from then on StepResume watches over the rooms.
void KRCMqttClient::OnResumeTimer() {
    if (!m_resume.active || m_connected) return;
    if (m_connecting) {
        // No answer to the try within its bound: the next try is a new one.
        AbandonResumeTry();
        if (!ScheduleResume()) GiveUpResume();
        return;
    }
    if (m_resume.finalTry) {
        GiveUpResume();
        return;
    }
    TryResume();
}

// This result reaches no sink. If the tries run out, the owners hear the reason for which the
// session first ended.
void KRCMqttClient::OnResumeTryFailed(unsigned int result) {
    KRC_LOG(2) << "connect to MQTT server again failed, result = " << result << ", tries = " << m_resume.tries;
    // A broker that said it shuts down is restarting: until it listens again the network refuses (below 128), and a
    // node that is back may refuse or end sessions a while longer. Either way it gets the next try within the window.
    if (!ScheduleResume()) GiveUpResume();
}

// Ends the resume in one of two ways. With a session up, just the rooms that did not return are
// closed and the other entries carry on; without one, the connection and the remaining entries go.
void KRCMqttClient::GiveUpResume() {
    const unsigned int reason = m_resume.reason;
    KRC_LOG(3) << "the broker session could not be taken up again, reason = " << reason
               << ", tries = " << m_resume.tries << ", rooms not back = " << m_resumingIds.size();
    // The reason and the ids are copied and the state reset before a sink is called, so that a
    // SendData from inside such a call no longer sees a resume.
    const std::vector<Pmx::CStringT<char>> waiting(m_resumingIds.begin(), m_resumingIds.end());
    m_resume = Resume();
    m_resumeTimer.KillTimer();
    m_resumingIds.clear();
    if (m_connected) {
        // The session is there, these rooms are not: each is closed as its room going offline would.
        for (const auto &id : waiting) {
            KRCMqttInfo *info = FailKeptRoomData(id, static_cast<int>(reason));
            if (!info) continue;
            IKRCMqttSink *sink = info->m_sink;
            CloseConnection(id, true);
            if (sink) sink->OnMqttCloseWithReason(static_cast<int>(reason));
        }
        return;
    }
    // What waited for the rooms fails before the session's publications are forgotten.
    for (const auto &id : ControllerClientIDs())
        FailKeptRoomData(id, static_cast<int>(reason));
    DisconnectToMQTTServer(); // a connect may still be under way
    // After the disconnect, not before: a sink may open a new session from its call, and a later
    // disconnect would end that one.
    DropEveryEntry(reason);
}

// Repeated presence for a room that is not being waited for ends at the erase, so the sink hears
// of a return once per break.
void KRCMqttClient::OnEntryBack(const Pmx::CStringT<char> &controllerClientId) {
    const Pmx::CStringT<char> id = controllerClientId;
    if (!m_resumingIds.erase(id)) return;
    KRC_LOG(2) << "room back on the broker, KRC client ID: " << MaskFrontHalfForLog(id.str());
    // What waited for the room goes out at once, in its order.
    const auto waiting = m_unmatched.find(id);
    if (waiting != m_unmatched.end()) {
        Unmatched &entry = waiting->second;
        for (Publication &p : entry.held) {
            // Both lists are in sequence order, and the merge keeps it: 5 from "held" goes between
            // 3 and 7 in "queue".
            const auto at =
                std::upper_bound(entry.queue.begin(), entry.queue.end(), p.sequence,
                                 [](uint64_t sequence, const Publication &q) { return sequence < q.sequence; });
            entry.queue.insert(at, std::move(p));
        }
        entry.held.clear();
        entry.round = 0;
        entry.nextTry = Pmx::Time::Now();
        RetryUnmatched(id);
    }
    FinishResumeWhenDone();
    // Last, behind what waited for the room: its owner proves the room's session with what it sends now.
    if (KRCMqttInfo *info = GetMqttInfoWithControllerClientID(id))
        if (info->m_sink) info->m_sink->OnMqttRoomBack();
}

// A resume is over when the session is up and no room is awaited. Until then it stays active even
// while connected, so another break counts towards the same window and tries.
void KRCMqttClient::FinishResumeWhenDone() {
    if (!m_resume.active || !m_connected || !m_resumingIds.empty()) return;
    KRC_LOG(2) << "broker session taken up again in " << (Pmx::Time::Now() - m_resume.began).InMilliseconds()
               << " ms, tries = " << m_resume.tries;
    m_resume = Resume();
    m_resumeTimer.KillTimer();
}

// Removes the entry before its sink is called, so the owner can connect again under the same id
// from inside the call; AddMqttInfo would refuse that id otherwise. Unlike CloseConnection it
// sends no unsubscribe and leaves the session alone. False means there was no such entry.
bool KRCMqttClient::RemoveThenTell(const Pmx::CStringT<char> &controllerClientId, const char *call,
                                   const std::function<void(IKRCMqttSink &sink, bool roomOnline)> &tell) {
    KRCMqttInfo *info = GetMqttInfoWithControllerClientID(controllerClientId);
    if (!info) return false;
    const Pmx::CStringT<char> id = info->m_controllerClientId;
    IKRCMqttSink *sink = info->m_sink;
    const bool roomOnline = info->m_roomOnline != 0;
    RemoveMqttInfo(id);
    if (sink)
        tell(*sink, roomOnline);
    else
        KRC_LOG(4) << "Unsafe Call: [m_sink](nullptr) call " << call;
    return true;
}

// A snapshot for loops that call sinks. An id in it may have lost its entry by its turn, so the
// loops look it up again.
std::vector<Pmx::CStringT<char>> KRCMqttClient::ControllerClientIDs() const {
    std::vector<Pmx::CStringT<char>> ids;
    ids.reserve(m_mqttInfos.size());
    for (const auto &entry : m_mqttInfos)
        ids.push_back(entry.first);
    return ids;
}

// Deletes what is left without telling a sink and without touching the channel or the connection
// flags. The callers above reach it with no entries left, where it clears the remaining tables,
// the timer and the publications.
void KRCMqttClient::ClearAll() {
    for (auto &entry : m_mqttInfos)
        delete entry.second;
    m_mqttInfos.clear();
    m_roomMqttInfos.clear();
    m_pendingSubscriptions.clear();
    m_resume = Resume();
    m_resumeTimer.KillTimer();
    m_resumingIds.clear();
    ForgetAllPublications();
}

} // namespace KRC
