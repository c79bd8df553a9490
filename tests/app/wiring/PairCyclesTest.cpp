// Two rooms paired, unpaired and paired again through the main window, fourteen times over: every cycle brings each
// room's notices to the application once, each room hears one controller, and the process's heap stays flat.

#include <QPixmapCache>
#include <QPointer>
#include <QTabBar>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FacadeTestProbe.h"
#include "HeapUse.h"
#include "MainWindowTestProbe.h"
#include "PairedRoom.h"

using namespace pairedroom;

namespace {

constexpr int kCycles = 14;
// How fast the live heap may grow per cycle, as the least-squares slope over cycles 2 to the last (the first cycle
// warms caches up). Measured: 40-60 KiB a cycle, up to 95 with two processes a core, in Qt's and the TLS library's
// own caches (connection lists, TLS contexts), with single cycles reading up to 0.4 MiB apart on a loaded machine,
// which a slope over thirteen cycles averages out; with every retired room session kept instead of freed, 225-255 KiB
// a cycle. Under the address sanitizer the count drifts by itself, so the bound is checked in the normal build only.
constexpr double kHeapGrowthPerCycleBound = 150.0 * 1024;
const QStringList kRooms = {QStringLiteral("room-1"), QStringLiteral("room-2")};

// Every facade signal about one room (its first argument is the room's id), counted by room.
class RoomNotices {
public:
    explicit RoomNotices(QObject *facade) {
        const QMetaObject *meta = facade->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal || method.parameterCount() == 0) continue;
            if (method.parameterNames().value(0) != "roomId") continue;
            m_spies.push_back({method.name().toStdString(), std::make_unique<QSignalSpy>(facade, method)});
        }
    }
    void Clear() {
        for (auto &[name, spy] : m_spies)
            spy->clear();
    }
    // Signal name -> how often it came for the room since the last Clear (only those that came).
    std::map<std::string, int> For(const QString &roomId) const {
        std::map<std::string, int> out;
        for (const auto &[name, spy] : m_spies)
            for (const QList<QVariant> &args : *spy)
                if (args.at(0).toString() == roomId) ++out[name];
        return out;
    }
    size_t SignalCount() const { return m_spies.size(); }

private:
    std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> m_spies;
};

// The requests a room received, by kind ("pt <type>" or "meeting <type>").
std::map<std::string, int> RequestKinds(const roomsim::RoomSimulator &room) {
    std::map<std::string, int> out;
    for (const roomsim::Frame &f : room.Requests()) {
        if (f.IsPtRequest())
            ++out["pt " + std::to_string(f.envelope.pt_request().type())];
        else if (f.IsMeetingRequest())
            ++out["meeting " + std::to_string(f.envelope.meeting_request().type())];
    }
    return out;
}

std::string Describe(const std::map<std::string, int> &counts) {
    std::string out;
    for (const auto &[name, count] : counts)
        out += (out.empty() ? "" : ", ") + name + " x" + std::to_string(count);
    return out.empty() ? "none" : out;
}

class PairCycles : public PairedRoom {
protected:
    void ConfigureRoom(roomsim::RoomSimOptions &options) override {
        options.dante.supportsNetworkAudioBroadcast = true;
    }

    roomsim::RoomSimulator &Room(const QString &roomId) { return roomId == kRooms[0] ? *sim : *sim2; }

    // Unpairs both rooms as the room list does when both are deselected, and waits until their pages are gone.
    void UnpairBoth() {
        QList<QPointer<KRPageWidget>> pages;
        for (const QString &roomId : kRooms)
            pages << window->GetKRPageWidget(roomId);
        window->sl_handleKRTabSelectionChange({}, true);
        for (const QString &roomId : kRooms)
            EXPECT_FALSE(FacadeProbe::hasRoom(*facade, roomId))
                << roomId.toStdString() << " still in the facade once unpaired";
        ASSERT_TRUE(waitUntil([&] {
            return std::all_of(pages.begin(), pages.end(), [](const QPointer<KRPageWidget> &p) { return p.isNull(); });
        })) << "the unpaired rooms' pages deleted within 10 s";
        EXPECT_EQ(WindowProbe::tabBar(*window)->count(), 0);
    }

    // Pairs both rooms as the room list does when both are selected, and waits until both are paired and connected
    // and a marker of each has come back: everything the rooms answered to the pairing has reached the application.
    void PairBoth(const RoomNotices &notices) {
        window->sl_handleKRTabSelectionChange(kRooms, true);
        ASSERT_TRUE(waitUntil(
            [&] {
                return notices.For(kRooms[0]).count("roomPairedAndConnected") &&
                       notices.For(kRooms[1]).count("roomPairedAndConnected");
            },
            20000))
            << "both rooms paired and connected within 20 s";
        // The marker's wait ends at the first device list that arrives after it was sent, and under load that
        // can be the pairing's own listing, still on its way: the pairing's list and the marker's both count.
        for (const QString &roomId : kRooms) {
            ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers(Marker::DeviceList, roomId));
            ASSERT_TRUE(waitUntil([&] {
                const std::map<std::string, int> heard = notices.For(roomId);
                const auto it = heard.find("hwio_deviceListUpdate");
                return it != heard.end() && it->second >= 2;
            })) << roomId.toStdString() << ": the pairing's device list and the marker's within 10 s";
        }
    }
};

