#pragma once
// The simulated room's professional-AV output settings: a request is checked field by field as a room checks it.
// An overlay request changes exactly the switches it carries (at least one); an unassigned-output request carries
// its type, and a wallpaper carries its room and, for the main room, a wallpaper numbered 1 to 4. A refused request
// adds its violations and changes nothing.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomModel.h"

namespace roomsim {

// True when the request was accepted and the model changed.
bool ApplyProAvSettings(const pb::PTRequestProto &request, RoomModel &model, std::vector<std::string> &violations);

} // namespace roomsim
