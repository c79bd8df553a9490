#pragma once
// The public helper for the smart tags of the room's meeting: name tags label the people the room's camera sees,
// speaker tags the voices it hears. The application reads the tags, switches each kind on or off, asks for suggested
// attendees and avatars, and renames, binds and unbinds tags. A command only sends: the room's answer arrives as an
// event. JIDs are external ids; texts are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/ParticipantRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// A name tag (face) or a speaker tag (voice); any other value is invalid (-1 in events).
enum SmartTagType : int32_t {
    SmartTagTypeUnknown = -1,
    SmartTagTypeName = 0,
    SmartTagTypeSpeaker = 1,
};

// Every callback has an empty default, so an application overrides only what it needs.
class ISmartTagHelperSink {
public:
    virtual ~ISmartTagHelperSink() = default;
    virtual void OnEnabledSmartTag(SmartTagType /*type*/, bool /*isEnabled*/, bool /*isSupport*/) {}
    // The room's suggestions, its companion-mode users and the room's own tags of the other kind, each person once.
    virtual void OnUpdateSmartTagAttendee(SmartTagType /*type*/, const std::vector<SmartTagUser> & /*attendees*/) {}
    virtual void OnUpdateSmartTagUnnamedTagList(const std::vector<SmartTagUser> & /*tags*/) {}
    virtual void OnUpdateSmartNameTagAvatar(int /*tagID*/, const std::string & /*avatarData*/) {}
    virtual void OnUpdateSmartTagSpeakerTagList(const std::vector<SmartTagUser> & /*tags*/) {}
    virtual void OnUpdateSmartSpeakerTagAvatar(const std::string & /*jid*/, const std::string & /*avatarUrl*/) {}
    // 0 unknown, 1 hardware, 2 option disabled, 3 multi focus, 4 vendor smart gallery, 5 id; -1 none of them.
    virtual void OnUpdateSmartNameTagUnsupportedReason(int /*reason*/) {}
};

class ISmartTagHelper {
public:
    virtual ~ISmartTagHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(ISmartTagHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(ISmartTagHelperSink *sink) = 0;

    virtual KRCSDKError GetAllInstanceSpeakerTagList(int userID, std::vector<SmartTagUser> &tags) = 0;
    virtual KRCSDKError GetNamedNameTagList(int userID, std::vector<SmartTagUser> &tags) = 0;
    virtual KRCSDKError GetUnnamedNameTagList(std::vector<SmartTagUser> &tags) = 0;
    // tag is left as passed when the participant holds no such tag.
    virtual KRCSDKError GetParticipantSmartTag(SmartTagType type, int userID, int tagID, SmartTagUser &tag) = 0;
    virtual KRCSDKError GetSpeakerTagAvatarByJid(const std::string &jid, std::string &avatar) = 0;

    virtual KRCSDKError EnableSmartTag(SmartTagType type, bool enable) = 0;
    virtual KRCSDKError RequestSmartTagSuggestedAttendee(SmartTagType type) = 0;
    virtual KRCSDKError RequestSmartNameTagAvatarData(int tagID) = 0;
    virtual KRCSDKError RenameEditedSpeakerTag(const SmartTagUser &tag, const std::string &name,
                                               const std::string &messageID) = 0;
    virtual KRCSDKError RenameGenericSpeakerTag(int tagID, const std::string &name, const std::string &messageID) = 0;
    virtual KRCSDKError RenameNameTag(int tagID, const std::string &name) = 0;
    virtual KRCSDKError BindEditedSpeakerTagToEmail(const SmartTagUser &tag, const std::string &email,
                                                    const std::string &name, const std::string &jid,
                                                    const std::string &messageID) = 0;
    virtual KRCSDKError BindGenericSpeakerTagToEmail(int tagID, const std::string &email, const std::string &name,
                                                     const std::string &jid, const std::string &messageID) = 0;
    virtual KRCSDKError BindNameTagToEmail(int tagID, const std::string &email, const std::string &name,
                                           const std::string &jid) = 0;
    virtual KRCSDKError BindEditedSpeakerTagToUserID(const SmartTagUser &tag, int userID, const std::string &name,
                                                     const std::string &messageID) = 0;
    virtual KRCSDKError BindGenericSpeakerTagToUserID(int tagID, int userID, const std::string &name,
                                                      const std::string &messageID) = 0;
    virtual KRCSDKError BindNameTagToUserID(int tagID, int userID, const std::string &name) = 0;
    virtual KRCSDKError UnbindEditedSpeakerTag(const SmartTagUser &tag, const std::string &messageID) = 0;
    virtual KRCSDKError UnbindNameTag(int tagID) = 0;
};

} // namespace KRCSDK
