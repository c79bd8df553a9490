#include "RoomSimCommands.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

#include <json/json.h>

#include "RoomBreakoutModel.h"
#include "RoomChatModel.h"
#include "RoomDeviceModels.h"

namespace roomsim {

namespace {

bool ToInt(const std::string &text, int &out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

std::string Rest(const std::vector<std::string> &words, size_t from, const std::string &fallback) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i)
        out += (out.empty() ? "" : " ") + words[i];
    return out.empty() ? fallback : out;
}

bool Output(RoomSimulator &sim, const std::vector<std::string> &w, std::string &error) {
    int n = 0;
    if (w.size() < 3 || (w[1] != "dante" && !ToInt(w[2], n))) return (error = "output <what> <value>"), false;
    const std::string &what = w[1];
    if (what.rfind("ndi-", 0) == 0) {
        auto s = sim.NdiSettings();
        if (what == "ndi-resolution")
            s.set_resolution(static_cast<pb::NDIUsageSettings::Resolution>(n));
        else if (what == "ndi-framerate")
            s.set_frame_rate(static_cast<pb::NDIUsageSettings::FrameRate>(n));
        else if (what == "ndi-count")
            s.set_output_count(n);
        else if (what == "ndi-premeeting")
            s.set_enable_pre_meeting_ndi(n != 0);
        else
            return (error = "unknown output " + what), false;
        sim.SetNdiSettings(s);
    } else if (what == "proav-namestrap") {
        auto o = sim.ProAvOverlay();
        o.set_enable_show_name_strap(n != 0);
        sim.SetProAvOverlay(o);
    } else if (what == "proav-unassigned") {
        auto u = sim.ProAvUnassigned();
        u.set_unassignment_type(static_cast<pb::ProAVUnassignedBehavior::UnassignmentType>(n));
        int index = 0;
        if (w.size() > 3 && ToInt(w[3], index)) u.set_wallpaper_index(static_cast<uint32_t>(index));
        sim.SetProAvUnassigned(u);
    } else if (what == "refuse") {
        sim.SetRefuseAssignments(n != 0);
    } else if (what == "hwio") {
        auto h = sim.HwioInfo();
        h.set_is_service_available(n != 0);
        sim.SetHwioInfo(h);
    } else if (what == "dante") {
        if (w.size() < 4 || !ToInt(w[3], n)) return (error = "output dante <device id> <state>"), false;
        auto devices = sim.DanteDevices();
        bool found = false;
        for (auto &d : devices)
            if (d.network_device_id() == w[2]) {
                d.set_state(static_cast<pb::NetworkAudioDeviceInfo::NetworkAudioState>(n));
                found = true;
            }
        if (!found) return (error = "no Dante device " + w[2]), false;
        sim.SetDanteDevices(devices);
    } else {
        return (error = "unknown output " + what), false;
    }
    return true;
}

// The meeting's participants: the commands of RoomSimCommands.h that start with "participant",
// "participants" or "churn" (except participant add and remove).
bool People(RoomSimulator &sim, const std::vector<std::string> &w, std::string &error) {
    const std::string what = w[0] + (w.size() > 1 ? " " + w[1] : "");
    std::vector<int> n(w.size() > 2 ? w.size() - 2 : 0);
    for (size_t i = 2; i < w.size(); ++i)
        if (!ToInt(w[i], n[i - 2])) return (error = "bad number " + w[i]), false;
    const auto need = [&](size_t count, const char *usage) { return n.size() == count || ((error = usage), false); };
    const auto found = [&](bool ok) { return ok || ((error = "no such participant"), false); };
    if (what == "participants add" && n.size() == 2) {
        sim.AddParticipants(n[0], n[1]);
    } else if (what == "participants add") {
        if (!need(1, "participants add <count> | participants add <first id> <count>")) return false;
        sim.JoinParticipants(n[0]);
    } else if (what == "participants leave") {
        if (!need(1, "participants leave <count>")) return false;
        sim.LeaveParticipants(sim.LongestPresent(n[0]));
    } else if (what == "participants notify") {
        if (!need(0, "participants notify")) return false;
        sim.NotifyParticipantCount();
    } else if (what == "participant host") {
        return need(1, "participant host <id>") && found(sim.ChangeHost(n[0]));
    } else if (what == "participant mute") {
        return need(2, "participant mute <id> <0|1>") && found(sim.SetParticipantMuted(n[0], n[1] != 0));
    } else if (what == "participant hand") {
        return need(2, "participant hand <id> <0|1>") && found(sim.SetHandRaised(n[0], n[1] != 0));
    } else if (what == "participant reid") {
        return need(1, "participant reid <id>") && found(sim.ChangeParticipantId(n[0]) != 0);
    } else if (what == "churn stop") {
        sim.StopChurn();
    } else if (w[0] == "churn") {
        // churn <joins> <leaves> <interval ms> <batches>: the numbers start at w[1].
        ChurnPlan plan;
        if (w.size() != 5 || !ToInt(w[1], plan.joins) || !ToInt(w[2], plan.leaves) || !ToInt(w[4], plan.batches))
            return (error = "churn <joins> <leaves> <interval ms> <batches> | churn stop"), false;
        int ms = 0;
        if (!ToInt(w[3], ms) || ms < 1) return (error = "churn interval must be a positive number of ms"), false;
        plan.interval = std::chrono::milliseconds(ms);
        sim.StartChurn(plan);
    } else {
        return (error = "unknown command: " + what), false;
    }
    return true;
}

// The meeting's breakout rooms, chat, waiting room and webinar: the commands of RoomSimCommands.h that start with
// "breakout", "chat", "waiting" or "webinar".
bool Meeting(RoomSimulator &sim, const std::vector<std::string> &w, std::string &error) {
    const std::string what = w[0] + (w.size() > 1 ? " " + w[1] : "");
    int a = 0, b = 0;
    const auto number = [&](size_t i, int &out) { return i < w.size() && ToInt(w[i], out); };
    bool done = false;
    if (what == "breakout open") {
        if (!number(2, a) || a < 1 || a > RoomBreakoutModel::kMaxRooms || (w.size() > 3 && (!number(3, b) || b < 0)) ||
            w.size() > 4)
            return (error = "breakout open <rooms 1..50> [participants per room]"), false;
        // The participants of the main session other than the room itself, in the order the room lists them: one
        // room after the other with the given number each, else spread over the rooms in turn.
        std::vector<RoomBreakoutModel::Room> rooms(static_cast<size_t>(a));
        for (size_t i = 0; i < rooms.size(); ++i) {
            rooms[i].id = "bo-" + std::to_string(i + 1);
            rooms[i].name = "Breakout Room " + std::to_string(i + 1);
        }
        const bool perRoom = w.size() > 3;
        size_t next = 0;
        for (const auto &user : sim.ParticipantList()) {
            if (user.is_myself()) continue;
            if (perRoom && (b == 0 || next / static_cast<size_t>(b) >= rooms.size())) break;
            const size_t room = perRoom ? next / static_cast<size_t>(b) : next % rooms.size();
            ++next;
            rooms[room].members.push_back(user.user_id());
        }
        sim.Breakout([&](RoomBreakoutModel &model, DeviceOutcome &out) { done = model.Open(rooms, out); });
        return done || ((error = "no meeting, or breakout rooms are open already"), false);
    }
    if (what == "breakout close") {
        sim.Breakout([&](RoomBreakoutModel &model, DeviceOutcome &out) { done = model.Close(out); });
        return done || ((error = "no breakout rooms are open"), false);
    }
    if (what == "breakout move") {
        if (w.size() != 4 || !number(2, a) || !number(3, b) || b < 0)
            return (error = "breakout move <user id> <room number, 0 the main session>"), false;
        const std::string room = b == 0 ? std::string() : "bo-" + std::to_string(b);
        sim.Breakout([&](RoomBreakoutModel &model, DeviceOutcome &out) { done = model.MoveParticipant(a, room, out); });
        return done || ((error = "no open breakout rooms, no room " + w[3] + " or no participant " + w[2]), false);
    }
    if (w[0] == "chat") {
        if (!number(1, a) || w.size() < 3) return (error = "chat <user id> <text...>"), false;
        std::string sender;
        for (const auto &user : sim.ParticipantList())
            if (user.user_id() == a) sender = user.user_name();
        if (sender.empty()) return (error = "no participant " + w[1]), false;
        const std::string text = Rest(w, 2, "");
        sim.Chat([&](RoomChatModel &model, std::vector<pb::KaloPresenceMessage> &pushes) {
            pushes.push_back(Wrap(model.Received(sender, text)));
        });
        return true;
    }
    if (what == "waiting add") {
        if (w.size() != 3 || !number(2, a) || a < 1) return (error = "waiting add <count>"), false;
        return !sim.WaitParticipants(a).empty() || ((error = "no meeting"), false);
    }
    if (what == "webinar start") {
        if (w.size() < 3 || w.size() > 4 || !number(2, a) || a < 0 || (w.size() == 4 && (!number(3, b) || b < 0)))
            return (error = "webinar start <attendees> [panelists in the backstage]"), false;
        return sim.StartWebinar(a, b) || ((error = "the room is in a meeting"), false);
    }
    return (error = "unknown command: " + what), false;
}

bool AddFault(RoomSimulator &sim, const std::vector<std::string> &w, std::string &error) {
    if (w.size() < 2) return (error = "fault <name>|clear"), false;
    if (w[1] == "clear") {
        sim.ClearFaults();
        return true;
    }
    Fault f;
    if (!ParseFaultName(w[1], f.kind)) return (error = "unknown fault " + w[1]), false;
    for (size_t i = 2; i < w.size(); ++i) {
        const auto eq = w[i].find('=');
        int n = 0;
        if (eq == std::string::npos || !ToInt(w[i].substr(eq + 1), n)) return (error = "bad argument " + w[i]), false;
        const std::string key = w[i].substr(0, eq);
        if (key == "pt")
            f.ptEvent = n;
        else if (key == "mt")
            f.meetingEvent = n;
        else if (key == "times")
            f.times = n;
        else if (key == "value")
            f.value = n;
        else
            return (error = "bad argument " + w[i]), false;
    }
    sim.AddFault(f);
    return true;
}

} // namespace

