#pragma once
// Public records of the room's meeting statistics and diagnostic messages, its audio check-up and
// the intelligent-director calibration and camera-boundary wizards.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/CameraRecords.h"

namespace KRCSDK {

struct StatisticalOverallInfo {
    int32_t cpuCoreNumber = 0;
    float cpuFrequency = 0.0f;
    int32_t cpuKrUsage = 0;
    int32_t cpuOverallUsage = 0;
    int32_t memorySize = 0;
    int32_t memoryKrUsage = 0;
    int32_t memoryOverallUsage = 0;
    int32_t networkType = -1; // -1 to 3
    std::string proxy;
    int32_t netWorkConnectionType = -1; // -1 to 1
    std::string dataCenterRegionMessage;
    std::string encryption;
};

struct StatisticalNetWorkStatusInfo {
    uint32_t avgLossRatio = static_cast<uint32_t>(-1);
    uint32_t maxLossRatio = static_cast<uint32_t>(-1);
    uint32_t rtt = static_cast<uint32_t>(-1);
    uint32_t jitter = static_cast<uint32_t>(-1);
    uint32_t rate = static_cast<uint32_t>(-1);
};

struct QualityAudioStatisticalInfo {
    int32_t sampleRate = -1;
    std::vector<int32_t> recSampleRates;
};

struct QualityVideoStatisticalInfo {
    int32_t fpsOfRecvMaxVideo = -1;
    int32_t widithOfMaxRecvVideo = -1;
    int32_t heightOfMaxRecvVideo = -1;
    int32_t resolutionOfSend = -1;
    int32_t fpsOfSend = -1;
};

struct QualityShareStatisticalInfo {
    int32_t fpsOfRecvShare = -1;
    int32_t widthOfRecvShare = -1;
    int32_t heightOfRecvShare = -1;
    int32_t resolutionOfSend = -1;
    int32_t fpsOfSend = -1;
};

struct QualityStatisticalInfo {
    QualityAudioStatisticalInfo audio;
    QualityVideoStatisticalInfo video;
    QualityShareStatisticalInfo share;
};

struct StatisticalMediaInfo {
    StatisticalNetWorkStatusInfo networkSendingStatus;
    StatisticalNetWorkStatusInfo networkReceivingStatus;
    QualityStatisticalInfo qualityStatisticalInfo;
};

struct StatisticalPhoneNetworkInfo {
    uint32_t packetsNumber = 0;
    uint32_t frequency = 0;
    float packetLoss = 0.0f;
    float packetLossMax = 0.0f;
    uint32_t jitter = 0;
    float bandwidth = 0.0f;
    std::string codec;
};

struct StatisticalPhonePeerInfo {
    std::string peerNumber;
    std::string localIp;
    int32_t localPort = 0;
    std::string remoteIp;
    int32_t remotePort = 0;
    int32_t networkDelay = 0;
    StatisticalPhoneNetworkInfo sendingNetwork;   // left at its defaults by the converter
    StatisticalPhoneNetworkInfo receivingNetwork; // left at its defaults by the converter
};

struct StatisticalPhoneInfo {
    std::string registerId;
    std::string registerServerIp;
    int32_t registerServerPort = 0;
    std::string networkSwitch;
    std::string localNetworkInterface;
    std::vector<StatisticalPhonePeerInfo> phonePeers;
};

struct StatisticalInfo {
    StatisticalOverallInfo overallInfo;
    StatisticalMediaInfo audioInfo;
    StatisticalMediaInfo videoInfo;
    StatisticalMediaInfo shareInfo;
    StatisticalPhoneInfo phoneInfo;
};

struct DiagnosticMsg {
    std::string field;
    std::string description;
};

struct DiagnosticMsgGroup {
    std::string header;
    std::vector<DiagnosticMsg> msgs;
};

struct StatisticalDiagnosticInfo {
    std::vector<DiagnosticMsgGroup> msgGroups;
};

enum AudioCheckupStatus : int32_t {
    AudioCheckupStatusIdle = 0,
    AudioCheckupStatusScheduled = 1,
    AudioCheckupStatusStarting = 2,
    AudioCheckupStatusRunning = 3,
    AudioCheckupStatusSucceeded = 4,
    AudioCheckupStatusFailed = 5,
    AudioCheckupStatusFailedLikely = 6,
};

struct AudioCheckupInfo {
    AudioCheckupStatus status = AudioCheckupStatusIdle;
    int32_t scheduledInSeconds = 0;
    int32_t checkingValue = 0;
    bool canRestartSystem = false;
    int32_t closeOrRestartInSeconds = 0;
    int32_t extraValue = 0;
    std::string testTime;
};

struct CameraBoundaryEntry {
    std::string deviceID;
    int32_t boundaryValue1 = -1;
    int32_t boundaryValue2 = -1;
    int32_t boundaryValue3 = -1;
};

struct DirectorCalibrationNot {
    int32_t result = 0;
    int32_t cameraLayout = -1;
    std::vector<CameraControlInfo> cameras;
    std::string failedReason;
    int32_t failedCode = 0;
    bool calibrationFlag = false;
    std::vector<CameraBoundaryEntry> cameraBoundaries;
};

struct CameraBoundaryNot {
    int32_t result = 0;
    CameraControlInfo cameraInfo;
    int32_t boundaryValue1 = -1;
    int32_t boundaryValue2 = -1;
    int32_t boundaryValue3 = -1;
};

} // namespace KRCSDK
