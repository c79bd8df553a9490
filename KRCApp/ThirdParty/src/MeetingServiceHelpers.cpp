// The meeting service's registry of the room's in-meeting helpers: the 24 slots, their getters, the clean-ups
// that reach the helpers (the chat helper first) and the forwarding of finished downloads.

#include "KRCSDKLog.h"
#include "MeetingService.h"
#include "ServiceComponents/BreakoutRoomHelper.h"
#include "ServiceComponents/CameraControlHelper.h"
#include "ServiceComponents/ClosedCaptionHelper.h"
#include "ServiceComponents/CloudWhiteboardHelper.h"
#include "ServiceComponents/MeetingAudioHelper.h"
#include "ServiceComponents/MeetingChatHelper.h"
#include "ServiceComponents/MeetingControlHelper.h"
#include "ServiceComponents/MeetingListHelper.h"
#include "ServiceComponents/MeetingPollingHelper.h"
#include "ServiceComponents/MeetingQAHelper.h"
#include "ServiceComponents/MeetingReactionEmojiHelper.h"
#include "ServiceComponents/MeetingReminderHelper.h"
#include "ServiceComponents/MeetingShareHelper.h"
#include "ServiceComponents/MeetingVideoHelper.h"
#include "ServiceComponents/MeetingViewLayoutHelper.h"
#include "ServiceComponents/MeetingWebinarHelper.h"
#include "ServiceComponents/NDIHelper.h"
#include "ServiceComponents/ParticipantHelper.h"
#include "ServiceComponents/RecordingHelper.h"
#include "ServiceComponents/SmartTagHelper.h"
#include "ServiceComponents/ThirdPartyMeetingHelper.h"
#include "ServiceComponents/VirtualBackgroundHelper.h"
#include "ServiceComponents/WaitingRoomHelper.h"
#include "ServiceComponents/WebinarBreakoutRoomHelper.h"

namespace KRCSDK {

// The constructor body creates no helper. A slot is filled when its getter is first called, and
// Helper() then hands the factory m_roomID, so the room id has to be in place before any getter
// runs.
CMeetingService::CMeetingService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}

// Destroying the service releases its shared_ptr slots. A helper lives on after that only if
// something else shares ownership, so a raw pointer obtained from a getter must not be used once
// the service is gone.
CMeetingService::~CMeetingService() = default;

// Creates the helper on the first request and returns the same object afterwards, since a filled
// slot is not replaced here. The concrete class H is deduced from the slot's type, so a getter
// picks its helper just by naming the slot. H must offer a static CreateHelper taking the room id,
// and a GetWeakPtr. As the template is defined in this source file, code elsewhere cannot
// instantiate it without moving the definition to a header.
template <typename H> H *CMeetingService::Helper(std::shared_ptr<H> &slot) {
    if (!slot) slot = H::CreateHelper(m_roomID);
    // The shared_ptr made by lock() ends with this statement, so the caller receives a bare,
    // non-owning pointer that is kept alive by the slot. The slot is dereferenced here, so
    // CreateHelper has to deliver an object.
    return slot->GetWeakPtr().lock().get();
}

// The concrete helper pointer converts implicitly to the interface type, which requires the helper
// class to derive from that interface. The same holds for the getters below.
IMeetingAudioHelper *CMeetingService::GetMeetingAudioHelper() { return Helper(m_pAudioHelper); }
IMeetingVideoHelper *CMeetingService::GetMeetingVideoHelper() { return Helper(m_pVideoHelper); }
IMeetingShareHelper *CMeetingService::GetMeetingShareHelper() { return Helper(m_pShareHelper); }
IMeetingListHelper *CMeetingService::GetMeetingListHelper() { return Helper(m_pMeetingListHelper); }
IMeetingReminderHelper *CMeetingService::GetMeetingReminderHelper() { return Helper(m_pMeetingReminderHelper); }
IThirdPartyMeetingHelper *CMeetingService::GetThirdPartyMeetingHelper() { return Helper(m_pThirdPartyMeetingHelper); }
IWaitingRoomHelper *CMeetingService::GetWaitingRoomHelper() { return Helper(m_pWaitingRoomHelper); }
IMeetingViewLayoutHelper *CMeetingService::GetMeetingViewLayoutHelper() { return Helper(m_pMeetingViewLayoutHelper); }
ICameraControlHelper *CMeetingService::GetCameraControlHelper() { return Helper(m_pCameraControlHelper); }
IClosedCaptionHelper *CMeetingService::GetClosedCaptionHelper() { return Helper(m_pClosedCaptionHelper); }
IMeetingControlHelper *CMeetingService::GetMeetingControlHelper() { return Helper(m_pMeetingControlHelper); }
IParticipantHelper *CMeetingService::GetParticipantHelper() { return Helper(m_pParticipantHelper); }
IRecordingHelper *CMeetingService::GetRecordingHelper() { return Helper(m_pRecordingHelper); }
IBreakoutRoomHelper *CMeetingService::GetBreakoutRoomHelper() { return Helper(m_pBreakoutRoomHelper); }
IMeetingPollingHelper *CMeetingService::GetMeetingPollingHelper() { return Helper(m_pMeetingPollingHelper); }
IMeetingReactionEmojiHelper *CMeetingService::GetMeetingReactionEmojiHelper() {
    return Helper(m_pMeetingReactionEmojiHelper);
}
IMeetingChatHelper *CMeetingService::GetMeetingChatHelper() { return Helper(m_pMeetingChatHelper); }
INDIHelper *CMeetingService::GetNDIHelper() { return Helper(m_pNDIHelper); }
IMeetingWebinarHelper *CMeetingService::GetMeetingWebinarHelper() { return Helper(m_pWebinarHelper); }
IVirtualBackgroundHelper *CMeetingService::GetVirtualBackgroundHelper() { return Helper(m_pVirtualBackgroundHelper); }
IMeetingQAHelper *CMeetingService::GetMeetingQAHelper() { return Helper(m_pMeetingQAHelper); }
ICloudWhiteboardHelper *CMeetingService::GetCloudWhiteboardHelper() { return Helper(m_pCloudWhiteboardHelper); }
ISmartTagHelper *CMeetingService::GetSmartTagHelper() { return Helper(m_pSmartTagHelper); }
IWebinarBreakoutRoomHelper *CMeetingService::GetWebinarBreakoutRoomHelper() {
    return Helper(m_pWebinarBreakoutRoomHelper);
}

