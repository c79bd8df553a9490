/*
 * Turns meeting options and remote-control requests into JSON, builds the HTTP jobs that schedule
 * and delete a meeting, and reads the schedule reply. A caller fills a MeetingOption and passes it
 * to BuildScheduleMeetingJob; the reply's body goes to ReadScheduledMeeting, whose three results
 * are what NewMeetingObject takes. Nothing is sent here: the builders only fill an HttpJob. No
 * state is shared between calls.
 */
#include "MeetingScheduling.h"

#include <memory>

#include <json/json.h>
#include <knetutils/KaloUrlUtils.h>
#include <pmx/JsonParse.h>

namespace TX_webservice {

namespace {

class MeetingObject final : public IMeetingObject {
public:
    MeetingObject(int64_t n, std::string url, std::string t)
        : m_number(n), m_url(std::move(url)), m_topic(std::move(t)) {}
    int64_t GetMeetingNumber() const override { return m_number; }
    Pmx::CStringT<char> GetJoinUrl() const override { return m_url; }
    Pmx::CStringT<char> GetTopic() const override { return m_topic; }
    // The object deletes itself, so it must come from new, and no pointer to it may be used
    // afterwards. The private destructor keeps it off the stack.
    void Release() override { delete this; }

private:
    ~MeetingObject() override = default;
    int64_t m_number;
    std::string m_url, m_topic;
};

std::string Compact(const Json::Value &v) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, v);
}

// Takes only an https domain and leaves job untouched otherwise. The slash is added here, so
// webDomain comes without one at its end and path without one at its start.
bool PostJob(const std::string &webDomain, const char *path, HttpJob &job) {
    kNet::UrlParts parts;
    if (!kNet::SplitUrl(webDomain, parts) || parts.scheme != "https") return false;
    job.method = "POST";
    job.url = webDomain + "/" + path;
    return true;
}

} // namespace

IMeetingOption *MeetingOptions::CreateMeetingOption(void *, int) { return new MeetingOption(); }

// The cast gives null for a null option or another implementation of the interface, and then
// nothing is deleted.
void MeetingOptions::ReleaseMeetingOption(IMeetingOption *option) { delete dynamic_cast<MeetingOption *>(option); }

bool RemoteControlRequestBuilder::BuildRequest(const RemoteControlRequest_s &r, Pmx::CStringT<char> &text) {
    if (r.target.empty()) return false;
    Json::Value root(Json::objectValue);
    root["target"] = r.target.str();
    root["text2"] = r.text2.str();
    root["kind"] = r.kind;
    // The flags are told apart by position alone: flag1 and flag3 set gives [true,false,true].
    Json::Value &flags = root["flags"] = Json::Value(Json::arrayValue);
    for (bool f : {r.flag1, r.flag2, r.flag3})
        flags.append(f);
    text = Compact(root);
    return true;
}

IMeetingObject *NewMeetingObject(int64_t number, const std::string &joinUrl, const std::string &topic) {
    return new MeetingObject(number, joinUrl, topic);
}

bool BuildScheduleMeetingJob(const std::string &webDomain, const MeetingOption &o, const std::string &text1,
                             const std::string &text2, HttpJob &job) {
    if (!PostJob(webDomain, "nws/kr/1.0/core/meeting/schedule", job)) return false;
    Json::Value root(Json::objectValue);
    root["topic"] = o.topic;
    root["startTime"] = Json::Int64(o.start);
    root["duration"] = o.duration;
    root["joinBeforeHost"] = o.joinBeforeHost;
    root["type"] = o.type;
    // Sent only once SetHostId was called, even with an empty text; otherwise the key is left out.
    if (o.hostSet) root["hostId"] = o.hostId;
    root["hasPassword"] = o.hasPassword;
    root["password"] = o.password.str();
    root["audio"] = o.audio;
    root["waitingRoom"] = o.waitingRoom;
    root["text1"] = text1;
    root["text2"] = text2;
    job.headers.push_back("Content-Type: application/json");
    job.body = Compact(root);
    return true;
}

bool BuildDeleteMeetingJob(const std::string &webDomain, int64_t meetingNumber, HttpJob &job) {
    if (!PostJob(webDomain, "nws/kr/1.0/core/meeting/delete", job)) return false;
    job.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    // The number is digits with at most a minus sign, so it needs no form encoding.
    job.body = "meetingNumber=" + std::to_string(meetingNumber);
    return true;
}

bool ReadScheduledMeeting(const std::string &body, int64_t &number, std::string &joinUrl, std::string &topic) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // The object test must come before root["data"], which jsoncpp allows only on an object or
    // null. A missing "data" then reads as null and fails the next test.
    if (!Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) || !root.isObject()) return false;
    const Json::Value &data = root["data"];
    // A number sent as text, such as "123" in quotes, is refused. The outputs are written only
    // after this test, so a false result leaves them unchanged.
    if (!data.isObject() || !data["meetingNumber"].isInt64()) return false;
    number = data["meetingNumber"].asInt64();
    joinUrl = data["joinUrl"].isString() ? data["joinUrl"].asString() : std::string();
    topic = data["topic"].isString() ? data["topic"].asString() : std::string();
    return true;
}

} // namespace TX_webservice