const char *CommandHelp() {
    return R"(status <0..3>                          room call status (pushes PT_CALL_STATUS)
meeting start [id] [name...] | meeting end
participant add <id> <name...> | participant remove <id> | participants add <first id> <count>
participants add <count> (ids as the room gives them) | participants leave <count> (longest present)
participants notify (the participant count notice) | churn <joins> <leaves> <interval ms> <batches> | churn stop
participant host <id> | participant mute <id> <0|1> | participant hand <id> <0|1> | participant reid <id>
output ndi-resolution|ndi-framerate|ndi-count <n> | output ndi-premeeting <0|1>
output proav-namestrap <0|1> | output proav-unassigned <0 turn off|1 wallpaper> [wallpaper index]
output hwio <0|1> (service available) | output dante <device id> <state number>
output refuse <0|1> (refuse every NDI, HWIO and Dante assignment)
breakout open <rooms> [participants per room] (the main session's participants, spread over the rooms in turn
  without a number) | breakout move <user id> <room number, 0 the main session> | breakout close
chat <user id> <text...> (that participant's message to everyone) | waiting add <count> (arrive in the waiting room)
webinar start <attendees> [panelists in the backstage] (a meeting marked a webinar, breakout rooms enabled)
kick [reason] [description...] | other-login [device type] | close | presence <0|1>
lose (stop hearing and answering, links left open, no FIN; over MQTT the room's client dies and the broker
  reports the room offline) | restart (leave the meeting and start again with the same key, port and ids)
fault <name> [pt=<event>] [mt=<event>] [times=<n>] [value=<n>] | fault clear   (drop, delay, error, missing,
  close-mid-stream, plaintext, cbc, unknown-algorithm, no-algorithm, bad-tag, garbage, oversize, nested, duplicate)
garbage | oversize | outputs (what the outputs carry, one JSON line on stdout)
participants list (the present participants' ids, one JSON line on stdout) | help | quit
)";
}

bool RunCommand(RoomSimulator &sim, const std::string &line, std::string &error) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back(word);
    if (w.empty()) return (error = "empty command"), false;
    int n = 0;
    const std::string &cmd = w[0];
    if (cmd == "status") {
        if (w.size() != 2 || !ToInt(w[1], n)) return (error = "status <0..3>"), false;
        sim.SetRoomStatus(n);
    } else if (cmd == "meeting" && w.size() >= 2 && w[1] == "start") {
        sim.StartMeeting(w.size() > 2 ? w[2] : "123456789", Rest(w, 3, "Simulated meeting"));
    } else if (cmd == "meeting" && w.size() == 2 && w[1] == "end") {
        sim.EndMeeting();
    } else if (cmd == "participant" && w.size() >= 3 && w[1] == "add" && ToInt(w[2], n)) {
        sim.AddParticipant(n, Rest(w, 3, "Participant " + w[2]));
    } else if (cmd == "participant" && w.size() == 3 && w[1] == "remove" && ToInt(w[2], n)) {
        sim.RemoveParticipant(n);
    } else if (cmd == "participants" || cmd == "participant" || cmd == "churn") {
        return People(sim, w, error);
    } else if (cmd == "output") {
        return Output(sim, w, error);
    } else if (cmd == "kick") {
        if (w.size() > 1 && !ToInt(w[1], n)) return (error = "kick [reason] [description]"), false;
        sim.KickOut(w.size() > 1 ? n : 21, Rest(w, 2, "removed by the room"));
    } else if (cmd == "other-login") {
        if (w.size() > 1 && !ToInt(w[1], n)) return (error = "other-login [device type]"), false;
        sim.OtherDeviceLoggedIn(w.size() > 1 ? n : 1);
    } else if (cmd == "close" && w.size() == 1) {
        sim.CloseLinks();
    } else if (cmd == "presence" && w.size() == 2 && ToInt(w[1], n)) {
        sim.ReportMqttPresence(n != 0);
    } else if (cmd == "breakout" || cmd == "chat" || cmd == "waiting" || cmd == "webinar") {
        return Meeting(sim, w, error);
    } else if (cmd == "lose" && w.size() == 1) {
        sim.Lose();
    } else if (cmd == "restart" && w.size() == 1) {
        if (!sim.Restart()) return (error = "the room did not start again: " + sim.error()), false;
    } else if (cmd == "fault") {
        return AddFault(sim, w, error);
    } else if (cmd == "garbage" && w.size() == 1) {
        sim.SendGarbage();
    } else if (cmd == "oversize" && w.size() == 1) {
        sim.SendOversizeFrame();
    } else {
        return (error = "unknown command: " + cmd), false;
    }
    return true;
}

