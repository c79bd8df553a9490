#pragma once
// The one calendar event record every calendar provider hands upward: the provider's event record
// converted (CKMCalenderUtility), with the meeting link, number and passcode found in its texts.
// A plain value, copied member by member. Fields named _aux_* are carried through copies but
// filled by nothing in this system.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <pmx/CStringT.h>

#include <webservice/CalendarEventRecords.h>

namespace kalo_calendarapp {

using CalText = Pmx::CStringT<char>;

// Records of the spare fields: only their members are given.
struct CalendarAuxGroup_s {
    CalText text1, text2;
    std::vector<TX_webservice::Attendee_s> members;
    int64_t number1 = 0;
    int32_t number2 = 0;
};
struct CalendarAuxPair_s {
    CalText text1, text2;
    int64_t number = 0;
};
struct CalendarAuxTriple_s {
    CalText text1, text2, text3;
    int64_t number = 0;
};
struct CalendarAuxQuad_s {
    CalText text1, text2, text3, text4;
    int64_t number = 0;
};
struct CalendarAuxFive_s {
    std::array<CalText, 5> texts;
    int64_t number = 0;
};
struct CalendarAuxSix_s {
    std::array<CalText, 6> texts;
    std::vector<CalText> more;
};
struct CalendarAuxEleven_s {
    std::array<CalText, 11> texts;
    struct Nested {
        CalText text1, text2;
        int64_t number = 0;
    } nested;
    int64_t number = 0;
};
struct CalendarAuxDetails_s {
    std::array<CalText, 3> texts1;
    int64_t number1 = 0;
    std::vector<CalendarAuxTriple_s> list1;
    std::vector<CalendarAuxFive_s> list2;
    std::vector<CalendarAuxQuad_s> list3;
    std::array<CalText, 4> texts2;
    std::array<int64_t, 2> numbers2{0, 0};
    std::array<CalText, 2> texts3;
    int64_t number3 = 0;
    CalText text4;
    int64_t number4 = 0;
    CalText text5;
    int64_t number5 = 0;
    int32_t number6 = 0;
    CalText text6;
    int32_t number7 = 0;
    std::array<CalText, 4> texts7;
    std::array<int32_t, 2> numbers8{0, 0};
};
struct CalendarAuxBlock_s {
    std::array<int64_t, 7> wide{};
    int32_t narrow = 0;
};

} // namespace kalo_calendarapp

struct GOOGCalendarEvent_s {
    using Text = Pmx::CStringT<char>;

    GOOGCalendarEvent_s() {
        _aux_map_1.max_load_factor(1.0f);
        _aux_set_2.max_load_factor(1.0f);
        _aux_map_2.max_load_factor(1.0f);
    }

