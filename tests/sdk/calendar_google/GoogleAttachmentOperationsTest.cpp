// The Google calendar accessor's event attachments (Drive files), through the real web-service
// module over HTTPS to the fake web: what each operation sends, what the sink hears on success and
// failure, the requests refused before sending, and that names, contents and tokens stay out of
// the log.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <pmx/Logging.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/GoogleApiAccessor.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "GoogleAccessorFixture.h"
#include "WebTestEnv.h"

namespace google_attachment_operations_test {

using namespace kalo_calendarapp;
using fakeweb::calendar::kDriveFile;
using fakeweb::calendar::kRoom;

// Runs upload, get, download and delete through the fixture and compares what AttachmentSink heard
// with the request logged by the fake web. The four free functions build the standard call of each
// operation and serve both the success and the failure table. The refused requests are called on
// the accessor directly, since no answer follows them. The access token lives in a shared
// configuration object, so the test that removes it has to put it back before it goes on.
constexpr const char *kToken = "goog-attach-token-3c9d";
// Differs from the name the fake service keeps for its stored file, "agenda.pdf", so the title
// shows whether it came from the upload or from the file's metadata.
constexpr const char *kFileName = "quarterly-plan-7f3a.pdf";
constexpr const char *kContent = "Y29uZmlkZW50aWFsIHJvYWRtYXAgMjAyNw=="; // "confidential roadmap 2027"
// Distinctive enough that finding it in a query or body can only mean that the event id was sent
// along.
constexpr const char *kEventId = "evt-attach-91";
// Get, download and delete share this path and differ in method and query only; the upload has a
// path of its own.
const std::string kFilePath = std::string("/drive/v3/files/") + kDriveFile;
const std::string kUploadPath = "/upload/drive/v3/files";

struct AttachmentSink : IKMCalendarServiceSink {
    int calls = 0;
    std::string last;
    // Starts at 1 so that the success checks, which expect 0, need a real callback.
    uint32_t code = 1;
    CalText id;
    // Written by both the upload and the get callback, so a test that expects it blank has to fill
    // it with something beforehand.
    TX_webservice::EventAttachment_s attachment;
    Attachment_ downloaded;

