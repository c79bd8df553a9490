// The room's meeting statistics: one notification converted whole into one record. Nothing is
// merged or kept between notifications; a figure the room did not send keeps the record's default.

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeeting.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCStatisticsRecords.h"

namespace KRC {

// Entry point of the statistics: it unwraps the notification, has one helper convert each section
// that is present, and posts the result as a single record. The helpers return nothing and report
// no failure, so once the two presence checks pass the record is posted, even if the room sent no
// section.
int KRCParserMeeting::ParseMeetingStatisticalInfoNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_statistical_info()) {
        KRC_LOG(3) << "statistical info noti is absent! ";
        return 0;
    }
    // The notification holds a wrapper that has a field of the same name, hence the second test
    // and the doubled call below.
    if (!notification.statistical_info().has_statistical_info()) {
        KRC_LOG(3) << "statistical info is absent! ";
        return 0;
    }
    const wire::StatisticalInfo &in = notification.statistical_info().statistical_info();
    // A new record for each notification. The helpers below skip unset fields and some append to
    // lists, so reusing a record would mix in figures of the previous notification.
    KRCStatisticalInfo info;
    // Audio, video and share have the same wire type and go through the same helper; just the
    // target member differs.
    if (in.has_audio_info()) {
        KRC_LINE(1) << "Parsing audio statistical media info...";
        ParseStatisticalMediaInfo(in.audio_info(), info.audioInfo);
    }
    if (in.has_video_info()) {
        KRC_LINE(1) << "Parsing video statistical media info...";
        ParseStatisticalMediaInfo(in.video_info(), info.videoInfo);
    }
    if (in.has_share_info()) {
        KRC_LINE(1) << "Parsing share statistical media info...";
        ParseStatisticalMediaInfo(in.share_info(), info.shareInfo);
    }
    if (in.has_overall_info()) {
        KRC_LINE(1) << "Parsing statistical overall info...";
        ParseStatisticalOverallInfo(in.overall_info(), info.overallInfo);
    }
    if (in.has_phone_info()) {
        KRC_LINE(1) << "Parsing statistical phone info...";
        ParseStatisticalPhoneInfo(in.phone_info(), info.phoneInfo);
    }
    if (in.has_debug_info()) {
        KRC_LINE(1) << "Parsing statistical debug info...";
        ParseStatisticalDebugInfo(in.debug_info(), info.debugInfo);
    }
    if (in.has_diagnostic_info()) {
        KRC_LINE(1) << "Parsing statistical diagnostic info...";
        // Filled in a local and then assigned whole, while the other sections are filled in place.
        // The assignment is what makes the section present in the record, so it must stay inside
        // this check.
        KRCStatisticalDiagnosticInfo diagnostic;
        ParseStatisticalDiagnosticInfo(in.diagnostic_info(), diagnostic);
        info.diagnosticInfo = std::move(diagnostic); // present also without any group
    }
    KRC_LINE(2) << "Parse meeting statistical info done.";
    // The record can hold long lists, so it is moved into the post; info must not be read after
    // this call.
    ParseDone(KRCMeetingEventStatisticalInfo, "KRCMeetingEventStatisticalInfo", KRCRoomMessageTypeNotification,
              std::move(info));
    return 1;
}

// Converts one medium's section: the network status of each direction and the quality figures.
// Each part is independent, and a missing one leaves its target untouched.
void KRCParserMeeting::ParseStatisticalMediaInfo(const wire::StatisticalMediaInfo &in,
                                                 KRCStatisticalMediaInfo &out) const {
    if (in.has_network_sending_status()) {
        KRC_LINE(1) << "Parsing statistical network sending status...";
        ParseStatisticalNetWorkStatusInfo(in.network_sending_status(), out.networkSendingStatus);
    }
    if (in.has_network_receiving_status()) {
        KRC_LINE(1) << "Parsing statistical network receiving status...";
        ParseStatisticalNetWorkStatusInfo(in.network_receiving_status(), out.networkReceivingStatus);
    }
    if (in.has_quality_statistical_info()) {
        KRC_LINE(1) << "Parsing quality statistical infos...";
        ParseQualityStatisticalInfo(in.quality_statistical_info(), out.qualityStatisticalInfo);
    }
}

