/*
 * Checks how core statistics, diagnostics, audio check-up, director calibration and camera
 * boundary records turn into their public counterparts. Two helpers build camera and media records
 * with recognisable values; the tests place them in larger records, convert the whole and look for
 * the same values at the matching spots. Tables of raw and expected numbers then cover the edges
 * of each range. Status and type numbers are guarded with a fallback of 0 or -1 depending on the
 * field, while counters and measured values are passed on as they are.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/StatisticsRecordsConvert.h"
#include "Internal/DataUtil/CameraRecordsConvert.h"

using namespace KRCSDK;

namespace {

// Sets one text, one flag and one number. That is enough for the calibration and boundary tests to
// see that a nested camera was really converted and not left at its defaults.
KRC::KRCCameraControlInfo CoreCamera(const char *id) {
    KRC::KRCCameraControlInfo camera;
    camera.deviceID = id;
    camera.canCurrentCameraBeControlled = 1;
    camera.panTiltSpeedPercentage = 40;
    return camera;
}

// Numbers the ten network values in a row from base: sending gets base to base + 4, receiving base
// + 5 to base + 9. With bases 10, 20 and 30 the audio, video and share ranges do not overlap, so a
// block copied to the wrong place is noticed.
KRC::KRCStatisticalMediaInfo CoreMedia(uint32_t base) {
    KRC::KRCStatisticalMediaInfo media;
    media.networkSendingStatus = {base, base + 1, base + 2, base + 3, base + 4};
    media.networkReceivingStatus = {base + 5, base + 6, base + 7, base + 8, base + 9};
    media.qualityStatisticalInfo.audio.sampleRate = 48000;
    media.qualityStatisticalInfo.audio.recSampleRates = {16000, 48000, 8000};
    // These initialisers are positional: received frame rate, width, height, then the resolution
    // and frame rate sent. Video and share use different numbers, so exchanging the two blocks
    // fails the test.
    media.qualityStatisticalInfo.video = {30, 1920, 1080, 720, 25};
    media.qualityStatisticalInfo.share = {15, 3840, 2160, 1080, 10};
    return media;
}

} // namespace

TEST(StatisticsRecords, FullStatisticsAreCopiedInOrder) {
    KRC::KRCStatisticalInfo core;
    core.overallInfo.cpuCoreNumber = 8;
    // Has no exact binary form, so it is compared with EXPECT_FLOAT_EQ, which allows a tiny
    // rounding difference.
    core.overallInfo.cpuFrequency = 2.4f;
    core.overallInfo.cpuKrUsage = 12;
    core.overallInfo.cpuOverallUsage = 40;
    core.overallInfo.memorySize = 8192;
    core.overallInfo.memoryKrUsage = 700;
    core.overallInfo.memoryOverallUsage = 5000;
    core.overallInfo.networkType = 2;
    core.overallInfo.proxy = "proxy.local:3128";
    core.overallInfo.netWorkConnectionType = 1;
    core.overallInfo.dataCenterRegionMessage = "EU";
    core.overallInfo.encryption = "AES-256";
    core.audioInfo = CoreMedia(10);
    core.videoInfo = CoreMedia(20);
    core.shareInfo = CoreMedia(30);
    core.phoneInfo.registerId = "reg-1";
    core.phoneInfo.registerServerIp = "10.0.0.1";
    core.phoneInfo.registerServerPort = 5061;
    core.phoneInfo.networkSwitch = "on";
    core.phoneInfo.localNetworkInterface = "eth0";
    KRC::KRCStatisticalPhonePeerInfo peer;
    peer.peerNumber = "+4912";
    peer.localIp = "10.0.0.2";
    peer.localPort = 5062;
    peer.remoteIp = "10.0.0.3";
    peer.remotePort = 5063;
    peer.networkDelay = 35;
    peer.networkSendingStatus.packetsNumber = 99; // the per-peer blocks are not carried
    peer.networkSendingStatus.codec = "opus";
    // The second peer is left empty on purpose: it must still appear in the result, as the list is
    // copied entry by entry without filtering.
    core.phoneInfo.phonePeers = {peer, KRC::KRCStatisticalPhonePeerInfo{}};

    const StatisticalInfo info = FromKRCStatisticalInfo(core);
    const StatisticalOverallInfo &o = info.overallInfo;
    EXPECT_EQ(o.cpuCoreNumber, 8);
    EXPECT_FLOAT_EQ(o.cpuFrequency, 2.4f);
    EXPECT_EQ(o.cpuKrUsage, 12);
    EXPECT_EQ(o.cpuOverallUsage, 40);
    EXPECT_EQ(o.memorySize, 8192);
    EXPECT_EQ(o.memoryKrUsage, 700);
    EXPECT_EQ(o.memoryOverallUsage, 5000);
    EXPECT_EQ(o.networkType, 2);
    EXPECT_EQ(o.proxy, "proxy.local:3128");
    EXPECT_EQ(o.netWorkConnectionType, 1);
    EXPECT_EQ(o.dataCenterRegionMessage, "EU");
    EXPECT_EQ(o.encryption, "AES-256");

    // Pairs each media block with its base so that one loop can check all three. The pointers lead
    // into info, which has to outlive this table.
    const std::pair<const StatisticalMediaInfo *, uint32_t> media[] = {
        {&info.audioInfo, 10}, {&info.videoInfo, 20}, {&info.shareInfo, 30}};
    for (const auto &[m, base] : media) {
        EXPECT_EQ(m->networkSendingStatus.avgLossRatio, base);
        EXPECT_EQ(m->networkSendingStatus.maxLossRatio, base + 1);
        EXPECT_EQ(m->networkSendingStatus.rtt, base + 2);
        EXPECT_EQ(m->networkSendingStatus.jitter, base + 3);
        EXPECT_EQ(m->networkSendingStatus.rate, base + 4);
        EXPECT_EQ(m->networkReceivingStatus.avgLossRatio, base + 5);
        EXPECT_EQ(m->networkReceivingStatus.rate, base + 9);
        const QualityStatisticalInfo &q = m->qualityStatisticalInfo;
        EXPECT_EQ(q.audio.sampleRate, 48000);
        EXPECT_EQ(q.audio.recSampleRates, (std::vector<int32_t>{16000, 48000, 8000}));
        EXPECT_EQ(q.video.fpsOfRecvMaxVideo, 30);
        EXPECT_EQ(q.video.widithOfMaxRecvVideo, 1920);
        EXPECT_EQ(q.video.heightOfMaxRecvVideo, 1080);
        EXPECT_EQ(q.video.resolutionOfSend, 720);
        EXPECT_EQ(q.video.fpsOfSend, 25);
        EXPECT_EQ(q.share.fpsOfRecvShare, 15);
        EXPECT_EQ(q.share.widthOfRecvShare, 3840);
        EXPECT_EQ(q.share.heightOfRecvShare, 2160);
        EXPECT_EQ(q.share.resolutionOfSend, 1080);
        EXPECT_EQ(q.share.fpsOfSend, 10);
    }

    const StatisticalPhoneInfo &p = info.phoneInfo;
    EXPECT_EQ(p.registerId, "reg-1");
    EXPECT_EQ(p.registerServerIp, "10.0.0.1");
    EXPECT_EQ(p.registerServerPort, 5061);
    EXPECT_EQ(p.networkSwitch, "on");
    EXPECT_EQ(p.localNetworkInterface, "eth0");
    ASSERT_EQ(p.phonePeers.size(), 2u);
    EXPECT_EQ(p.phonePeers[0].peerNumber, "+4912");
    EXPECT_EQ(p.phonePeers[0].localIp, "10.0.0.2");
    EXPECT_EQ(p.phonePeers[0].localPort, 5062);
    EXPECT_EQ(p.phonePeers[0].remoteIp, "10.0.0.3");
    EXPECT_EQ(p.phonePeers[0].remotePort, 5063);
    EXPECT_EQ(p.phonePeers[0].networkDelay, 35);
    // The core peer had 99 packets and a codec, but the public block must stay at its defaults.
    // The peer's addresses, ports and delay above are carried.
    EXPECT_EQ(p.phonePeers[0].sendingNetwork.packetsNumber, 0u);
    EXPECT_TRUE(p.phonePeers[0].sendingNetwork.codec.empty());
    EXPECT_TRUE(p.phonePeers[1].peerNumber.empty());

    // The generic template should give the same result as the named function; one nested list and
    // one text are sampled instead of repeating all the checks.
    const StatisticalInfo viaConvert = convert<StatisticalInfo, KRC::KRCStatisticalInfo>(core);
    EXPECT_EQ(viaConvert.phoneInfo.phonePeers.size(), 2u);
    EXPECT_EQ(viaConvert.overallInfo.encryption, "AES-256");
}

TEST(StatisticsRecords, DefaultsAndTypeRanges) {
    const StatisticalInfo empty = FromKRCStatisticalInfo(KRC::KRCStatisticalInfo{});
    EXPECT_EQ(empty.overallInfo.cpuCoreNumber, 0);
    EXPECT_EQ(empty.overallInfo.memoryOverallUsage, 0);
    // Both type fields start at -1 because 0 is a valid value for them, whereas the usage figures
    // start at 0.
    EXPECT_EQ(empty.overallInfo.networkType, -1);
    EXPECT_EQ(empty.overallInfo.netWorkConnectionType, -1);
    EXPECT_EQ(empty.audioInfo.qualityStatisticalInfo.audio.sampleRate, -1);
    EXPECT_TRUE(empty.audioInfo.qualityStatisticalInfo.audio.recSampleRates.empty());
    EXPECT_EQ(empty.shareInfo.qualityStatisticalInfo.share.fpsOfSend, -1);
    EXPECT_TRUE(empty.phoneInfo.phonePeers.empty());
    // The field is unsigned, so its default of -1 wraps to the largest 32-bit value, 4294967295. A
    // caller who tests for a negative number would never see it as unset.
    EXPECT_EQ(StatisticalMediaInfo{}.networkSendingStatus.rtt, static_cast<uint32_t>(-1));

    // The network type is accepted from 0 to 3 and the connection type from 0 to 1. The row {4, 2}
    // is one step past both limits and gives -1 twice; -1 itself maps to the same value.
    const struct {
        int32_t network, connection, publicNetwork, publicConnection;
    } cases[] = {{-1, -1, -1, -1}, {0, 0, 0, 0}, {3, 1, 3, 1}, {4, 2, -1, -1}, {-2, -2, -1, -1}};
    for (const auto &c : cases) {
        KRC::KRCStatisticalOverallInfo core;
        core.networkType = c.network;
        core.netWorkConnectionType = c.connection;
        const StatisticalOverallInfo o = FromKRCStatisticalOverallInfo(core);
        EXPECT_EQ(o.networkType, c.publicNetwork) << c.network;
        EXPECT_EQ(o.netWorkConnectionType, c.publicConnection) << c.connection;
    }

    // Calls the network converter on its own, since the full conversion above leaves the per-peer
    // blocks out and so would never show whether these fields are mapped rightly.
    KRC::KRCStatisticalPhoneNetworkInfo net{7, 50, 0.5f, 2.25f, 12, 64.5f, "G.711"};
    const StatisticalPhoneNetworkInfo n = FromKRCStatisticalPhoneNetworkInfo(net);
    EXPECT_EQ(n.packetsNumber, 7u);
    EXPECT_EQ(n.frequency, 50u);
    EXPECT_FLOAT_EQ(n.packetLoss, 0.5f);
    EXPECT_FLOAT_EQ(n.packetLossMax, 2.25f);
    EXPECT_EQ(n.jitter, 12u);
    EXPECT_FLOAT_EQ(n.bandwidth, 64.5f);
    EXPECT_EQ(n.codec, "G.711");
}

TEST(StatisticsRecords, DiagnosticGroupsKeepTheirOrder) {
    KRC::KRCStatisticalDiagnosticInfo core;
    core.msgGroups.push_back({"Network", {{"dns", "ok"}, {"gateway", "unreachable"}}});
    // A group without messages has to survive as a header with an empty list, and its position
    // after the first group must not change.
    core.msgGroups.push_back({"Empty", {}});
    const StatisticalDiagnosticInfo info = FromKRCStatisticalDiagnosticInfo(core);
    ASSERT_EQ(info.msgGroups.size(), 2u);
    EXPECT_EQ(info.msgGroups[0].header, "Network");
    ASSERT_EQ(info.msgGroups[0].msgs.size(), 2u);
    EXPECT_EQ(info.msgGroups[0].msgs[1].field, "gateway");
    EXPECT_EQ(info.msgGroups[0].msgs[1].description, "unreachable");
    EXPECT_EQ(info.msgGroups[1].header, "Empty");
    EXPECT_TRUE(info.msgGroups[1].msgs.empty());
    EXPECT_TRUE(FromKRCStatisticalDiagnosticInfo({}).msgGroups.empty());
}

TEST(StatisticsRecords, AudioCheckupStatusFallsBackButCountersAreKept) {
    // Status 6 is the last one accepted; 7 and -1 become 0. The other fields are expected
    // unchanged in every row, so a status that is not known does not blank the rest of the record.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {3, 3}, {6, 6}, {7, 0}, {-1, 0}};
    for (const auto &[status, expected] : cases) {
        KRC::KRCAudioCheckupInfo core;
        core.status = status;
        core.scheduledSeconds = 30;
        core.progress = 55;
        core.canRestart = true;
        core.countdownSeconds = 10;
        // A negative number shows that this value is not clamped or replaced by the default of -1.
        core.auxiliaryValue = -4;
        core.testTime = "2026-12-17 09:00";
        const AudioCheckupInfo info = FromKRCAudioCheckupInfo(core);
        EXPECT_EQ(info.status, expected) << status;
        EXPECT_EQ(info.scheduledInSeconds, 30);
        EXPECT_EQ(info.checkingValue, 55);
        EXPECT_TRUE(info.canRestartSystem);
        EXPECT_EQ(info.closeOrRestartInSeconds, 10);
        EXPECT_EQ(info.extraValue, -4);
        EXPECT_EQ(info.testTime, "2026-12-17 09:00");
    }
    const AudioCheckupInfo empty = FromKRCAudioCheckupInfo({});
    EXPECT_EQ(empty.status, 0);
    EXPECT_FALSE(empty.canRestartSystem);
    EXPECT_EQ(empty.extraValue, -1); // no check-up reported yet
    EXPECT_TRUE(empty.testTime.empty());
}

TEST(StatisticsRecords, DirectorCalibration) {
    KRC::KRCDirectorCalibrationNot core;
    core.failedReason = "camera moved";
    core.calibrationFlag = 1;
    // Set once before the loop and expected in every case, including the one without calibration
    // information, because the boundaries sit beside that optional part and not inside it.
    core.cameraBoundaries = {{"cam-1", 10, 20, 30}, {"cam-2", -1, 5, -1}};

    // result, failed code, layout (absent when -99), whether the information is carried
    const struct {
        // Result, failed code and layout are guarded one by one. Row {2, 3, 1} is kept whole, and
        // {4, 0, 3} shows the highest result and layout accepted. In {5, 4, 4} all three are one
        // too high and give 0, 0 and -1, yet both cameras are still carried.
        int32_t result, failedCode, layout;
        bool withInfo;
        int32_t publicResult, publicCode, publicLayout;
        size_t cameras;
    } cases[] = {
        {2, 3, 1, true, 2, 3, 1, 2},      {4, 0, 3, true, 4, 0, 3, 2},   {5, 4, 4, true, 0, 0, -1, 2},
        {-1, -1, -99, true, 0, 0, -1, 2}, {3, 1, 0, false, 3, 1, -1, 0},
    };
    for (const auto &c : cases) {
        core.result = c.result;
        core.failedCode = c.failedCode;
        // The same core record is used for every row, so the information of the previous row has
        // to be removed first; otherwise the row without it would still show two cameras.
        core.calibrationInfo.reset();
        if (c.withInfo) {
            KRC::KRCDirectorCalibrationInfo info;
            // With -99 the information is present but its layout stays unset. That must give -1
            // with the cameras kept, unlike the last row, where the whole block is missing and the
            // camera list is empty too.
            if (c.layout != -99) info.cameraLayout = c.layout;
            info.cameras = {CoreCamera("cam-1"), CoreCamera("cam-2")};
            core.calibrationInfo = info;
        }
        // The trailing underscore is needed because "not" is a reserved alternative spelling of
        // the ! operator in C++.
        const DirectorCalibrationNot not_ = FromKRCDirectorCalibrationNot(core);
        EXPECT_EQ(not_.result, c.publicResult) << c.result;
        EXPECT_EQ(not_.failedCode, c.publicCode) << c.failedCode;
        EXPECT_EQ(not_.cameraLayout, c.publicLayout) << c.layout;
        ASSERT_EQ(not_.cameras.size(), c.cameras);
        // The row without calibration information expects zero cameras, so index 1 may only be
        // read when the row has some.
        if (c.cameras) {
            EXPECT_EQ(not_.cameras[1].deviceID, "cam-2");
            EXPECT_TRUE(not_.cameras[1].canCurrentCameraBeControlled);
            EXPECT_EQ(not_.cameras[1].panTiltSpeedPercentage, 40);
        }
        EXPECT_EQ(not_.failedReason, "camera moved");
        EXPECT_TRUE(not_.calibrationFlag);
        ASSERT_EQ(not_.cameraBoundaries.size(), 2u);
        EXPECT_EQ(not_.cameraBoundaries[0].deviceID, "cam-1");
        EXPECT_EQ(not_.cameraBoundaries[0].boundaryValue1, 10);
        EXPECT_EQ(not_.cameraBoundaries[0].boundaryValue2, 20);
        EXPECT_EQ(not_.cameraBoundaries[0].boundaryValue3, 30);
        EXPECT_EQ(not_.cameraBoundaries[1].boundaryValue1, -1);
        EXPECT_EQ(not_.cameraBoundaries[1].boundaryValue2, 5);
    }
    const DirectorCalibrationNot empty = FromKRCDirectorCalibrationNot({});
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.cameraLayout, -1);
    EXPECT_TRUE(empty.cameras.empty());
    EXPECT_FALSE(empty.calibrationFlag);
    EXPECT_TRUE(empty.cameraBoundaries.empty());
}

TEST(StatisticsRecords, CameraBoundary) {
    // Results 0 to 3 are kept; 4 and -1 read as 0, so the public value alone does not tell a real
    // 0 from an unknown result.
    const std::pair<int32_t, int32_t> results[] = {{0, 0}, {3, 3}, {4, 0}, {-1, 0}};
    for (const auto &[result, expected] : results) {
        KRC::KRCCameraBoundaryNot core;
        core.result = result;
        core.cameraInfo = CoreCamera("cam-9");
        // Value 1 is set, value 2 is left out and value 3 is an explicit 0. The expected 12, -1
        // and 0 show that a missing boundary is told apart from a boundary at zero.
        core.boundaryValue1 = 12;
        core.boundaryValue3 = 0;
        const CameraBoundaryNot not_ = FromKRCCameraBoundaryNot(core);
        EXPECT_EQ(not_.result, expected) << result;
        EXPECT_EQ(not_.cameraInfo.deviceID, "cam-9");
        EXPECT_EQ(not_.cameraInfo.panTiltSpeedPercentage, 40);
        EXPECT_EQ(not_.boundaryValue1, 12);
        EXPECT_EQ(not_.boundaryValue2, -1);
        EXPECT_EQ(not_.boundaryValue3, 0);
    }
    const CameraBoundaryNot empty = FromKRCCameraBoundaryNot({});
    // The camera of an empty notification is compared with a default public camera instead of
    // fixed numbers, so the test keeps holding if those defaults change, as long as both sides
    // agree.
    const CameraControlInfo defaults;
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.cameraInfo.deviceID, defaults.deviceID);
    EXPECT_EQ(empty.cameraInfo.panTiltSpeedPercentage, defaults.panTiltSpeedPercentage);
    EXPECT_EQ(empty.cameraInfo.smartCameraCapability, defaults.smartCameraCapability);
    EXPECT_EQ(empty.cameraInfo.smartCameraMode, defaults.smartCameraMode);
    EXPECT_EQ(empty.boundaryValue1, -1);
    EXPECT_EQ(empty.boundaryValue2, -1);
    EXPECT_EQ(empty.boundaryValue3, -1);
}