TEST_F(PairCycles, TwoRoomsPairedAndUnpairedFourteenTimesHearEachNoticeOncePerCycleAndKeepTheHeapFlat) {
    // The second room is made like the first.
    ASSERT_NO_FATAL_FAILURE(pairSecondRoom([this](roomsim::RoomSimOptions &options) { ConfigureRoom(options); }));
    // The first pairing ends with the application creating each room's local network audio device: that and
    // everything the rooms answered before a marker are in before the first cycle counts.
    ASSERT_TRUE(waitUntil([&] { return !sim->DanteDevices().empty() && !sim2->DanteDevices().empty(); }, 20000))
        << "each room's local network audio device created";
    for (const QString &roomId : kRooms)
        ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers(Marker::DeviceList, roomId));
    RoomNotices notices(facade);
    ASSERT_GT(notices.SignalCount(), 20u);

    std::map<QString, std::map<std::string, int>> firstNotices, firstRequests;
    std::vector<size_t> heap; // live heap after each cycle
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        ASSERT_NO_FATAL_FAILURE(UnpairBoth());
        notices.Clear();
        g_web->ClearRequests();
        std::map<QString, std::pair<int, int>> linksAndInits;
        for (const QString &roomId : kRooms) {
            Room(roomId).ClearRecords();
            linksAndInits[roomId] = {Room(roomId).LinksSeen(), Room(roomId).InitAnswers()};
        }

        ASSERT_NO_FATAL_FAILURE(PairBoth(notices));

        for (const QString &roomId : kRooms) {
            SCOPED_TRACE(roomId.toStdString());
            roomsim::RoomSimulator &room = Room(roomId);
            // Less the marker and its answer.
            std::map<std::string, int> heard = notices.For(roomId);
            --heard["hwio_deviceListUpdate"];
            std::map<std::string, int> asked = RequestKinds(room);
            --asked["pt " + std::to_string(pb::PTRequestProto::PT_HWIO_DEVICE)];
            std::printf("cycle %d %s: notices %s; requests %s\n", cycle, qPrintable(roomId), Describe(heard).c_str(),
                        Describe(asked).c_str());
            // One pairing: the room registered one controller and answered one handshake.
            EXPECT_EQ(room.LinksSeen() - linksAndInits[roomId].first, 1);
            EXPECT_EQ(room.InitAnswers() - linksAndInits[roomId].second, 1);
            for (const roomsim::Violation &v : room.Violations())
                ADD_FAILURE() << "the room saw: " << v.what;
            // The notices a pairing brings once, each once.
            for (const char *once : {"roomPairedAndConnected", "hwio_deviceListUpdate", "supportDanteChanged"})
                EXPECT_EQ(heard.count(once) ? heard.at(once) : 0, 1) << once;
            // And every notice and request as often as in the first cycle.
            if (cycle == 1) {
                firstNotices[roomId] = heard;
                firstRequests[roomId] = asked;
            } else {
                EXPECT_EQ(heard, firstNotices[roomId])
                    << "notices now: " << Describe(heard) << "; in the first cycle: " << Describe(firstNotices[roomId]);
                EXPECT_EQ(asked, firstRequests[roomId]) << "requests now: " << Describe(asked)
                                                        << "; in the first cycle: " << Describe(firstRequests[roomId]);
            }
        }

        // Each new page loads its icons again, and the pixmaps drawn from them fill a cache of a fixed size: that
        // cache goes before the heap is measured.
        QPixmapCache::clear();
        heap.push_back(krctest::LiveHeapBytes());
        std::printf("cycle %d: live heap %zu KiB, resident %zu KiB\n", cycle, heap.back() >> 10,
                    krctest::ResidentBytes() >> 10);
    }
    // The slope of the live heap over the cycles after the first: work still under way at one measurement moves one
    // point, not the line.
    double meanX = 0, meanY = 0;
    for (int i = 1; i < kCycles; ++i) {
        meanX += i;
        meanY += static_cast<double>(heap[i]);
    }
    meanX /= kCycles - 1;
    meanY /= kCycles - 1;
    double covariance = 0, variance = 0;
    for (int i = 1; i < kCycles; ++i) {
        covariance += (i - meanX) * (static_cast<double>(heap[i]) - meanY);
        variance += (i - meanX) * (i - meanX);
    }
    const double slope = covariance / variance;
    std::printf("live heap grows %.1f KiB a cycle after the first\n", slope / 1024);
    if (krctest::UnderAddressSanitizer()) {
        std::printf("not bounded under the sanitizer\n");
        return;
    }
    EXPECT_LT(slope, kHeapGrowthPerCycleBound) << "live heap after each cycle: " << [&] {
        std::string out;
        for (size_t bytes : heap)
            out += std::to_string(bytes >> 10) + " KiB ";
        return out;
    }();
}

} // namespace
