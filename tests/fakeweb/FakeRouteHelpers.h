#pragma once
// Helpers of the fake web's route files.

#include <string>

#include <json/json.h>

#include "FakeWeb.h"

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace fakeweb {

// The value of a cookie of the request (empty when it has none of that name).
std::string Cookie(const httplib::Request &req, const std::string &name);
// Sends reply as JSON, or, under the Malformed switch, a body that is not JSON.
void SendJson(httplib::Response &res, const Json::Value &reply, const FakeWeb::Context &ctx);
// The web's result: the switch's code, or what the route decided.
int Result(const FakeWeb::Context &ctx, int decided);
// A query or form value of the request (empty when absent).
std::string Param(const httplib::Request &req, const char *name);
// The request's body read as JSON (null when it is not JSON).
Json::Value JsonBody(const httplib::Request &req);
// Sends a serialized protobuf reply, or, under the Malformed switch, bytes that do not parse as one.
void SendProtoReply(httplib::Response &res, const std::string &serialized, const FakeWeb::Context &ctx);
template <class Message> void SendMessage(httplib::Response &res, const Message &reply, const FakeWeb::Context &ctx) {
    SendProtoReply(res, reply.SerializeAsString(), ctx);
}

} // namespace fakeweb
