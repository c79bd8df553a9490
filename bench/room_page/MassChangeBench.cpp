// A mass change of a meeting from the room's messages to the page: each message encrypted as the room sends it and
// taken in by the room session's own receive (the core's participant list and NDI helper), told by the public
// participant and NDI helpers to the room's sink delegates, which the room's object (its outputs and its automatic
// assignment) and the page hear, and the list read, sorted and written by the page when the session's timer announces
// the change; accessibility is active (QAccessible::setActive), so every change the page makes is told to the
// accessibility layer. Automatic assignment is on, on five outputs: three NDI channels, one hardware output and one
// Dante channel. The room answers the NDI requests the assignment makes as the simulated room does
// (roomsim::RoomDeviceModels): a pin with its usage report, a kept source with its list of kept sources, and the list
// the window asks for after each usage report; each answer comes after the notice whose change set off its request,
// before the next notice.
//  - BM_MassChange/<kind>/<busy>: kind 0, 9 in 10 of the meeting leave in nine notices; kind 1, half of it leaves and
//    as many new people join, in ten notices. busy 1 runs the same beside two busy cores: the program's thread is
//    held to two cores and a spinning thread is pinned to each of them (krctest::CpuLoad), as on a two-core machine
//    with other work on it. Each room message is one step, as the web module's pump hands over one room message a
//    turn of the loop (the step includes the events it leaves). Each iteration runs the change at 1,000 and at
//    10,000, each from a meeting loaded anew. Counters: ms and ms_1000 (the whole change at 10,000 and at 1,000:
//    every notice, every NDI report, the list's announcement and the events they leave), notices_ms (at 10,000, the
//    change's notices alone: what one pump held when it handed over the room's notices of a change together),
//    x_work (ms over ms_1000, divided by the ten times the work: at most 1.25), step_ms and step_ms_1000 (the
//    longest the window did not turn, one room message or the announcement: at most 25 ms quiet and 50 ms busy at
//    10,000), ndi_reports and ndi_step_ms (the NDI reports played at 10,000 and the longest of them), announce_ms (the
//    longest announcement at 10,000: the page's read, sort and write of the list), within (1 when both bounds hold),
//    and left_on_outputs (people the outputs show who are not in the list: 0).

#include <QAccessible>
#include <QApplication>
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "CpuLoad.h"
#include "KRService/KRCKaloRoomsService.h"
#include "PageLookup.h"
#include "PageOutputs.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"
#include "SealedLink.h"
#include "ServiceComponents/NDIHelper.h"
#include "ServiceComponents/ParticipantHelper.h"
#include "SessionController.h"
#include "SimulatedMeeting.h"
#include "outputs/NDIOutputsModel.h"
#include "room/KRPageWidget.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"
#include "room/sinks/KRCMeetingEventDelegates.h"
#include "room/sinks/KRCNDIHelperDelegate.h"
#include "sdk/KRCSDKDelegate.h"

namespace {

namespace pb = us::kalo::kalopresence;
using Clock = std::chrono::steady_clock;
using benchsession::SessionController;

constexpr const char *kRoomId = "bench-mass-change";

// The session's controller, whose link counts as verified, so the public helper answers its list queries.
struct VerifiedController : SessionController {
    std::shared_ptr<krctest::FakePreMeetingHelper> verified = std::make_shared<krctest::FakePreMeetingHelper>();
    std::weak_ptr<KRC::IKRCRoomService> GetServiceHelper(const krctest::Text &room,
                                                         const krctest::Text &name) override {
        if (name.str() == "KRCPreMeetingHelper") return verified;
        return SessionController::GetServiceHelper(room, name);
    }
    // The telemetry is answered, not kept.
    bool ThirdParty_TrackingEvent(const KRC::ThirdKRCTrackingInfo &, const krctest::Text &) override { return true; }
};

// The room's NDI helper as the room's object calls it: what it asks of the room is kept for the room to answer (the
// requests' own encryption and sending are not measured); everything else is the public helper's.
class AskedNdi : public KRCSDK::INDIHelper {
public:
    explicit AskedNdi(KRCSDK::INDIHelper &helper) : m_helper(helper) {}
    std::vector<pb::MeetingRequestProto> asked;

