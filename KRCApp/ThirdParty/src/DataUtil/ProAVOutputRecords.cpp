#include "Internal/DataUtil/ProAVOutputRecordsConvert.h"

#include <algorithm>

#include "KRCSDKLog.h"
#include "Internal/DataUtil/CameraRecordsConvert.h"

namespace KRCSDK {

namespace {

bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// Keeps the entries that pass; logs how many were left out.
template <typename T, typename Keep> std::vector<T> KeepOnly(const std::vector<T> &from, Keep keep, const char *what) {
    std::vector<T> out;
    out.reserve(from.size());
    for (const T &item : from)
        if (keep(item)) out.push_back(item);
    if (out.size() != from.size())
        KRC_TP_OP_LOG(3, what) << "ignored " << (from.size() - out.size()) << " entries out of range ";
    return out;
}

Pmx::OptionalField<int32_t> CapCount(const Pmx::OptionalField<int32_t> &count, int32_t cap) {
    if (!count.has_value() || count.value() <= cap) return count;
    return Pmx::OptionalField<int32_t>(cap);
}

} // namespace

NDIUsageInfo FromKRCNDIUsageInfo(const KRC::KRCNDIUsageInfo &from) {
    NDIUsageInfo to;
    to.isNDIEnabled = from.isNDIEnabled == 1;
    to.maxNDICount = from.maxCount;
    to.ndiSources = ConvertAll<NDIPinnedSource, KRC::KRCNDISource>(from.sources);
    to.galleryPageCount = from.galleryPageCount.has_value() ? from.galleryPageCount.value() : -1;
    return to;
}

NetworkAudioError FromKRCNetworkAudioError(const KRC::KRCNetworkAudioError &from) {
    NetworkAudioError to;
    to.errorCode = from.errorCode;
    to.errorName = ToText(from.errorName);
    return to;
}

std::vector<KRC::KRCNDISource> BoundNDISources(const std::vector<KRC::KRCNDISource> &from) {
    return KeepOnly(
        from, [](const KRC::KRCNDISource &s) { return InRange(s.ndiIndex, 1, kMaxNDIOutputs); }, "BoundNDISources");
}

KRC::KRCNDIUsageInfo BoundNDIUsageInfo(const KRC::KRCNDIUsageInfo &from) {
    KRC::KRCNDIUsageInfo to = from;
    to.maxCount = std::min(from.maxCount, kMaxNDIOutputs);
    to.sources = BoundNDISources(from.sources);
    to.galleryPageCount = CapCount(from.galleryPageCount, kMaxGalleryPages);
    return to;
}

KRC::KRCNDIUsageSettings BoundNDIUsageSettings(const KRC::KRCNDIUsageSettings &from) {
    KRC::KRCNDIUsageSettings to = from;
    to.outputCount = CapCount(from.outputCount, kMaxNDIOutputs);
    to.maxOutputCount = CapCount(from.maxOutputCount, kMaxNDIOutputs);
    return to;
}

KRC::KRCHWIODeviceInfo BoundHWIODeviceInfo(const KRC::KRCHWIODeviceInfo &from) {
    KRC::KRCHWIODeviceInfo to = from;
    if (to.channelInfos.size() > static_cast<size_t>(kMaxHWIOChannels)) {
        KRC_TP_OP_LOG(3, "BoundHWIODeviceInfo") << "channels capped, count = " << to.channelInfos.size() << " ";
        to.channelInfos.resize(kMaxHWIOChannels);
    }
    return to;
}

KRC::KRCHWIOInfo BoundHWIOInfo(const KRC::KRCHWIOInfo &from) {
    KRC::KRCHWIOInfo to = from;
    for (KRC::KRCHWIODeviceInfo &device : to.deviceInfos)
        device = BoundHWIODeviceInfo(device);
    return to;
}

std::vector<KRC::KRCLocalNetworkAudioChannelInfo>
BoundNetworkAudioChannels(const std::vector<KRC::KRCLocalNetworkAudioChannelInfo> &from) {
    std::vector<KRC::KRCLocalNetworkAudioChannelInfo> to = KeepOnly(
        from,
        [](const KRC::KRCLocalNetworkAudioChannelInfo &c) { return InRange(c.channelID, 1, kMaxNetworkAudioChannels); },
        "BoundNetworkAudioChannels");
    if (to.size() > static_cast<size_t>(kMaxNetworkAudioChannels)) to.resize(kMaxNetworkAudioChannels);
    return to;
}

KRC::KRCLocalNetworkAudioDeviceInfo BoundLocalNetworkAudioDeviceInfo(const KRC::KRCLocalNetworkAudioDeviceInfo &from) {
    KRC::KRCLocalNetworkAudioDeviceInfo to = from;
    to.rxChannels = BoundNetworkAudioChannels(from.rxChannels);
    to.txChannels = BoundNetworkAudioChannels(from.txChannels);
    return to;
}

std::vector<KRC::KRCNetworkAudioBroadcastConnectionInfo>
BoundNetworkAudioConnections(const std::vector<KRC::KRCNetworkAudioBroadcastConnectionInfo> &from) {
    return KeepOnly(
        from,
        [](const KRC::KRCNetworkAudioBroadcastConnectionInfo &c) {
            return InRange(c.channelInfo.channelID, 1, kMaxNetworkAudioChannels);
        },
        "BoundNetworkAudioConnections");
}

} // namespace KRCSDK
