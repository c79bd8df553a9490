// The module is found and created the way the SDK does it; the header-only base classes of its
// interface keep their copy and ownership rules.

#include <gtest/gtest.h>

#include <pmx/Logging.h>
#include <pmx/ModuleLoader.h>
#include <webservice/CallbackableEntity.h>
#include <webservice/RequestTypes.h>

#include "ModuleFixture.h"

using namespace TX_webservice;

TEST(KWebModuleLoad, FactoryCreatesModuleWithApiAndLifecycle) {
    logging::ScopedLogCapture capture;
    kwebtest::LoadedModule m;
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_STREQ(m.module()->GetClassID(), "com.Tarnix.module.WebService");
    EXPECT_STREQ(m.module()->GetClientName(), "com.Tarnix.module.WebService");
    ASSERT_NE(m.api(), nullptr);
    EXPECT_NE(m.api()->GetCrypto(), nullptr);
    EXPECT_NE(m.api()->GetMQTTChannel(), nullptr);
    EXPECT_TRUE(m.api()->GetKaloSessionID().empty());
    EXPECT_TRUE(m.api()->GetNwsAccessToken().empty());
    // Module lines reach the host's log through the hook.
    EXPECT_TRUE(capture.Contains("kwebservice: started"));

    m.api()->SetWebDomain("example.invalid/");
    EXPECT_EQ(m.api()->GetWebDomain(false, false), "https://example.invalid");
    m.api()->SetWebDomain("https://a.invalid:8443");
    EXPECT_EQ(m.api()->GetWebDomain(false, false), "https://a.invalid:8443");
}

TEST(KWebModuleLoad, OnlyTheFactoryIsExported) {
    std::string error;
    void *lib = Pmx::ModuleLoader::Load("kwebservice", &error);
    ASSERT_NE(lib, nullptr) << error;
    EXPECT_NE(Pmx::ModuleLoader::Symbol(lib, "TXWebService_CreateModule"), nullptr);
    // Internals stay hidden (no second copy of the platform layer leaks into the process).
    EXPECT_EQ(Pmx::ModuleLoader::Symbol(lib, "PmxMQ_GetService"), nullptr);
    Pmx::ModuleLoader::Unload(lib);
}

namespace {

struct Entity : CallbackableEntity {
    explicit Entity(int *destroyed) : CallbackableEntity(50013), destroyed(destroyed) {}
    Entity(const Entity &o) = default;
    ~Entity() override { ++*destroyed; }
    CallbackableEntity *Clone() const override { return new Entity(*this); }
    void Invoke() override {}
    int *destroyed;
};

} // namespace

TEST(KWebInterfaceTypes, EntityCopyStartsFreshAndLastReleaseDestroys) {
    int destroyed = 0;
    auto *e = new Entity(&destroyed);
    e->AddRef();
    e->AddRef();
    e->requestID = "R1";
    e->success = 1;
    e->returnCode = 7;
    e->requestAttribute1 = "a1";
    e->requestAttribute2 = "a2";
    e->httpResponseCode = 200;
    e->transportCode = 35;
    e->moduleValue = 1234567890123;
    e->moduleText = "m";
    e->moduleFlag = 9;

    std::unique_ptr<CallbackableEntity> c(e->Clone());
    EXPECT_EQ(c->refCount, 0);
    EXPECT_TRUE(c->requestID.empty());
    EXPECT_TRUE(c->moduleText.empty());
    EXPECT_EQ(c->transportCode, 0);
    EXPECT_EQ(c->success, 1);
    EXPECT_EQ(c->entityKind, 50013);
    EXPECT_EQ(c->returnCode, 7);
    EXPECT_EQ(c->requestAttribute1, "a1");
    EXPECT_EQ(c->requestAttribute2, "a2");
    EXPECT_EQ(c->httpResponseCode, 200);
    EXPECT_EQ(c->moduleValue, 1234567890123);
    EXPECT_EQ(c->moduleFlag, 9);

    e->Release();
    EXPECT_EQ(destroyed, 0);
    e->Release();
    EXPECT_EQ(destroyed, 1);
    c.reset();
    EXPECT_EQ(destroyed, 2);
}


// The push payloads come from the web: one nested deeper than the reader's limit is refused like any
// other text that does not read (the reader throws there; the module must not end with it).
TEST(KWebPayloads, PayloadsNestedPastTheReadersLimitAreRefused) {
    kwebtest::LoadedModule m;
    ASSERT_TRUE(m.ok()) << m.error();
    ITXPayloadParser *parser = m.api()->GetPayloadParser();
    ASSERT_NE(parser, nullptr);
    for (const size_t depth : {65u, 5000u}) {
        std::string nested = "{\"features\":";
        for (size_t i = 0; i < depth; ++i)
            nested += "{\"a\":";
        nested += "1" + std::string(depth + 1, '}');
        const Pmx::CStringT<char> payload(nested);
        KRFeatures_s features;
        KRFeatureAmendmentResponse_s amendment;
        KRRemoteCommandNotify_s command;
        EXPECT_FALSE(parser->ParseKRFeatures(payload, features)) << depth;
        EXPECT_FALSE(parser->ParseFeatureAmendmentResponse(payload, amendment)) << depth;
        EXPECT_FALSE(parser->ParseRemoteCommandNotify(payload, command)) << depth;
    }
}
