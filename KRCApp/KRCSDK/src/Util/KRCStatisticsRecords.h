#pragma once
// Records of the room's meeting statistics, its diagnostic messages and the two camera wizards
// (intelligent-director calibration and camera boundary) as the room reports them. Plain value
// types; the values are kept as the room sent them.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCRoomInfoRecords.h"

namespace KRC {

struct KRCStatisticalOverallInfo {
    int32_t cpuCoreNumber = 0;
    float cpuFrequency = 0.0f;
    int32_t cpuKrUsage = 0;
    int32_t cpuOverallUsage = 0;
    int32_t memorySize = 0;
    int32_t memoryKrUsage = 0;
    int32_t memoryOverallUsage = 0;
    int32_t networkType = -1;
    Pmx::CStringT<char> proxy;
    int32_t netWorkConnectionType = -1;
    Pmx::CStringT<char> dataCenterRegionMessage;
    Pmx::CStringT<char> encryption;
};

// A figure the room did not send keeps all bits set.
struct KRCStatisticalNetWorkStatusInfo {
    uint32_t avgLossRatio = UINT32_MAX;
    uint32_t maxLossRatio = UINT32_MAX;
    uint32_t rtt = UINT32_MAX;
    uint32_t jitter = UINT32_MAX;
    uint32_t rate = UINT32_MAX;
};

// A figure the room did not send keeps all 32 bits set, also in the 64-bit send rate.
struct KRCQualityAudioStatisticalInfo {
    uint32_t sampleRate = UINT32_MAX;
    std::vector<uint32_t> recSampleRates;
};

struct KRCQualityVideoStatisticalInfo {
    uint32_t fpsOfRecvMaxVideo = UINT32_MAX;
    uint32_t widithOfMaxRecvVideo = UINT32_MAX;
    uint32_t heightOfMaxRecvVideo = UINT32_MAX;
    uint32_t resolutionOfSend = UINT32_MAX;
    uint64_t fpsOfSend = UINT32_MAX;
};

struct KRCQualityShareStatisticalInfo {
    uint32_t fpsOfRecvShare = UINT32_MAX;
    uint32_t widthOfRecvShare = UINT32_MAX;
    uint32_t heightOfRecvShare = UINT32_MAX;
    uint32_t resolutionOfSend = UINT32_MAX;
    uint64_t fpsOfSend = UINT32_MAX;
};

struct KRCQualityStatisticalInfo {
    KRCQualityAudioStatisticalInfo audio;
    KRCQualityVideoStatisticalInfo video;
    KRCQualityShareStatisticalInfo share;
};

struct KRCStatisticalMediaInfo {
    KRCStatisticalNetWorkStatusInfo networkSendingStatus;
    KRCStatisticalNetWorkStatusInfo networkReceivingStatus;
    KRCQualityStatisticalInfo qualityStatisticalInfo;
};

struct KRCStatisticalPhoneNetworkInfo {
    uint32_t packetsNumber = 0;
    uint32_t frequency = 0;
    float packetLoss = 0.0f;
    float packetLossMax = 0.0f;
    uint32_t jitter = 0;
    float bandwidth = 0.0f;
    Pmx::CStringT<char> codec;
};

struct KRCStatisticalPhonePeerInfo {
    Pmx::CStringT<char> peerNumber;
    Pmx::CStringT<char> localIp;
    uint32_t localPort = 0;
    Pmx::CStringT<char> remoteIp;
    uint32_t remotePort = 0;
    uint32_t networkDelay = 0;
    KRCStatisticalPhoneNetworkInfo networkSendingStatus;
    KRCStatisticalPhoneNetworkInfo networkReceivingStatus;
};

struct KRCStatisticalPhoneInfo {
    Pmx::CStringT<char> registerId;
    Pmx::CStringT<char> registerServerIp;
    uint32_t registerServerPort = 0;
    Pmx::CStringT<char> networkSwitch;
    Pmx::CStringT<char> localNetworkInterface;
    std::vector<KRCStatisticalPhonePeerInfo> phonePeers;
};

struct KRCStatisticalDebugInfo {
    std::vector<Pmx::CStringT<char>> entries;
};

struct KRCStatisticalDiagnosticMsg {
    Pmx::CStringT<char> field;
    Pmx::CStringT<char> description;
};

struct KRCStatisticalDiagnosticMsgGroup {
    Pmx::CStringT<char> header;
    std::vector<KRCStatisticalDiagnosticMsg> msgs;
};

struct KRCStatisticalDiagnosticInfo {
    std::vector<KRCStatisticalDiagnosticMsgGroup> msgGroups;
};

struct KRCStatisticalInfo {
    KRCStatisticalMediaInfo audioInfo;
    KRCStatisticalMediaInfo videoInfo;
    KRCStatisticalMediaInfo shareInfo;
    KRCStatisticalOverallInfo overallInfo;
    KRCStatisticalPhoneInfo phoneInfo;
    KRCStatisticalDebugInfo debugInfo;
    Pmx::OptionalField<KRCStatisticalDiagnosticInfo> diagnosticInfo;
};

// cameraLayout: where the left, middle and right cameras sit (0-3).
struct KRCDirectorCalibrationInfo {
    Pmx::OptionalField<int32_t> cameraLayout;
    std::vector<KRCCameraControlInfo> cameras;
};

// Three boundary values of one camera; a value the room did not send stays -1.
struct KRCCameraBoundaryEntry {
    Pmx::CStringT<char> deviceID;
    int32_t boundaryValue1 = -1;
    int32_t boundaryValue2 = -1;
    int32_t boundaryValue3 = -1;
};

// result: 0 initial, 1 stopped, 2 succeeded, 3 failed, 4 camera position updated.
// failedCode: 0 unknown, 1 move error, 2 camera error, 3 count error.
struct KRCDirectorCalibrationNot {
    int32_t result = 0;
    Pmx::OptionalField<KRCDirectorCalibrationInfo> calibrationInfo;
    Pmx::CStringT<char> failedReason;
    int32_t failedCode = 0;
    int32_t calibrationFlag = 0;
    std::vector<KRCCameraBoundaryEntry> cameraBoundaries;
};

// result: 0 camera information updated, 1 boundary set, 2 boundary failed, 3 stopped.
struct KRCCameraBoundaryNot {
    int32_t result = 0;
    Pmx::OptionalField<KRCCameraControlInfo> cameraInfo;
    Pmx::OptionalField<int32_t> boundaryValue1;
    Pmx::OptionalField<int32_t> boundaryValue2;
    Pmx::OptionalField<int32_t> boundaryValue3;
};

} // namespace KRC
