#pragma once
// The smart-tag requests of the room's meeting: name tags (face) and speaker tags (voice) switched on or off,
// suggested contacts and a tag's avatar asked for, tags renamed, bound to a person by e-mail address or user id, and
// unbound. Each is one MT_SMART_TAG request built by SmartTagControl; true when the room session took it. Names,
// addresses and identities are never logged.

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Request/KRCRequest.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCMeetingEnums.h"

namespace KRC {

// One smart-tag request; a part left absent is not sent. controlType 6 asks for a tag's avatar.
struct KRCSmartTagRequest {
    KRCSmartTagControlTagType tagType = KRCSmartTagControlTagTypeUnknown;
    KRCSmartTagControlControlType controlType = KRCSmartTagControlControlTypeUnknown;
    Pmx::OptionalField<int> enable;
    Pmx::OptionalField<int> tagID;
    Pmx::OptionalField<Pmx::CStringT<char>> displayName;
    Pmx::OptionalField<Pmx::CStringT<char>> bindEmail;
    Pmx::OptionalField<int> userID;
    Pmx::OptionalField<Pmx::CStringT<char>> lttMessageID;
    Pmx::OptionalField<KRCSmartTagUser> currentTag;
    Pmx::OptionalField<Pmx::CStringT<char>> bindJid;
};

class KRCRequestSmartTag : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool EnableSmartTag(KRCSmartTagControlTagType tagType, int enable);
    bool RequestSuggestedContacts(KRCSmartTagControlTagType tagType);
    bool RequestUserAvatar(KRCSmartTagControlTagType tagType, const int &tagID);
    bool RenameSmartSpeakerTagByCurrentTag(const KRCSmartTagUser &currentTag, const Pmx::CStringT<char> &name,
                                           const Pmx::CStringT<char> &bindJid);
    bool RenameSmartSpeakerTagByTagID(const int &tagID, const Pmx::CStringT<char> &name,
                                      const Pmx::CStringT<char> &bindJid);
    bool RenameSmartNameTag(const int &tagID, const Pmx::CStringT<char> &name);
    bool BindSmartSpeakerTagToEmailByCurrentTag(const KRCSmartTagUser &currentTag, const Pmx::CStringT<char> &email,
                                                const Pmx::CStringT<char> &name,
                                                const Pmx::CStringT<char> &lttMessageID,
                                                const Pmx::CStringT<char> &bindJid);
    bool BindSmartSpeakerTagToEmailByTagID(const int &tagID, const Pmx::CStringT<char> &email,
                                           const Pmx::CStringT<char> &name, const Pmx::CStringT<char> &lttMessageID,
                                           const Pmx::CStringT<char> &bindJid);
    bool BindSmartNameTagToEmail(const int &tagID, const Pmx::CStringT<char> &email, const Pmx::CStringT<char> &name,
                                 const Pmx::CStringT<char> &lttMessageID);
    bool BindSmartSpeakerTagToUserIDByCurrentTag(const KRCSmartTagUser &currentTag, const int &userID,
                                                 const Pmx::CStringT<char> &name, const Pmx::CStringT<char> &bindJid);
    bool BindSmartSpeakerTagToUserIDByTagID(const int &tagID, const int &userID, const Pmx::CStringT<char> &name,
                                            const Pmx::CStringT<char> &bindJid);
    bool BindSmartNameTagToUserID(const int &tagID, const int &userID, const Pmx::CStringT<char> &name);
    bool UnbindSmartSpeakerTagByCurrentTag(const KRCSmartTagUser &currentTag, const Pmx::CStringT<char> &bindJid);
    bool UnbindSmartTagByTagID(const int &tagID, const Pmx::CStringT<char> &bindJid);
    bool UnbindSmartNameTag(const int &tagID);

    // Tag type and control type are sent only inside their wire ranges (0-1, 0-6); the other parts when present.
    bool SmartTagControl(const KRCSmartTagRequest &request);
};

} // namespace KRC
