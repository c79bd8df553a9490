#pragma once
// Smart tags of the room's meeting as the public layer uses them: each operation sends one smart-tag request and
// answers 1 when the room session took it, else 0.

#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCSmartTagHelperSink.h"
#include "Request/KRCRequestSmartTag.h"

namespace KRC {

class IKRCSmartTagHelper : public IKRCRoomService {
public:
    using Text = Pmx::CStringT<char>;
    virtual void AddSink(std::weak_ptr<IKRCSmartTagHelperSink> sink) = 0;
    virtual int EnableSmartTag(KRCSmartTagControlTagType tagType, int enable) = 0;
    virtual int RequestSuggestedContacts(KRCSmartTagControlTagType tagType) = 0;
    virtual int RequestSmartTagAvatar(KRCSmartTagControlTagType tagType, const int &tagId) = 0;
    // Speaker-tag operations take the caption message they refer to (messageId); binds by address take the
    // person's e-mail address and contact id (jid).
    virtual int RenameSmartSpeakerTagByCurrentTag(const KRCSmartTagUser &currentTag, const Text &name,
                                                  const Text &messageId) = 0;
    virtual int RenameSmartSpeakerTagByTagID(const int &tagID, const Text &name, const Text &messageId) = 0;
    virtual int RenameSmartNameTag(const int &tagID, const Text &name) = 0;
    virtual int BindSmartSpeakerTagToEmailByCurrentTag(const KRCSmartTagUser &currentTag, const Text &email,
                                                       const Text &name, const Text &jid, const Text &messageId) = 0;
    virtual int BindSmartSpeakerTagToEmailByTagID(const int &tagID, const Text &email, const Text &name,
                                                  const Text &jid, const Text &messageId) = 0;
    virtual int BindSmartNameTagToEmail(const int &tagID, const Text &email, const Text &name, const Text &jid) = 0;
    virtual int BindSmartSpeakerTagToUserIDByCurrentTag(const KRCSmartTagUser &currentTag, const int &userId,
                                                        const Text &name, const Text &messageId) = 0;
    virtual int BindSmartSpeakerTagToUserIDByTagID(const int &tagID, const int &userId, const Text &name,
                                                   const Text &messageId) = 0;
    virtual int BindSmartNameTagToUserID(const int &tagID, const int &userId, const Text &name) = 0;
    virtual int UnbindSmartSpeakerTagByCurrentTag(const KRCSmartTagUser &currentTag, const Text &messageId) = 0;
    virtual int UnbindSmartTagByTagID(const int &tagID, const Text &messageId) = 0;
    virtual int UnbindSmartNameTag(const int &tagID) = 0;
};

} // namespace KRC
