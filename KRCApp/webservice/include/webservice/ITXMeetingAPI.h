#pragma once
// Meeting scheduling of the module: a meeting-option object filled through its setters and handed
// to ScheduleMeeting, the deletion of a scheduled meeting, and the builder of a remote-control
// request's text. Results reach the result sink (SinkScheduleMeeting, SinkDeleteMeeting).

#include <cstdint>
#include <ctime>

#include <pmx/CStringT.h>

namespace TX_webservice {

class IMeetingOption {
public:
    virtual void SetTopic(const Pmx::CStringT<char> &topic) = 0;
    virtual void SetStartTime(time_t start) = 0;
    virtual void SetDurationMinutes(int minutes) = 0;
    virtual void SetCanJoinBeforeHost(bool can) = 0;
    virtual void SetMeetingType(int type) = 0;
    virtual void SetHostId(const Pmx::CStringT<char> &hostId) = 0;
    virtual void SetHasPassword(bool has) = 0;
    virtual void SetPassword(const Pmx::CSensitiveStringT<char> &password) = 0;
    virtual void SetAudioType(int type) = 0;
    virtual void SetWaitingRoom(bool enabled) = 0;

protected:
    virtual ~IMeetingOption() = default;
};

// A scheduled meeting as the web answered it; released by whoever received it.
class IMeetingObject {
public:
    virtual int64_t GetMeetingNumber() const = 0;
    virtual Pmx::CStringT<char> GetJoinUrl() const = 0;
    virtual Pmx::CStringT<char> GetTopic() const = 0;
    virtual void Release() = 0;

protected:
    virtual ~IMeetingObject() = default;
};

struct CommitMeetingResponse_s {
    int32_t status = 0; // 0 success
    IMeetingObject *meeting = nullptr;
};

// The record of a meeting to delete: only the number is used.
struct MeetingRecord_s {
    Pmx::CStringT<char> topic;
    Pmx::CStringT<char> hostId;
    int64_t meetingNumber = 0;
    int32_t type = 0;
};

// A remote-control request: its target, its kind (6: list the calendar) and three flags.
struct RemoteControlRequest_s {
    Pmx::CStringT<char> target;
    Pmx::CStringT<char> text2;
    int32_t kind = 0;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
};

class ITXRemoteControlRequestBuilder {
public:
    // Writes the request's text; false when it cannot be built.
    virtual bool BuildRequest(const RemoteControlRequest_s &request, Pmx::CStringT<char> &text) = 0;

protected:
    virtual ~ITXRemoteControlRequestBuilder() = default;
};

class ITXMeetingOptionAPI {
public:
    virtual IMeetingOption *CreateMeetingOption(void *reserved, int flags) = 0;
    virtual void ReleaseMeetingOption(IMeetingOption *option) = 0;

protected:
    virtual ~ITXMeetingOptionAPI() = default;
};

} // namespace TX_webservice
