#pragma once
// Reads the JSON replies of the backend calendar requests that carry data: the user's groups, a
// group's members and the start of a calendar watch. Stateless; never clears a list it is given
// (the watch's id lists excepted, each cleared when its array is present).

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

namespace Json {
class Value;
}

namespace kalo_calendarapp {

struct KaloGroupInfo_ {
    Pmx::CStringT<char> email;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> description;
};

struct KaloGroupMemberInfo_ {
    Pmx::CStringT<char> displayName;
    Pmx::CStringT<char> email;
};

class KaloNWSApiParser {
public:
    using Text = Pmx::CStringT<char>;

    bool ParseUserGroups(const Text &reply, std::vector<KaloGroupInfo_> &groups, Text &nextPageToken) const;
    bool ParseUserGroupInJson(const Json::Value &value, KaloGroupInfo_ &group) const;
    bool ParseGroupMembers(const Text &reply, std::vector<KaloGroupMemberInfo_> &members, Text &nextPageToken) const;
    bool ParseGroupMemberInJson(const Json::Value &value, KaloGroupMemberInfo_ &member) const;
    bool ParseWatchCalendarResponse(const Text &reply, uint32_t &errorCode, int &interval, std::vector<Text> &succeeded,
                                    std::vector<Text> &failed, std::vector<Text> &unable) const;
    // The shared parse step (comments allowed); false, logged, for a text that is not JSON.
    bool IsSucceedWhenParseStringToJsonData(const Text &reply, Json::Value &root) const;
};

} // namespace kalo_calendarapp