    Text _aux_text_1;
    Text _event_id;
    Text _ical_uid;
    Text _change_key;
    int64_t _meetNo = 0;
    int64_t _meetingOmn = 0;
    Text _aux_text_2;
    Text _summary;
    Text _start_time;
    Text _end_time;
    int64_t _start_timestamp = -1;
    int64_t _end_timestamp = -1;
    Text _time_zone;
    Text _creator_email;
    Text _creator_name;
    int32_t _is_private = 0;
    int64_t _scheduled_from = 0;
    Text _description;
    Text _aux_text_3;
    Text _password;
    int32_t _aux_int_1 = 0;
    Text _aux_text_4;
    std::set<Text> _aux_set_1;
    Text _aux_text_5;
    Text _aux_text_6;
    Text _aux_text_7;
    Text _aux_text_8;
    Text _aux_text_9;
    Text _access_role;
    std::set<Text> _effective_rights;
    Text _check_in_status;
    Text _location;
    Text _personal_link;
    Text _organizer_email;
    Text _organizer_name;
    Text _aux_text_10;
    int32_t _aux_int_2 = 0;
    int32_t _instance_type = 0; // 1 single, 2 series master, 3 occurrence, 4 exception
    Text _recurring_event_id;
    Text _absent_times_for_recurring_meeting;
    Text _free_busy_status;
    int32_t _is_all_day = 0;
    int32_t _has_organizer_flag = 0;
    int32_t _is_organizer = 0;
    std::vector<TX_webservice::Attendee_s> _attendees;
    std::vector<kalo_calendarapp::CalendarAuxGroup_s> _aux_groups;
    std::unordered_map<Text, kalo_calendarapp::CalendarAuxPair_s> _aux_map_1;
    int32_t _aux_int_3 = 0;
    std::vector<TX_webservice::Attendee_s> _aux_attendees;
    Text _updated;
    int64_t _unique_meeting_num = 0;
    int32_t _aux_int_4 = 0;
    Text _ews_uid;
    Text _uid;
    Text _join_url;
    Text _join_domain;
    std::vector<TX_webservice::Attendee_s> _resources;
    int32_t _aux_int_5 = -1;
    int32_t _allow_new_time_proposals = 1;
    int32_t _response_requested = 1;
    Text _strEventDirectMeetingJoinUrl;
    Text _strEventDirectMeetingViewUrl;
    Text _aux_text_11;
    Text _aux_text_12;
    Text _status;
    Text _recurrence;
    Text _color_id;
    int32_t _guests_can_invite_others = 1;
    int32_t _guests_can_modify = 0;
    int32_t _guests_can_see_other_guests = 1;
    int32_t _visibility = 0;
    Text _original_start_time;
    int64_t _original_start_timestamp = 0;
    Text _original_start_time_zone;
    int32_t _reminders_use_default = 1;
    std::vector<TX_webservice::CalendarReminder_> _reminder_overrides;
    int32_t _is_busy = 1;
    std::vector<TX_webservice::EventAttachment_s> _attachments;
    std::array<int64_t, 2> _aux_wide_1{0, 0};
    Text _html_link;
    Text _guest_local_change;
    Text _meeting_url;
    int32_t _url_has_password = 0;
    int32_t _password_from_url = 0;
    std::array<int64_t, 6> _aux_block_1{};
    Text _aux_text_13;
    Text _aux_text_14;
    int32_t _aux_int_6 = 0;
    Text _created;
    std::vector<kalo_calendarapp::CalendarAuxEleven_s> _aux_records_1;
    std::vector<kalo_calendarapp::CalendarAuxFive_s> _aux_records_2;
    std::vector<kalo_calendarapp::CalendarAuxQuad_s> _aux_records_3;
    kalo_calendarapp::CalendarAuxDetails_s _aux_details;
    std::vector<kalo_calendarapp::CalendarAuxPair_s> _aux_records_4;
    std::vector<kalo_calendarapp::CalendarAuxSix_s> _aux_records_5;
    Text _aux_text_15;
    Text _aux_text_16;
    int32_t _aux_int_7 = 0;
    int32_t _private_flag_copy = 0; // equals _is_private after a conversion
    int64_t _aux_wide_2 = 0;
    Text _create_event_type;
    int32_t _event_type = 0; // 0 default, 1 focus time, 2 out of office, 3 working location
    int32_t _attendees_omitted = 0;
    int64_t _aux_wide_3 = 0;
    Text _self_response_status;
    Text _outlook_response_text;
    Text _aux_text_17;
    int32_t _is_cancelled = 0;
    std::array<int32_t, 4> _aux_block_2{};
    Text _event_user_id;
    Text _aux_text_18;
    Text _aux_text_19;
    Text _ooo_auto_decline_mode;
    Text _ooo_decline_message;
    int32_t _ooo_status = 0;
    int32_t _has_event_directory_link = 0;
    int64_t _aux_wide_4 = 0;
    int32_t _aux_int_8 = 9;
    std::array<int64_t, 3> _aux_block_3{};
    std::vector<kalo_calendarapp::CalendarAuxPair_s> _aux_records_6;
    std::vector<kalo_calendarapp::CalendarAuxPair_s> _aux_records_7;
    int64_t _aux_wide_5 = 0;
    Text _aux_text_20;
    Text _aux_text_21;
    Text _aux_text_22;
    int64_t _aux_wide_6 = 0;
    int32_t _aux_int_9 = 0;
    Text _aux_text_23;
    kalo_calendarapp::CalendarAuxBlock_s _aux_block_4;
    std::unordered_set<Text> _aux_set_2;
    std::map<Text, Text> _extended_properties;
    std::array<Text, 7> _working_location; // [0] type, [5] office label, [6] custom label
    int32_t _focus_auto_decline_mode = 0;
    Text _focus_decline_message;
    int32_t _focus_chat_status = 0;
    int32_t _aux_int_10 = 0;
    Text _aux_text_24;
    Text _aux_text_25;
    Text _aux_text_26;
    int32_t _aux_int_11 = 0;
    std::vector<kalo_calendarapp::CalendarAuxPair_s> _aux_records_8;
    std::unordered_map<Text, std::shared_ptr<kalo_calendarapp::CalendarAuxPair_s>> _aux_map_2;
    Text _huddle_url;
    std::array<int64_t, 2> _aux_wide_7{0, 0};
    int32_t _from_conference_data = 0;
};

// The batch listing's result for one calendar: the sub-requests' status (200, another HTTP status,
// or -1) and the events of all sub-requests for that calendar.
struct GOOGCalendarBatchListEventsResponse_s {
    int32_t aux = 0;
    int32_t result = -1;
    Pmx::CStringT<char> text1, text2, text3;
    std::vector<GOOGCalendarEvent_s> events;
};

