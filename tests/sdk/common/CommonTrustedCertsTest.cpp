// The trusted certificates the web-service module asks about reach the application through the
// common service unchanged; without an application sink, and from the root's sink, the answer is
// false and the list is left as it was.

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include <memory>
#include <vector>

#include "Common/IKRCServiceManager.h"
#include "Common/KRCCommonService.h"
#include "Common/KRCServiceNames.h"
#include "KRCSDKCommonServiceSink.h"
#include "StoreCommonServiceSink.h"
#include "WebService/IKRCWebServiceSink.h"

using namespace KRC;
using kalo_data::KaloCertItem_s;

namespace {

struct CertStoreSink : krctest::StoreCommonServiceSink {
    std::vector<KaloCertItem_s> trusted;
    bool OnQueryAllTrustedCertsForKPController(std::vector<KaloCertItem_s> &items) override {
        items.insert(items.end(), trusted.begin(), trusted.end());
        return true;
    }
    bool OnAddTrustedCertForKPController(const KaloCertItem_s &item) override {
        trusted.push_back(item);
        return true;
    }
};

KaloCertItem_s Item(const char *host) { return KaloCertItem_s{host, "ab:cd", "-----BEGIN CERTIFICATE-----"}; }

} // namespace

TEST(CommonTrustedCerts, ForwardedToTheSinkUnchangedAndRefusedWithoutOne) {
    IKRCServiceManager *manager = IKRCServiceManager::CreateInstance(0, 150);
    auto common = std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(kCommonServiceName));
    ASSERT_TRUE(common);
    IKRCWebServiceSink &asked = *common; // as the web facade asks

    std::vector<KaloCertItem_s> items{Item("kept.example")};
    {
        logging::ScopedLogCapture log;
        EXPECT_FALSE(asked.OnAddTrustedCertForKPController(Item("a.example"))); // no sink yet
        EXPECT_FALSE(asked.OnQueryAllTrustedCertsForKPController(items));
        EXPECT_EQ(items.size(), 1u);
        EXPECT_FALSE(log.Contains("Unsafe Call")) << "no sink, no trusted certificates: nothing to report";
    }

    auto root = std::make_shared<KRCSDK::KRCSDKCommonServiceSink>();
    common->RegisterSink(root->GetPtr());
    EXPECT_FALSE(asked.OnAddTrustedCertForKPController(Item("a.example")));
    EXPECT_FALSE(asked.OnQueryAllTrustedCertsForKPController(items));
    EXPECT_EQ(items.size(), 1u); // the root's sink leaves the list untouched

    auto store = std::make_shared<CertStoreSink>();
    common->RegisterSink(store);
    EXPECT_TRUE(asked.OnAddTrustedCertForKPController(Item("a.example")));
    EXPECT_TRUE(asked.OnAddTrustedCertForKPController(Item("b.example")));
    std::vector<KaloCertItem_s> all;
    EXPECT_TRUE(asked.OnQueryAllTrustedCertsForKPController(all));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].host, "a.example");
    EXPECT_EQ(all[1].host, "b.example");
    EXPECT_EQ(all[1].fingerprint, "ab:cd");
    EXPECT_EQ(all[1].certificate, "-----BEGIN CERTIFICATE-----");

    store.reset(); // the sink has ended: false again
    EXPECT_FALSE(asked.OnQueryAllTrustedCertsForKPController(all));
    EXPECT_EQ(all.size(), 2u);

    common.reset();
    IKRCServiceManager::DestroyInstance();
}
