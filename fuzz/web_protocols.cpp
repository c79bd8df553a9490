// The replies of the room web protocols (protobuf web Responses and JSON) as their parsers read them
// on completion: the whiteboard and device-management tokens, the room's address and public key,
// the calendar assignment, the third-party controller's tokens, connection information and device
// reports, hot desks, pairing (hand-shake information, MQTT server, pair codes, companion pairing,
// token checks, events, notifications, modes), room features (gallery, geofence, whiteboard owner,
// token checks), the small calls (passive hand-shake, command acknowledgements, certificate test,
// uploads), release notes, problem reports and workspaces. Byte 0 picks the parser, byte 1 the
// transport's outcome (success, or a failure and its code); the rest is the reply.
// Checked: a parser holds the caller's handler only while it runs (its references are as before),
// and the same reply gives the same result again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <webservice/HttpRequestEntity.h>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "FuzzQuiet.h"
#include "WebService/kCloudWBHandlers.h"
#include "WebService/kKRAddressHandlers.h"
#include "WebService/kKRAssignCalendarRequestHandler.h"
#include "WebService/kKRCSDKForThirdPartyHandlers.h"
#include "WebService/kKRHotDeskHandlers.h"
#include "WebService/kKRPairingSideHandlers.h"
#include "WebService/kKRRoomFeatureHandlers.h"
#include "WebService/kKRSmallCallHandlers.h"
#include "WebService/kWorkspaceHandlers.h"
#include "WebService/protocol/kCloudWBProtocols.h"
#include "WebService/protocol/kKRAddressProtocols.h"
#include "WebService/protocol/kKRAssignCalendarProtocol.h"
#include "WebService/protocol/kKRCSDKForThirdPartyProtocol.h"
#include "WebService/protocol/kKRHotDeskProtocol.h"
#include "WebService/protocol/kKRPairingSideProtocols.h"
#include "WebService/protocol/kKRRoomFeatureProtocols.h"
#include "WebService/protocol/kKRSmallCallProtocols.h"
#include "WebService/protocol/kWorkspaceProtocol.h"

