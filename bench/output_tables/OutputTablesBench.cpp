// Time to apply one room update to each output table, offscreen, with the widgets the update replaces deleted in
// the measured time (as the event loop would). Each table has a baseline: building the records of the same update.
// Two updates alternate so every pass changes what the rows show. The HWIO table, a view of its model, is measured
// beside a trimmed copy of the widget table it replaced (HWIOTableBaseline), with and without drawing the table.
//
// NDI (12 channels, 1,000 participants): the model's update with the table's redraw of the rows' widgets from it
// (KRNDITableWidget) beside a trimmed copy of the widget table that kept the rows' state in its widgets
// (NDITableBaseline), with and without drawing the table (first argument), for updates that change every channel's
// kind of source and for updates that keep them (second argument).
//
// Dante (64 channels, 1,000 participants): the model and view beside a copy of the widget table it replaced
// (DanteTableBaseline), each update drawn, for a change of every channel and for a room's answer that changes one.

#include <QApplication>
#include <QPixmap>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include "DanteTableBaseline.h"
#include "HWIOTableBaseline.h"
#include "NDITableBaseline.h"
#include "ParticipantRowEdits.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "room/ParticipantRows.h"

namespace {

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A meeting of 1,000 (ids 1000 to 1999, GUIDs "GUID-1000" on) as the widget tables read it: an item model of name, id
// and GUID.
QStandardItemModel &participants() {
    static QStandardItemModel model;
    if (model.rowCount() == 0)
        for (int i = 0; i < 1000; ++i) {
            QList<QStandardItem *> row;
            for (const QString &c : {QStringLiteral("Person %1").arg(i), QString::number(1000 + i),
                                     QStringLiteral("GUID-%1").arg(1000 + i)})
                row << new QStandardItem(c);
            model.appendRow(row);
        }
    return model;
}

// The same meeting in the room's participant model, as the output models read it.
ParticipantListModel &participantTable() {
    static ParticipantListModel model;
    if (model.rowCount() == 0) {
        for (int i = 0; i < 1000; ++i) {
            KRCSDK::MeetingParticipant p;
            p.userName = "Person " + std::to_string(i);
            p.userID = 1000 + i;
            p.userGuid = "GUID-" + std::to_string(1000 + i);
            ParticipantRowEdits::put(model, p);
        }
    }
    return model;
}

std::vector<KRCSDK::NDIPinnedSource> ndiSources(int variant) {
    std::vector<KRCSDK::NDIPinnedSource> list;
    for (int ch = 1; ch <= 12; ++ch) {
        KRCSDK::NDIPinnedSource s;
        s.ndiIndex = ch;
        s.type = KRCSDK::NDISourceType((ch + variant) % 7);
        s.sourceID = s.type == 2 ? 1000 + ch : 0;
        s.sourceTypeIndex = (s.type == 3 || s.type == 4 || s.type == 6) ? 1 + (ch + variant) % 4 : 0;
        list.push_back(s);
    }
    return list;
}

// The same channels keeping their kind of source while its number or participant changes: what a room reports as
// its meeting goes on (the rows keep their widgets).
std::vector<KRCSDK::NDIPinnedSource> ndiSourcesSameKinds(int variant) {
    std::vector<KRCSDK::NDIPinnedSource> list;
    for (int ch = 1; ch <= 12; ++ch) {
        KRCSDK::NDIPinnedSource s;
        s.ndiIndex = ch;
        s.type = KRCSDK::NDISourceType(ch % 7);
        s.sourceID = s.type == 2 ? 1000 + ch + variant : 0;
        s.sourceTypeIndex = (s.type == 3 || s.type == 4 || s.type == 6) ? 1 + (ch + variant) % 4 : 0;
        list.push_back(s);
    }
    return list;
}

void BM_NDI_BuildRecords(benchmark::State &state) {
    int v = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ndiSources(v++ & 1));
}

// A meeting of 1,000: ids 1000 to 1999.
QStandardItemModel &meeting() {
    static QStandardItemModel model;
    if (model.rowCount() == 0)
        for (int i = 0; i < 1000; ++i)
            model.appendRow(
                {new QStandardItem(QStringLiteral("Person %1").arg(i)), new QStandardItem(QString::number(1000 + i))});
    return model;
}

