#pragma once
// The module's meeting scheduling (ITXMeetingAPI.h): the option object and its factory, the
// scheduled-meeting object, the remote-control request builder, and the HTTP forms of schedule
// and delete (section J of the web-call table).

#include <cstdint>
#include <string>

#include "HttpWorker.h"
#include "webservice/ITXMeetingAPI.h"

namespace TX_webservice {

class MeetingOption final : public IMeetingOption {
public:
    void SetTopic(const Pmx::CStringT<char> &t) override { topic = t.str(); }
    void SetStartTime(time_t s) override { start = static_cast<int64_t>(s); }
    void SetDurationMinutes(int m) override { duration = m; }
    void SetCanJoinBeforeHost(bool c) override { joinBeforeHost = c; }
    void SetMeetingType(int t) override { type = t; }
    void SetHostId(const Pmx::CStringT<char> &h) override {
        hostId = h.str();
        hostSet = true;
    }
    void SetHasPassword(bool h) override { hasPassword = h; }
    void SetPassword(const Pmx::CSensitiveStringT<char> &p) override { password = p; }
    void SetAudioType(int t) override { audio = t; }
    void SetWaitingRoom(bool w) override { waitingRoom = w; }
    ~MeetingOption() override = default;

    std::string topic, hostId;
    Pmx::CSensitiveStringT<char> password;
    int64_t start = 0;
    int duration = 0, type = 0, audio = 0;
    bool joinBeforeHost = false, hasPassword = false, waitingRoom = false, hostSet = false;
};

class MeetingOptions final : public ITXMeetingOptionAPI {
public:
    IMeetingOption *CreateMeetingOption(void *reserved, int flags) override;
    void ReleaseMeetingOption(IMeetingOption *option) override;
};

class RemoteControlRequestBuilder final : public ITXRemoteControlRequestBuilder {
public:
    // A compact JSON text {"target", "text2", "kind", "flags": [three booleans]}.
    bool BuildRequest(const RemoteControlRequest_s &request, Pmx::CStringT<char> &text) override;
};

// A meeting the web scheduled; Release deletes it.
IMeetingObject *NewMeetingObject(int64_t number, const std::string &joinUrl, const std::string &topic);

// POST nws/kr/1.0/core/meeting/schedule, JSON; POST nws/kr/1.0/core/meeting/delete, form.
bool BuildScheduleMeetingJob(const std::string &webDomain, const MeetingOption &option, const std::string &text1,
                             const std::string &text2, HttpJob &job);
bool BuildDeleteMeetingJob(const std::string &webDomain, int64_t meetingNumber, HttpJob &job);
// The scheduled meeting in "data" of a reply: false unless it has an integer "meetingNumber".
bool ReadScheduledMeeting(const std::string &body, int64_t &number, std::string &joinUrl, std::string &topic);

} // namespace TX_webservice
