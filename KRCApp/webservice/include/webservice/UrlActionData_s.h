#pragma once
// An action URL ("scheme://action/path?name=value&...") taken apart: the scheme in lower case,
// the action (the URL's host), the path and the query's parameters, percent-decoded, in order.

#include <utility>
#include <vector>

#include <pmx/CStringT.h>

namespace TX_webservice {

struct UrlActionData_s {
    Pmx::CStringT<char> scheme;
    Pmx::CStringT<char> action;
    Pmx::CStringT<char> path;
    std::vector<std::pair<Pmx::CStringT<char>, Pmx::CStringT<char>>> params;
};

} // namespace TX_webservice