namespace {

std::string OneLine(const Json::Value &v) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, v);
}

Json::Value NdiSources(const std::vector<pb::NDISourceInfo> &sources) {
    Json::Value list(Json::arrayValue);
    for (const auto &s : sources) {
        Json::Value v(Json::objectValue);
        v["index"] = s.index();
        v["type"] = s.source_type();
        v["sourceId"] = s.source_id();
        list.append(v);
    }
    return list;
}

} // namespace

std::string OutputsJson(const RoomSimulator &sim) {
    Json::Value outputs(Json::objectValue);
    sim.InspectDevices([&](const RoomDeviceModels &d) {
        const pb::NDIUsageInfo &usage = d.NdiUsage();
        outputs["ndi"] = NdiSources({usage.pinned_sources().begin(), usage.pinned_sources().end()});
        outputs["ndiPersistent"] = NdiSources(d.PersistentNdi());
        Json::Value dante(Json::arrayValue);
        for (const auto &c : d.Connections()) {
            Json::Value v(Json::objectValue);
            v["channel"] = c.tx_channel().channel_id();
            v["resource"] = c.resource_type();
            v["userId"] = c.user_id();
            dante.append(v);
        }
        outputs["dante"] = dante;
    });
    Json::Value hwio(Json::arrayValue);
    const pb::HWIOInfo info = sim.HwioInfo();
    for (const auto &card : info.device_infos())
        for (const auto &channel : card.channel_infos()) {
            if (channel.modality() != pb::HWIOChannelInfo::OUTPUT) continue;
            const auto &video = channel.assignment_status().video_assignment();
            Json::Value v(Json::objectValue);
            v["device"] = card.id();
            v["channel"] = channel.channel_id();
            v["video"] = video.assignment_type();
            v["userGuid"] = video.user_guid();
            hwio.append(v);
        }
    outputs["hwio"] = hwio;
    Json::Value root(Json::objectValue);
    root["outputs"] = outputs;
    return OneLine(root);
}