// One usage update of 12 channels, then what the event loop does next (posted events: deletions, layouts, update
// requests) and, with the argument 1, the table drawn whole.
// With the argument's second value 1, the updates keep every channel's kind of source.
template <typename Apply> void applyNDIUsage(benchmark::State &state, QWidget &table, const Apply &apply) {
    table.resize(900, 700);
    QPixmap canvas(table.size());
    const bool draw = state.range(0) != 0;
    const auto sources = state.range(1) != 0 ? ndiSourcesSameKinds : ndiSources;
    int v = 0;
    for (auto _ : state) {
        apply(sources(v++ & 1));
        QCoreApplication::sendPostedEvents();
        if (draw) table.render(&canvas);
    }
}

void BM_NDI_Baseline_TableUpdate(benchmark::State &state) {
    NDITableBaseline table(&meeting());
    applyNDIUsage(state, table, [&](const std::vector<KRCSDK::NDIPinnedSource> &sources) {
        table.processNDIEvents(12, sources);
        table.updateAllChannelStatus();
    });
}

void BM_NDI_Model_UpdateAndRedraw(benchmark::State &state) {
    NDIOutputsModel model;
    KRNDITableWidget view;
    view.setOutputsModel(&model);
    view.setParticipants_model(&participantTable());
    model.setConnectionState(KR_IN_MEETING);
    applyNDIUsage(state, view,
                  [&](const std::vector<KRCSDK::NDIPinnedSource> &sources) { model.applyUsage(12, sources); });
}

KRCSDK::HWIOInfo hwioDevices() {
    KRCSDK::HWIOInfo info;
    info.isServiceAvailable = true;
    info.virtualVideoInputIDs = {1, 2, 3, 4};
    KRCSDK::HWIODeviceInfo device;
    device.deviceID = 1;
    device.name = "Card";
    for (int ch = 1; ch <= 16; ++ch) {
        KRCSDK::HWIOChannelInfo c;
        c.channelID = ch;
        c.modality = 3;
        c.connectorType = 1;
        c.supportedOutputVideoSettings = {{2, 6, 2}, {3, 5, 2}, {1, 1, 2}};
        c.supportedInputVideoSettings = {{2, 3, 2}};
        c.supportedOutputAudioSettings = {{48000, 2, 1}};
        c.supportedInputAudioSettings = {{48000, 2, 1}};
        c.outputConfiguration = {{2, 6, 2}, {48000, 2, 1}};
        c.inputConfiguration = {{2, 3, 2}, {48000, 2, 1}};
        device.channelInfos.push_back(c);
    }
    info.deviceInfos.push_back(device);
    return info;
}

std::vector<KRCSDK::HWIOAssignDeviceInfo> hwioResults(int variant) {
    static const int kTypes[] = {0, 1, 3, 4, 5, 6, 7, 8};
    std::vector<KRCSDK::HWIOAssignDeviceInfo> list;
    for (int ch = 1; ch <= 16; ++ch) {
        KRCSDK::HWIOAssignDeviceInfo a;
        a.deviceID = 1;
        a.channelID = ch;
        auto &video = a.assignmentStatus.videoAssignment;
        video.assignmentType = kTypes[(ch + variant) % 8];
        video.userGuid = "GUID-" + std::to_string(1000 + ch);
        video.screenShare = video.pinGroupScreen = video.galleryPage = 1 + (ch + variant) % 4;
        a.assignmentStatus.audioAssignment.assignmentType = (ch + variant) % 2 ? 3 : 0;
        a.assignmentStatus.audioAssignment.userGuid = "0";
        list.push_back(a);
    }
    return list;
}

void BM_HWIO_BuildRecords(benchmark::State &state) {
    int v = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(hwioResults(v++ & 1));
}

// The results of 16 channels written into the model; the view redraws its editors from it.
template <typename Table> void applyHWIOResults(benchmark::State &state, Table &table, bool draw) {
    table.updateHWIODevices(hwioDevices());
    table.resize(1400, 900);
    QPixmap canvas(table.size());
    int v = 0;
    for (auto _ : state) {
        for (const auto &result : hwioResults(v++ & 1))
            table.processHWIOAssignDeviceUpdate(result);
        // What the event loop does next: the posted events (deletions, layout and update requests) are handled.
        QCoreApplication::sendPostedEvents();
        if (draw) table.render(&canvas);
    }
}

