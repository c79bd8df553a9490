#include "WebService/protocol/kReleaseNoteProtocol.h"

#include <pmx/Logging.h>

#include "WebService/protocol/ProtocolFrame.h"

using TX_webservice::kReleaseNoteRequestEntity;

bool kReleaseNoteProtocol::ConstructHttp(kReleaseNoteRequestEntity *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    entity->method = TX_webservice::kHttpGet;
    entity->url = m_api->GetWebDomain(false, false) + "/nws/kr/1.0/kdm/client/release/notes";
    entity->formParams["count"] = std::to_string(handler->noteCount);
    return true;
}

namespace {
bool ReadTexts(const Json::Value &list, std::vector<Pmx::CStringT<char>> &out) {
    if (list.isNull()) return true;
    if (!list.isArray()) return false;
    for (const Json::Value &t : list) {
        if (!t.isString()) return false;
        out.emplace_back(t.asString());
    }
    return true;
}

bool ReadAnswer(const Json::Value &data, TX_webservice::kReleaseNoteResponse &answer) {
    if (!data.isObject()) return false;
    const Json::Value &notes = data["releaseNotes"];
    if (!notes.isNull()) {
        if (!notes.isArray()) return false;
        std::vector<TX_webservice::kReleaseNote_s> list;
        for (const Json::Value &n : notes) {
            std::vector<Pmx::CStringT<char>> texts;
            if (!ReadTexts(n, texts) || texts.size() > 4) return false;
            TX_webservice::kReleaseNote_s note;
            for (size_t i = 0; i < texts.size(); ++i)
                note.texts[i] = texts[i];
            list.push_back(note);
        }
        answer.releaseNotes = list;
    }
    if (!ReadTexts(data["certificatesToBypass"], answer.certificatesToBypass)) return false;
    if (data["accountText"].isString()) answer.accountText = data["accountText"].asString();
    return true;
}
} // namespace

void kReleaseNoteProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kReleaseNoteRequestEntity> frame("[kReleaseNoteProtocol::ParseResponse]", entity);
    if (!frame.handler() || !entity->success) return;
    Json::Value root;
    if (!frame.ShouldDecode() || !krcweb::ParseJson(entity, root) || !root.isObject() || !root["code"].isInt() ||
        root["code"].asInt() != 0 || !ReadAnswer(root["data"], frame.handler()->answer)) {
        PMX_LOG(4) << "[kReleaseNoteProtocol::ParseResponse] no usable answer, length " << entity->replyLength;
        frame.handler()->success = 0;
        if (root.isObject() && root["code"].isInt() && root["code"].asInt() != 0)
            frame.handler()->returnCode = root["code"].asInt();
        else
            frame.handler()->returnCode = krcweb::kReplyUnusable;
    }
}