    KRCSDK::KRCSDKError RegisterSink(KRCSDK::INDIHelperSink *sink) override { return m_helper.RegisterSink(sink); }
    KRCSDK::KRCSDKError DeregisterSink(KRCSDK::INDIHelperSink *sink) override { return m_helper.DeregisterSink(sink); }
    KRCSDK::KRCSDKError SetNDIResolution(KRCSDK::NDIResolution r) override { return m_helper.SetNDIResolution(r); }
    KRCSDK::KRCSDKError SetNDIFrameRate(KRCSDK::NDIFrameRate r) override { return m_helper.SetNDIFrameRate(r); }
    KRCSDK::KRCSDKError SetNDIEnableInPreMeeting(bool on) override { return m_helper.SetNDIEnableInPreMeeting(on); }
    KRCSDK::KRCSDKError SetNDIOutputCount(int count) override { return m_helper.SetNDIOutputCount(count); }
    KRCSDK::KRCSDKError GetAvailableNDISources(std::vector<KRCSDK::NDISource> &out) override {
        return m_helper.GetAvailableNDISources(out);
    }
    KRCSDK::KRCSDKError GetNDIPinnedSources(std::vector<KRCSDK::NDIPinnedSource> &out) override {
        return m_helper.GetNDIPinnedSources(out);
    }
    KRCSDK::KRCSDKError GetNDIDeviceList(std::vector<KRCSDK::Device> &out) override {
        return m_helper.GetNDIDeviceList(out);
    }
    KRCSDK::KRCSDKError PinNDI(const KRCSDK::NDISource &source, int index) override {
        return Ask(pb::NDIUsageREQ::NDI_ACTION_PIN, &source, index, false);
    }
    KRCSDK::KRCSDKError UnpinNDI(const KRCSDK::NDISource &source, int index) override {
        return Ask(pb::NDIUsageREQ::NDI_ACTION_UNPIN, &source, index, false);
    }
    KRCSDK::KRCSDKError AddPersistentNDISource(const KRCSDK::NDISource &source, int index) override {
        return Ask(pb::NDIUsageREQ::NDI_ACTION_PIN, &source, index, true);
    }
    KRCSDK::KRCSDKError RemovePersistentNDISource(int index) override {
        return Ask(pb::NDIUsageREQ::NDI_ACTION_UNPIN, nullptr, index, true);
    }
    KRCSDK::KRCSDKError ListPersistentNDISources() override {
        return Ask(pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST, nullptr, 0, false);
    }

private:
    KRCSDK::KRCSDKError Ask(pb::NDIUsageREQ::NDIUsageAction action, const KRCSDK::NDISource *source, int index,
                            bool persistent) {
        pb::MeetingRequestProto r;
        r.set_type(pb::MeetingRequestProto::MT_NDI_USAGE);
        auto *usage = r.mutable_ndi_usage();
        usage->set_action(action);
        if (action != pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST) {
            usage->set_persistent(persistent);
            auto *info = usage->mutable_ndi_source_info();
            info->set_index(index);
            // As the core's request writes a source.
            if (source) {
                if (source->type >= KRCSDK::NDISourceTypeActiveSpeaker && source->type <= KRCSDK::NDISourceTypeGallery)
                    info->set_source_type(pb::NDISourceInfo::NDI_SOURCE_TYPE(source->type - 1));
                info->set_source_id(source->sourceID);
                if (source->fromType >= 0 && source->fromType <= 3)
                    info->set_from_type(pb::ConfInstType(source->fromType));
                if (source->sourceTypeIndex >= 1) info->set_source_type_index(source->sourceTypeIndex);
                info->set_share_source_id(source->shareSourceID);
            }
        }
        asked.push_back(std::move(r));
        return KRCSDK::KRCSDKErrorSuccess;
    }
    KRCSDK::INDIHelper &m_helper;
};

// The room's session with the public participant helper over it, and the room's object and page that hear that helper
// through the room's sink delegate, as the facade joins them.
class Room {
public:
    Room() {
        KRC::KRCInitService<4>::func = [] {
            return std::shared_ptr<KRC::IKRCService>(std::make_shared<VerifiedController>());
        };
        KRC::KRCServiceManager::SharedInstance();
        m_session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
        SessionController::Session() = m_session.get();
        benchsealed::HoldKey(*m_session);
        m_helper = KRCSDK::CParticipantHelper::CreateHelper(kRoomId);
        m_sink.setRoomId(QString::fromLatin1(kRoomId));
        m_helper->RegisterSink(&m_sink);
        m_ndiHelper = KRCSDK::CNDIHelper::CreateHelper(kRoomId);
        m_ndi = std::make_unique<AskedNdi>(*m_ndiHelper);
        m_ndiSink.setRoomId(QString::fromLatin1(kRoomId));
        m_ndi->RegisterSink(&m_ndiSink);
        room.setHelperLookups({[this] { return m_ndi.get(); }, nullptr, nullptr});
        // As the facade and the window hear the NDI helper: the room's object, then the page (which asks for the kept
        // sources after each usage report).
        QObject::connect(&m_ndiSink, &KRCNDIHelperDelegate::ndiUpdateInfo, &room,
                         [this](const QString &, const KRCSDK::NDIUsageInfo &info) {
                             emit room.ndiUpdateInfo(info);
                             page.processNDIEvents(info);
                             m_ndi->ListPersistentNDISources();
                         });
        QObject::connect(&m_ndiSink, &KRCNDIHelperDelegate::ndiPersistentSources, &room,
                         [this](const QString &, const std::vector<KRCSDK::NDIPinnedSource> &sources) {
                             emit room.ndiPersistentSources(sources);
                             std::vector<KRCSDK::NDIPinnedSource> pinned;
                             m_ndi->GetNDIPinnedSources(pinned);
                             page.processNDIPinnedSources(pinned);
                             page.processNDIPersistentSourcesEvents(sources);
                         });
        // The page's NDI requests reach the room's object as the facade hands them over.
        QObject::connect(&page, &KRPageWidget::ndiAssignChannel, &room,
                         [this](const QString &, int sourceID, const KRCSDK::NDISourceType &type, int index,
                                const KRCSDK::ConfInstType &fromType, int sourceTypeIndex, bool startstop, int width,
                                int height) {
                             room.assignNdi(sourceID, type, index, fromType, sourceTypeIndex, startstop, width, height,
                                            [this, index](KRCSDK::KRCSDKError result) {
                                                emit room.ndiAssignChannelRefused(index, int(result));
                                            });
                         });
        QObject::connect(&m_ndiSink, &KRCNDIHelperDelegate::ndiUsageSettingsNotificationReceived, &room,
                         [this](const QString &, const KRCSDK::NDIUsageSettings &settings) {
                             emit room.ndiUsageSettingsNotificationReceived(settings);
                         });
        logging::SetMinLogLevel(3);
        QObject::connect(&m_sink, &MeetingParticipantHelperDelegate::participantsLeft, &room,
                         [this](const QString &, const QList<int> &userIds, const QStringList &guids) {
                             emit room.participantsLeft(userIds, guids);
                         });
        // The facade reads the current conference's list whole, sorts it and hands it to the page.
        QObject::connect(&m_sink, &MeetingParticipantHelperDelegate::meetingParticipantsChanged, &room,
                         [this](const QString &, KRCSDK::ConfSessionType session) {
                             if (session == KRCSDK::ConfSessionListMain) return;
                             std::vector<KRCSDK::MeetingParticipant> list, virtuals;
                             m_helper->GetParticipantsInMeeting(list, KRCSDK::ConfSessionListCurrent);
                             m_helper->GetVirtualParticipantsInMeeting(virtuals, KRCSDK::ConfSessionListCurrent);
                             list.insert(list.end(), virtuals.begin(), virtuals.end());
                             std::sort(list.begin(), list.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
                             page.setParticipants(list);
                         });
        setUpOutputs();
    }
    ~Room() {
        m_ndi->DeregisterSink(&m_ndiSink);
        m_ndiHelper.reset();
        m_helper->DeregisterSink(&m_sink);
        logging::SetMinLogLevel(2);
        m_helper.reset();
        SessionController::Session() = nullptr;
        m_session.reset();
        KRC::IKRCServiceManager::DestroyInstance();
    }
    void Feed(const std::string &sealed) {
        m_session->ParseData(sealed.data(), static_cast<unsigned int>(sealed.size()));
    }
    // The room's answers to what was asked of its NDI since the last call, each a sealed room message, in order.
    std::vector<std::string> NdiAnswers() {
        std::vector<std::string> answers;
        for (const pb::MeetingRequestProto &r : m_ndi->asked) {
            roomsim::DeviceOutcome out;
            m_ndiRoom.HandleMeeting(r, out);
            for (const pb::KaloPresenceMessage &m : out.pushes)
                answers.push_back(benchsealed::Sealed(m.SerializeAsString()));
        }
        m_ndi->asked.clear();
        return answers;
    }
    // The session's timer until it has announced what is pending (every second tick).
    void Announce() {
        m_session->OnTimer();
        m_session->OnTimer();
    }
    // People the outputs show who are not in the page's list.
    int leftOnOutputs() const {
        int n = 0;
        for (OutputFamily family : kOutputFamilies)
            for (int id : room.outputs()->model(family)->getAssignedUserIDs())
                if (!listed(id)) ++n;
        return n;
    }

    RoomSession room{QString::fromLatin1(kRoomId)};
    KRPageWidget page{nullptr, &room};

private:
    bool listed(int userId) const {
        const QAbstractItemModel *m = page.getParticipantsModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toInt() == userId) return true;
        return false;
    }
    // Three NDI outputs, one hardware output and one Dante channel, each showing participants, automatic assignment on.
    void setUpOutputs() {
        page.setRoomId(QString::fromLatin1(kRoomId));
        page.loadUnpairedRoomElements();
        page.roomPaired();
        page.meetingJoined();
        room.noteInMeeting();
        // The room's NDI: three outputs, kept sources on, as it reports them at pairing and in the meeting.
        m_ndiModel.inMeeting = true;
        m_ndiModel.ndi.set_is_persistent_ndi_enabled(true);
        m_ndiModel.ndi.set_output_count(3);
        m_ndiModel.ndi.set_max_output_count(3);
        Feed(benchsealed::Sealed(roomsim::Wrap(m_ndiModel.NdiNotification()).SerializeAsString()));
        Feed(benchsealed::Sealed(
            roomsim::Wrap(m_ndiModel.NdiUsageNotification(pb::NDIUsageREQ::NDI_ACTION_PIN)).SerializeAsString()));
        NdiAnswers();
        benchpage::offerParticipantOutputs(room, page, 3, 1, 3);
        CustomAvSettingsDialog *settings = PageView::getSettingsDialog(page);
        settings->setAutoAssign_includeHosts(true);
        settings->setAutoAssign_includeNonVideoParticipants(true);
        settings->setAutoAssignEnabled(true);
        emit settings->autoAssignEnabledToggled();
    }

