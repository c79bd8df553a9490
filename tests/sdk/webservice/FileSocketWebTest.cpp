// Downloads by file id through the module's file service (progress and completion on the SDK
// thread, the file kept inside its target directory, failures never reported as success), uploads
// to the file server (the bytes copied once, the signed-in account's token the caller chose, the
// file id posted; refusals before anything is sent), the web socket's keys, and the module's
// questions to the host reaching the common service.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Common/KRCCommonService.h"
#include "ModuleFaces.h"
#include "StoreCommonServiceSink.h"
#include "WebTestEnv.h"
#include "meeting.pb.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;
namespace fs = std::filesystem;

// Present when the program runs with the address sanitizer's run-time (the tests themselves are
// built without instrumentation, so this is asked when they run).
extern "C" int __asan_address_is_poisoned(const volatile void *address) __attribute__((weak));

namespace {

struct TempDir {
    TempDir() {
        char pattern[] = "/tmp/krc-download-XXXXXX";
        path = ::mkdtemp(pattern);
        fs::create_directory(path / "target");
    }
    ~TempDir() { fs::remove_all(path); }
    std::string target() const { return (path / "target").string(); }
    fs::path path;
};

std::string ReadFile(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Finished {
    std::vector<std::tuple<std::string, std::string, unsigned>> posts; // id, path, result
    void Observe(KRCNotificationCenter *router) {
        router->AddObserver(KEY_OnDownloadingFinished, this,
                            KRCWebServiceReceiver::DownloadDone([this](const Text &id, const Text &path, unsigned r) {
                                posts.emplace_back(id.str(), path.str(), r);
                            }));
    }
};

struct Uploaded {
    std::vector<std::tuple<unsigned, std::string, std::string>> posts; // result, request id, file id
    explicit Uploaded(KRCNotificationCenter *router) : m_router(router) {
        router->AddObserver(KEY_OnUploadFile, this,
                            KRCWebServiceReceiver::UploadFileDone([this](unsigned r, const Text &id, const Text &file) {
                                posts.emplace_back(r, id.str(), file.str());
                            }));
    }
    ~Uploaded() { m_router->RemoveObserver(this); }

private:
    KRCNotificationCenter *m_router;
};

// The screenshot upload's numbers, with the bytes and the token selector given.
TX_webservice::FS_UploadToFileServerParams_s Upload(const std::string &bytes, int32_t selector) {
    TX_webservice::FS_UploadToFileServerParams_s params;
    params.uploadType = 2;
    params.fileText = "shot.png";
    params.fileChannel = 443;
    params.tokenType = 7;
    params.fourthNumber = 1200;
    params.data = bytes.data();
    params.dataSize = bytes.size();
    params.tokenSelector = selector;
    return params;
}

void SignIn(KRCCommonService *common, const char *firstToken, const char *secondToken) {
    KRCUserProfile profile;
    profile.userId = firstToken;
    profile.accountId = secondToken;
    common->GetLoginInfo().userProfile = profile;
}

std::string SentHeader(const fakeweb::LoggedRequest &r, const char *name) {
    auto it = r.headers.find(name);
    return it == r.headers.end() ? std::string("(none)") : it->second;
}

std::string Hex(TX_webservice::ITXCrypto *crypto, const Text &bytes) {
    Text out;
    crypto->Hex(bytes, out);
    return out.str();
}

} // namespace

TEST(FileSocketWeb, DownloadByIdReportsProgressOnTheSdkThreadAndKeepsTheFileInItsDirectory) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    TempDir dir;
    Finished done;
    done.Observe(env.router());
    logging::ScopedLogCapture log;
    const std::string token = "file-service-token-4711";

    Text id;
    ASSERT_NE(env.facade()->DownloadFileByID("file-1", dir.target(), token, id, 20, 3, 8, 99,
                                             KRCEncryptionAlgorithm_None, "", ""),
              0);
    ASSERT_FALSE(id.empty());
    const std::thread::id sdkThread = std::this_thread::get_id();
    ASSERT_TRUE(krctest::RunUntil([&] { return !done.posts.empty(); }));
    EXPECT_EQ(std::this_thread::get_id(), sdkThread);