void KRCParserMeeting::ParseStatisticalNetWorkStatusInfo(const wire::NetWorkStatusInfo &in,
                                                         KRCStatisticalNetWorkStatusInfo &out) const {
    // The casts keep the bits and do not clamp: a wire value of -1 would become 4294967295. The
    // rate is the one figure here that is copied without a cast.
    if (in.has_avg_loss_ratio()) out.avgLossRatio = static_cast<uint32_t>(in.avg_loss_ratio());
    if (in.has_max_loss_ratio()) out.maxLossRatio = static_cast<uint32_t>(in.max_loss_ratio());
    if (in.has_rtt()) out.rtt = static_cast<uint32_t>(in.rtt());
    if (in.has_jitter()) out.jitter = static_cast<uint32_t>(in.jitter());
    if (in.has_rate()) out.rate = in.rate();
    // Prints the record and not the message, so a figure the room did not send appears with its
    // default and cannot be told apart from a sent one.
    KRC_LINE(1) << "Parse statistical network status done, avgLossRatio:" << out.avgLossRatio
                << ", maxLossRatio:" << out.maxLossRatio << ", rtt:" << out.rtt << ", jitter:" << out.jitter
                << ", rate:" << out.rate;
}

// Fills the audio, video and share parts according to what the message contains. It is not told
// which medium's section it was called for, so the caller's choice of section does not restrict
// the parts that may be set.
void KRCParserMeeting::ParseQualityStatisticalInfo(const wire::QualityStatisticalInfo &in,
                                                   KRCQualityStatisticalInfo &out) const {
    if (in.has_audio()) {
        const wire::QualityStatisticalAudio &a = in.audio();
        if (a.has_sample_rate()) out.audio.sampleRate = a.sample_rate();
        // Collects the list for the log line while the loop fills the record: rates of 16000 and
        // 48000 give "[16000, 48000]", and no rates give "[]".
        std::ostringstream rates;
        rates << "[";
        // The room's figures are unsigned: they travel in signed fields and are kept bit for bit.
        for (int i = 0; i < a.rec_sample_rates_size(); ++i) {
            const auto rate = static_cast<uint32_t>(a.rec_sample_rates(i));
            // Appends without clearing first, which is correct because the record is new for each
            // notification.
            out.audio.recSampleRates.push_back(rate);
            rates << (i ? ", " : "") << rate;
        }
        rates << "]";
        KRC_LINE(1) << "Parsing audio quality statistical info done, sampleRate:" << out.audio.sampleRate
                    << ", recSampleRates:" << rates.str();
    }
    if (in.has_video()) {
        const wire::QualityStatisticalVideo &v = in.video();
        if (v.has_fps_of_recv_max_video()) out.video.fpsOfRecvMaxVideo = v.fps_of_recv_max_video();
        if (v.has_width_of_max_recv_video()) out.video.widithOfMaxRecvVideo = v.width_of_max_recv_video();
        if (v.has_height_of_max_recv_video()) out.video.heightOfMaxRecvVideo = v.height_of_max_recv_video();
        if (v.has_resolution_of_send()) out.video.resolutionOfSend = v.resolution_of_send();
        if (v.has_fps_of_send()) out.video.fpsOfSend = v.fps_of_send();
        KRC_LINE(1) << "Parsing video quality statistical info done, fpsOfRecvMaxVideo:" << out.video.fpsOfRecvMaxVideo
                    << ", widithOfMaxRecvVideo:" << out.video.widithOfMaxRecvVideo
                    << ", heightOfMaxRecvVideo:" << out.video.heightOfMaxRecvVideo
                    << ", resolutionOfSend:" << out.video.resolutionOfSend << ", fpsOfSend:" << out.video.fpsOfSend;
    }
    // What the wire calls "as" is the share part of the record.
    if (in.has_as()) {
        const wire::QualityStatisticalAs &s = in.as();
        if (s.has_fps_of_recv_share()) out.share.fpsOfRecvShare = s.fps_of_recv_share();
        if (s.has_width_of_recv_share()) out.share.widthOfRecvShare = s.width_of_recv_share();
        if (s.has_height_of_recv_share()) out.share.heightOfRecvShare = s.height_of_recv_share();
        if (s.has_resolution_of_send()) out.share.resolutionOfSend = s.resolution_of_send();
        if (s.has_fps_of_send()) out.share.fpsOfSend = s.fps_of_send();
        KRC_LINE(1) << "Parsing share quality statistical info done, fpsOfRecvShare:" << out.share.fpsOfRecvShare
                    << ", widthOfRecvShare:" << out.share.widthOfRecvShare
                    << ", heightOfRecvShare:" << out.share.heightOfRecvShare
                    << ", resolutionOfSend:" << out.share.resolutionOfSend << ", fpsOfSend:" << out.share.fpsOfSend;
    }
}

