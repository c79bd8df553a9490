/*
 * Builds the directory and presence requests and passes them on as protobuf messages. The methods
 * share one path: MakePtRequestFromMessage gives the request part of a fresh local message, the
 * method sets the request type and fills the matching sub-message, and EncodeAndPassMessage takes
 * the whole message and supplies the result. A null request part ends the call with false before
 * anything is passed on. Nothing is kept between calls, and texts are cut at their first NUL byte
 * by UpToNul.
 */
#include "Request/KRCRequestContact.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
// Texts go out up to their first NUL byte.
std::string UpToNul(const Pmx::CStringT<char> &text) { return std::string(text.c_str()); }
} // namespace

// The log line is written before the request is built, so it appears even when the call then
// returns false.
bool KRCRequestContact::UpdatePresenceStatus(KRCPresenceType presence, int duration) {
    KRC_LOG(2) << "making request - update presence status, presence = " << StringFromKRCPresenceType(presence)
               << ", duration = " << duration << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_KM_IM_MYPRESENCE_UPDATE);
    pb::IMMyPresenceREQ *req = request->mutable_my_presence();
    // The unsigned cast turns a negative value into a large one, so one test covers the range 0 to
    // 6. A value outside it, such as 7 or -1, leaves the presence unset while the duration still
    // goes out.
    if (static_cast<uint32_t>(presence) <= 6u) req->set_presence(presence);
    req->set_duration(duration);
    return EncodeAndPassMessage(message);
}

bool KRCRequestContact::UpdateContacts(const std::vector<Pmx::CStringT<char>> &jids) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_KM_IM_CONTACT_UPDATE);
    pb::IMContactUpdateREQ *req = request->mutable_contact_update();
    // Order and duplicates are kept. An empty list still sends the request, with no jid in it.
    for (const auto &jid : jids)
        req->add_jid(UpToNul(jid));
    KRC_LOG(2) << "making request - UpdateContacts : jids count =  " << jids.size() << " ";
    return EncodeAndPassMessage(message);
}

bool KRCRequestContact::MeetWithIMUsers(const std::vector<Pmx::CStringT<char>> &jids, int duration,
                                        const Pmx::CStringT<char> &meetingNumber) {
    KRC_LOG(2) << "making request - MeetWithIMUsers : users count = " << jids.size() << ", duration = " << duration
               << ", meetingNumber = " << MaskFrontHalfForLog(meetingNumber) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_KM_IM_START_MEETING);
    pb::MeetWithIMUserREQ *req = request->mutable_meet_im_user();
    for (const auto &jid : jids)
        req->add_user_jid(UpToNul(jid));
    req->set_duration(duration);
    // An empty number leaves the field unset, so the receiver can tell no number from a given one.
    if (!meetingNumber.empty()) req->set_meeting_number(UpToNul(meetingNumber));
    return EncodeAndPassMessage(message);
}

bool KRCRequestContact::RequestContactsDynamically(const int *startIndex, const unsigned *numberOfContacts,
                                                   const int *subscribeOnly, Pmx::CStringT<char> searchFilter,
                                                   int searchSIPContact,
                                                   const std::vector<Pmx::CStringT<char>> &subscribedJids,
                                                   const uint64_t *buddyTypeBits) {
    // The log text grows by the values that are present: a start index of 0 and a count of 50 give
    // ", start index = 0, number of contacts = 50". The filter shows as a mask.
    Pmx::CStringT<char> text("making request - requestContactsDynamically");
    if (startIndex) text.AppendFormat(", start index = %d", *startIndex);
    if (numberOfContacts) text.AppendFormat(", number of contacts = %d", static_cast<int>(*numberOfContacts));
    if (subscribeOnly && *subscribeOnly) text += ", subscribe only";
    if (!searchFilter.empty()) text.AppendFormat(", filter = %s", "*****");
    if (searchSIPContact) text += ", search sip contact";
    if (!subscribedJids.empty())
        text.AppendFormat(", subscribed jid count = %d", static_cast<int>(subscribedJids.size()));
    if (buddyTypeBits) text.AppendFormat(", buddy type bits = %llu", static_cast<unsigned long long>(*buddyTypeBits));
    KRC_LOG(2) << text << " ";

    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_KM_IM_DYNAMIC_CONTACT_LIST);
    pb::DynamicIMContactListREQ *req = request->mutable_dynamic_im_list();
    if (startIndex) req->set_start_index(*startIndex);
    if (numberOfContacts) req->set_contact_count(*numberOfContacts);
    // The pointer decides whether the field is sent and the value what it says, so a pointer to 0
    // sends false, though the log mentions only a true one.
    if (subscribeOnly) req->set_subscribe_only(*subscribeOnly != 0);
    req->set_search_sip_contact(searchSIPContact != 0);
    if (!searchFilter.empty()) req->set_search_filter(UpToNul(searchFilter));
    for (const auto &jid : subscribedJids)
        req->add_subscribed_jids(UpToNul(jid));
    if (buddyTypeBits) req->set_buddy_type_bits(*buddyTypeBits);
    return EncodeAndPassMessage(message);
}

bool KRCRequestContact::DynamicCloudContactListReq(const Pmx::CStringT<char> *searchFilter,
                                                   const Pmx::CStringT<char> *folderID, unsigned startIndex,
                                                   unsigned contactCount, int searchSIPContact) {
    const char *sip = searchSIPContact ? "true" : "false";
    // A search filter wins for the log line when both pointers are given, and with neither nothing
    // is logged. The request itself does not choose: it takes whichever of the two is present.
    if (searchFilter)
        KRC_LOG(2) << "making request - SearchDynamicCloudContacts, searchFilter:"
                   << "*****"
                   << ", startIndex:" << startIndex << ", contactCount:" << contactCount
                   << ", isSearchSIPContact:" << sip << " ";
    else if (folderID)
        KRC_LOG(2) << "making request - RequestDynamicCloudContactsList, folderId:" << MaskBackHalfForLog(*folderID)
                   << ", startIndex:" << startIndex << ", contactCount:" << contactCount
                   << ", isSearchSIPContact:" << sip << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_DYNAMIC_CLOUD_CONTACTS_LIST);
    pb::DynamicCloudContactListREQ *req = request->mutable_dynamic_cloud_contact_list();
    // The pointer alone decides here, so an empty filter is set as an empty text, whereas
    // RequestContactsDynamically leaves an empty filter out.
    if (searchFilter) req->set_search_filter(UpToNul(*searchFilter));
    if (folderID) req->set_folder_id(UpToNul(*folderID));
    req->set_start_index(startIndex);
    req->set_contact_count(contactCount);
    req->set_is_search_sip_contact(searchSIPContact != 0);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
