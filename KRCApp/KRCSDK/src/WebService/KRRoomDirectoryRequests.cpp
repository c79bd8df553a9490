/*
 * Puts the inputs of the room directory requests into text parameters and reads the JSON replies
 * back into members of the same request object. CollectParams serves the outgoing side and
 * ParseReply the incoming one. Each ParseReply begins with ReadJsonData and leaves the answer
 * members untouched when that returns false. The room lists are appended to, so parsing twice into
 * one object keeps the entries of both replies.
 */
#include "WebService/KRRoomDirectoryRequests.h"

#include <iterator>

#include "WebService/JsonReply.h"
#include "WebService/KRSetupReplies.h"

namespace TX_webservice {

// Only an empty lockCode is left out. The other inputs go out even at their defaults, with
// roomType as its number: KRRoomType_Personal is sent as "2".
int KRSetup_AddRoomRequest::CollectParams(Params &params) const {
    params["name"] = name;
    if (!lockCode.empty()) params["lockCode"] = lockCode;
    params["roomType"] = std::to_string(static_cast<int>(roomType));
    params["text4"] = text4;
    params["number"] = std::to_string(number);
    return static_cast<int>(params.size());
}

void KRSetup_AddRoomRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    answerText = JsonText(data, "roomId");
    answerSensitive = JsonText(data, "roomPasscode");
    answerNumber = JsonInt(data, "number");
    rules = ReadPasscodeRules(JsonMember(data, "passcodeRules"));
}

// An empty name or lockCode is left out, so either can be sent without the other, but an empty
// value cannot be sent for them. number is sent even when it is 0.
int KRSetup_UpdateRoomRequest::CollectParams(Params &params) const {
    params["room"] = room;
    if (!name.empty()) params["name"] = name;
    if (!lockCode.empty()) params["lockCode"] = lockCode;
    params["number"] = std::to_string(number);
    return static_cast<int>(params.size());
}

void KRSetup_UpdateRoomRequest::ParseReply() {
    Json::Value data;
    if (ReadJsonData(*this, data)) rules = ReadPasscodeRules(JsonMember(data, "passcodeRules"));
}

void KRGetAllRoomsRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    // Stored before the check on "rooms", so text is set even when the reply carries no room
    // array.
    text = JsonText(data, "next");
    if (!JsonMember(data, "rooms").isArray()) return;
    for (const Json::Value &r : JsonMember(data, "rooms")) {
        KaloRoomInfo_s room;
        room.text1 = JsonText(r, "id");
        room.text2 = JsonText(r, "name");
        room.text3 = JsonText(r, "email");
        room.text4 = JsonText(r, "locationId");
        ReadScalars(JsonMember(r, "scalars"), room.scalars);
        room.text5 = JsonText(r, "state");
        room.texts = ReadTexts(JsonMember(r, "tags"));
        rooms.push_back(std::move(room));
    }
}

void ListPersonalKaloRoomsRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data) || !JsonMember(data, "rooms").isArray()) return;
    // The braces fill PersonalKaloRoom_s by position: "roomType" is fourth because number stands
    // between text3 and text4. Reordering the struct means reordering this list.
    for (const Json::Value &r : JsonMember(data, "rooms"))
        rooms.push_back({JsonText(r, "id"), JsonText(r, "name"), JsonText(r, "email"), JsonInt(r, "roomType"),
                         JsonText(r, "locationId"), JsonText(r, "meetingNumber"), JsonText(r, "extra")});
}

int KRGetRoomInfoRequest::CollectParams(Params &params) const {
    params["text1"] = text1;
    params["text2"] = text2;
    if (!text3.empty()) params["text3"] = text3;
    AddDeviceInfoFields(deviceInfo, params);
    return static_cast<int>(params.size());
}

void KRGetRoomInfoRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    // The position in this table is the index in the reply's "texts" array, so a new entry in the
    // middle would shift those after it.
    Pmx::CStringT<char> *const texts[] = {&answerText1,  &answerText2,  &answerText3,  &answerText4,  &answerText5,
                                          &answerText6,  &answerText7,  &answerText8,  &answerText9,  &answerText10,
                                          &answerText11, &answerText12, &answerText13, &answerText14, &answerText15,
                                          &answerText16, &answerText17};
    const Json::Value &list = JsonMember(data, "texts");
    // The loop runs over the table, not over the reply. With 5 strings in the list, answerText1 to
    // answerText5 are filled and the remaining 12 become empty; an element that is not a string
    // empties just its own slot.
    for (Json::ArrayIndex i = 0; i < std::size(texts); ++i)
        *texts[i] = list.isArray() && list.size() > i && list[i].isString() ? Pmx::CStringT<char>(list[i].asString())
                                                                            : Pmx::CStringT<char>();
    number1 = JsonInt(data, "number1");
    number2 = JsonInt(data, "number2");
    number64 = JsonInt64(data, "number64");
    number8 = JsonInt64(data, "number8");
    number3 = JsonInt(data, "number3");
    ReadPassiveInfo(JsonMember(data, "handshake"), passiveInfo);
}

} // namespace TX_webservice