void KRCParserMeeting::ParseStatisticalOverallInfo(const wire::StatisticalOverallInfo &in,
                                                   KRCStatisticalOverallInfo &out) const {
    if (in.has_cpu_core_number()) out.cpuCoreNumber = in.cpu_core_number();
    if (in.has_cpu_frequency()) out.cpuFrequency = in.cpu_frequency();
    // The wire's "room" usages, for the CPU here and for memory below, go to the members named Kr;
    // the overall usages keep their name.
    if (in.has_cpu_room_usage()) out.cpuKrUsage = in.cpu_room_usage();
    if (in.has_cpu_overall_usage()) out.cpuOverallUsage = in.cpu_overall_usage();
    if (in.has_memory_size()) out.memorySize = in.memory_size();
    if (in.has_memory_room_usage()) out.memoryKrUsage = in.memory_room_usage();
    if (in.has_memory_overall_usage()) out.memoryOverallUsage = in.memory_overall_usage();
    // The unsigned cast tests both ends at once: 0 to 3 pass, 4 gives -1, and a negative number
    // turns into a huge unsigned one and gives -1 too. An unset type skips the assignment and
    // keeps the record's default.
    if (in.has_network_type())
        out.networkType = static_cast<uint32_t>(in.network_type()) <= 3u ? in.network_type() : -1;
    if (in.has_proxy()) out.proxy = in.proxy();
    if (in.has_network_connection_type()) {
        const int32_t type = in.network_connection_type();
        // Only 0 and 1 are known here; 2, for example, is stored as -1. The log line below
        // therefore shows -1 and not the number received.
        out.netWorkConnectionType = (type == 0 || type == 1) ? type : -1;
    }
    if (in.has_data_center_region_message()) out.dataCenterRegionMessage = in.data_center_region_message();
    if (in.has_encryption()) out.encryption = in.encryption();
    KRC_LINE(1) << "ParseStatisticalOverallInfo done, cpuCoreNumber:" << out.cpuCoreNumber
                << ", cpuFrequency:" << out.cpuFrequency << ", cpuKrUsage:" << out.cpuKrUsage
                << ", cpuOverallUsage:" << out.cpuOverallUsage << ", memorySize:" << out.memorySize
                << ", memoryKrUsage:" << out.memoryKrUsage << ", memoryOverallUsage:" << out.memoryOverallUsage
                << ", networkType:" << out.networkType << ", proxy:" << out.proxy.c_str()
                << ", netWorkConnectionType:" << out.netWorkConnectionType
                << ", dataCenterRegionMessage:" << out.dataCenterRegionMessage.c_str()
                << ", encryption:" << out.encryption.c_str();
}

// Copies the registration data and then converts the peers one by one. The peers have no presence
// flag: a repeated field without entries simply leaves the list empty.
void KRCParserMeeting::ParseStatisticalPhoneInfo(const wire::StatisticalPhoneInfo &in,
                                                 KRCStatisticalPhoneInfo &out) const {
    if (in.has_register_id()) out.registerId = in.register_id();
    if (in.has_register_server_ip()) out.registerServerIp = in.register_server_ip();
    if (in.has_register_server_port()) out.registerServerPort = in.register_server_port();
    if (in.has_network_switch()) out.networkSwitch = in.network_switch();
    if (in.has_local_network_interface()) out.localNetworkInterface = in.local_network_interface();
    for (const wire::StatisticalPhonePeerInfo &peerIn : in.phone_peers()) {
        // Declared inside the loop so each peer starts from defaults; a shared one would pass a
        // field missing in one peer on from the peer before it. A peer without any field still
        // adds an entry, so the list has as many entries as the message.
        KRCStatisticalPhonePeerInfo peer;
        ParseStatisticalPhonePeerInfo(peerIn, peer);
        out.phonePeers.push_back(std::move(peer));
    }
    KRC_LINE(1) << "ParseStatisticalPhoneInfo done, registerId:" << out.registerId.c_str()
                << ", registerServerIp:" << out.registerServerIp.c_str()
                << ", registerServerPort:" << out.registerServerPort << ", networkSwitch:" << out.networkSwitch.c_str()
                << ", localNetworkInterface:" << out.localNetworkInterface.c_str()
                << ", phonePeers.size():" << out.phonePeers.size();
}