    const auto &[postedId, path, result] = done.posts.front();
    EXPECT_EQ(postedId, id.str());
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(path, dir.target() + "/download.bin");
    EXPECT_EQ(ReadFile(path), fakeweb::FakeFileBytes());
    EXPECT_FALSE(fs::exists(path + ".part"));
    // The last progress report carries every byte; it came before the end.
    const std::string size = std::to_string(fakeweb::FakeFileBytes().size());
    EXPECT_TRUE(log.Contains("received = " + size + ", total = " + size));
    EXPECT_FALSE(log.Contains(token)); // the token is never logged

    const auto sent = env.web().RequestsTo(fakeweb::path::kFileDownloadById);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cookies.at("kak"), token);
    EXPECT_NE(sent[0].query.find("file_id=file-1"), std::string::npos);
    EXPECT_NE(sent[0].query.find("file_type=3"), std::string::npos);
    EXPECT_NE(sent[0].query.find("channel=8"), std::string::npos);
}

TEST(FileSocketWeb, DownloadByIdFailuresEndInTheirCodesAndLeaveNoFile) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    TempDir dir;
    Finished done;
    done.Observe(env.router());
    TX_webservice::ITXCrypto *crypto = env.api()->GetCrypto();
    ASSERT_NE(crypto, nullptr);

    const Text plain("the plain file");
    Text key, otherKey, sealed, cbcKey, iv, cbc;
    ASSERT_TRUE(crypto->GenerateAES256Key(key));
    ASSERT_TRUE(crypto->GenerateAES256Key(otherKey));
    crypto->AuthenticatedEncrypt(plain, key, sealed, Text(), 0, TX_webservice::kCryptoAES256GCM);
    ASSERT_TRUE(crypto->GenerateAES256Key(cbcKey));
    iv = Text(std::string(16, '\x5a'));
    ASSERT_TRUE(crypto->SymmetricEncrypt(plain, cbcKey, iv, cbc, 1, TX_webservice::kCryptoAES256CBC));
    fakeweb::SetFakeFile("escape", {"../escaped.bin", "x"});
    fakeweb::SetFakeFile("slash", {"a/b.bin", "x"});
    fakeweb::SetFakeFile("sealed", {"sealed.bin", sealed.str()});
    fakeweb::SetFakeFile("cbc", {"cbc.bin", cbc.str()});
    fakeweb::SetFakeFile("cbc-iv", {"cbc-iv.bin", iv.str() + cbc.str()});

    struct Case {
        const char *what;
        std::string fileId;
        KRCEncryptionAlgorithm algorithm;
        std::string key1, key2;
        unsigned result;
        std::string stored; // the file's bytes when result is 0
    };
    const Case cases[] = {
        {"unknown id", "missing", KRCEncryptionAlgorithm_None, "", "", 404, ""},
        {"name leaving the directory", "escape", KRCEncryptionAlgorithm_None, "", "",
         TX_webservice::kDownloadUnsafeName, ""},
        {"name with a separator", "slash", KRCEncryptionAlgorithm_None, "", "", TX_webservice::kDownloadUnsafeName, ""},
        {"GCM, right key", "sealed", KRCEncryptionAlgorithm_AES256GCM, Hex(crypto, key), "", 0, plain.str()},
        {"GCM, wrong key", "sealed", KRCEncryptionAlgorithm_AES256GCM, Hex(crypto, otherKey), "",
         TX_webservice::kDownloadDecryptFailed, ""},
        {"GCM, key not hex", "sealed", KRCEncryptionAlgorithm_AES256GCM, "zz", "",
         TX_webservice::kDownloadDecryptFailed, ""},
        {"CBC, key and IV", "cbc", KRCEncryptionAlgorithm_AES256CBC, Hex(crypto, cbcKey), Hex(crypto, iv), 0,
         plain.str()},
        {"CBC, IV in front", "cbc-iv", KRCEncryptionAlgorithm_AES256CBCIVInFile, Hex(crypto, cbcKey), "", 0,
         plain.str()},
        {"unknown algorithm taken as none", "sealed", static_cast<KRCEncryptionAlgorithm>(7), "", "", 0, sealed.str()},
    };
    for (const Case &c : cases) {
        done.posts.clear();
        fs::remove_all(dir.target());
        fs::create_directory(dir.target());
        Text id;
        ASSERT_NE(
            env.facade()->DownloadFileByID(c.fileId, dir.target(), "tok", id, 0, 0, 8, 0, c.algorithm, c.key1, c.key2),
            0)
            << c.what;
        ASSERT_TRUE(krctest::RunUntil([&] { return !done.posts.empty(); })) << c.what;
        const auto &[postedId, path, result] = done.posts.front();
        EXPECT_EQ(result, c.result) << c.what;
        const auto left = std::distance(fs::directory_iterator(dir.target()), fs::directory_iterator());
        if (c.result == 0) {
            EXPECT_EQ(ReadFile(path), c.stored) << c.what;
            EXPECT_EQ(left, 1) << c.what;
        } else {
            EXPECT_TRUE(path.empty()) << c.what;
            EXPECT_EQ(left, 0) << c.what;
        }
        EXPECT_FALSE(fs::exists(dir.path / "escaped.bin")) << c.what;
    }

    // An HTTP error of the file service.
    env.web().SetSwitch(fakeweb::path::kFileDownloadById, {fakeweb::Switch::HttpError, 503});
    done.posts.clear();
    Text id;
    ASSERT_NE(env.facade()->DownloadFileByID("file-1", dir.target(), "tok", id, 0, 0, 8, 0, KRCEncryptionAlgorithm_None,
                                             "", ""),
              0);
    ASSERT_TRUE(krctest::RunUntil([&] { return !done.posts.empty(); }));
    EXPECT_EQ(std::get<2>(done.posts.front()), 503u);
    env.web().ClearSwitches();

    // Refused before anything is sent: algorithm -1, no file id, no target directory.
    env.web().ClearRequests();
    EXPECT_EQ(env.facade()->DownloadFileByID("file-1", dir.target(), "tok", id, 0, 0, 8, 0,
                                             KRCEncryptionAlgorithm_Unknown, "", ""),
              0);
    EXPECT_EQ(
        env.facade()->DownloadFileByID("", dir.target(), "tok", id, 0, 0, 8, 0, KRCEncryptionAlgorithm_None, "", ""),
        0);
    EXPECT_EQ(env.facade()->DownloadFileByID("file-1", "", "tok", id, 0, 0, 8, 0, KRCEncryptionAlgorithm_None, "", ""),
              0);
    EXPECT_TRUE(env.web().RequestsTo(fakeweb::path::kFileDownloadById).empty());
}