    // Replaces name, code and id on each callback but not the payload, which the callbacks with a
    // file copy themselves.
    void Note(const char *name, uint32_t c, const CalText &requestId) {
        ++calls;
        last = name;
        code = c;
        id = requestId;
    }
    void HandleUploadCalendarEventAttachment(uint32_t c, const CalText &r,
                                             const TX_webservice::EventAttachment_s &a) override {
        Note("uploaded", c, r);
        attachment = a;
    }
    void HandleGetCalendarEventAttachment(uint32_t c, const CalText &r,
                                          const TX_webservice::EventAttachment_s &a) override {
        Note("got", c, r);
        attachment = a;
    }
    void HandleDownloadCalendarEventAttachment(uint32_t c, const CalText &r, const Attachment_ &a) override {
        Note("downloaded", c, r);
        downloaded = a;
    }
    void HandleDeleteCalendarEventAttachment(uint32_t c, const CalText &r) override { Note("deleted", c, r); }
};

using Operation = std::function<int(GoogleApiAccessor &, CalText &)>;

// A record that is complete apart from the content passed in. A test of a refusal can thus spoil
// one member and know that it is the cause.
UploadCalendarEventAttachmentParam_ UploadOf(const char *content) {
    UploadCalendarEventAttachmentParam_ p;
    p.userId = "owner@corp.example";
    p.calendarId = kRoom;
    p.eventId = kEventId;
    p.fileName = kFileName;
    p.contentBytes = content;
    return p;
}

int Upload(GoogleApiAccessor &a, CalText &id) { return a.UploadCalendarEventAttachment(UploadOf(kContent), id); }
// Calendar and event are filled in although the file is addressed by its id alone; the success
// test checks that neither goes out with the request.
int Download(GoogleApiAccessor &a, CalText &id) {
    DownloadCalendarEventAttachmentParam_ p;
    p.calendarId = kRoom;
    p.eventId = kEventId;
    p.attachmentId = kDriveFile;
    return a.DownloadCalendarEventAttachment(p, id);
}
int Delete(GoogleApiAccessor &a, CalText &id) {
    DeleteCalendarEventAttachmentParam_ p;
    p.calendarId = kRoom;
    p.eventId = kEventId;
    p.attachmentId = kDriveFile;
    return a.DeleteCalendarEventAttachment(p, id);
}
// Sets no calendar: event and attachment are enough for the call to be sent.
int Get(GoogleApiAccessor &a, CalText &id) {
    GetCalendarEventAttachmentParam_ p;
    p.eventId = kEventId;
    p.attachmentId = kDriveFile;
    return a.GetCalendarEventAttachment(p, id);
}

class GoogleAttachmentOperations : public calendar_google_test::GoogleAccessorFixture<AttachmentSink> {
public:
    GoogleAttachmentOperations() : GoogleAccessorFixture(kToken) {}
    // Runs the operation; true when it was sent and the sink heard of it under the id it returned.
    bool Run(const Operation &op) { return Send(op) && sink.id == sent; }
};

TEST_F(GoogleAttachmentOperations, EachOperationSendsItsCallAndReportsItsAnswer) {
    logging::ScopedLogCapture log;
    struct Case {
        const char *name;
        Operation op;
        const char *method;
        std::string path, query;
        std::string sinkCall;
        std::function<void(const AttachmentSink &, const fakeweb::LoggedRequest &)> check;
    };
    // The exact query, encoded: %2C is a comma and %2F a slash, so the last entry reads
    // capabilities/canDownload. The comparison is by text, so the order of the fields counts too.
    const std::string fields =
        "fields=id%2Cname%2CmimeType%2CiconLink%2CwebViewLink%2CmodifiedTime%2Ccapabilities%2FcanDownload";
    const Case cases[] = {
        {"upload", Upload, "POST", kUploadPath, "uploadType=multipart&" + fields, "uploaded",
         [](const AttachmentSink &s, const fakeweb::LoggedRequest &r) {
             // The name goes as metadata, the content as given, marked as Base64.
             for (const char *part :
                  {"\"name\":\"quarterly-plan-7f3a.pdf\"", "Content-Transfer-Encoding: base64", kContent})
                 EXPECT_NE(r.body.find(part), std::string::npos) << part;
             // Only the prefix is compared; the boundary that follows is left open.
             EXPECT_EQ(r.headers.at("content-type").rfind("multipart/related; boundary=", 0), 0u);
             EXPECT_EQ(s.attachment.fileId, kDriveFile);
             EXPECT_EQ(s.attachment.title, kFileName);
             EXPECT_EQ(s.attachment.attachmentKind, 2);
             EXPECT_EQ(s.attachment.canDownload, 1);
         }},
        {"get", Get, "GET", kFilePath, fields, "got",
         [](const AttachmentSink &s, const fakeweb::LoggedRequest &) {
             EXPECT_EQ(s.attachment.fileId, kDriveFile);
             EXPECT_EQ(s.attachment.title, "agenda.pdf");
             EXPECT_EQ(s.attachment.mimeType, "application/pdf");
             EXPECT_EQ(s.attachment.fileUrl, "https://drive.localhost/file/view");
             EXPECT_EQ(s.attachment.iconLink, "https://drive.localhost/icons/pdf.png");
             // The time arrives as text and is kept as a number. The check asks only that it was
             // set.
             EXPECT_GT(s.attachment.lastModified, 0);
         }},
        {"download", Download, "GET", kFilePath, "alt=media", "downloaded",
         [](const AttachmentSink &s, const fakeweb::LoggedRequest &) {
             // A successful download is reported by code and id alone: the record handed to the
             // sink has neither name nor content.
             EXPECT_TRUE(s.downloaded.name.IsEmpty());
             EXPECT_TRUE(s.downloaded.contentBytes.IsEmpty());
         }},
        {"delete", Delete, "DELETE", kFilePath, "", "deleted",
         [](const AttachmentSink &, const fakeweb::LoggedRequest &) {}},
    };
    for (const Case &c : cases) {
        // Three of the operations use the same path, so without clearing, the second of them would
        // find two requests where one is expected.
        env.web().ClearRequests();
        ASSERT_TRUE(Run(c.op)) << c.name;
        EXPECT_EQ(sink.last, c.sinkCall) << c.name;
        EXPECT_EQ(sink.code, 0u) << c.name;
        const auto all = env.web().RequestsTo(c.path);
        // Fatal, because the check and the lines after it read all[0].
        ASSERT_EQ(all.size(), 1u) << c.name;
        c.check(sink, all[0]);
        EXPECT_EQ(all[0].method, c.method) << c.name;
        EXPECT_EQ(all[0].query, c.query) << c.name;
        EXPECT_EQ(all[0].headers.at("authorization"), std::string("Bearer ") + kToken) << c.name;
        // The event and calendar of the record are not the file's business.
        for (const std::string &out : {all[0].query, all[0].body}) {
            EXPECT_EQ(out.find(kEventId), std::string::npos) << c.name;
            // The domain is part of both the calendar id and the user id of the upload, so one
            // search covers the two.
            EXPECT_EQ(out.find("corp.example"), std::string::npos) << c.name;
        }
    }
    // Searched line by line so that a failure prints the line at fault. The last text looked for
    // belongs to the file's content, not to its name.
    for (const auto &l : log.Lines()) {
        EXPECT_EQ(l.text.find(kToken), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find(kFileName), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find(kContent), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find("agenda of the board"), std::string::npos) << l.text;
    }
}

// Crosses four operations with four failures. The unreadable body is left out for the two
// operations that parse none, which makes 14 runs instead of 16.
TEST_F(GoogleAttachmentOperations, FailedAndUnreadableAnswersReachTheSinkWithTheirCodes) {
    logging::ScopedLogCapture log;
    struct Op {
        const char *name;
        Operation op;
        std::string path;
        bool readsBody; // upload and get parse the file's metadata
    } const ops[] = {
        {"upload", Upload, kUploadPath, true},
        {"get", Get, kFilePath, true},
        {"download", Download, kFilePath, false},
        {"delete", Delete, kFilePath, false},
    };
    struct Failure {
        fakeweb::Switch sw;
        uint32_t code;
    } const failures[] = {
        {{fakeweb::Switch::ResultCode, 404}, 404},
        {{fakeweb::Switch::HttpError, 500}, 500}, // no error body: still not a success
        {{fakeweb::Switch::Drop}, TX_webservice::kHttpReplyTransportFailure},
        {{fakeweb::Switch::Malformed}, 0}, // the exchange succeeded; nothing could be read of it
    };
    for (const Op &o : ops) {
        for (const Failure &f : failures) {
            // Download and delete take nothing from the body, so an unreadable one would not
            // change their outcome.
            if (f.sw.kind == fakeweb::Switch::Malformed && !o.readsBody) continue;
            env.web().SetSwitch(o.path, f.sw);
            sink.attachment = TX_webservice::EventAttachment_s();
            // Planted so that a blank title afterwards proves that the callback delivered a blank
            // record; a sink left untouched would still show this text.
            sink.attachment.title = "left over";
            ASSERT_TRUE(Run(o.op)) << o.name << " " << f.sw.kind;
            EXPECT_EQ(sink.code, f.code) << o.name << " " << f.sw.kind;
            if (o.readsBody) {
                EXPECT_TRUE(sink.attachment.fileId.IsEmpty()) << o.name << " " << f.sw.kind;
                EXPECT_TRUE(sink.attachment.title.IsEmpty()) << o.name << " " << f.sw.kind;
            }
            // Get, download and delete share a path, so a switch left in place could reach the
            // next operation.
            env.web().ClearSwitches();
        }
    }
    EXPECT_FALSE(log.Contains(kToken));
    EXPECT_FALSE(log.Contains(kContent));
}

TEST_F(GoogleAttachmentOperations, RequestsThatCannotBeMadeAreNotSent) {
    logging::ScopedLogCapture log;
    // Handed to each refused call and compared once at the end: a return of 0 must leave the
    // caller's id alone.
    CalText untouched = "as it was";
    struct Case {
        const char *name;
        Operation op;
        const char *failureLine; // null: refused without a line
    } const cases[] = {
        {"content that is not Base64",
         [](GoogleApiAccessor &a, CalText &id) {
             // The line break and the dashes cannot occur in Base64. In a multipart body such a
             // line could be taken for a delimiter and end the part early, so the content has to
             // be refused before the body is built.
             return a.UploadCalendarEventAttachment(UploadOf("not base64\r\n--drive_attachment_part--"), id);
         },
         "[GoogleApiAccessor::UploadCalendarEventAttachment] Failed to emit request"},
        {"no file name",
         [](GoogleApiAccessor &a, CalText &id) {
             UploadCalendarEventAttachmentParam_ p = UploadOf(kContent);
             // The content is valid here, so the missing name is the only reason for the refusal.
             p.fileName = "";
             return a.UploadCalendarEventAttachment(p, id);
         },
         "[GoogleApiAccessor::UploadCalendarEventAttachment] Failed to emit request"},
        {"no attachment to download",
         [](GoogleApiAccessor &a, CalText &id) {
             return a.DownloadCalendarEventAttachment(DownloadCalendarEventAttachmentParam_(), id);
         },
         "[GoogleApiAccessor::DownloadCalendarEventAttachment] Failed to emit request"},
        {"no attachment to delete",
         [](GoogleApiAccessor &a, CalText &id) {
             return a.DeleteCalendarEventAttachment(DeleteCalendarEventAttachmentParam_(), id);
         },
         "[GoogleApiAccessor::DeleteCalendarEventAttachment] Failed to emit request"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.op(*accessor, untouched), 0) << c.name;
        EXPECT_TRUE(log.Contains(c.failureLine)) << c.name;
    }

    // Without a token nothing is sent and nothing is logged.
    CalendarServiceConfigDataHelper::GetInstance()->SetAccessToken("", 0);
    // The refusals above logged lines with the accessor's name; they have to go before its absence
    // can be checked.
    log.Clear();
    for (const Operation &op : {Operation(Upload), Operation(Get), Operation(Download), Operation(Delete)})
        EXPECT_EQ(op(*accessor, untouched), 0);
    EXPECT_FALSE(log.Contains("GoogleApiAccessor"));
    // Restored before the next step. Without a token the get below would end silently, as just
    // shown, and its failure line would be missing.
    CalendarServiceConfigDataHelper::GetInstance()->SetAccessToken(kToken, 3600);

    // Without a module the upload gives up before anything else, and says nothing.
    GoogleApiAccessor detached(nullptr, &sink);
    log.Clear();
    EXPECT_EQ(Upload(detached, untouched), 0);
    EXPECT_FALSE(log.Contains("GoogleApiAccessor"));
    // The get behaves differently from the upload without a module: it also returns 0, but leaves
    // a failure line.
    EXPECT_EQ(Get(detached, untouched), 0);
    EXPECT_TRUE(log.Contains("[GoogleApiAccessor::GetCalendarEventAttachment] Failed to emit request"));

    EXPECT_EQ(untouched, "as it was");
    // The request log was not cleared in this test, so the two checks cover all the refused calls
    // above, whichever path they would have used.
    EXPECT_TRUE(env.web().RequestsTo(kUploadPath).empty());
    EXPECT_TRUE(env.web().RequestsTo(kFilePath).empty());
    EXPECT_FALSE(log.Contains(kFileName));
}

} // namespace google_attachment_operations_test
