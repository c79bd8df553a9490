#pragma once
// Base of the module requests whose reply is a JSON object {"code": <int>, "message": <text>,
// "data": ...}: the completion reads the reply (ParseReply) before the receiver is called. Forms in
// the module's web-call table.

#include <map>
#include <vector>

#include <webservice/BaseRequest.h>

#include "WebService/KRCCalendarWebRecords.h"

namespace Json {
class Value;
}

namespace TX_webservice {

class WebJsonRequest : public BaseRequest {
public:
    explicit WebJsonRequest(int32_t type) : BaseRequest(type) {}
    int CollectParams(Params &params) const override {
        params = m_params;
        return static_cast<int>(m_params.size());
    }
    // resultCode: the transport's or HTTP result as it came; else the reply's "code", or 5002 for
    // a reply that is not such an object or whose data of a success cannot be read. responseText:
    // the reply's "message".
    void ParseReply();

    Pmx::CStringT<char> responseText;

protected:
    // Reads the "data" member (null when absent) of a reply with code 0; false: unusable.
    virtual bool ReadData(const Json::Value &data);
    void SetParam(const char *name, const Pmx::CStringT<char> &value) { m_params[name] = value; }

private:
    Params m_params;
};

// An optional member of a JSON object: absent keeps out; a member of another type is unusable
// (false). Texts, and integers (also bools for the flags).
bool ReadOptionalText(const Json::Value &o, const char *name, Pmx::CStringT<char> &out);
bool ReadOptionalInt(const Json::Value &o, const char *name, int32_t &out);
bool ReadOptionalInt64(const Json::Value &o, const char *name, int64_t &out);

// Readers of the web's JSON records (false when the value is not of the record's form).
bool ReadCalendarEvent(const Json::Value &v, KaloCalendarEvent_s &out);
bool ReadCalendarEvents(const Json::Value &list, std::vector<KaloCalendarEvent_s> &out);
bool ReadRoomEvents(const Json::Value &list, std::vector<KaloCalendarRoomEvents_s> &out);
// Joins texts with ","; a JSON object text of a text map.
Pmx::CStringT<char> JoinTexts(const std::vector<Pmx::CStringT<char>> &texts);
Pmx::CStringT<char> JsonObjectText(const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &map);

} // namespace TX_webservice