TEST(FileSocketWeb, AnUploadSendsACopyOfTheBytesWithTheChosenTokenAndPostsTheFileId) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    SignIn(env.common(), "first-token-1", "second-token-2");
    Uploaded uploaded(env.router());
    struct Case {
        const char *what;
        std::string bytes;
        int32_t selector;
        std::string token; // the "kak" header sent
    } cases[] = {
        {"selector 0", "png bytes \x89\x00 end", 0, "first-token-1"},
        {"selector 1", std::string(70000, '\x5a'), 1, "second-token-2"},
        {"another selector: no token", "x", 2, "(none)"},
        {"an empty upload", "", 1, "second-token-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        uploaded.posts.clear();
        env.web().ClearRequests();
        logging::ScopedLogCapture log;
        std::string buffer = c.bytes;
        Text id;
        ASSERT_TRUE(env.facade()->UploadFile(id, Upload(buffer, c.selector)));
        ASSERT_FALSE(id.empty());
        buffer.assign(buffer.size(), '?'); // the caller's buffer is its own again
        // Each line ends with the core's closing blank.
        EXPECT_TRUE(log.Contains("::UploadFile] upload_type:2,upload_file size=8,file_channel=443,file_type=0,"
                                 "kak_type=7 "));
        EXPECT_TRUE(log.Contains("::UploadFile] UploadFile Emit request "));
        ASSERT_TRUE(krctest::RunUntil([&] { return !uploaded.posts.empty(); }));
        const std::string fileId = "file-" + std::to_string(c.bytes.size()) + "-shot.png";
        EXPECT_EQ(uploaded.posts[0], std::make_tuple(0u, id.str(), fileId));
        EXPECT_TRUE(
            log.Contains("::OnUploadFile] returnCode: 0, requestID: " + id.str() + ", fileID: " + fileId + " "));
        const auto sent = env.web().RequestsTo(fakeweb::path::kFileUpload);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(sent[0].body, c.bytes);
        EXPECT_EQ(SentHeader(sent[0], "content-type"), "application/octet-stream");
        EXPECT_EQ(SentHeader(sent[0], "kak"), c.token);
        EXPECT_TRUE(sent[0].cookies.empty()) << "no session goes with the upload";
        for (const char *field :
             {"upload_type=2", "file_name=shot.png", "file_channel=443", "file_type=0", "kak_type=7"})
            EXPECT_NE(("&" + sent[0].query + "&").find(std::string("&") + field + "&"), std::string::npos)
                << sent[0].query;
        EXPECT_FALSE(log.Contains("first-token-1") || log.Contains("second-token-2")) << "tokens are never logged";
    }

    // A failure at the file server is posted with its code and no file.
    uploaded.posts.clear();
    env.web().SetSwitch(fakeweb::path::kFileUpload, {fakeweb::Switch::HttpError, 503});
    Text id;
    ASSERT_TRUE(env.facade()->UploadFile(id, Upload("x", 1)));
    ASSERT_TRUE(krctest::RunUntil([&] { return !uploaded.posts.empty(); }));
    EXPECT_EQ(uploaded.posts[0], std::make_tuple(503u, id.str(), std::string()));
}

