#pragma once
// The module requests of the room settings (type 27) and of the profile amendment (type 1); forms
// in the module's web-call table. The completion parses the reply (ParseReply).

#include <vector>

#include <webservice/BaseRequest.h>
#include <webservice/RequestTypes.h>

#include "WebService/KRProfileRecords_s.h"

namespace TX_webservice {

class GetKRSettingsRequest : public BaseRequest {
public:
    GetKRSettingsRequest() : BaseRequest(kRequestTypeGetKRSettings) {}
    int CollectParams(Params &params) const override;
    // resultCode: the transport's or HTTP result; else the web's "result", or 5002 for a reply
    // that cannot be read or a success without the profile. The records come from the profile.
    void ParseReply();

    Pmx::CStringT<char> settingsKey;
    RoomIssueConfiguration_s roomIssueConfiguration;
    Pmx::CStringT<char> roomShortName;
    WebUserProfile webProfile; // the web's profile as it came
    UserProfile userProfile;
};

class ProfileAmendentRequest : public BaseRequest {
public:
    ProfileAmendentRequest() : BaseRequest(kRequestTypeProfileAmendent) {}
    int CollectParams(Params &params) const override;
    // As GetKRSettingsRequest::ParseReply, for the amendment.
    void ParseReply();

    std::vector<ChangedField> changedFields;
    WebProfileAmendment webAmendment; // as it came
    ProfileAmendment_s amendment;
};

} // namespace TX_webservice