std::string ParticipantsJson(const RoomSimulator &sim) {
    Json::Value ids(Json::arrayValue);
    for (const pb::MeetingUserItem &user : sim.ParticipantList())
        ids.append(user.user_id());
    Json::Value root(Json::objectValue);
    root["participants"] = ids;
    return OneLine(root);
}

std::string RequestJson(const Frame &frame) {
    Json::Value v(Json::objectValue);
    v["link"] = frame.link;
    v["encrypted"] = frame.encrypted;
    if (frame.IsPtRequest()) {
        const auto &r = frame.envelope.pt_request();
        v["kind"] = "pt_request";
        v["event"] = r.type();
        v["eventName"] = pb::PTRequestProto_PtEvent_Name(r.type());
        v["requestId"] = r.request_id();
    } else if (frame.IsMeetingRequest()) {
        const auto &r = frame.envelope.meeting_request();
        v["kind"] = "meeting_request";
        v["event"] = r.type();
        v["eventName"] = pb::MeetingRequestProto_MeetingEvent_Name(r.type());
        v["requestId"] = r.request_id();
    } else {
        v["kind"] = "other";
        v["type"] = frame.decoded ? frame.envelope.type() : -1;
    }
    v["bytes"] = static_cast<Json::UInt64>(frame.wire.size());
    return OneLine(v);
}

} // namespace roomsim
