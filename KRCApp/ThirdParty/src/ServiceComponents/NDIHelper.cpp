// The NDI output helper's operations, its sinks and the available source list built from the meeting's state.

#include "ServiceComponents/NDIHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"

#include "Internal/CoreHelperNames.h"
#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/FeatureRecordsConvert.h"
#include "Internal/DataUtil/ProAVOutputRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// The NDI usage settings when the room has reported them.
const KRC::KRCNDIUsageSettings *ReportedSettings(const KRC::IKRCPreMeetingContext &context) {
    // A null answer means the room has not reported settings yet. Otherwise the pointer aims into
    // the context, so the caller must keep that context locked for as long as it reads the
    // settings.
    if (!context.HasNdiUsageSettings()) return nullptr;
    return &context.GetNdiUsageSettings();
}

// Rule N: the settings may be changed.
KRCSDKError SettingsChangeable(const KRC::KRCNDIUsageSettings *settings) {
    // Missing settings, a zero isPersistentNDIEnabled and a non-zero isPersistentNDILocked all
    // give the same error, so a caller cannot tell from the code which of them refused the change.
    if (!settings || settings->isPersistentNDIEnabled == 0 || settings->isPersistentNDILocked != 0)
        return KRCSDKErrorNDINotSupported;
    return KRCSDKErrorSuccess;
}

// Rule I: an NDI output index, with or without the source-type test.
KRCSDKError CheckIndex(const KRC::KRCNDIUsageSettings *settings, int index, const NDISource *typed) {
    // This test comes before the range tests, so with no reported settings even an index of 0
    // answers "not supported" and not "invalid parameter".
    if (!settings) return KRCSDKErrorNDINotSupported;
    if (index < 1) return KRCSDKErrorInvalidParameter;
    // Indexes count from 1, and the upper bound applies only once the room has told its output
    // count. With a count of 4, index 4 passes and 5 is refused; with no count, 5 passes here.
    if (settings->outputCount.has_value() && index > settings->outputCount.value()) return KRCSDKErrorInvalidParameter;
    // Pin groups and gallery pages are told apart by a number that starts at 1, as the refreshes
    // below assign it. A null typed skips this test, which is how the unpin and remove commands
    // call it.
    if (typed && (typed->type == NDISourceTypePinGroup || typed->type == NDISourceTypeGallery) &&
        typed->sourceTypeIndex < 1)
        return KRCSDKErrorInvalidParameter;
    return KRCSDKErrorSuccess;
}

// Builds the core record for a pin or persistent-source command. The ndiIndex argument replaces
// whatever index the conversion put in the record, so the argument alone decides the output.
KRC::KRCNDISource ToCore(const NDISource &source, int ndiIndex) {
    KRC::KRCNDISource core = ToKRCNDISourceFromNDISource(source);
    // Both enums are set again from the caller's raw numbers, because a cast alone would let any
    // integer through. A type outside 1 to 6 becomes 0 and a fromType outside 0 to 3 becomes -1:
    // type 7 gives 0, fromType 5 gives -1.
    core.type = static_cast<KRC::KRCNDISourceType>(source.type >= 1 && source.type <= 6 ? source.type : 0);
    core.fromType =
        static_cast<KRC::KRCConfInstType>(source.fromType >= 0 && source.fromType <= 3 ? source.fromType : -1);
    core.ndiIndex = ndiIndex;
    return core;
}

// A settings record that names one field; the action tells the room which.
KRC::KRCNDIUsageSettings DefaultSettings() {
    KRC::KRCNDIUsageSettings settings;
    // Resolution and frame rate start at -1 so that a command about another field does not carry a
    // real choice for these two. Each setter then fills in its own field and passes the matching
    // action.
    settings.resolution = KRC::KRCNDIResolution(-1);
    settings.frameRate = KRC::KRCNDIFrameRate(-1);
    return settings;
}

// Two IDs count as the same when they differ only in their lowest 10 bits, since the XOR is then
// below 1024. So 1024 and 2047 match (XOR 1023), while the neighbours 1023 and 1024 do not (XOR
// 2047). The unsigned casts keep the comparison correct for negative IDs.
bool SameID(int32_t a, int32_t b) { return (static_cast<uint32_t>(a) ^ static_cast<uint32_t>(b)) < 1024u; }