    std::unique_ptr<KRC::KRCKaloRoomsService> m_session;
    std::shared_ptr<KRCSDK::CParticipantHelper> m_helper;
    MeetingParticipantHelperDelegate m_sink;
    std::shared_ptr<KRCSDK::CNDIHelper> m_ndiHelper;
    std::unique_ptr<AskedNdi> m_ndi;
    KRCNDIHelperDelegate m_ndiSink;
    roomsim::RoomModel m_ndiModel;
    roomsim::RoomDeviceModels m_ndiRoom{m_ndiModel};
};

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The notices of the change, each of `perNotice` changes, the leaves before the joins (as a room sends a batch).
std::vector<std::string> changeNotices(const benchmeeting::SimulatedMeeting &meeting, int leave, int join,
                                       int perNotice) {
    std::vector<std::pair<int, pb::MeetingUserItem>> changes;
    for (const auto &[id, user] : meeting.room().participants) {
        if (int(changes.size()) == leave) break;
        if (!user.is_myself()) changes.emplace_back(pb::OnUserChangedNOT::LEFT_MEETING, user);
    }
    for (int i = 0; i < join; ++i) {
        const int id = (200000 + i) << 10;
        auto user = roomsim::RoomModel::MakeUser(id, "Joined " + std::to_string(200000 + i));
        changes.emplace_back(pb::OnUserChangedNOT::JOINED_MEETING, user);
    }
    std::vector<std::string> notices;
    for (size_t from = 0; from < changes.size(); from += size_t(perNotice)) {
        const auto first = changes.begin() + std::ptrdiff_t(from);
        const auto last = changes.begin() + std::ptrdiff_t(std::min(changes.size(), from + size_t(perNotice)));
        notices.push_back(benchsealed::Sealed(roomsim::Wrap(meeting.room().Batch({first, last})).SerializeAsString()));
    }
    return notices;
}

struct ChangeRun {
    double ms = 0;
    double noticesMs = 0;
    double stepMs = 0;
    double ndiStepMs = 0;
    double announceMs = 0;
    int ndiReports = 0;
    int leftOnOutputs = 0;
    int rowsBefore = 0;
    int rowsAfter = 0;
};

// The change of `kind` in a meeting of `people`, loaded anew; each room message (a notice, an NDI report) and the
// announcement a step, the window's events after each included. The room answers what each step asked of its NDI
// before its next notice.
ChangeRun runChange(int kind, int people) {
    const benchmeeting::SimulatedMeeting meeting(people);
    const int tenth = people / 10;
    const std::vector<std::string> notices =
        kind == 0 ? changeNotices(meeting, 9 * tenth, 0, tenth) : changeNotices(meeting, people / 2, people / 2, tenth);
    Room r;
    roomsim::RoomModel status;
    status.callStatus = pb::PTMeetingStatus::IN_MEETING;
    r.Feed(benchsealed::Sealed(roomsim::Wrap(status.StatusNotification()).SerializeAsString()));
    for (const std::string &m : meeting.FullLoad())
        r.Feed(benchsealed::Sealed(m));
    r.Announce();
    settle();
    // What the load's assignments asked is answered before the change.
    for (std::vector<std::string> answers = r.NdiAnswers(); !answers.empty(); answers = r.NdiAnswers())
        for (const std::string &a : answers) {
            r.Feed(a);
            settle();
        }
    ChangeRun run;
    run.rowsBefore = r.page.getParticipantsModel()->rowCount();
    const auto timed = [&run](const std::function<void()> &step) {
        const auto start = Clock::now();
        step();
        settle();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        run.ms += ms;
        run.stepMs = std::max(run.stepMs, ms);
        return ms;
    };
    const auto answerTheRoomsNdi = [&] {
        // An answer's own events may ask again (the kept sources after a usage report): those are answered too.
        std::deque<std::string> answers;
        for (std::vector<std::string> more = r.NdiAnswers(); !more.empty() || !answers.empty(); more = r.NdiAnswers()) {
            answers.insert(answers.end(), more.begin(), more.end());
            if (answers.empty()) break;
            const std::string a = answers.front();
            answers.pop_front();
            run.ndiStepMs = std::max(run.ndiStepMs, timed([&r, &a] { r.Feed(a); }));
            ++run.ndiReports;
        }
    };
    for (const std::string &notice : notices) {
        run.noticesMs += timed([&r, &notice] { r.Feed(notice); });
        answerTheRoomsNdi();
    }
    run.announceMs = timed([&r] { r.Announce(); });
    answerTheRoomsNdi();
    run.leftOnOutputs = r.leftOnOutputs();
    run.rowsAfter = r.page.getParticipantsModel()->rowCount();
    return run;
}

// The program's thread held to two of its cores, with a spinning thread pinned to each (busy), or as it was.
class BusyCores {
public:
    explicit BusyCores(bool busy) {
        sched_getaffinity(0, sizeof m_was, &m_was);
        if (!busy) return;
        cpu_set_t two;
        CPU_ZERO(&two);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
            if (CPU_ISSET(cpu, &m_was)) {
                CPU_SET(cpu, &two);
                ++taken;
            }
        sched_setaffinity(0, sizeof two, &two);
        m_load = std::make_unique<krctest::CpuLoad>(two, 1);
    }
    ~BusyCores() {
        m_load.reset();
        sched_setaffinity(0, sizeof m_was, &m_was);
    }

private:
    cpu_set_t m_was;
    std::unique_ptr<krctest::CpuLoad> m_load;
};

void BM_MassChange(benchmark::State &state) {
    const int kind = int(state.range(0));
    const bool busy = state.range(1) != 0;
    QAccessible::setActive(true);
    // Once untimed: what the first change of a process pays (the accessibility layer's first objects, the first
    // tables drawn) is in neither size's figure.
    runChange(kind, 1000);
    const BusyCores cores(busy);
    ChangeRun small, large;
    int64_t n = 0;
    for (auto _ : state) {
        const ChangeRun s = runChange(kind, 1000);
        const ChangeRun l = runChange(kind, 10000);
        state.SetIterationTime(l.ms / 1e3);
        small.ms += s.ms;
        large.ms += l.ms;
        large.noticesMs += l.noticesMs;
        large.ndiReports += l.ndiReports;
        small.stepMs = std::max(small.stepMs, s.stepMs);
        large.stepMs = std::max(large.stepMs, l.stepMs);
        large.ndiStepMs = std::max(large.ndiStepMs, l.ndiStepMs);
        large.announceMs = std::max(large.announceMs, l.announceMs);
        large.leftOnOutputs = std::max({large.leftOnOutputs, l.leftOnOutputs, s.leftOnOutputs});
        large.rowsBefore = l.rowsBefore;
        large.rowsAfter = l.rowsAfter;
        ++n;
    }
    QAccessible::setActive(false);
    const double growth = large.ms / small.ms / 10.0;
    const double stepBound = busy ? 50.0 : 25.0;
    state.counters["ms"] = large.ms / double(n);
    state.counters["ms_1000"] = small.ms / double(n);
    state.counters["notices_ms"] = large.noticesMs / double(n);
    state.counters["x_work"] = growth;
    state.counters["step_ms"] = large.stepMs;
    state.counters["step_ms_1000"] = small.stepMs;
    state.counters["ndi_reports"] = double(large.ndiReports) / double(n);
    state.counters["ndi_step_ms"] = large.ndiStepMs;
    state.counters["announce_ms"] = large.announceMs;
    state.counters["within"] = growth <= 1.25 && large.stepMs <= stepBound ? 1 : 0;
    state.counters["left_on_outputs"] = large.leftOnOutputs;
    state.counters["rows_before"] = large.rowsBefore;
    state.counters["rows_after"] = large.rowsAfter;
    const int expected = kind == 0 ? 1000 : 10000;
    if (large.rowsBefore != 10000 || large.rowsAfter != expected)
        state.SkipWithError(("the page does not show the meeting the room played: " + std::to_string(large.rowsBefore) +
                             " then " + std::to_string(large.rowsAfter))
                                .c_str());
    else if (large.leftOnOutputs > 0)
        state.SkipWithError("an output shows someone who left");
    else if (large.ndiReports == 0)
        state.SkipWithError("the room sent no NDI report");
}

} // namespace

BENCHMARK(BM_MassChange)
    ->ArgNames({"leave9of10_0_swap_1", "busy"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