TEST(FileSocketWeb, AnUploadIsRefusedBeforeAnythingIsSent) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    Uploaded uploaded(env.router());
    const std::string bytes = "png";
    Text id;
    {
        logging::ScopedLogCapture log;
        EXPECT_FALSE(env.facade()->UploadFile(id, Upload(bytes, 1))) << "nobody signed in";
        EXPECT_FALSE(log.Contains("UploadFile")) << "refused without a word";
    }
    // A token that cannot stand in a header: the module refuses the upload.
    SignIn(env.common(), "first", "second\r\nX-Injected: 1");
    {
        logging::ScopedLogCapture log;
        EXPECT_FALSE(env.facade()->UploadFile(id, Upload(bytes, 1)));
        EXPECT_TRUE(log.Contains("::UploadFile] UploadFile Fail Emit request"));
    }
    SignIn(env.common(), "first", "second");
    TX_webservice::FS_UploadToFileServerParams_s noBytes = Upload(bytes, 1);
    noBytes.data = nullptr;
    EXPECT_FALSE(env.facade()->UploadFile(id, noBytes)) << "a size without bytes";
    // More than can be had (the sanitizer's allocator ends the process on such a request instead).
    if (!__asan_address_is_poisoned) {
        TX_webservice::FS_UploadToFileServerParams_s huge = Upload(bytes, 1);
        huge.dataSize = uint64_t{1} << 62;
        logging::ScopedLogCapture log;
        EXPECT_FALSE(env.facade()->UploadFile(id, huge));
        EXPECT_TRUE(log.Contains("::UploadFile] UploadFile not enough memory "));
    }
    EXPECT_EQ(id.str(), "") << "no request id for a refused upload";
    ASSERT_TRUE(env.Barrier());
    EXPECT_TRUE(env.web().RequestsTo(fakeweb::path::kFileUpload).empty());
    EXPECT_TRUE(uploaded.posts.empty());
}

