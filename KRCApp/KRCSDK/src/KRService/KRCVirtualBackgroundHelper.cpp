/*
 * Passes virtual-background requests on to the room and takes in what the room reports about them.
 * A request method returns only whether m_request reported success; the stored state changes
 * later, when a notice comes through the notification center to OnParseDone, which picks a handler
 * by event name. The list and status handlers write to the pre-meeting context first and call the
 * sinks after, so a sink that reads the context finds the new state. Without a rooms service the
 * object still exists, but it observes nothing and has no context.
 */
#include "KRService/KRCVirtualBackgroundHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

// The handler table is filled before the observer is added, so a notice that arrives at once finds
// its handler. A null service ends the setup early, and m_request then gets no sink.
KRCVirtualBackgroundHelper::KRCVirtualBackgroundHelper(EnableCreate<KRCVirtualBackgroundHelper>::Private,
                                                       KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventVirtualBackground).name, &KRCVirtualBackgroundHelper::HandleVBListNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventVirtualBackgroundUpdate).name,
                       &KRCVirtualBackgroundHelper::HandleVBUpdateNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventVBLoadingNeedConfirm).name,
                       &KRCVirtualBackgroundHelper::HandleVBLoadingNeedConfirmNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventVirtualBackgroundUpdate).name,
                       &KRCVirtualBackgroundHelper::HandleVirtualBackgroundUpdateNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The callback holds a bare this, so the registration must not outlive the object; the
    // destructor removes it.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kVirtualBackground, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCVirtualBackgroundHelper::~KRCVirtualBackgroundHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCVirtualBackgroundHelper::AddSink(std::weak_ptr<IKRCVirtualBackgroundHelperSink> sink) {
    // The namespace is needed: inside the class the plain name AddSink finds this member and not
    // the shared function.
    KRC::AddSink(m_sinks, std::move(sink));
}

// Looked up again on each call and not kept, so callers get the service's current context and must
// test for null.
KRCMeetingContext *KRCVirtualBackgroundHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCVirtualBackgroundHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

int KRCVirtualBackgroundHelper::ListVirtualBackgrounds() { return m_request.ListVirtualBackgrounds() ? 1 : 0; }
int KRCVirtualBackgroundHelper::SelectPreviewVirtualBackground(const Pmx::CStringT<char> &imageId) {
    return m_request.SelectPreviewVirtualBackground(imageId) ? 1 : 0;
}
int KRCVirtualBackgroundHelper::RedetectPreviewVirtualBackground() {
    return m_request.RedetectPreviewVirtualBackground() ? 1 : 0;
}
int KRCVirtualBackgroundHelper::EnablePreviewGreenScreen(int enable) {
    return m_request.EnablePreviewGreenScreen(enable) ? 1 : 0;
}
// The null second argument gives no redetect flag; RedetectVirtualBackground makes the same
// request with a pointer to 1.
int KRCVirtualBackgroundHelper::SelectVirtualBackground(const Pmx::CStringT<char> &imageId) {
    return m_request.SelectVirtualBackground(&imageId, nullptr) ? 1 : 0;
}
int KRCVirtualBackgroundHelper::RedetectVirtualBackground(const Pmx::CStringT<char> &imageId) {
    const int redetect = 1;
    return m_request.SelectVirtualBackground(&imageId, &redetect) ? 1 : 0;
}
int KRCVirtualBackgroundHelper::NotifyVirtualBackgroundViewOpened() {
    return m_request.NotifyVirtualBackgroundViewOpened() ? 1 : 0;
}
int KRCVirtualBackgroundHelper::EnableGreenScreen(int enable) { return m_request.EnableGreenScreen(enable) ? 1 : 0; }
int KRCVirtualBackgroundHelper::ConfirmLoadingVirtualBackground(int useVideo) {
    return m_request.ConfirmLoadingVirtualBackground(useVideo) ? 1 : 0;
}
int KRCVirtualBackgroundHelper::ConfirmLoadingVirtualBackgroundCanNotUseVideo() {
    return m_request.ConfirmLoadingVirtualBackgroundCanNotUseVideo() ? 1 : 0;
}