// Decides whether a rebuilt entry counts as a change, so a field left out here can differ without
// the sinks being told. A new field that matters to them has to be added to this comparison.
bool SameSource(const KRC::KRCNDISource &a, const KRC::KRCNDISource &b) {
    if (a.type != b.type) return false;
    // User and share entries compare sourceID through SameID, because there it holds a
    // participant's ID; the other types need an exact match. A share must also agree on
    // shareSourceID, which keeps two shares of one user apart.
    if (a.type == KRC::KRCNDISourceTypeUser) {
        if (!SameID(a.sourceID, b.sourceID)) return false;
    } else if (a.type == KRC::KRCNDISourceTypeShare) {
        if (!SameID(a.sourceID, b.sourceID) || a.shareSourceID != b.shareSourceID) return false;
    } else if (a.sourceID != b.sourceID) {
        return false;
    }
    return a.ndiIndex == b.ndiIndex && a.fromType == b.fromType && a.sourceTypeIndex == b.sourceTypeIndex &&
           a.gelleryMaxRows == b.gelleryMaxRows && a.gelleryMaxColumns == b.gelleryMaxColumns;
}

// Gives the starting record for every category refresh. Fields that a refresh does not set keep
// the record's own defaults, and only the share refresh replaces fromType.
KRC::KRCNDISource MakeSource(KRC::KRCNDISourceType type) {
    KRC::KRCNDISource source;
    source.type = type;
    source.fromType = KRC::KRCConfInstType(0);
    return source;
}

} // namespace

// ---- life cycle ----------------------------------------------------------------------------------