TEST(FileSocketWeb, WebSocketKeysCarryTheirValuesAndOperationsNeedAConnection) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    KRCWebService &facade = *env.facade();
    // Nothing to send to or close before a connect; an empty address is refused.
    EXPECT_EQ(facade.connectToWebSocket(""), 0);
    const char bytes[] = "abc";
    EXPECT_EQ(facade.sendWebSocketData(bytes, 3), 0);
    EXPECT_EQ(facade.closeWebSocket(1000), 0);

    std::vector<std::tuple<std::string, std::string, unsigned>> results; // key, id, result
    const void *dataSeen = nullptr;
    unsigned lengthSeen = 0;
    for (const char *key : {KEY_OnConnect, KEY_OnSend, KEY_OnClose})
        env.router()->AddObserver(key, &results,
                                  KRCWebServiceReceiver::WebSocketResult([&results, key](const Text &id, unsigned r) {
                                      results.emplace_back(key, id.str(), r);
                                  }));
    env.router()->AddObserver(KEY_OnDataIndication, &dataSeen,
                              KRCWebServiceReceiver::WebSocketData([&](const Text &id, const void *d, unsigned n) {
                                  results.emplace_back(KEY_OnDataIndication, id.str(), n);
                                  dataSeen = d;
                                  lengthSeen = n;
                              }));
    // The module's web-socket events, as it calls the face a facade handed it.
    FacadeFaces own(env.common());
    TX_webservice::IWebSocketSink &events = *own.api.webSocket;
    events.OnConnect("ws-1", 0);
    events.OnDataIndication("ws-1", bytes, 3, TX_webservice::kWebSocketBinary);
    events.OnSend("ws-1", 7);
    events.OnClose("ws-1", 1006);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0], std::make_tuple(std::string("OnConnect"), std::string("ws-1"), 0u));
    EXPECT_EQ(results[1], std::make_tuple(std::string("OnDataIndication"), std::string("ws-1"), 3u));
    EXPECT_EQ(dataSeen, static_cast<const void *>(bytes)); // passed through, not copied
    EXPECT_EQ(lengthSeen, 3u);
    EXPECT_EQ(results[2], std::make_tuple(std::string("OnSend"), std::string("ws-1"), 7u));
    EXPECT_EQ(results[3], std::make_tuple(std::string("OnClose"), std::string("ws-1"), 1006u));
}

namespace {
struct HostSink : krctest::StoreCommonServiceSink {
    std::vector<kalo_data::KaloCertItem_s> trusted;
    std::vector<std::string> failedHosts;
    std::vector<std::string> failedUrls;
    bool OnQueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &items) override {
        items.insert(items.end(), trusted.begin(), trusted.end());
        return true;
    }
    bool OnAddTrustedCertForKPController(const kalo_data::KaloCertItem_s &item) override {
        trusted.push_back(item);
        return true;
    }
    bool OnNotifyCertItemVerifyFailed(const TX_webservice::VerifyCertEvent_s &item) override {
        failedHosts.push_back(item.hostName().str());
        failedUrls.push_back(item.url().str());
        return true;
    }
};
} // namespace

TEST(FileSocketWeb, ModuleQuestionsReachTheCommonServiceAndItsAnswerComesBack) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    FacadeFaces own(env.common()); // the common service's facade, as the module is handed it
    TX_webservice::IKaloAppInstance &host = *own.api.appInstance; // as the module asks
    std::vector<kalo_data::KaloCertItem_s> items;
    EXPECT_FALSE(host.QueryAllTrustedCertsForKPController(items)); // no application sink yet

    auto sink = std::make_shared<HostSink>();
    env.common()->RegisterSink(sink);
    EXPECT_TRUE(host.AddTrustedCertForKPController({"a.example", "ab:cd", "-----BEGIN CERTIFICATE-----"}));
    EXPECT_TRUE(host.QueryAllTrustedCertsForKPController(items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].host, "a.example");
    EXPECT_EQ(items[0].fingerprint, "ab:cd");

    // A web end point whose certificate the module refuses is reported to the application once
    // per exchange, and kept by the common service as a certificate issue.
    kwebtest::TestPki otherPki;
    ASSERT_TRUE(otherPki.ok());
    fakeweb::FakeWeb untrusted(otherPki.certFile(), otherPki.keyFile());
    ASSERT_TRUE(untrusted.Start()) << untrusted.StartError();
    Finished done;
    done.Observe(env.router());
    TempDir dir;
    Text id;
    const std::string url = "https://localhost:" + std::to_string(untrusted.Port()) + "/file?x=secret";
    ASSERT_TRUE(env.facade()->DownloadingFile(url, dir.target() + "/f.bin", id, 0, 0, ""));
    ASSERT_TRUE(krctest::RunUntil([&] { return !done.posts.empty(); }));
    EXPECT_NE(std::get<2>(done.posts.front()), 0u); // never a success
    ASSERT_EQ(sink->failedHosts.size(), 1u);
    EXPECT_EQ(sink->failedHosts.front(), "localhost");
    EXPECT_EQ(sink->failedUrls.front().find("secret"), std::string::npos);
    // The common service keeps it and reports it to the web as the untrusted-certificate alert.
    EXPECT_TRUE(krctest::RunUntil([&] {
        for (const auto &r : env.web().RequestsTo(fakeweb::path::kDeviceStatus))
            if (r.body.find("\\\"hostName\\\":\\\"localhost\\\"") != std::string::npos) return true;
        return false;
    }));
    EXPECT_TRUE(untrusted.Requests().empty()); // the refused server never saw a request

    // The certificate probe asks that question itself: its refusal is its answer, not a new issue.
    logging::ScopedLogCapture log;
    ASSERT_EQ(env.facade()->CertWarningTest(url, "", id), 1);
    bool probed = false;
    env.router()->AddObserver(KEY_OnCertWarningTestDone, &probed,
                              KRCWebServiceReceiver::CertWarningTestDone(
                                  [&](int, const Text &, const Text &, const Text &) { probed = true; }));
    const std::string probeLine = ", reqID = " + id.str() + ", handler->request.url = " + url + ", returnCode = ";
    // The completion's line can reach the capture after the post that ends the wait (a thread's gathered lines are
    // handed over when its batch ends): wait for both.
    ASSERT_TRUE(krctest::RunUntil([&] {
        logging::Logging_Flush();
        return probed && log.Contains(probeLine);
    }));
    EXPECT_EQ(sink->failedHosts.size(), 1u);
    size_t probeLines = 0;
    for (const auto &line : log.Lines())
        if (line.text.find(probeLine) != std::string::npos) {
            ++probeLines;
            EXPECT_EQ(line.text.back(), ' ') << line.text;
            EXPECT_NE(line.text.find(", curlCode = "), std::string::npos) << line.text;
        }
    EXPECT_EQ(probeLines, 1u);
}

