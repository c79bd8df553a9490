#include "Internal/DataUtil/StatisticsRecordsConvert.h"
#include "Internal/DataUtil/CameraRecordsConvert.h"

namespace KRCSDK {

namespace {

// A value inside [low, high] is kept; anything else becomes the fallback.
int32_t OptionalOrMinusOne(const Pmx::OptionalField<int32_t> &value) { return value.has_value() ? *value : -1; }

CameraBoundaryEntry FromKRCCameraBoundaryEntry(const KRC::KRCCameraBoundaryEntry &from) {
    CameraBoundaryEntry to;
    to.deviceID = ToText(from.deviceID);
    to.boundaryValue1 = from.boundaryValue1;
    to.boundaryValue2 = from.boundaryValue2;
    to.boundaryValue3 = from.boundaryValue3;
    return to;
}

} // namespace

StatisticalOverallInfo FromKRCStatisticalOverallInfo(const KRC::KRCStatisticalOverallInfo &from) {
    StatisticalOverallInfo to;
    to.cpuCoreNumber = from.cpuCoreNumber;
    to.cpuFrequency = from.cpuFrequency;
    to.cpuKrUsage = from.cpuKrUsage;
    to.cpuOverallUsage = from.cpuOverallUsage;
    to.memorySize = from.memorySize;
    to.memoryKrUsage = from.memoryKrUsage;
    to.memoryOverallUsage = from.memoryOverallUsage;
    to.networkType = InRangeOr(from.networkType, -1, 3, -1);
    to.proxy = ToText(from.proxy);
    to.netWorkConnectionType = InRangeOr(from.netWorkConnectionType, -1, 1, -1);
    to.dataCenterRegionMessage = ToText(from.dataCenterRegionMessage);
    to.encryption = ToText(from.encryption);
    return to;
}

StatisticalNetWorkStatusInfo FromKRCStatisticalNetWorkStatusInfo(const KRC::KRCStatisticalNetWorkStatusInfo &from) {
    StatisticalNetWorkStatusInfo to;
    to.avgLossRatio = from.avgLossRatio;
    to.maxLossRatio = from.maxLossRatio;
    to.rtt = from.rtt;
    to.jitter = from.jitter;
    to.rate = from.rate;
    return to;
}

QualityStatisticalInfo FromKRCQualityStatisticalInfo(const KRC::KRCQualityStatisticalInfo &from) {
    QualityStatisticalInfo to;
    to.audio.sampleRate = from.audio.sampleRate;
    to.audio.recSampleRates.assign(from.audio.recSampleRates.begin(), from.audio.recSampleRates.end());
    to.video.fpsOfRecvMaxVideo = from.video.fpsOfRecvMaxVideo;
    to.video.widithOfMaxRecvVideo = from.video.widithOfMaxRecvVideo;
    to.video.heightOfMaxRecvVideo = from.video.heightOfMaxRecvVideo;
    to.video.resolutionOfSend = from.video.resolutionOfSend;
    to.video.fpsOfSend = static_cast<int32_t>(from.video.fpsOfSend);
    to.share.fpsOfRecvShare = from.share.fpsOfRecvShare;
    to.share.widthOfRecvShare = from.share.widthOfRecvShare;
    to.share.heightOfRecvShare = from.share.heightOfRecvShare;
    to.share.resolutionOfSend = from.share.resolutionOfSend;
    to.share.fpsOfSend = static_cast<int32_t>(from.share.fpsOfSend);
    return to;
}

StatisticalMediaInfo FromKRCStatisticalMediaInfo(const KRC::KRCStatisticalMediaInfo &from) {
    StatisticalMediaInfo to;
    to.networkSendingStatus = FromKRCStatisticalNetWorkStatusInfo(from.networkSendingStatus);
    to.networkReceivingStatus = FromKRCStatisticalNetWorkStatusInfo(from.networkReceivingStatus);
    to.qualityStatisticalInfo = FromKRCQualityStatisticalInfo(from.qualityStatisticalInfo);
    return to;
}

StatisticalPhoneNetworkInfo FromKRCStatisticalPhoneNetworkInfo(const KRC::KRCStatisticalPhoneNetworkInfo &from) {
    StatisticalPhoneNetworkInfo to;
    to.packetsNumber = from.packetsNumber;
    to.frequency = from.frequency;
    to.packetLoss = from.packetLoss;
    to.packetLossMax = from.packetLossMax;
    to.jitter = from.jitter;
    to.bandwidth = from.bandwidth;
    to.codec = ToText(from.codec);
    return to;
}

StatisticalPhonePeerInfo FromKRCStatisticalPhonePeerInfo(const KRC::KRCStatisticalPhonePeerInfo &from) {
    StatisticalPhonePeerInfo to;
    to.peerNumber = ToText(from.peerNumber);
    to.localIp = ToText(from.localIp);
    to.localPort = from.localPort;
    to.remoteIp = ToText(from.remoteIp);
    to.remotePort = from.remotePort;
    to.networkDelay = from.networkDelay;
    // The two per-peer network blocks stay at their defaults.
    return to;
}

StatisticalPhoneInfo FromKRCStatisticalPhoneInfo(const KRC::KRCStatisticalPhoneInfo &from) {
    StatisticalPhoneInfo to;
    to.registerId = ToText(from.registerId);
    to.registerServerIp = ToText(from.registerServerIp);
    to.registerServerPort = from.registerServerPort;
    to.networkSwitch = ToText(from.networkSwitch);
    to.localNetworkInterface = ToText(from.localNetworkInterface);
    to.phonePeers = ConvertAll<StatisticalPhonePeerInfo, KRC::KRCStatisticalPhonePeerInfo>(from.phonePeers);
    return to;
}

StatisticalInfo FromKRCStatisticalInfo(const KRC::KRCStatisticalInfo &from) {
    StatisticalInfo to;
    to.overallInfo = FromKRCStatisticalOverallInfo(from.overallInfo);
    to.audioInfo = FromKRCStatisticalMediaInfo(from.audioInfo);
    to.videoInfo = FromKRCStatisticalMediaInfo(from.videoInfo);
    to.shareInfo = FromKRCStatisticalMediaInfo(from.shareInfo);
    to.phoneInfo = FromKRCStatisticalPhoneInfo(from.phoneInfo);
    return to;
}

DiagnosticMsg FromKRCStatisticalDiagnosticMsg(const KRC::KRCStatisticalDiagnosticMsg &from) {
    DiagnosticMsg to;
    to.field = ToText(from.field);
    to.description = ToText(from.description);
    return to;
}

DiagnosticMsgGroup FromKRCStatisticalDiagnosticMsgGroup(const KRC::KRCStatisticalDiagnosticMsgGroup &from) {
    DiagnosticMsgGroup to;
    to.header = ToText(from.header);
    to.msgs = ConvertAll<DiagnosticMsg, KRC::KRCStatisticalDiagnosticMsg>(from.msgs);
    return to;
}

StatisticalDiagnosticInfo FromKRCStatisticalDiagnosticInfo(const KRC::KRCStatisticalDiagnosticInfo &from) {
    StatisticalDiagnosticInfo to;
    to.msgGroups = ConvertAll<DiagnosticMsgGroup, KRC::KRCStatisticalDiagnosticMsgGroup>(from.msgGroups);
    return to;
}

AudioCheckupInfo FromKRCAudioCheckupInfo(const KRC::KRCAudioCheckupInfo &from) {
    AudioCheckupInfo to;
    to.status = static_cast<AudioCheckupStatus>(InRangeOr(from.status, 1, 6, 0));
    to.scheduledInSeconds = from.scheduledSeconds;
    to.checkingValue = from.progress;
    to.canRestartSystem = from.canRestart;
    to.closeOrRestartInSeconds = from.countdownSeconds;
    to.extraValue = from.auxiliaryValue;
    to.testTime = ToText(from.testTime);
    return to;
}

DirectorCalibrationNot FromKRCDirectorCalibrationNot(const KRC::KRCDirectorCalibrationNot &from) {
    DirectorCalibrationNot to;
    to.result = InRangeOr(from.result, 0, 4, 0);
    if (from.calibrationInfo.has_value()) {
        const KRC::KRCDirectorCalibrationInfo &info = *from.calibrationInfo;
        if (info.cameraLayout.has_value()) to.cameraLayout = InRangeOr(*info.cameraLayout, 0, 3, -1);
        to.cameras = ConvertAll<CameraControlInfo, KRC::KRCCameraControlInfo>(info.cameras);
    }
    to.failedReason = ToText(from.failedReason);
    to.failedCode = InRangeOr(from.failedCode, 0, 3, 0);
    to.calibrationFlag = from.calibrationFlag != 0;
    to.cameraBoundaries.reserve(from.cameraBoundaries.size());
    for (const KRC::KRCCameraBoundaryEntry &entry : from.cameraBoundaries)
        to.cameraBoundaries.push_back(FromKRCCameraBoundaryEntry(entry));
    return to;
}

CameraBoundaryNot FromKRCCameraBoundaryNot(const KRC::KRCCameraBoundaryNot &from) {
    CameraBoundaryNot to;
    to.result = InRangeOr(from.result, 0, 3, 0);
    if (from.cameraInfo.has_value()) to.cameraInfo = FromKRCCameraControlInfo(*from.cameraInfo);
    to.boundaryValue1 = OptionalOrMinusOne(from.boundaryValue1);
    to.boundaryValue2 = OptionalOrMinusOne(from.boundaryValue2);
    to.boundaryValue3 = OptionalOrMinusOne(from.boundaryValue3);
    return to;
}

template <> StatisticalInfo convert<StatisticalInfo, KRC::KRCStatisticalInfo>(const KRC::KRCStatisticalInfo &from) {
    return FromKRCStatisticalInfo(from);
}
template <>
StatisticalPhonePeerInfo
convert<StatisticalPhonePeerInfo, KRC::KRCStatisticalPhonePeerInfo>(const KRC::KRCStatisticalPhonePeerInfo &from) {
    return FromKRCStatisticalPhonePeerInfo(from);
}
template <>
StatisticalDiagnosticInfo
convert<StatisticalDiagnosticInfo, KRC::KRCStatisticalDiagnosticInfo>(const KRC::KRCStatisticalDiagnosticInfo &from) {
    return FromKRCStatisticalDiagnosticInfo(from);
}
template <>
DiagnosticMsgGroup
convert<DiagnosticMsgGroup, KRC::KRCStatisticalDiagnosticMsgGroup>(const KRC::KRCStatisticalDiagnosticMsgGroup &from) {
    return FromKRCStatisticalDiagnosticMsgGroup(from);
}
template <>
DiagnosticMsg convert<DiagnosticMsg, KRC::KRCStatisticalDiagnosticMsg>(const KRC::KRCStatisticalDiagnosticMsg &from) {
    return FromKRCStatisticalDiagnosticMsg(from);
}

} // namespace KRCSDK
