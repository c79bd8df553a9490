/*
 * Turns the network audio, adapter and music mode records into text on a caller's stream. The
 * device and connection operators nest the channel operator, so a change to the channel text shows
 * up in both of their outputs too.
 */
#include "Util/KRCNetworkAudioRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCLocalNetworkAudioChannelInfo &r) {
    return os << "KRCLocalNetworkAudioChannelInfo: [channelName = " << r.channelName << ", channelID = " << r.channelID
              << ", channelType = " << StringFromChannelType(r.channelType)
              << ", networkDeviceName = " << TextLengthNote(r.networkDeviceName) << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCLocalNetworkAudioDeviceInfo &r) {
    os << "KRCLocalNetworkAudioDeviceInfo: [networkDeviceName = " << TextLengthNote(r.networkDeviceName);
    // Receive channels come first, then transmit channels, with no label between them: one of each
    // prints as two channel blocks in that order. Empty lists add nothing.
    for (const auto &channel : r.rxChannels)
        os << ", " << channel;
    for (const auto &channel : r.txChannels)
        os << ", " << channel;
    return os << ", identifiable = " << DumpBoolWord(r.identifiable) << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCNetworkAudioBroadcastConnectionInfo &r) {
    // state is a plain int32_t in the record, so it prints as a number, while the two types before
    // it go through their name helpers.
    return os << "KRCNetworkAudioBroadcastConnectionInfo: [userID = " << r.userID
              << ", resourceType = " << StringFromAudioResourceType(r.resourceType)
              << ", signalType = " << StringFromAudioSignalType(r.signalType) << r.channelInfo
              << ", state = " << r.state << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCNetworkAdapterInfo &r) {
    // No record name or brackets here, unlike the operators above, so the caller has to supply any
    // framing.
    return os << "updateType = " << StringFromNetworkAdapterUpdateType(r.updateType)
              << ", adapter = " << TextLengthNote(r.adapter) << ", ip = " << TextLengthNote(r.ip);
}

std::ostream &operator<<(std::ostream &os, const KRCHiFiMusicModeInfo &r) {
    return os << "allowHiFiMusicMode = " << DumpBoolWord(r.allowHiFiMusicMode)
              << ", isHiFiMusicModeEnabled = " << DumpBoolWord(r.isHiFiMusicModeEnabled)
              << ", isShowDescription = " << DumpBoolWord(r.isShowDescription);
}

} // namespace KRC
