#pragma once
// Protocol object of the release notes: GET <web domain>/nws/kr/1.0/kdm/client/release/notes with
// the note count; the JSON answer fills the handler's record.

#include <webservice/HttpRequestEntity.h>

#include "WebService/kReleaseNoteRequestEntity.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kReleaseNoteProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(TX_webservice::kReleaseNoteRequestEntity *handler, HttpRequestEntity *entity);
    // success stays non-zero only for a reply {"code": 0, "data": {...}} of the expected form.
    void ParseResponse(HttpRequestEntity *entity);
};
