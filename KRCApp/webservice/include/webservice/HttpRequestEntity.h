#pragma once
// The HTTP request and reply record of one room web call, exchanged between the SDK and the
// web-service module (ITXWebServiceAPI::EmitEntity). Header-only: both sides of the module
// boundary use the same code.
//
// The SDK fills the request half (method, url, headers, cookies, form parameters, body, session
// token); the module sends it, fills the reply half (success, returnCode, httpResponseCode,
// replyTransportCode, replyData/replyLength), then, in its pump on the SDK thread, calls the
// entity's Invoke (the bound reply parser), the handler's Invoke (the caller's completion) and
// releases its reference. The wire form of these fields is documented in the module's
// src/RequestFormTable.cpp.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

#include "webservice/CallbackableEntity.h"

namespace TX_webservice {

constexpr int32_t kHttpRequestEntityKind = 50013;

// HTTP method codes of HttpRequestEntity::method.
enum HttpMethodCode : int32_t { kHttpGet = 0, kHttpPost = 1, kHttpPatch = 2, kHttpDelete = 3, kHttpPut = 4 };
// Body kinds of HttpRequestEntity::bodyKind.
enum HttpBodyKind : int32_t { kBodyProtobuf = 1, kBodyJson = 2, kBodyNone = 4 };
// returnCode of a call whose server certificate the verification refused; the transport's own
// code is in replyTransportCode. Other transport failures give the transport's code (1-99).
constexpr int32_t kReturnCodeCertificateRefused = 5003;

} // namespace TX_webservice

class kNetHttpRequestEntity : public TX_webservice::CallbackableEntity {
public:
    kNetHttpRequestEntity() : CallbackableEntity(TX_webservice::kHttpRequestEntityKind) {}
    kNetHttpRequestEntity(const kNetHttpRequestEntity &) = default;
};

class HttpRequestEntity : public kNetHttpRequestEntity {
public:
    using TextMap = std::map<Pmx::CStringT<char>, Pmx::CStringT<char>>;

    // Constructed for a caller's handler: its request attributes are copied and the entity holds
    // one reference on it for its whole life.
    explicit HttpRequestEntity(TX_webservice::CallbackableEntity *h) : handler(h) {
        if (handler) {
            requestAttribute1 = handler->requestAttribute1;
            requestAttribute2 = handler->requestAttribute2;
            handler->AddRef();
        }
    }
    // The copy of a clone: request fields and body copied, reply fields empty, one more reference
    // on the same handler.
    HttpRequestEntity(const HttpRequestEntity &o)
        : kNetHttpRequestEntity(o), method(o.method), url(o.url), headers(o.headers), sessionToken(o.sessionToken),
          cookies(o.cookies), formParams(o.formParams), timeValueMs(o.timeValueMs), handler(o.handler),
          bodyKind(o.bodyKind), requestFlag(o.requestFlag), requestCategory(o.requestCategory),
          sessionTokenCookieNames(o.sessionTokenCookieNames), extraSwitch(o.extraSwitch) {
        success = 0;
        returnCode = 0;
        httpResponseCode = 0;
        if (handler) handler->AddRef();
        SetBody(o.body, o.bodyLength, o.bodyKind);
    }
    HttpRequestEntity &operator=(const HttpRequestEntity &) = delete;
    ~HttpRequestEntity() override {
        if (bodyLength > 0) delete[] body;
        if (handler) handler->Release();
    }

    // Replaces the request body with a copy of length bytes at data (no body for null data or a
    // length below 1) and records its kind.
    void SetBody(const void *data, int32_t length, int32_t kind) {
        delete[] body;
        body = nullptr;
        bodyLength = 0;
        if (data && length >= 1) {
            body = new unsigned char[static_cast<size_t>(length)];
            std::memcpy(body, data, static_cast<size_t>(length));
            bodyLength = length;
        }
        bodyKind = kind;
        reservedAfterBodyKind = 0;
    }
    // The reply bytes (set by the module).
    void SetReply(std::string bytes) {
        replyBuffer = std::move(bytes);
        replyData = replyBuffer.empty() ? nullptr : reinterpret_cast<const unsigned char *>(replyBuffer.data());
        replyLength = static_cast<int32_t>(replyBuffer.size());
    }

    int32_t method = TX_webservice::kHttpPost;
    Pmx::CStringT<char> url;
    TextMap headers;
    Pmx::CStringT<char> sessionToken; // sent as a cookie under each name of sessionTokenCookieNames
    TextMap cookies;
    TextMap formParams;
    int32_t timeValueMs = 0; // time-out of the exchange; 0: the module's default
    const unsigned char *replyData = nullptr;
    int32_t replyLength = 0;
    int32_t replyTransportCode = 0;
    TX_webservice::CallbackableEntity *handler = nullptr;
    unsigned char *body = nullptr;
    int32_t bodyLength = 0;
    int32_t bodyKind = TX_webservice::kBodyNone;
    int32_t reservedAfterBodyKind = 0;
    int32_t requestFlag = 0;
    int32_t requestCategory = 0;
    std::vector<Pmx::CStringT<char>> sessionTokenCookieNames;
    // 0: a certificate that the verification refuses in this exchange is not reported to the host
    // (IKaloAppInstance); the certificate probe, which asks exactly that question, sets it.
    int32_t extraSwitch = 1;

private:
    std::string replyBuffer;
};
