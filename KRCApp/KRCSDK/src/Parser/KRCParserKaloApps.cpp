/*
 * Copies the apps data of room and meeting messages into plain records and hands them on. The two
 * notification methods look for their sub-message, fill a record and post it with ParseDone; the
 * two static converters fill a record that the caller owns and post nothing. A notification
 * without a required part is logged and answered with false before anything is posted.
 */
#include "Parser/KRCParserKaloApps.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

bool KRCParserKaloApps::ParseKaloAppsNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_kalo_apps()) {
        KRC_LOG(3) << "kalo_apps is absent ";
        return false;
    }
    const wire::PTKaloAppsNOT &in = notification.kalo_apps();
    KRCPTKaloAppsNot out;
    // The status is optional: without it the event is still posted, with statusNotify as the
    // record's constructor left it.
    if (in.has_apps_status_kpns_notify()) {
        KRCKaloAppsStatusKpnsNotify status;
        ParseKaloAppsStatusNotify(in.apps_status_kpns_notify(), status);
        out.statusNotify = status;
    }
    ParseDone(KRCPtEventKaloApps, "KRCPtEventKaloApps", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

bool KRCParserKaloApps::ParseKaloAppsStatusNotify(const wire::KaloAppsStatusKpnsNotify &in,
                                                  KRCKaloAppsStatusKpnsNotify &out) {
    if (in.has_status()) out.status = in.status();
    if (in.has_data()) out.data = in.data();
    return true;
}

bool KRCParserKaloApps::ParseMeetingKaloAppsNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_kalo_apps()) {
        KRC_LOG(3) << "meeting_kalo_apps is absent ";
        return false;
    }
    const wire::MeetingKaloAppsNOT &in = notification.meeting_kalo_apps();
    if (!in.has_action()) {
        KRC_LOG(3) << "action is absent ";
        return false;
    }
    KRCMeetingKaloAppsNot out;
    // The token is copied for action 0 alone. With another action, say 1, the event is still
    // posted and the method returns true, but action and token keep their constructed values.
    if (in.action() == 0) { // APP_ACCESS_TOKEN
        out.action = 0;
        out.token = in.token();
    }
    ParseDone(KRCMeetingEventKaloApps, "KRCMeetingEventKaloApps", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

bool KRCParserKaloApps::ParseKaloAppsProto(const wire::KappsProto &in, kalo_data::KappProtoDef_s &out) {
    if (in.has_kapps_context()) out.kappsContext = in.kapps_context();
    if (in.has_kapps_index_url()) out.kappsIndexUrl = in.kapps_index_url();
    if (in.has_kapps_device_nonce()) out.kappsDeviceNonce = in.kapps_device_nonce();
    if (in.has_kapps_url()) out.kappsUrl = in.kapps_url();
    if (in.has_kapps_detail_url()) out.kappsDetailUrl = in.kapps_detail_url();
    if (in.has_kapps_client_id()) out.kappsClientId = in.kapps_client_id();
    if (in.has_flag_7()) out.flag7 = in.flag_7();
    if (in.has_kapps_api_url()) out.kappsApiUrl = in.kapps_api_url();
    if (in.has_kaloroom_app_client_id()) out.kaloRoomAppClientId = in.kaloroom_app_client_id();
    if (in.has_refresh_url()) out.refreshUrl = in.refresh_url();
    if (in.has_flag_16()) out.flag16 = in.flag_16();
    if (in.has_value_17()) out.value17 = in.value_17();
    if (in.has_value_18()) out.value18 = in.value_18();
    if (in.has_kapps_info_url()) out.kappsInfoUrl = in.kapps_info_url();
    for (const wire::KaloLabClient &client : in.lab_clients()) {
        kalo_data::LabClientDef_s entry;
        // Read without presence checks: protobuf gives the default value for an absent field, so a
        // client without a key is filed under the default key.
        entry.name = client.name();
        entry.clientId = client.client_id();
        entry.homeUrl = client.home_url();
        entry.value4 = client.value_4();
        entry.key5 = client.client_key();
        entry.flag6 = client.flag_6();
        // The key is read to find the slot before the move assignment empties entry. Clients from
        // an earlier call on the same out stay, as nothing clears the table.
        out.labClients[entry.key5] = std::move(entry);
    }
    // Set even when the message had no field at all, so it marks that a definition was read, not
    // that it has content.
    out.isSet = 1;
    return true;
}

} // namespace KRC
