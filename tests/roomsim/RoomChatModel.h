#pragma once
// The simulated room's meeting chat: the threaded chat of one session (threads with their comments, each with a
// visible time, served in pages before a start time as a room serves history) and the legacy chat's flat list. Every
// request is checked field by field (the session, the sync filter of a load, the kind and text of a message, the
// thread of a comment, the receiver of a private message, the emoji of a reaction, the privilege asked for); a sent
// message comes back as the room reports it, a reaction with the message's new counts, a privilege or display change
// with the meeting's new state. Requests the room would refuse are recorded as violations and change nothing. Plain
// data; the simulator keeps one on its I/O thread.

#include <string>
#include <utility>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomChatModel {
public:
    explicit RoomChatModel(RoomModel &model);

    // False when the request is not a chat request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // The meeting's snapshot again, now with chat on and the threaded chat's state, as the room sends it when the
    // meeting is ready.
    pb::MeetingNotificationProto ChatReadyNotice() const;
    // A thread of another participant, visible at the given time.
    pb::NewChatMessage Thread(const std::string &id, int64_t visibleTime) const;
    // A message to everyone from another participant of the meeting, as the room reports one it received.
    pb::MeetingNotificationProto Received(const std::string &senderName, const std::string &text);
    // The meeting's chat privilege as the room reports it: chat on, attendees allowed to chat.
    pb::MeetingNotificationProto PrivilegeNotice() const;

    std::string sessionID = "chat-session-1";
    std::vector<pb::NewChatMessage> threads; // ascending by visible time
    std::vector<pb::NewChatMessage> comments;
    std::vector<pb::MeetingChatMessage> legacy;
    // The start time of every thread page asked for, in order (-1 for the initial load).
    std::vector<int64_t> threadPageStarts;
    // Every comment page asked for, in order: the thread, the start time and the ids named at that time.
    struct CommentPage {
        std::string threadID;
        int64_t start = 0;
        std::vector<std::string> ids;
    };
    std::vector<CommentPage> commentPages;
    int64_t nextVisibleTime = 1000000;
    int nextMessage = 1;
    // Who may chat (1 all .. 5 host and public) and, in a webinar, to whom panelists may chat (0: not reported).
    int privilege = 1;
    int panelistPrivilege = 0;
    // The chat shown on the room's own screen: its notifications and its list.
    bool showNotification = false;
    bool showList = false;
    // Others who reacted, by emoji: each of them is one sender of the emoji's detail.
    std::vector<std::pair<std::string, std::string>> othersReactions; // (emoji, display name)

private:
    void Load(const pb::NewMeetingChatREQ &req, DeviceOutcome &out);
    void Send(const pb::NewMeetingChatREQ &req, DeviceOutcome &out);
    void React(const pb::NewMeetingChatREQ &req, DeviceOutcome &out);
    void EmojiDetail(const pb::NewMeetingChatREQ &req, DeviceOutcome &out);
    void Privilege(const pb::MeetingChatPrivilegeREQ &req, DeviceOutcome &out);
    void DisplaySettings(const pb::MeetingChatDisplaySettingsREQ &req, DeviceOutcome &out);
    pb::NewChatMessage *FindThread(const std::string &id);
    RoomModel &m_model;
};

} // namespace roomsim
