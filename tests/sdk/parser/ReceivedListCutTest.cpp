// The long lists of a received message cut before it is decoded: what the cut message decodes to, what each
// participant page is said to have lost, and the messages left as they came.

#include <gtest/gtest.h>

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserPolling.h"
#include "Parser/KRCReceivedListCut.h"
#include "Util/KRCParticipantRecords.h"

namespace received_list_cut_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

pb::KaloPresenceMessage ConfReady(int first, int count, int boCount) {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    pb::MeetingNotificationProto *n = env.mutable_meeting_notification();
    n->set_type(pb::MeetingRequestProto::MT_ON_CONF_READY);
    pb::MeetingInitInfos *infos = n->mutable_on_conf_ready()->mutable_meeting_infos();
    infos->set_meeting_locked(1);
    pb::MeetingParticipants *page = infos->mutable_meeting_participants();
    page->set_total_user_count(3000);
    for (int i = 0; i < count; ++i)
        page->add_participants()->set_user_id((first + i) << 10);
    for (int i = 0; i < boCount; ++i)
        infos->mutable_bo_participants()->add_participants()->set_user_id(i << 10);
    return env;
}

const pb::MeetingInitInfos &Infos(const pb::KaloPresenceMessage &m) {
    return m.meeting_notification().on_conf_ready().meeting_infos();
}

} // namespace

// A page over the bound keeps its first entries, also when it comes in two parts that decoding merges; a page within
// it and every other field stay as they came. The parsers read what was cut while the message is handled.
TEST(ReceivedListCut, APageKeepsItsFirstEntriesAndSaysWhatItLost) {
    const std::string wire = ConfReady(1, 1800, 10).SerializeAsString() + ConfReady(1801, 1200, 0).SerializeAsString();
    pb::KaloPresenceMessage expected;
    ASSERT_TRUE(expected.ParseFromString(wire));
    ASSERT_EQ(Infos(expected).meeting_participants().participants_size(), 3000);
    expected.mutable_meeting_notification()
        ->mutable_on_conf_ready()
        ->mutable_meeting_infos()
        ->mutable_meeting_participants()
        ->mutable_participants()
        ->DeleteSubrange(kPageEntriesDecoded, 3000 - kPageEntriesDecoded);

    pb::KaloPresenceMessage decoded;
    {
        KRCReceivedListCut cut;
        ASSERT_EQ(cut.Cut(wire.data(), wire.size()), KRCReceivedListCut::Verdict::Cut);
        ASSERT_TRUE(decoded.ParseFromString(cut.Bytes()));
        EXPECT_EQ(decoded.SerializeAsString(), expected.SerializeAsString());
        cut.Decoded(decoded);
        EXPECT_EQ(KRCReceivedListCut::PageEntriesCut(Infos(decoded).meeting_participants()),
                  3000 - kPageEntriesDecoded);
        EXPECT_EQ(KRCReceivedListCut::PageEntriesCut(Infos(decoded).bo_participants()), 0);
        EXPECT_EQ(KRCReceivedListCut::PageEntriesCut(Infos(expected).meeting_participants()), 0) << "another message";
    }
    EXPECT_EQ(KRCReceivedListCut::PageEntriesCut(Infos(decoded).meeting_participants()), 0) << "handled";
}

// A poll report keeps one entry more than its parser converts, polls, questions at every depth and answers counted
// in the order they come; the entries past it go with what they hold. Another report of the message is bounded
// apart.
TEST(ReceivedListCut, APollReportKeepsOneEntryMoreThanItsParserConverts) {
    constexpr int kMost = KRCParserPolling::kMostPollingEntries;
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    pb::PollingNOT *polling = env.mutable_meeting_notification()->mutable_polling();
    polling->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DETAIL_INFO);
    pb::PollingInfo *detail = polling->mutable_detail_polling_info();
    detail->set_polling_id("poll-1");
    pb::PollingQuestionInfo *first = detail->add_questions();
    for (int i = 0; i < kMost + 500; ++i)
        first->add_sub_questions()->set_question_id(std::to_string(i));
    detail->add_questions()->add_answers()->set_answer_id("a");
    for (int i = 0; i < 5; ++i)
        polling->mutable_result_polling_info()->add_questions()->add_answers();
    const std::string wire = env.SerializeAsString();

    pb::KaloPresenceMessage expected = env;
    pb::PollingInfo *kept = expected.mutable_meeting_notification()->mutable_polling()->mutable_detail_polling_info();
    kept->mutable_questions(0)->mutable_sub_questions()->DeleteSubrange(kMost, 500);
    kept->mutable_questions()->DeleteSubrange(1, 1);

    KRCReceivedListCut cut;
    ASSERT_EQ(cut.Cut(wire.data(), wire.size()), KRCReceivedListCut::Verdict::Cut);
    pb::KaloPresenceMessage decoded;
    ASSERT_TRUE(decoded.ParseFromString(cut.Bytes()));
    EXPECT_EQ(decoded.SerializeAsString(), expected.SerializeAsString());
}