// Runs one clean-up call on the listed slots, in the order written. It goes to the slots directly
// and not through the getters, so a clean-up does not create helpers that were not requested. Only
// slots named here are reached; a new slot needs its own line to take part.
template <typename Call>
void CMeetingService::VisitCleanupSlots(const char *method, const char *callText, Call &&call) {
    // The slots have different types, so this lambda and the one passed in are generic and are
    // compiled once per helper class; each listed class must have the method being called. An
    // empty slot is reported by name and the walk goes on with the next one.
    auto visit = [&](auto &slot, const char *name) {
        if (slot)
            call(*slot);
        else
            KRC_TP_UNSAFE_NULL(this, method, name, callText);
    };
    // The chat helper is visited before the others; keep this line first when adding slots. The
    // string repeats the member's name for the report and has to be changed by hand if the member
    // is renamed.
    visit(m_pMeetingChatHelper, "m_pMeetingChatHelper");
    visit(m_pAudioHelper, "m_pAudioHelper");
    visit(m_pVideoHelper, "m_pVideoHelper");
    visit(m_pShareHelper, "m_pShareHelper");
    visit(m_pMeetingListHelper, "m_pMeetingListHelper");
    visit(m_pMeetingReminderHelper, "m_pMeetingReminderHelper");
    visit(m_pThirdPartyMeetingHelper, "m_pThirdPartyMeetingHelper");
    visit(m_pWaitingRoomHelper, "m_pWaitingRoomHelper");
    visit(m_pMeetingViewLayoutHelper, "m_pMeetingViewLayoutHelper");
    visit(m_pCameraControlHelper, "m_pCameraControlHelper");
    visit(m_pClosedCaptionHelper, "m_pClosedCaptionHelper");
    visit(m_pMeetingControlHelper, "m_pMeetingControlHelper");
    visit(m_pParticipantHelper, "m_pParticipantHelper");
    visit(m_pRecordingHelper, "m_pRecordingHelper");
    visit(m_pBreakoutRoomHelper, "m_pBreakoutRoomHelper");
    visit(m_pMeetingPollingHelper, "m_pMeetingPollingHelper");
    visit(m_pMeetingReactionEmojiHelper, "m_pMeetingReactionEmojiHelper");
    visit(m_pNDIHelper, "m_pNDIHelper");
    visit(m_pWebinarHelper, "m_pWebinarHelper");
    visit(m_pVirtualBackgroundHelper, "m_pVirtualBackgroundHelper");
    visit(m_pCloudWhiteboardHelper, "m_pCloudWhiteboardHelper");
}

// Touches neither m_idMap nor m_isExtendMeetingPending; those are reset only by
// CleanupMeetingData.
void CMeetingService::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << "tracking ";
    VisitCleanupSlots("CleanupPreMeetingData", "CleanupPreMeetingData()",
                      [](auto &helper) { helper.CleanupPreMeetingData(); });
}

void CMeetingService::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << "tracking ";
    // The id map is cleaned before the helpers, so a helper's own clean-up must not count on ids
    // still being translatable through it.
    m_idMap.CleanUp();
    VisitCleanupSlots("CleanupMeetingData", "CleanupMeetingData()", [](auto &helper) { helper.CleanupMeetingData(); });
    // ExtendMeeting answers KRCSDKErrorOperationNotAllowed while this flag is false, so clearing
    // it keeps a pending extension from carrying over into the next meeting.
    m_isExtendMeetingPending = false;
}

// Offers the same result to three helpers in turn. Nothing here matches requestID to a helper or
// stops after the first one, so a helper has to recognise its own requests. The result code is
// passed on unexamined, which means failed downloads are forwarded too.
void CMeetingService::OnDownloadingFinished(const Pmx::CStringT<char> &requestID,
                                            const Pmx::CStringT<char> &localFilePath, unsigned int result) {
    const char *callText = "OnDownloadingFinished(requestID, localFilePath, result)";
    auto offer = [&](auto &slot, const char *name) {
        if (slot)
            slot->OnDownloadingFinished(requestID, localFilePath, result);
        else
            KRC_TP_UNSAFE_NULL(this, "OnDownloadingFinished", name, callText);
    };
    offer(m_pParticipantHelper, "m_pParticipantHelper");
    offer(m_pMeetingPollingHelper, "m_pMeetingPollingHelper");
    offer(m_pVirtualBackgroundHelper, "m_pVirtualBackgroundHelper");
}

} // namespace KRCSDK