int KRCVirtualBackgroundHelper::IsVirtualBackgroundFeatureOn() {
    // Answers from the options stored in the pre-meeting context, without asking the room.
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->GetVirtualBackgroundOptions().isFeatureOn : 0;
}

void KRCVirtualBackgroundHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    // Events without an entry are dropped silently, so a new notice needs an entry in the
    // constructor as well as a handler.
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCVirtualBackgroundHelper::HandleVBListNot(const KRCMessage *message) {
    // The typed message is needed here and not just its payload, because a missing list has a
    // meaning of its own. A message of another type is ignored.
    const auto *typed = dynamic_cast<const KRCRoomMessage<KRCVirtualBackgroundList> *>(message);
    if (!typed) return;
    const Pmx::OptionalField<KRCVirtualBackgroundList> &list = typed->value;
    // Without a context nothing is stored, yet the sinks are still called below with the same
    // optional list.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) {
        if (list)
            context->SetVirtualBackgroundList(list.Get());
        else
            context->ClearVirtualBackgroundList();
    }
    CallSinks(m_sinks, this, "HandleVBListNot", "OnUpdateVirtualBackgroundList(vbList)",
              [&](IKRCVirtualBackgroundHelperSink &s) { s.OnUpdateVirtualBackgroundList(list); });
}

// Merges a partial update into the context: an absent field keeps its stored value. An update that
// carries just isEnableGreenScreen = 1 sets that flag and leaves the immersive flag and the
// selected ID as they were.
void KRCVirtualBackgroundHelper::UpdateVirtualBackground(const KRCVBUpdateNot &update) {
    KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return;
    if (update.isEnableGreenScreen) context->SetIsEnableGreenScreen(update.isEnableGreenScreen.Get());
    if (update.isImmersiveCutOut) context->SetIsImmersiveCutOut(update.isImmersiveCutOut.Get());
    if (update.selectedVirtualBackgroundID)
        context->SetSelectedVirtualBackgroundID(update.selectedVirtualBackgroundID.Get());
    context->UpdateVirtualBackgroundDetecting(update.isDetecting);
}

// Shared body of the two status handlers. The handler and callText arguments are only handed to
// CallSinks and do not change what is stored or told.
void KRCVirtualBackgroundHelper::TellStatus(const KRCMessage *message, const char *handler, const char *callText) {
    const KRCVBUpdateNot *update = RoomMessagePayload<KRCVBUpdateNot>(message);
    if (!update) return;
    // If there is no context this does nothing, and the sinks still hear the update.
    UpdateVirtualBackground(*update);
    CallSinks(m_sinks, this, handler, callText,
              [&](IKRCVirtualBackgroundHelperSink &s) { s.OnUpdateVirtualBackgroundStatus(*update); });
}

void KRCVirtualBackgroundHelper::HandleVBUpdateNot(const KRCMessage *message) {
    TellStatus(message, "HandleVBUpdateNot", "OnUpdateVirtualBackgroundStatus(notification)");
}

void KRCVirtualBackgroundHelper::HandleVirtualBackgroundUpdateNot(const KRCMessage *message) {
    TellStatus(message, "HandleVirtualBackgroundUpdateNot", "OnUpdateVirtualBackgroundStatus(note)");
}

void KRCVirtualBackgroundHelper::HandleVBLoadingNeedConfirmNot(const KRCMessage *message) {
    const int *needConfirm = RoomMessagePayload<int>(message);
    // The pointer is tested and not the value, so a reported 0 reaches the sinks too. Nothing is
    // stored, so a sink added later does not learn of an earlier report from here.
    if (!needConfirm) return;
    CallSinks(m_sinks, this, "HandleVBLoadingNeedConfirmNot", "OnVBLoadingNeedConfirmNotification(isNeedConfirm)",
              [&](IKRCVirtualBackgroundHelperSink &s) { s.OnVBLoadingNeedConfirmNotification(*needConfirm); });
}

} // namespace KRC
