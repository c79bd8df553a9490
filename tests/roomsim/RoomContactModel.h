#pragma once
// The simulated room's chat directory: its own presence, a directory of users and room accounts that
// can be paged and searched, two cloud-contact folders, favourites and home-screen contacts. Each
// request is checked field by field as a room checks it; a refused one is recorded as a violation,
// answered with a non-zero result and changes nothing; an accepted one yields the room's notice.
// Plain data; the simulator keeps one on its I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomContactModel {
public:
    RoomContactModel();

    // False when the request is not a directory request.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);

    // What a room tells a controller that connects: the chat connection's result, its presence, the
    // directory's counts, favourites, home-screen contacts and cloud-contact folders.
    std::vector<pb::PTNotificationProto> DirectoryNotifications() const;
    pb::PTNotificationProto PresenceNotification() const;
    // One of the room's two lists of legacy room systems (its own, or the account's) in notices of at most batch
    // rooms each, the first and the last marked.
    std::vector<pb::PTNotificationProto> LegacyRoomNotifications(bool isSelfRooms, size_t batch) const;

    // State for the tests.
    int presence = pb::PTIMContactItem::IM_PRESENCE_ONLINE;
    int presenceStatus = pb::PTIMContactItem::IM_PRESENCE_STATUS_NA;
    int presenceDuration = -1; // of the last accepted change
    std::vector<pb::PTIMContactItem> directory;
    std::vector<pb::PTCloudContact> cloudContacts;
    std::vector<pb::CloudContactFolderInfo> folders;
    std::vector<std::vector<std::string>> meetings; // the users of each accepted meeting request
    std::vector<std::string> subscribedJids;
    std::vector<pb::H323RoomDeviceItem> legacyRooms;     // the account's legacy room systems
    std::vector<pb::H323RoomDeviceItem> selfLegacyRooms; // the room's own

private:
    const pb::PTIMContactItem *Find(const std::string &jid) const;
    void Presence(const pb::PTRequestProto &request, DeviceOutcome &out);
    void ContactUpdate(const pb::PTRequestProto &request, DeviceOutcome &out);
    void Meet(const pb::PTRequestProto &request, DeviceOutcome &out);
    void DynamicList(const pb::PTRequestProto &request, DeviceOutcome &out);
    void CloudList(const pb::PTRequestProto &request, DeviceOutcome &out);
};

} // namespace roomsim