void BM_HWIO_ApplyAssignmentResults(benchmark::State &state) {
    KRHWIOTableWidget table;
    table.setParticipants_model(&participantTable());
    applyHWIOResults(state, table, state.range(0) != 0);
}

void BM_HWIO_Baseline_WidgetTable(benchmark::State &state) {
    HWIOTableBaseline table(&participants());
    applyHWIOResults(state, table, state.range(0) != 0);
}

std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> danteConnections(int variant) {
    std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> list;
    for (int ch = 1; ch <= 64; ++ch) {
        KRCSDK::NetworkAudioBroadcastConnectionInfo c;
        c.channel.channelID = ch;
        c.channel.channelName = "Tx " + std::to_string(ch);
        c.resourceType = (ch + variant) % 3;
        c.userID = c.resourceType == 0 ? 1000 + ch % 100 : 0;
        c.signalType = (ch + variant) % 3;
        c.state = 1;
        list.push_back(c);
    }
    return list;
}

void BM_Dante_BuildRecords(benchmark::State &state) {
    int v = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(danteConnections(v++ & 1));
}

KRCSDK::LocalNetworkAudioDeviceInfo danteDevice() {
    KRCSDK::LocalNetworkAudioDeviceInfo device;
    device.networkDeviceName = "Boardroom";
    device.rxChannels.resize(2);
    for (const auto &c : danteConnections(0))
        device.txChannels.push_back(c.channel);
    return device;
}

// A room's answer to one bind: every connection listed, one of them changed.
std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> danteOneChanged(int variant) {
    std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> list = danteConnections(0);
    list[9].resourceType = 0;
    list[9].userID = 1000 + 9 + 50 * variant;
    return list;
}

using DanteUpdate = std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> (*)(int);

// Today's widget table (a trimmed copy): each update finds and redraws the row widgets, then the window is drawn.
void danteTableWidgetBaseline(benchmark::State &state, DanteUpdate update) {
    DanteTableBaseline table(&participants());
    table.resize(1200, 900);
    table.setDevice(danteDevice());
    table.show();
    QCoreApplication::processEvents();
    int v = 0;
    for (auto _ : state) {
        table.updateAudioConnections(update(v++ & 1));
        flushDeletes();
        QCoreApplication::processEvents();
    }
}

// The model takes the update and the view redraws the rows it lists, each row's status cell and signal box anew.
void danteModelAndView(benchmark::State &state, DanteUpdate update) {
    KRDanteTableWidget table;
    table.setParticipantModel(&participantTable());
    table.resize(1200, 900);
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice());
    table.updateParticipantButtons();
    table.show();
    QCoreApplication::processEvents();
    int v = 0;
    for (auto _ : state) {
        table.onUpdateAudioConnection(update(v++ & 1));
        flushDeletes();
        QCoreApplication::processEvents();
    }
}

void BM_Dante_TableWidgetBaseline(benchmark::State &state) { danteTableWidgetBaseline(state, danteConnections); }
void BM_Dante_ApplyConnectionUpdate(benchmark::State &state) { danteModelAndView(state, danteConnections); }
void BM_Dante_TableWidgetBaseline_OneChanged(benchmark::State &state) {
    danteTableWidgetBaseline(state, danteOneChanged);
}
void BM_Dante_ApplyConnectionUpdate_OneChanged(benchmark::State &state) { danteModelAndView(state, danteOneChanged); }

BENCHMARK(BM_NDI_BuildRecords);
BENCHMARK(BM_NDI_Baseline_TableUpdate)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NDI_Model_UpdateAndRedraw)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HWIO_BuildRecords);
BENCHMARK(BM_HWIO_ApplyAssignmentResults)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HWIO_Baseline_WidgetTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dante_BuildRecords);
BENCHMARK(BM_Dante_TableWidgetBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dante_ApplyConnectionUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dante_TableWidgetBaseline_OneChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dante_ApplyConnectionUpdate_OneChanged)->Unit(benchmark::kMicrosecond);

} // namespace