namespace {

using namespace kWebService_Biz;

// A handler as the SDK's bindings make it concrete.
template <class H> class Handler final : public H {
public:
    TX_webservice::CallbackableEntity *Clone() const override { return nullptr; }
    void Invoke() override {}
};

// The entity as the SDK's bindings make it concrete.
class Entity final : public HttpRequestEntity {
public:
    using HttpRequestEntity::HttpRequestEntity;
    TX_webservice::CallbackableEntity *Clone() const override { return nullptr; }
    void Invoke() override {}
};

struct Reply {
    bool success;
    int32_t returnCode;
    int32_t httpStatus;
    std::string bytes;
};

// What the handler was told: its success and result.
using Outcome = std::pair<int32_t, int32_t>;
using Parser = std::function<Outcome(const Reply &)>;

template <class H, class P> Parser Parse(void (P::*parse)(HttpRequestEntity *)) {
    return [parse](const Reply &reply) {
        auto *handler = new Handler<H>();
        handler->AddRef();
        auto *entity = new Entity(handler);
        entity->success = reply.success ? 1 : 0;
        entity->returnCode = reply.returnCode;
        entity->httpResponseCode = reply.httpStatus;
        entity->SetReply(reply.bytes);
        P protocol;
        (protocol.*parse)(entity);
        FUZZ_CHECK(handler->refCount == 2);
        const Outcome outcome{handler->success, handler->returnCode};
        delete entity;
        FUZZ_CHECK(handler->refCount == 1);
        handler->Release();
        return outcome;
    };
}

const std::vector<Parser> &Parsers() {
    static const std::vector<Parser> all = {
        Parse<kCloudWBDocIdRequestHandler>(&kCloudWBProtocol::ParseDocIdResponse),
        Parse<kRefreshTokenWithKDMTokenRequestHandler>(&kRefreshTokenWithKDMTokenProtocol::ParseResponse),
        Parse<kKRUpdateAddressRequestHandler>(&kKRUpdateAddressProtocol::ParseResponse),
        Parse<kKRUploadPublicKeyRequestHandler>(&kKRUploadPublicKeyProtocol::ParseResponse),
        Parse<kKRAssignCalendarRequestHandler>(&kKRAssignCalendarProtocol::ParseResponse),
        Parse<kExchangeNwsTokenHandler>(&kKRCSDKForThirdPartyProtocol::ParseExchangeNwsTokenResponse),
        Parse<kRefreshNwsRfsTokenHandler>(&kKRCSDKForThirdPartyProtocol::ParseRefreshNwsRfsTokenResponse),
        Parse<kRefreshNwsAccessTokenHandler>(&kKRCSDKForThirdPartyProtocol::ParseRefreshNwsAccessTokenResponse),
        Parse<kRoomConnectionInfoHandler>(&kKRCSDKForThirdPartyProtocol::ParseRoomConnectionInfoResponse),
        Parse<kReportDeviceInfoHandler>(&kKRCSDKForThirdPartyProtocol::ParseReportDeviceInfoResponse),
        Parse<kRemoveDeviceHandler>(&kKRCSDKForThirdPartyProtocol::ParseRemoveDeviceResponse),
        Parse<kKRGetHotDeskDataHandler>(&kKRHotDeskProtocol::ParseGetHotDeskDataResponse),
        Parse<kKRGetHotDeskCalendarEventsHandler>(&kKRHotDeskProtocol::ParseGetHotDeskCalendarEventsResponse),
        Parse<kKRReserveHotDeskEventHandler>(&kKRHotDeskProtocol::ParseReserveHotDeskEventResponse),
        Parse<kKRDeleteHotDeskEventHandler>(&kKRHotDeskProtocol::ParseDeleteHotDeskEventResponse),
        Parse<kKRGetHandShakePublicInfoRequestHandler>(&kKRGetHandShakePublicInfoProtocol::ParseResponse),
        Parse<kKRGetMQTTServerRequestHandler>(&kKRGetMQTTServerProtocol::ParseResponse),
        Parse<kKRGetPairCodeForKaloClientRequestHandler>(&kKRGetPairCodeForKaloClientProtocol::ParseResponse),
        Parse<kKRCompanionPairMainKRRequestHandler>(&kKRCompanionPairMainKRProtocol::ParseResponse),
        Parse<kKRVerifyThirdPartyKRCTokenRequestHandler>(&kKRVerifyThirdPartyKRCTokenProtocol::ParseResponse),
        Parse<kReportEventHandler>(&kReportEventProtocol::ParseResponse),
        Parse<kKRGetNotifyEventRequestHandler>(&kKRGetNotifyEventProtocol::ParseResponse),
        Parse<kKRSetModeRequestHandler>(&kKRSetModeProtocol::ParseResponse),
        Parse<kKRGetBioGalleryRequestHandler>(&kKRGetBioGalleryProtocol::ParseResponse),
        Parse<kKRQueryFeatureGeofenceRequestHandler>(&kKRQueryFeatureGeofenceProtocol::ParseResponse),
        Parse<kKRChangeWhiteBoardOwnerByEmailRequestHandler>(&kKRChangeWhiteBoardOwnerByEmailProtocol::ParseResponse),
        Parse<kKRChangeWhiteBoardOwnerByQRRequestHandler>(&kKRChangeWhiteBoardOwnerByQRProtocol::ParseResponse),
        Parse<kKRVerifyPlexaroTokenHandler>(&kKRVerifyPlexaroTokenProtocol::ParseResponse),
        Parse<kKRGetHandShakePassiveInfoRequestHandler>(&kKRGetHandShakePassiveInfoProtocol::ParseResponse),
        Parse<kKRRemoteCommandAckHandler>(&kKRRemoteCommandAckProtocol::ParseResponse),
        Parse<kKRCertWarningTestRequestHandler>(&kKRCertWarningTestProtocol::ParseResponse),
        Parse<kUnbindWorkspaceEventHandler>(&kWorkspaceProtocol::ParseUnbindEventResponse),
        Parse<kVerifyDeleteWorkspaceEventHandler>(&kWorkspaceProtocol::ParseVerifyDeleteEventResponse),
        Parse<kGetRoomOccupancyStatusEventHandler>(&kWorkspaceProtocol::ParseRoomOccupancyStatusEventResponse),
        Parse<kRoomsWorkModeHandler>(&kRoomsWorkModeProtocol::ParseResponse),
        Parse<kKRStatisticalReportHandler>(&kKRStatisticalReportProtocol::ParseResponse),
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 2) return 0;
    const std::vector<Parser> &parsers = Parsers();
    const Parser &parse = parsers[data[0] % parsers.size()];
    // Byte 1: success when its top bit is clear; otherwise a transport code (1-99), or with bit 6 the
    // certificate refusal.
    Reply reply;
    reply.success = (data[1] & 0x80) == 0;
    reply.returnCode =
        reply.success ? 0
                      : ((data[1] & 0x40) ? TX_webservice::kReturnCodeCertificateRefused : 1 + (data[1] & 0x3f) % 99);
    reply.httpStatus = reply.success ? 200 : 0;
    reply.bytes.assign(reinterpret_cast<const char *>(data + 2), size - 2);
    const Outcome first = parse(reply);
    FUZZ_CHECK(parse(reply) == first);
    return 0;
}
