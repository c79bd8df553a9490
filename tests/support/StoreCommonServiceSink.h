#pragma once
// The application's side of the common service as the tests play it: in-memory stores for the
// end points and the key-value settings, a locale, and no device answers. Tests derive from it
// for the callbacks they watch.

#include <map>
#include <string>

#include "Common/IKRCCommonServiceSink.h"

namespace krctest {

struct StoreCommonServiceSink : KRC::IKRCCommonServiceSink {
    using Text = Pmx::CStringT<char>;

    std::map<std::string, std::string> endPoints;
    std::map<std::string, std::string> values;
    std::map<std::string, int> writes;
    int locale = 0;

    bool OnLoadEndPointsFromDBForKPController(const Text &key, Text &out) override {
        auto it = endPoints.find(key.str());
        if (it != endPoints.end()) out = it->second;
        return true;
    }
    bool OnStoreEndPointsToDBForKPController(const Text &key, const Text &value) override {
        endPoints[key.str()] = value.str();
        return true;
    }
    bool OnQueryWithKeyFromDBForKPController(const Text &key, Text &out) override {
        auto it = values.find(key.str());
        if (it != values.end()) out = it->second;
        return true;
    }
    bool OnSetKeyValueToDBForKPController(const Text &key, const Text &value) override {
        values[key.str()] = value.str();
        ++writes[key.str()];
        return true;
    }
    int OnGetDeviceLocale() override { return locale; }
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &) override {}
};

} // namespace krctest