// Left as they came: a page at the bound, many entries of a list that is no page, a poll report at its bound, and bytes
// that do not read as a message (they fail to decode as before). An entry cut that does not decode, however deep in
// what is cut, leaves the message undecoded, as it was whole.
TEST(ReceivedListCut, MessagesLeftAsTheyCameAndOnesThatDoNotDecode) {
    using Verdict = KRCReceivedListCut::Verdict;
    pb::KaloPresenceMessage notAPage;
    notAPage.set_type(pb::KaloPresenceMessage::MEETING_RESPONSE);
    for (int i = 0; i < 3000; ++i)
        notAPage.mutable_meeting_response()
            ->mutable_webinar_bo_participant_info_list()
            ->add_participants()
            ->set_user_id(i);
    const std::string oversized = ConfReady(1, 3000, 0).SerializeAsString();
    const auto poll = [](int questions, int subQuestions) {
        pb::KaloPresenceMessage env;
        pb::PollingInfo *poll = env.mutable_meeting_notification()->mutable_polling()->mutable_detail_polling_info();
        for (int i = 0; i < questions; ++i)
            poll->add_questions();
        for (int i = 0; i < subQuestions; ++i)
            poll->mutable_questions(0)->add_sub_questions();
        return env;
    };
    // The text "ZZZZ" of a message made bytes that are not UTF-8.
    const auto notUtf8 = [](std::string wire) {
        const size_t at = wire.rfind("ZZZZ");
        return wire.replace(at, 4, "\xff\xfe\xff\xfe");
    };
    pb::KaloPresenceMessage lastNamed = ConfReady(1, 3000, 0);
    lastNamed.mutable_meeting_notification()
        ->mutable_on_conf_ready()
        ->mutable_meeting_infos()
        ->mutable_meeting_participants()
        ->mutable_participants(2999)
        ->set_user_name("ZZZZ");
    pb::KaloPresenceMessage deepAnswer = poll(1, KRCParserPolling::kMostPollingEntries + 5);
    deepAnswer.mutable_meeting_notification()
        ->mutable_polling()
        ->mutable_detail_polling_info()
        ->mutable_questions(0)
        ->mutable_sub_questions(KRCParserPolling::kMostPollingEntries + 3)
        ->add_answers()
        ->set_answer_content("ZZZZ");
    const struct {
        const char *name;
        std::string wire;
        Verdict verdict;
    } cases[] = {
        {"a page at the bound", ConfReady(1, kPageEntriesDecoded, 0).SerializeAsString(), Verdict::Whole},
        {"a list that is no page", notAPage.SerializeAsString(), Verdict::Whole},
        {"a poll report one past its parser's bound",
         poll(KRCParserPolling::kMostPollingEntries + 1, 0).SerializeAsString(), Verdict::Whole},
        {"a page cut short", oversized.substr(0, oversized.size() - 1), Verdict::Whole},
        {"an end of group with no group", oversized + std::string("\x0c", 1), Verdict::Whole},
        {"a cut participant's name not UTF-8", notUtf8(lastNamed.SerializeAsString()), Verdict::Invalid},
        {"an answer of a cut sub-question not UTF-8", notUtf8(deepAnswer.SerializeAsString()), Verdict::Invalid},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KRCReceivedListCut cut;
        EXPECT_EQ(cut.Cut(c.wire.data(), c.wire.size()), c.verdict);
        if (c.verdict == Verdict::Invalid) EXPECT_FALSE(pb::KaloPresenceMessage().ParseFromString(c.wire));
    }
}

} // namespace received_list_cut_test