namespace {
struct AmendmentSink : krctest::StoreCommonServiceSink {
    int amendments = 0;
    void OnParseProfileAmendmentDone(const KRCLoginInfo &) override { ++amendments; }
};

std::string Base64(TX_webservice::ITXWebServiceAPI *api, const std::string &bytes) {
    unsigned char *out = nullptr;
    unsigned int length = 0;
    if (!api->Base64Encode(reinterpret_cast<const unsigned char *>(bytes.data()),
                           static_cast<unsigned int>(bytes.size()), &out, &length))
        return std::string();
    std::string text(reinterpret_cast<const char *>(out), length);
    api->FreeBuffer(out);
    return text;
}
} // namespace

TEST(FileSocketWeb, PushedProfileAmendmentIsAppliedAndABadOneChangesNothing) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    auto sink = std::make_shared<AmendmentSink>();
    env.common()->RegisterSink(sink);
    int announced = 0;
    KRCNotificationCenter *center =
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("KRCAppDefaultKaloRoomService");
    center->AddObserver("nnProfileAmendentFinished", &announced,
                        KRCNotificationCenter::Callback([&](KRCNotification *) { ++announced; }));

    com::tarnix::webapp::proto::ProfileAmendment web;
    auto *option = web.mutable_userprofile()->add_keyvaloption_67();
    option->set_key("kr_share_customized_hdmi_text");
    option->set_val("Share here");
    const std::string good = Base64(env.api(), web.SerializeAsString());
    ASSERT_FALSE(good.empty());

    logging::ScopedLogCapture log;
    for (const std::string &bad :
         std::vector<std::string>{"", "%%% not base64 %%%", Base64(env.api(), std::string("\x0a\xff\xff\xff", 4))}) {
        EXPECT_TRUE(env.common()->ParseProfileAmendmentFrom(bad)) << bad << ": taken by the module, and dropped";
        EXPECT_EQ(sink->amendments, 0);
        EXPECT_EQ(announced, 0);
    }
    EXPECT_FALSE(log.Contains("not base64")) << "a payload that does not parse is dropped unlogged";
    for (const auto &line : log.Lines())
        EXPECT_LT(line.level, 4) << "a payload that does not parse is no error: " << line.text;
    EXPECT_NE(env.common()->GetLoginInfo().roomSettings.get().customizedHDMIText, "Share here");

    EXPECT_TRUE(env.common()->ParseProfileAmendmentFrom(good));
    EXPECT_EQ(sink->amendments, 1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(env.common()->GetLoginInfo().roomSettings.get().customizedHDMIText, "Share here");
    center->RemoveObserver(&announced);
}
