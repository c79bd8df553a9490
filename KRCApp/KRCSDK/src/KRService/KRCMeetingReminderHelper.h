/*
 * Declares the helper that sits between a room's reminder messages and the user interface's sinks.
 * Requests are thin forwards to m_request, some written inline here and the rest in the source
 * file. Messages come back through OnParseDone, which uses the m_handlers table to reach one of
 * the private handlers. The disclaimer and link getters go through CurrentMeetingInfo and depend
 * on the room session's meeting context.
 */
#pragma once
// The core meeting-reminder helper of one room: relays the prompts posted on "nnMeetingReminder"
// (password, waiting for the host, recording consent, consents, combined consents) to its sinks and
// sends the operator's answers. It keeps no prompt state. Registered as "KRCMeetingReminder".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCMeetingReminderHelper.h"
#include "Request/KRCRequestMeetingReminder.h"
#include "Util/KRCMeetingInfo.h"

namespace KRC {

// Forward declarations are enough, since this header uses these types only through pointers. The
// source file includes the headers of those whose members it uses.
class KRCKaloRoomsService;
class KRCMeetingContext;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;

// inline gives the constant a single definition across the source files that include this header.
inline constexpr const char *kMeetingReminderHelperName = "KRCMeetingReminder";

// The constructor is public but asks for EnableCreate's Private tag, so code that cannot supply
// the tag cannot build a helper directly.
class KRCMeetingReminderHelper : public IKRCMeetingReminderHelper, public EnableCreate<KRCMeetingReminderHelper> {
public:
    KRCMeetingReminderHelper(EnableCreate<KRCMeetingReminderHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCMeetingReminderHelper() override;
    // Copying is ruled out because the observer registration is tied to the object's address: a
    // copy would receive no notifications, and its handler table and sinks would live on apart
    // from the original's.
    KRCMeetingReminderHelper(const KRCMeetingReminderHelper &) = delete;
    KRCMeetingReminderHelper &operator=(const KRCMeetingReminderHelper &) = delete;

    // IKRCRoomService's clean-up and timer hooks stay as they are: nothing of the helper's own to clear.

    void AddSink(std::weak_ptr<IKRCMeetingReminderHelperSink> sink) override;
    // The return value of this and the other forwards is the request object's own result. The
    // room's reaction, if it sends one, arrives later as a message.
    bool EnableAlwaysShowVideoPreview(int enable) override { return m_request.EnableAlwaysShowVideoPreview(enable); }
    bool ConfirmMeeting(int agree) override { return m_request.ConfirmMeeting(agree); }
    // withAudio is handed over as a pointer and not read here, so the meaning of null is decided
    // by the request.
    bool ConfirmMeetingVideoPreview(int agree, int withVideo, const int *withAudio,
                                    int alwaysShowVideoPreview) override {
        return m_request.ConfirmMeetingVideoPreview(agree, withVideo, withAudio, alwaysShowVideoPreview);
    }
    bool SelectVanityUrl(int confirm, const Pmx::CStringT<char> &url) override {
        return m_request.SelectVanityUrl(confirm, url);
    }
    bool SendMeetingPassword(const Pmx::CStringT<char> &password) override;
    bool CancelEnteringMeetingPassword() override;
    bool CancelWaitingForHost() override;
    bool ConfirmTempDisplayName(const Pmx::CStringT<char> &name) override;
    bool AgreeRecordingConsentReminder(int agree) override;
    bool ConfirmMeetingDisclaimer(int agree) override { return m_request.ConfirmMeetingDisclaimer(agree); }
    bool ConfirmJoinExternalMeeting(int agree) override { return m_request.ConfirmJoinExternalMeeting(agree); }
    bool ConfirmJoinWebinarAsPanelist(int agree) override { return m_request.ConfirmJoinWebinarAsPanelist(agree); }
    bool ConfirmCustomizedDisclaimer(int agree, int subType) override {
        return m_request.ConfirmCustomizedDisclaimer(agree, subType);
    }
    bool AgreeConsent(KRCConsentType type) override;
    bool DisagreeConsentWithAction(KRCConsentType type, KRCConsentDisagreeType action) override;
    bool AgreeCombinedConsent(int agree, long long type) override;
    // This and the following getters return references into data held elsewhere; none of them is
    // null-checked by the caller, as a default value stands in when there is no meeting.
    const Pmx::OptionalField<KRCDisclaimerPrivacy> &GetRecordingReminderDisclaimer() override;
    const Pmx::OptionalField<KRCDisclaimerPrivacy> &GetStartRecordingDisclaimer() override;
    const Pmx::OptionalField<KRCDisclaimerPrivacy> &GetArchivingDisclaimer() override;
    const Pmx::CStringT<char> &GetArchiveInfoLearnMoreUrl() override;
    const Pmx::CStringT<char> &GetKaloPhoneACRAccountOwnerUrl() override;
    const Pmx::CStringT<char> &GetKaloPhoneACRArchiveInfoLearnMoreUrl() override;
    const Pmx::CStringT<char> &GetPrivacyPolicyUrl() override;
    const Pmx::CStringT<char> &GetPrivacyNotifyUrl() override;

    // The room session's contexts; null when the session has none.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    // Public entry for the notification center; the constructor registers a lambda that calls it.
    void OnParseDone(KRCNotification *notification);

private:
    // The meeting context's meeting info, or an empty one when the room session has no meeting context.
    const KRCMeetingInfo &CurrentMeetingInfo() const;

    using Handler = void (KRCMeetingReminderHelper::*)(const KRCMessage *);
    // Only declared here. The body is in the source file, so the template can be used only by the
    // handlers defined there.
    template <typename T, typename Fn>
    void Relay(const KRCMessage *message, const char *handler, const char *callText, Fn &&fn);

    // The handlers share the Handler signature so that they fit into one table.
    void HandleAlwaysShowVideoPreviewNot(const KRCMessage *message);
    void HandleMessageEventNot(const KRCMessage *message);
    void HandleSelectVanityUrlNot(const KRCMessage *message);
    void HandleMeetingNeedsPasswordNot(const KRCMessage *message);
    void HandleJBHWaitingHostNot(const KRCMessage *message);
    void HandleRecordingConsentNot(const KRCMessage *message);
    void HandleConsentNot(const KRCMessage *message);
    void HandleCombinedConsentNot(const KRCMessage *message);
    void HandleMeetingNeedConfirm(const KRCMessage *message);
    // This one and the response variant are not in the table; HandleMeetingNeedConfirm calls them
    // after checking the message type.
    void HandleMeetingNeedConfirmNoti(const KRCMessage *message);
    void HandleMeetingNeedConfirmResp(const KRCMessage *message);
    void HandleConfDeviceLockStatusNot(const KRCMessage *message);

    // Maps an event name to its handler. Filled in the constructor and only read afterwards.
    std::map<std::string, Handler> m_handlers;
    KRCRequestMeetingReminder m_request;
    // Weak references: a sink's lifetime is controlled by its owner, not by this helper.
    std::vector<std::weak_ptr<IKRCMeetingReminderHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
};

} // namespace KRC