void CNDIHelper::Initialize() {
    m_className = "CNDIHelper";
    // Registration hands out weak pointers to this object, so it must already be owned by a shared
    // pointer. Without an owner nothing is registered or observed.
    const std::shared_ptr<CNDIHelper> self = GetWeakPtr().lock();
    if (!self) return;
    if (auto core = GetKRCNDIHelper())
        core->AddSink(std::weak_ptr<KRC::IKRCNDIHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCNDIHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    // Each observed name with its observer, and the call a missing centre's line names for it. The
    // available-source observer of "kvoNdiUsageInfo" comes first, so the list is rebuilt before the usage is told.
    using Observer = void (CNDIHelper::*)(KRC::KRCNotification *);
    static constexpr struct {
        const char *name;
        Observer observer;
        const char *absentText;
    } kObserved[] = {
        {"kvoNdiUsageInfo", &CNDIHelper::OnNDIAvailableSourcesChanged,
         "AddObserver(KRCKVO_NdiUsageInfo, GetWeakPtr(), &CNDIHelper::OnNDIAvailableSourcesChanged)"},
        {"kvoShareSources", &CNDIHelper::OnNDIAvailableSourcesChanged,
         "AddObserver(KRCKVO_ShareSources, GetWeakPtr(), &CNDIHelper::OnNDIAvailableSourcesChanged)"},
        {"kvoSpotlightStatus", &CNDIHelper::OnNDIAvailableSourcesChanged,
         "AddObserver(KRCKVO_SpotlightStatus, GetWeakPtr(), &CNDIHelper::OnNDIAvailableSourcesChanged)"},
        {"kvoPinStatusOfScreens", &CNDIHelper::OnNDIAvailableSourcesChanged,
         "AddObserver(KRCKVO_PinStatusOfScreens, GetWeakPtr(), &CNDIHelper::OnNDIAvailableSourcesChanged)"},
        {"kvoMeetingParticipantListChanged", &CNDIHelper::OnNDIAvailableSourcesChanged,
         "AddObserver(KRCKVO_ParticipantListChanged, GetWeakPtr(), &CNDIHelper::OnNDIAvailableSourcesChanged)"},
        {"kvoNDIUsageSettings", &CNDIHelper::OnNotificationReceived,
         "AddObserver(KRCKVO_NDIUsageSettings, GetWeakPtr(), &CNDIHelper::OnNotificationReceived)"},
        {"kvoNdiUsageInfo", &CNDIHelper::OnNotificationReceived,
         "AddObserver(KRCKVO_NdiUsageInfo, GetWeakPtr(), &CNDIHelper::OnNotificationReceived)"},
    };
    for (const auto &observed : kObserved) {
        // The test sits inside the loop so that a missing centre logs one line for each name that
        // goes unobserved.
        if (!center)
            KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter", observed.absentText);
        else
            center->AddObserver(observed.name, GetWeakPtr(), observed.observer);
    }
}

// Registered sinks stay, since they belong to the caller and not to the meeting. As the category
// lists become empty, the next refresh that builds at least one entry counts as a change and
// reaches the sinks.
void CNDIHelper::CleanupMeetingData() {
    m_activeSpeakerSources.clear();
    m_shareSources.clear();
    m_spotlightSources.clear();
    m_pinSources.clear();
    m_gallerySources.clear();
    m_userSources.clear();
    // This must be cleared together with m_userSources. If it still named the old participant
    // list, UsageReachesUserSources could answer false on the next usage report and the user
    // entries would stay empty.
    m_userSourcesList = nullptr;
    m_availableSources.clear();
}

// The answer is success whatever AddSinkTo did with the sink. The list keeps a raw pointer, so the
// caller has to deregister a sink before destroying it.
KRCSDKError CNDIHelper::RegisterSink(INDIHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CNDIHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CNDIHelper::DeregisterSink(INDIHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CNDIHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// ---- operations ----------------------------------------------------------------------------------

template <typename Check, typename Call>
KRCSDKError CNDIHelper::Command(const char *api, uint64_t mask, Check &&check, Call &&call) {
    // The error tells which part was absent: no core helper gives "not initialized", no
    // pre-meeting context gives "failed". Both are settled before the checks run, so check and
    // call receive valid references.
    auto core = GetKRCNDIHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // May be null when the room has reported nothing, so the checks have to allow for that. The
    // locked context above keeps the settings alive until the command returns.
    const KRC::KRCNDIUsageSettings *settings = ReportedSettings(*context);
    // The check callable is asked with one kind of check at a time and answers success for kinds
    // it has no rule for. The core call below happens only if the whole run succeeds.
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, api, mask, [&](APICheckType kind) { return check(kind, settings, *core, *context); });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(call(*core));
}

KRCSDKError CNDIHelper::SetNDIResolution(NDIResolution resolution) {
    KRC_TP_OP_LOG(2, "SetNDIResolution") << ": resolution = " << resolution << " ";
    return Command(
        "SetNDIResolution", kNDISessions,
        [](APICheckType kind, const KRC::KRCNDIUsageSettings *settings, auto &, auto &) {
            return kind == APICheckTypeFeatureOption ? SettingsChangeable(settings) : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCNDIHelper &core) {
            KRC::KRCNDIUsageSettings s = DefaultSettings();
            // A value outside 0 to 2 is not refused here but sent as -1, so 3 and -5 reach the
            // core alike.
            s.resolution = KRC::KRCNDIResolution(resolution >= 0 && resolution <= 2 ? resolution : -1);
            return core.SetNDIUsageSetting(KRC::KRCNDIUsageSettingsActionSetResolution, s);
        });
}

KRCSDKError CNDIHelper::SetNDIFrameRate(NDIFrameRate frameRate) {
    KRC_TP_OP_LOG(2, "SetNDIFrameRate") << ": frameRate = " << frameRate << " ";
    return Command(
        "SetNDIFrameRate", kNDISessions,
        [](APICheckType kind, const KRC::KRCNDIUsageSettings *settings, auto &, auto &) {
            return kind == APICheckTypeFeatureOption ? SettingsChangeable(settings) : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCNDIHelper &core) {
            KRC::KRCNDIUsageSettings s = DefaultSettings();
            // Frame rates 0 to 5 pass through unchanged; any other value is sent as -1.
            s.frameRate = KRC::KRCNDIFrameRate(frameRate >= 0 && frameRate <= 5 ? frameRate : -1);
            return core.SetNDIUsageSetting(KRC::KRCNDIUsageSettingsActionSetFrameRate, s);
        });
}

KRCSDKError CNDIHelper::SetNDIEnableInPreMeeting(bool enable) {
    KRC_TP_OP_LOG(2, "SetNDIEnableInPreMeeting") << ": enable = " << (enable ? 1 : 0) << " ";
    return Command(
        "SetNDIEnableInPreMeeting", kNDISessions,
        [](APICheckType kind, const KRC::KRCNDIUsageSettings *settings, auto &, auto &) {
            return kind == APICheckTypeFeatureOption ? SettingsChangeable(settings) : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCNDIHelper &core) {
            KRC::KRCNDIUsageSettings s = DefaultSettings();
            s.isNDIEnabledForPreMeeting = enable ? 1 : 0;
            return core.SetNDIUsageSetting(KRC::KRCNDIUsageSettingsActionEnablePreMeetingNDI, s);
        });
}

// Unlike the other settings commands, this one also checks the value itself and whether it would
// change anything. With a reported maximum of 8 and a current count of 4, asking for 0 or 9 is an
// invalid parameter, 4 is "no change" and 5 is sent.
KRCSDKError CNDIHelper::SetNDIOutputCount(int count) {
    KRC_TP_OP_LOG(2, "SetNDIOutputCount") << ": NDI output count = " << count << " ";
    return Command(
        "SetNDIOutputCount", kNDISessions,
        [count](APICheckType kind, const KRC::KRCNDIUsageSettings *settings, auto &, auto &) {
            if (kind == APICheckTypeParameter) {
                if (!settings) return KRCSDKErrorNDINotSupported;
                // Without a reported maximum only the lower bound of 1 is enforced.
                if (count < 1 || (settings->maxOutputCount.has_value() && count > settings->maxOutputCount.value()))
                    return KRCSDKErrorInvalidParameter;
            }
            if (kind == APICheckTypeFeatureOption) return SettingsChangeable(settings);
            if (kind == APICheckTypeBusinessLogic && settings->outputCount.has_value() &&
                settings->outputCount.value() == count)
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCNDIHelper &core) {
            KRC::KRCNDIUsageSettings s = DefaultSettings();
            s.outputCount = count;
            return core.SetNDIUsageSetting(KRC::KRCNDIUsageSettingsActionSetOutputCount, s);
        });
}

// Answers from the list that the last change notification left behind and does not rebuild it, so
// it is empty until a first refresh has found something. On failure the caller's vector keeps its
// contents.
KRCSDKError CNDIHelper::GetAvailableNDISources(std::vector<NDISource> &sources) {
    KRC_TP_OP_LOG(2, "GetAvailableNDISources") << "tracking ";
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetAvailableNDISources", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    sources = ConvertAll<NDISource, KRC::KRCNDISource>(m_availableSources);
    return KRCSDKErrorSuccess;
}

KRCSDKError CNDIHelper::GetNDIPinnedSources(std::vector<NDIPinnedSource> &sources) {
    KRC_TP_OP_LOG(2, "GetNDIPinnedSources") << "tracking ";
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetNDIPinnedSources", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The pinned sources come straight from the meeting's current usage info, not from the lists
    // this class keeps. They go through BoundNDISources before conversion, as the persistent
    // sources do.
    sources = ConvertAll<NDIPinnedSource, KRC::KRCNDISource>(BoundNDISources(meeting->GetNdiUsageInfo().sources));
    return KRCSDKErrorSuccess;
}

KRCSDKError CNDIHelper::PinNDI(const NDISource &source, int ndiIndex) {
    KRC_TP_OP_LOG(2, "PinNDI") << "tracking ";
    // Built once and used for both the "already pinned" test and the request, so the two cannot
    // disagree about the source or the output.
    const KRC::KRCNDISource core = ToCore(source, ndiIndex);
    return Command(
        "PinNDI", kNDISessions,
        [&](APICheckType kind, const KRC::KRCNDIUsageSettings *settings, KRC::IKRCNDIHelper &helper, auto &) {
            // The caller's own record is checked here, not the converted one, so the group and
            // page number is judged as it was given.
            if (kind == APICheckTypeParameter) return CheckIndex(settings, ndiIndex, &source);
            if (kind == APICheckTypeFeatureOption && !helper.IsNDIUsageAvailable()) return KRCSDKErrorNDINotSupported;
            // Pinning a source that the core already reports as pinned answers "no change" and
            // sends nothing.
            if (kind == APICheckTypeBusinessLogic && helper.IsNDISourcePinned(core)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCNDIHelper &helper) { return helper.PinNDI(core); });
}

KRCSDKError CNDIHelper::UnpinNDI(const NDISource &source, int ndiIndex) {
    KRC_TP_OP_LOG(2, "UnpinNDI") << "tracking ";
    const KRC::KRCNDISource core = ToCore(source, ndiIndex);
    return Command(
        "UnpinNDI", kNDISessions,
        [&](APICheckType kind, const KRC::KRCNDIUsageSettings *settings, KRC::IKRCNDIHelper &helper, auto &) {
            // Passing null leaves out the group and page number test: unpinning a gallery source
            // whose sourceTypeIndex is 0 is not refused on that ground, only if the core does not
            // know it as pinned.
            if (kind == APICheckTypeParameter) return CheckIndex(settings, ndiIndex, nullptr);
            if (kind == APICheckTypeFeatureOption && !helper.IsNDIUsageAvailable()) return KRCSDKErrorNDINotSupported;
            if (kind == APICheckTypeBusinessLogic && !helper.IsNDISourcePinned(core)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCNDIHelper &helper) { return helper.UnpinNDI(core); });
}

KRCSDKError CNDIHelper::GetNDIDeviceList(std::vector<Device> &devices) {
    KRC_TP_OP_LOG(2, "GetNDIDeviceList") << "tracking ";
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetNDIDeviceList", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    devices = ConvertAll<Device, KRC::KRCDevice>(context->GetNDIDeviceList());
    return KRCSDKErrorSuccess;
}

// Only the index and the group or page number are tested before the request. Unlike PinNDI, it
// asks neither whether NDI usage is available nor whether the source is already there.
KRCSDKError CNDIHelper::AddPersistentNDISource(const NDISource &source, int ndiIndex) {
    KRC_TP_OP_LOG(2, "AddPersistentNDISource") << "tracking ";
    const KRC::KRCNDISource core = ToCore(source, ndiIndex);
    return Command(
        "AddPersistentNDISource", kNDISessions,
        [&](APICheckType kind, const KRC::KRCNDIUsageSettings *settings, auto &, auto &) {
            return kind == APICheckTypeParameter ? CheckIndex(settings, ndiIndex, &source) : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCNDIHelper &helper) { return helper.AddPersistentNDISource(core); });
}

KRCSDKError CNDIHelper::RemovePersistentNDISource(int ndiIndex) {
    KRC_TP_OP_LOG(2, "RemovePersistentNDISource") << "tracking ";
    return Command(
        "RemovePersistentNDISource", kNDISessions,
        [&](APICheckType kind, const KRC::KRCNDIUsageSettings *settings, auto &, KRC::IKRCPreMeetingContext &context) {
            if (kind == APICheckTypeParameter) return CheckIndex(settings, ndiIndex, nullptr);
            if (kind == APICheckTypeBusinessLogic) {
                const auto indexes = context.GetPersistentNDIIndexes();
                // An empty set does not prove that the index is unused, so the request still goes
                // out. With indexes 1 and 3 known, removing 2 answers "source not found"; with
                // none known, removing 2 is sent to the room.
                if (!indexes.empty() && indexes.count(ndiIndex) == 0) return KRCSDKErrorNDISourceNotFound;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCNDIHelper &helper) { return helper.RemovePersistentNDISource(ndiIndex); });
}

// The result only tells how the request went. Persistent sources reach the sinks through
// OnPersistentNDISourcesNotification. This does not use Command because it needs neither the
// settings nor the pre-meeting context.
KRCSDKError CNDIHelper::ListPersistentNDISources() {
    KRC_TP_OP_LOG(2, "ListPersistentNDISources") << "tracking ";
    auto core = GetKRCNDIHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ListPersistentNDISources", kNDISessions,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->ListPersistentNDISources());
}

// ---- the room's NDI state ------------------------------------------------------------------------

void CNDIHelper::OnPersistentNDISourcesNotification(const std::vector<KRC::KRCNDISource> &sources) {
    KRC_TP_OP_LOG(2, "OnPersistentNDISourcesNotification") << "tracking ";
    // Bounded once for all sinks, while the conversion inside the lambda gives each sink a freshly
    // built vector.
    const std::vector<KRC::KRCNDISource> bounded = BoundNDISources(sources);
    CallEachSink(m_sinks, [&](INDIHelperSink &s) {
        s.OnPersistentNDISourcesNotification(ConvertAll<NDIPinnedSource, KRC::KRCNDISource>(bounded));
    });
}

void CNDIHelper::OnNDIDeviceListNotification(const std::vector<KRC::KRCDevice> &devices) {
    KRC_TP_OP_LOG(2, "OnNDIDeviceListNotification") << "tracking ";
    CallEachSink(m_sinks, [&](INDIHelperSink &s) {
        s.OnNDIDeviceListNotification(ConvertAll<Device, KRC::KRCDevice>(devices));
    });
}

void CNDIHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoNDIUsageSettings") {
        auto *kvo = KRC::AsKVO<KRC::KRCNDIUsageSettings>(notification);
        // A notification that carries the expected name but no value of the expected type is
        // dropped without telling the sinks.
        if (!kvo) return;
        const KRC::KRCNDIUsageSettings bounded = BoundNDIUsageSettings(kvo->GetNewValue());
        CallEachSink(m_sinks,
                     [&](INDIHelperSink &s) { s.OnNDIUsageSettingsNotification(FromKRCNDIUsageSettings(bounded)); });
    } else if (name == "kvoNdiUsageInfo") {
        auto *kvo = KRC::AsKVO<KRC::KRCNDIUsageInfo>(notification);
        if (!kvo) return;
        const KRC::KRCNDIUsageInfo bounded = BoundNDIUsageInfo(kvo->GetNewValue());
        CallEachSink(m_sinks, [&](INDIHelperSink &s) { s.OnNDIUsageNotification(FromKRCNDIUsageInfo(bounded)); });
    }
}

// ---- the available source list -------------------------------------------------------------------

void CNDIHelper::OnNDIAvailableSourcesChanged(KRC::KRCNotification *notification) {
    auto core = GetKRCNDIHelper();
    // Without the core helper, availability cannot be known, so the lists stay as they are instead
    // of being emptied.
    if (!core || !notification) return;
    // While NDI is not available, go on only to empty the lists once.
    if (!core->IsNDIUsageAvailable() && m_availableSources.empty()) return;
    const std::string &name = notification->GetName();
    bool changed = false;
    if (name == "kvoNdiUsageInfo") {
        // All six, always, in this order.
        changed |= RefreshActiveSpeaker();
        // The |= operator evaluates its right side even when changed is already true. Writing this
        // with || would stop at the first changed category and leave the later ones stale.
        changed |= RefreshShareSources();
        changed |= RefreshSpotLightSources();
        changed |= RefreshPinSources();
        changed |= RefreshGallerySources();
        // The user list is the one category a usage report may skip, because it walks every
        // participant. When skipped, its present entries stay and are merged as they are.
        changed |= UsageReachesUserSources() && RefreshUserSources();
    } else if (name == "kvoShareSources") {
        changed = RefreshShareSources();
    } else if (name == "kvoSpotlightStatus") {
        changed = RefreshSpotLightSources();
    } else if (name == "kvoPinStatusOfScreens") {
        changed = RefreshPinSources();
    } else if (name == "kvoMeetingParticipantListChanged") {
        changed = RefreshUserSources();
    } else {
        return;
    }
    // When NDI stops being available, the next usage report empties every category, so changed is
    // true and the sinks get an empty list. Later notifications end at the availability test
    // above, so the empty list is told once.
    if (!changed) return;
    // Stored before the sinks are called, so a sink that calls GetAvailableNDISources from its
    // callback gets the same new list.
    m_availableSources = MergeSources();
    KRC_TP_OP_LOG(2, "OnNDIAvailableSourcesChanged") << "OnNDIAvailableSourcesNotification ";
    const std::vector<NDISource> list = ConvertAll<NDISource, KRC::KRCNDISource>(m_availableSources);
    CallEachSink(m_sinks, [&](INDIHelperSink &s) { s.OnNDIAvailableSourcesNotification(list); });
}

bool CNDIHelper::Replace(std::vector<KRC::KRCNDISource> &list, const std::vector<KRC::KRCNDISource> &built) {
    // Comparing sizes first keeps the loop within both lists. The comparison goes by position, so
    // the same sources in another order count as a change, which matters because sinks receive
    // them in that order.
    bool same = list.size() == built.size();
    for (size_t i = 0; same && i < list.size(); ++i)
        same = SameSource(list[i], built[i]);
    if (same) return false;
    list = built;
    return true;
}

// Has three outcomes: with no core helper the list is kept, with NDI usage unavailable it is
// emptied, and otherwise build decides. The answer is true only if the stored list really changed.
template <typename Build> bool CNDIHelper::Refresh(std::vector<KRC::KRCNDISource> &list, Build &&build) {
    auto core = GetKRCNDIHelper();
    if (!core) return false;
    if (!core->IsNDIUsageAvailable()) {
        const bool had = !list.empty();
        list.clear();
        return had;
    }
    // Building into a separate vector means that a build which gives up halfway leaves the stored
    // list untouched. A build that answers true with nothing added does empty the list, so true
    // and false must not be mixed up.
    std::vector<KRC::KRCNDISource> built;
    if (!build(built)) return false; // a store it needs is missing: keep the list
    return Replace(list, built);
}

bool CNDIHelper::IsSupportMoreOutputTypesInNDI() const {
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return false;
    const auto &pages = meeting->GetNdiUsageInfo().galleryPageCount;
    // A page count of 0 still means support: spotlight and pin groups are then offered although
    // there is no gallery page. A missing or negative count turns all three categories off.
    return pages.has_value() && pages.value() >= 0;
}

bool CNDIHelper::RefreshActiveSpeaker() {
    // This category needs nothing from the meeting and has exactly one entry while NDI usage is
    // available. It therefore changes only when that entry first appears or is emptied.
    return Refresh(m_activeSpeakerSources, [](std::vector<KRC::KRCNDISource> &out) {
        out.push_back(MakeSource(KRC::KRCNDISourceTypeActiveSpeaker));
        return true;
    });
}

bool CNDIHelper::RefreshShareSources() {
    return Refresh(m_shareSources, [this](std::vector<KRC::KRCNDISource> &out) {
        auto meeting = Utils::GetMeetingContext(m_roomID).lock();
        if (!meeting) return false;
        for (const KRC::KRCShareSource &share : meeting->GetShareSources()) {
            KRC::KRCNDISource source = MakeSource(KRC::KRCNDISourceTypeShare);
            // The sharing user goes into sourceID and the share itself into shareSourceID, so one
            // user with two shares gives two separate entries.
            source.sourceID = share.userID;
            source.fromType = share.fromType;
            source.shareSourceID = share.sourceID;
            out.push_back(source);
        }
        return true;
    });
}

bool CNDIHelper::RefreshSpotLightSources() {
    return Refresh(m_spotlightSources, [this](std::vector<KRC::KRCNDISource> &out) {
        auto meeting = Utils::GetMeetingContext(m_roomID).lock();
        if (!meeting) return false;
        const auto &status = meeting->GetSpotlightStatus();
        // One entry stands for the whole group, however many users are spotlighted. Going from two
        // spotlighted users to three is no change; going to none removes the entry.
        if (IsSupportMoreOutputTypesInNDI() && status.has_value() && !status.value().spotlightedUsers.empty())
            out.push_back(MakeSource(KRC::KRCNDISourceTypeSpotlightGroup));
        return true;
    });
}

bool CNDIHelper::RefreshPinSources() {
    return Refresh(m_pinSources, [this](std::vector<KRC::KRCNDISource> &out) {
        auto meeting = Utils::GetMeetingContext(m_roomID).lock();
        if (!meeting) return false;
        // Answering true with nothing added empties the list, which is wanted when the room does
        // not offer pin groups. Answering false would keep old entries.
        if (!IsSupportMoreOutputTypesInNDI()) return true;
        for (const KRC::KRCPinStatusOfScreen &screen : meeting->GetPinStatusOfScreens()) {
            if (screen.pinnedUserIDs.empty()) continue;
            KRC::KRCNDISource source = MakeSource(KRC::KRCNDISourceTypePinGroup);
            // Turns the screen index into the number from 1 that CheckIndex asks for. Screens
            // without pinned users are skipped and not renumbered: pins on screens 0 and 2 give
            // entries 1 and 3.
            source.sourceTypeIndex = screen.screenIndex + 1;
            out.push_back(source);
        }
        return true;
    });
}

bool CNDIHelper::RefreshGallerySources() {
    return Refresh(m_gallerySources, [this](std::vector<KRC::KRCNDISource> &out) {
        auto meeting = Utils::GetMeetingContext(m_roomID).lock();
        if (!meeting) return false;
        const auto &pages = meeting->GetNdiUsageInfo().galleryPageCount;
        if (!IsSupportMoreOutputTypesInNDI() || !pages.has_value()) return true;
        // The room's count is a hint: an output offers no more pages than its bound, whatever the room says.
        const int32_t last = std::min(pages.value(), kMaxGalleryPages);
        if (last < pages.value())
            KRC_TP_OP_LOG(3, "RefreshGallerySources") << "gallery pages capped, count = " << pages.value() << " ";
        // Pages count from 1 up to and including last, so a count of 3 offers pages 1, 2 and 3,
        // and a count of 0 offers none.
        for (int32_t page = 1; page <= last; ++page) {
            KRC::KRCNDISource source = MakeSource(KRC::KRCNDISourceTypeGallery);
            source.sourceTypeIndex = page;
            out.push_back(source);
        }
        return true;
    });
}

bool CNDIHelper::UsageReachesUserSources() {
    auto core = GetKRCNDIHelper();
    // Answers true whenever in doubt, as a needless rebuild only costs time while a skipped one
    // could leave the entries wrong. The unavailable case must be true so that RefreshUserSources
    // gets to empty the list.
    if (!core || !core->IsNDIUsageAvailable() || !m_userSourcesList) return true;
    auto participants = GetKRCParticipantHelper();
    if (!participants) return true;
    // Only the meeting's own list announces itself under the name this helper observes.
    const std::shared_ptr<KRC::IKRCParticipantList> list = participants->GetCurrentConfParticipantList().lock();
    const std::shared_ptr<KRC::IKRCParticipantList> main =
        participants->GetParticipantList(KRC::KRCParticipantListTypeNormal).lock();
    // The rebuild is skipped only if the current list is the normal one and also the one the
    // entries came from. While another list is current, each usage report rebuilds.
    // m_userSourcesList is compared by address and never dereferenced, since it does not keep the
    // list alive.
    return !list || list != main || list.get() != m_userSourcesList;
}

bool CNDIHelper::RefreshUserSources() {
    // Refresh empties the entries without running the build below, so the pointer has to be reset
    // here. Otherwise, once NDI is available again, the old pointer could match the current list
    // and the usage report would skip the rebuild, leaving no users.
    if (auto core = GetKRCNDIHelper(); core && !core->IsNDIUsageAvailable()) m_userSourcesList = nullptr;
    return Refresh(m_userSources, [this](std::vector<KRC::KRCNDISource> &out) {
        auto participants = GetKRCParticipantHelper();
        if (!participants) return false;
        std::shared_ptr<KRC::IKRCParticipantList> list = participants->GetCurrentConfParticipantList().lock();
        // Both stores must exist before anything is built; if either is missing, the previous
        // entries and the remembered list stay.
        if (!list || Utils::GetPreMeetingContext(m_roomID).expired()) return false;
        std::vector<std::weak_ptr<KRC::KRCParticipant>> accepted;
        list->GetParticipantsInMeeting(accepted, [](int flag, std::weak_ptr<KRC::KRCParticipant> candidate) {
            // The shared filter decides first, then participants in the green room and virtual
            // assistants are left out. Here 1 accepts a candidate and 0 rejects it.
            if (!KRC::Filter4ValidReal(flag, candidate)) return 0;
            std::shared_ptr<KRC::KRCParticipant> p = candidate.lock();
            return p && !p->isInGreenRoom && !p->isVirtualAssistant ? 1 : 0;
        });
        for (const auto &weak : accepted) {
            std::shared_ptr<KRC::KRCParticipant> p = weak.lock();
            if (!p) continue; // gone since the filter ran
            KRC::KRCNDISource source = MakeSource(KRC::KRCNDISourceTypeUser);
            source.sourceID = p->id;
            out.push_back(source);
        }
        // Recorded once the build is complete, even if Replace then finds the entries equal,
        // because what counts is which list they were last checked against.
        m_userSourcesList = list.get();
        return true;
    });
}

// The order of this list is the order callers and sinks see: active speaker, shares, spotlight,
// pins, gallery, users. No search for duplicates is needed across categories, as each one uses its
// own source type. One speaker, two shares, three pages and five users give 11 entries.
std::vector<KRC::KRCNDISource> CNDIHelper::MergeSources() const {
    std::vector<KRC::KRCNDISource> merged;
    for (const auto *list : {&m_activeSpeakerSources, &m_shareSources, &m_spotlightSources, &m_pinSources,
                             &m_gallerySources, &m_userSources})
        merged.insert(merged.end(), list->begin(), list->end());
    return merged;
}

std::shared_ptr<KRC::IKRCNDIHelper> CNDIHelper::GetKRCNDIHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCNDIHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCParticipantHelper> CNDIHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

} // namespace KRCSDK
