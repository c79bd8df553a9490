#pragma once
// The simulated room's smart tags: name tags (faces its camera sees) and speaker tags (voices it hears), each kind
// supported or not and on or off, the unnamed name tags, the speaker tag list and the contacts it suggests. Each
// smart-tag request is checked field by field: one the room would refuse is recorded as a violation, answered with a
// non-zero result and changes nothing; an accepted one pushes what the room reports after it (the kind's switch, the
// suggested contacts, a tag's avatar, or the tag list the change touched). Plain data; the simulator keeps one on its
// I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

struct SimSmartTag {
    int id = 0;
    std::string name;
    int bindNodeId = 0;
    std::string bindEmail;
    std::string bindJid;
    std::string avatar;
};

struct SimSuggestedContact {
    std::string name;
    std::string email;
    std::string jid;
};

class RoomSmartTagModel {
public:
    explicit RoomSmartTagModel(RoomModel &model) : m_model(model) {}

    // False when the request is not a smart-tag request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // The room's notices: a kind switched (face: with why it is unsupported), the unnamed name tags, the speaker
    // tags, the suggested contacts, a name tag's avatar and a speaker tag's avatar address.
    pb::MeetingNotificationProto ToggleNotice(int tagType) const;
    pb::MeetingNotificationProto UnnamedTagsNotice() const;
    pb::MeetingNotificationProto SpeakerTagsNotice() const;
    pb::MeetingNotificationProto SuggestedContactsNotice(int tagType) const;
    pb::MeetingNotificationProto AvatarNotice(const SimSmartTag &tag) const;
    pb::MeetingNotificationProto JidAvatarNotice(const std::string &jid, const std::string &url) const;

    bool nameTagsSupported = true;
    bool nameTagsEnabled = false;
    bool speakerTagsSupported = true;
    bool speakerTagsEnabled = false;
    int nameTagUnsupportedReason = 0;
    std::vector<SimSmartTag> unnamedNameTags;
    std::vector<SimSmartTag> namedNameTags;
    std::vector<SimSmartTag> speakerTags;
    std::vector<SimSuggestedContact> suggestedContacts;
    int requests = 0; // smart-tag requests accepted

private:
    bool CheckRename(const pb::SmartTagControlREQ &r, DeviceOutcome &out);
    bool CheckBind(const pb::SmartTagControlREQ &r, DeviceOutcome &out);
    bool CheckUnbind(const pb::SmartTagControlREQ &r, DeviceOutcome &out);
    // The speaker tag a request names by its id or by the current tag (bound node and name); null when none.
    SimSmartTag *SpeakerTagOf(const pb::SmartTagControlREQ &r);

    RoomModel &m_model;
};

} // namespace roomsim