void KRCParserMeeting::ParseStatisticalPhonePeerInfo(const wire::StatisticalPhonePeerInfo &in,
                                                     KRCStatisticalPhonePeerInfo &out) const {
    if (in.has_peer_number()) out.peerNumber = in.peer_number();
    if (in.has_local_ip()) out.localIp = in.local_ip();
    if (in.has_local_port()) out.localPort = in.local_port();
    if (in.has_remote_ip()) out.remoteIp = in.remote_ip();
    if (in.has_remote_port()) out.remotePort = in.remote_port();
    if (in.has_network_delay()) out.networkDelay = in.network_delay();
    // An unset status converts as an empty one and leaves the zeros.
    ParseStatisticalPhoneNetworkInfo(in.network_sending_status(), out.networkSendingStatus);
    // Both directions are converted without a presence test, so each peer writes two network log
    // lines before its own, also when the room sent no status.
    ParseStatisticalPhoneNetworkInfo(in.network_receiving_status(), out.networkReceivingStatus);
    KRC_LINE(1) << "ParseStatisticalPhonePeerInfo done, peerNumber:" << out.peerNumber.c_str()
                << ", localIp:" << out.localIp.c_str() << ", localPort:" << out.localPort
                << ", remoteIp:" << out.remoteIp.c_str() << ", remotePort:" << out.remotePort
                << ", networkDelay:" << out.networkDelay;
}

// Works for either direction of a peer; the log line does not name the direction, which follows
// only from the order of the two calls: sending first, then receiving.
void KRCParserMeeting::ParseStatisticalPhoneNetworkInfo(const wire::StatisticalPhoneNetworkInfo &in,
                                                        KRCStatisticalPhoneNetworkInfo &out) const {
    if (in.has_packets_number()) out.packetsNumber = in.packets_number();
    if (in.has_frequency()) out.frequency = in.frequency();
    if (in.has_packet_loss()) out.packetLoss = in.packet_loss();
    if (in.has_packet_loss_max()) out.packetLossMax = in.packet_loss_max();
    if (in.has_jitter()) out.jitter = in.jitter();
    if (in.has_bandwidth()) out.bandwidth = in.bandwidth();
    if (in.has_codec()) out.codec = in.codec();
    KRC_LINE(1) << "ParseStatisticalPhoneNetworkInfo done, packetsNumber:" << out.packetsNumber
                << ", frequency:" << out.frequency << ", packetLoss:" << out.packetLoss
                << ", packetLossMax:" << out.packetLossMax << ", jitter:" << out.jitter
                << ", bandwidth:" << out.bandwidth << ", codec:" << out.codec.c_str();
}

void KRCParserMeeting::ParseStatisticalDebugInfo(const wire::StatisticalDebugInfo &in,
                                                 KRCStatisticalDebugInfo &out) const {
    // Clearing makes the result a replacement, whereas the phone peers and diagnostic groups are
    // appended to what their record already holds.
    out.entries.clear();
    // The entries are copied as they come, in order, with empty and repeated ones kept.
    for (const std::string &entry : in.entries())
        out.entries.emplace_back(entry);
}

// Rebuilds a two-level list of groups and their messages in the room's order. The two debugging
// sections differ in this: debug entries are flat strings, diagnostic ones have a header per group
// and a field with its description per message.
void KRCParserMeeting::ParseStatisticalDiagnosticInfo(const wire::StatisticalDiagnosticInfo &in,
                                                      KRCStatisticalDiagnosticInfo &out) const {
    KRC_LINE(1) << "StatisticalDiagnosticInfo, group count = " << in.msg_groups_size();
    // Leaves out untouched; the caller still stores it, so a receiver gets a diagnostic section
    // with an empty group list.
    if (in.msg_groups_size() == 0) return;
    for (const wire::StatisticalDiagnosticMsgGroup &groupIn : in.msg_groups()) {
        KRCStatisticalDiagnosticMsgGroup group;
        KRC_LINE(1) << "StatisticalDiagnosticMsgGroup, message count = " << groupIn.msgs_size();
        // The header is optional: a group without one is kept with the default header and its
        // messages.
        if (groupIn.has_header()) group.header = groupIn.header();
        KRC_LINE(1) << "StatisticalDiagnosticMsgGroup, header = " << group.header.c_str();
        for (const wire::StatisticalDiagnosticMsg &msgIn : groupIn.msgs()) {
            KRCStatisticalDiagnosticMsg msg;
            // A message lacking its description or field, or both, is still added, so the size of
            // group.msgs matches the message count logged above.
            if (msgIn.has_description()) msg.description = msgIn.description();
            if (msgIn.has_field()) msg.field = msgIn.field();
            KRC_LINE(1) << "\t StatisticalDiagnosticMsg Item: field = " << msg.field.c_str()
                        << ", description = " << msg.description.c_str();
            // Must come after the log line, since msg gives up its strings here.
            group.msgs.push_back(std::move(msg));
        }
        // The group is moved in only after its messages are complete; anything added to it later
        // would not reach the record.
        out.msgGroups.push_back(std::move(group));
    }
}

} // namespace KRC
