/*
 * Declares the contact helper as an implementation of IKRCContactHelper that both sends requests
 * and receives the room's notifications. Calls made through the interface go out by way of the
 * request member, while notifications enter at OnParseDone and fan out through the handler table
 * to the sinks.
 */
#pragma once
// The room's core helper of its chat directory, registered as "KRCContact". It keeps three of the
// room's reports in the pre-meeting context (its own presence, the favourites and the home-screen
// contacts) before its sinks hear them; the rest goes to the sinks only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCContactHelper.h"
#include "Request/KRCRequestContact.h"

namespace KRC {

// Forward declarations are enough here because these types appear only as pointers in this header.
class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
class KRCMeetingContext;

class KRCContactHelper : public IKRCContactHelper, public EnableCreate<KRCContactHelper> {
public:
    KRCContactHelper(EnableCreate<KRCContactHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCContactHelper() override;
    // Copying is ruled out because the notification centre knows the helper by its address; a copy
    // would carry the same service pointer without being registered itself.
    KRCContactHelper(const KRCContactHelper &) = delete;
    KRCContactHelper &operator=(const KRCContactHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCContactHelperSink> sink) override;
    int UpdatePresenceStatus(KRCPresenceType presence, int duration) override;
    int UpdateContacts(const std::vector<Text> &jids) override;
    int MeetWithIMUsers(const std::vector<Text> &users, int duration, const Text &meetingNumber) override;
    int RequestContactsDynamically(const int *startIndex, const unsigned *numberOfContacts, const int *subscribeOnly,
                                   Text filter, int searchSipContact, const std::vector<Text> &subscribedJIDs,
                                   const unsigned long long *buddyTypeBits) override;
    int SearchDynamicCloudContacts(const Text &searchFilter, unsigned startIndex, unsigned contactCount,
                                   int isSearchSIPContact) override;
    int RequestDynamicCloudContactsList(const Text &folderId, unsigned startIndex, unsigned contactCount,
                                        int isSearchSIPContact) override;

    // Entry point for the observer callback; the handlers below share one signature so that they
    // fit the table's Handler type.
    void OnParseDone(KRCNotification *notification);
    void HandleImConnectingResultNot(const KRCMessage *message);
    void HandleImMyPresenceNot(const KRCMessage *message);
    void HandleIMContactUpdateNot(const KRCMessage *message);
    void HandleContactBaseInfoNot(const KRCMessage *message);
    void HandleDynamicContactListNot(const KRCMessage *message);
    void HandleFavoritesListNot(const KRCMessage *message);
    void HandleCloudContactsBaseInfoNot(const KRCMessage *message);
    void HandleDynamicCloudContactsListNot(const KRCMessage *message);
    void HandleCustomizeHomeScreenContactListNot(const KRCMessage *message);

    // Both getters can return null, so test the result before use.
    KRCPreMeetingContext *GetPreMeetingContext() const;
    KRCMeetingContext *GetMeetingContext() const;

private:
    using Handler = void (KRCContactHelper::*)(const KRCMessage *);

    // Filled in the constructor and only searched afterwards. An event needs an entry here to
    // reach its handler.
    std::map<std::string, Handler> m_handlers;
    KRCRequestContact m_request;
    // Weak references: the helper never extends a sink's lifetime.
    std::vector<std::weak_ptr<IKRCContactHelperSink>> m_sinks;
    // Used again in the destructor, so it must still be valid then.
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
