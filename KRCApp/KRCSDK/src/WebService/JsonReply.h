#pragma once
// Reading of the JSON replies of the module's request objects ({"code", "data"}); shared by the
// request classes of the web calls.

#include <cstdint>

#include <json/json.h>
#include <pmx/CStringT.h>
#include <pmx/JsonValue.h>
#include <webservice/BaseRequest.h>

namespace TX_webservice {

// A reply that arrived but cannot be used (not JSON, no integer "code", a success without data).
constexpr int32_t kReplyUnusable = 5002;

// The reply's JSON object with an integer "code": the request's result code becomes that code
// (5002 for a reply that cannot be read; a transport or HTTP failure is kept as it came). True for
// code 0.
bool ReadJsonReply(BaseRequest &request, Json::Value &root);
// As ReadJsonReply, and the reply's "data" object: a success without one becomes 5002.
bool ReadJsonData(BaseRequest &request, Json::Value &data);

// The members of a reply's objects, read without throwing (pmx/JsonValue.h).
using Pmx::JsonInt;
using Pmx::JsonInt64;
using Pmx::JsonMember;
using Pmx::JsonText;

} // namespace TX_webservice
