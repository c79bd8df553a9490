/*
 * Declares a class with two separate paths. Outgoing requests are inline overrides that pass their
 * arguments unchanged to m_request and turn its result into 1 or 0. Incoming news enters at
 * OnParseDone and goes through the handler table to the meeting context and the sinks. A return of
 * 1 therefore reports what the request object said at the time of the call; changes in the room
 * are learned from the notifications.
 */
#pragma once
// The room's core helper for smart tags: the room's smart-tag news (one event, its control type says what changed)
// written into the meeting context and passed to the sinks, and the smart-tag requests. Registered in the room
// session as "KRCSmartTag"; it keeps no state of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCSmartTagHelper.h"

namespace KRC {

// Forward declarations are enough because the header uses these types through pointers alone.
class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

inline constexpr const char *kSmartTagHelperName = "KRCSmartTag";

// The constructor is public, but its first parameter is a tag type from EnableCreate, so code that
// cannot obtain that tag cannot construct the helper directly.
class KRCSmartTagHelper : public IKRCSmartTagHelper, public EnableCreate<KRCSmartTagHelper> {
public:
    KRCSmartTagHelper(EnableCreate<KRCSmartTagHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCSmartTagHelper() override;
    // The observer is registered under this object's address, so a copy would hold the service
    // pointer without being subscribed. Deleting the copy operations also keeps the compiler from
    // generating moves.
    KRCSmartTagHelper(const KRCSmartTagHelper &) = delete;
    KRCSmartTagHelper &operator=(const KRCSmartTagHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCSmartTagHelperSink> sink) override;
    // Neither the tag type nor the flag is checked here, and the context is not touched: it is
    // written when the room's notice arrives.
    int EnableSmartTag(KRCSmartTagControlTagType tagType, int enable) override {
        return m_request.EnableSmartTag(tagType, enable) ? 1 : 0;
    }
    int RequestSuggestedContacts(KRCSmartTagControlTagType tagType) override {
        return m_request.RequestSuggestedContacts(tagType) ? 1 : 0;
    }
    int RequestSmartTagAvatar(KRCSmartTagControlTagType tagType, const int &tagId) override {
        return m_request.RequestUserAvatar(tagType, tagId) ? 1 : 0;
    }
    // The ByCurrentTag forms pass the whole tag record, the ByTagID forms just its number.
    int RenameSmartSpeakerTagByCurrentTag(const KRCSmartTagUser &currentTag, const Text &name,
                                          const Text &messageId) override {
        return m_request.RenameSmartSpeakerTagByCurrentTag(currentTag, name, messageId) ? 1 : 0;
    }
    int RenameSmartSpeakerTagByTagID(const int &tagID, const Text &name, const Text &messageId) override {
        return m_request.RenameSmartSpeakerTagByTagID(tagID, name, messageId) ? 1 : 0;
    }
    // The name-tag requests take no message id, whereas the speaker-tag ones do.
    int RenameSmartNameTag(const int &tagID, const Text &name) override {
        return m_request.RenameSmartNameTag(tagID, name) ? 1 : 0;
    }
    // Email, name, jid and message id share one type, so a swapped pair compiles without
    // complaint; keep the order the same here and in the request call.
    int BindSmartSpeakerTagToEmailByCurrentTag(const KRCSmartTagUser &currentTag, const Text &email, const Text &name,
                                               const Text &jid, const Text &messageId) override {
        return m_request.BindSmartSpeakerTagToEmailByCurrentTag(currentTag, email, name, jid, messageId) ? 1 : 0;
    }
    int BindSmartSpeakerTagToEmailByTagID(const int &tagID, const Text &email, const Text &name, const Text &jid,
                                          const Text &messageId) override {
        return m_request.BindSmartSpeakerTagToEmailByTagID(tagID, email, name, jid, messageId) ? 1 : 0;
    }
    int BindSmartNameTagToEmail(const int &tagID, const Text &email, const Text &name, const Text &jid) override {
        return m_request.BindSmartNameTagToEmail(tagID, email, name, jid) ? 1 : 0;
    }
    int BindSmartSpeakerTagToUserIDByCurrentTag(const KRCSmartTagUser &currentTag, const int &userId, const Text &name,
                                                const Text &messageId) override {
        return m_request.BindSmartSpeakerTagToUserIDByCurrentTag(currentTag, userId, name, messageId) ? 1 : 0;
    }
    // Tag id and user id are both plain ints side by side: the compiler will not notice if they
    // are exchanged.
    int BindSmartSpeakerTagToUserIDByTagID(const int &tagID, const int &userId, const Text &name,
                                           const Text &messageId) override {
        return m_request.BindSmartSpeakerTagToUserIDByTagID(tagID, userId, name, messageId) ? 1 : 0;
    }
    int BindSmartNameTagToUserID(const int &tagID, const int &userId, const Text &name) override {
        return m_request.BindSmartNameTagToUserID(tagID, userId, name) ? 1 : 0;
    }
    int UnbindSmartSpeakerTagByCurrentTag(const KRCSmartTagUser &currentTag, const Text &messageId) override {
        return m_request.UnbindSmartSpeakerTagByCurrentTag(currentTag, messageId) ? 1 : 0;
    }
    int UnbindSmartTagByTagID(const int &tagID, const Text &messageId) override {
        return m_request.UnbindSmartTagByTagID(tagID, messageId) ? 1 : 0;
    }
    int UnbindSmartNameTag(const int &tagID) override { return m_request.UnbindSmartNameTag(tagID) ? 1 : 0; }

    // Target of the observer registered in the constructor; a notification without a room message,
    // or with an unlisted event, has no effect.
    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCSmartTagHelper::*)(const KRCMessage *);
    // Null when there is no service, so the result has to be tested before use.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void HandleSmartTagControlNot(const KRCMessage *message);

    // Filled in the constructor and just read afterwards. The values are pointers to members and
    // need an object to be called on.
    std::map<std::string, Handler> m_handlers;
    // Gets the rooms service as its sink in the constructor and loses it in the destructor.
    KRCRequestSmartTag m_request;
    // Weak pointers: registering a sink does not keep it alive, its owner has to.
    std::vector<std::weak_ptr<IKRCSmartTagHelperSink>> m_sinks;
    // Has to outlive the helper, because the destructor still removes the observer through it.
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
