/*
 * Converts the room's init-connect answer: the room snapshot first, then at most one meeting part.
 * A meeting snapshot wins over integration-meeting info, which is not read when both are present.
 * The record's result and requestID are not set here.
 */
#include "Parser/KRCInitConnectRes.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

bool KRCParserManager::ParseInitConnectInfos(const wire::InitConnectRES &in, KRCInitConnectRes &out) const {
    out.event = KRCPtEventInitConnect;
    out.valid = true;
    bool result = ParsePTInitInfos(in.pt_init_infos(), out.ptInitInfos);
    if (in.has_meeting_init_info()) {
        // Parsed into a local, so a snapshot that fails part-way leaves mtInitInfos unset, not
        // half filled.
        KRCMeetingInitInfos meeting;
        result = ParseMeetingInitInfos(in.meeting_init_info(), meeting);
        if (result) out.mtInitInfos = meeting;
    } else if (in.has_integration_meeting_init_info()) {
        // The meeting parser converts the integration meeting here as in its notice.
        KRCIntegrationMeetingInfo integration;
        m_parserMeeting.ParseIntegrationMeetingInfo(in.integration_meeting_init_info(), integration);
        out.integrationMeetingInfo = integration;
        result = true;
    } else {
        KRC_LOG_OBJ(3, this, "ParseInitConnectRES") << "meeting info is absent";
    }
    return result;
}

} // namespace KRC
