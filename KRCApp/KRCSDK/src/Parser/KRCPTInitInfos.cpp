#include "Parser/KRCPTInitInfos.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"

namespace KRC {

bool KRCParser::ParsePTInitInfos(const wire::PTInitInfos& infos, KRCPTInitInfos& out) const {
    out.valid = true;
    return infos.has_feature_list();
}

} // namespace KRC
