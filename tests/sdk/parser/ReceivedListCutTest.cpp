// The long lists of a received message cut before it is decoded: what the cut message decodes to, what each
// participant page is said to have lost, and the messages left as they came.

#include <gtest/gtest.h>

#include <string>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserHWIO.h"
#include "Parser/KRCParserPolling.h"
#include "Parser/KRCReceivedListCut.h"
#include "Util/KRCNotificationCenter.h"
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

// What a report keeps: its first `left` entries in the order they are written (a question's sub-questions, then its
// answers, then its additional answers), each entry past them with all it holds left out.
void KeepFirst(pb::PollingQuestionInfo &question, int &left);
template <typename List, typename Each> void KeepFirst(List &list, int &left, Each each) {
    int kept = 0;
    for (; kept < list.size() && left > 0; ++kept) {
        --left;
        each(*list.Mutable(kept));
    }
    list.DeleteSubrange(kept, list.size() - kept);
}
void KeepFirst(pb::PollingQuestionInfo &question, int &left) {
    KeepFirst(*question.mutable_sub_questions(), left, [&left](pb::PollingQuestionInfo &q) { KeepFirst(q, left); });
    KeepFirst(*question.mutable_answers(), left, [](pb::PollingAnswerInfo &) {});
    KeepFirst(*question.mutable_additional_answers(), left, [](pb::PollingAnswerInfo &) {});
}

// A question whose sub-questions run `depth` deep (each the one sub-question of the one above, each holding
// `levelAnswers` answers after it), the deepest holding `breadth` questions of one answer and one additional answer.
void Chain(pb::PollingQuestionInfo &top, int depth, int breadth, int levelAnswers) {
    pb::PollingQuestionInfo *question = &top;
    for (int d = 1; d < depth; ++d) {
        pb::PollingQuestionInfo *sub = question->add_sub_questions();
        for (int a = 0; a < levelAnswers; ++a)
            question->add_answers()->set_answer_id("level");
        question = sub;
    }
    for (int i = 0; i < breadth; ++i) {
        pb::PollingQuestionInfo *leaf = question->add_sub_questions();
        leaf->set_question_id(std::to_string(i));
        leaf->add_answers()->set_answer_id("a");
        leaf->add_additional_answers();
    }
}

// The cut message of wire, decoded.
pb::KaloPresenceMessage CutAndDecoded(const std::string &wire) {
    KRCReceivedListCut cut;
    EXPECT_EQ(cut.Cut(wire.data(), wire.size()), KRCReceivedListCut::Verdict::Cut);
    pb::KaloPresenceMessage decoded;
    EXPECT_TRUE(decoded.ParseFromString(cut.Bytes()));
    return decoded;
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

// However deep its questions nest, a report (the question of a sync answer among them) keeps its first entries in the
// order they come, as a flat one does: a chain of 90 sub-questions whose deepest holds more questions of one answer
// than the report keeps, with and without answers along the chain, in the detail form and in the sync-answer form.
TEST(ReceivedListCut, ANestedReportKeepsItsFirstEntriesInTheOrderTheyCome) {
    constexpr int kMost = KRCParserPolling::kMostPollingEntries;
    const struct {
        const char *name;
        bool sync;
        int depth, breadth, levelAnswers;
    } cases[] = {
        {"a chain of 90 over three times the bound's questions", false, 90, kMost, 0},
        {"a chain of 90 with 30 answers a level", false, 90, kMost, 30},
        {"the question of a sync answer, flat", true, 1, kMost / 2, 0},
        {"the question of a sync answer, a chain of 90", true, 90, kMost, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pb::KaloPresenceMessage env;
        env.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
        pb::PollingNOT *polling = env.mutable_meeting_notification()->mutable_polling();
        polling->set_message_type(c.sync ? pb::PollingNOT::POLLING_MESSAGE_TYPE_SYNC_ANSWER
                                         : pb::PollingNOT::POLLING_MESSAGE_TYPE_DETAIL_INFO);
        polling->set_is_show_on_kr_option(true); // a field beside the report, kept
        pb::PollingQuestionInfo *top =
            c.sync ? polling->mutable_sync_question() : polling->mutable_detail_polling_info()->add_questions();
        top->set_question_id("top");
        Chain(*top, c.depth, c.breadth, c.levelAnswers);
        pb::KaloPresenceMessage expected = env;
        int left = KRCParserPolling::kMostPollingEntries + 1;
        pb::PollingNOT *kept = expected.mutable_meeting_notification()->mutable_polling();
        if (c.sync)
            KeepFirst(*kept->mutable_sync_question(), left); // the question is the report, not one of its entries
        else
            KeepFirst(*kept->mutable_detail_polling_info()->mutable_questions(), left,
                      [&left](pb::PollingQuestionInfo &q) { KeepFirst(q, left); });
        ASSERT_EQ(left, 0);
        EXPECT_EQ(CutAndDecoded(env.SerializeAsString()).SerializeAsString(), expected.SerializeAsString());
    }
}

// Each list of NDI sources (persistent, pinned in a usage notice and in a meeting's infos) keeps its first entries as
// a page does, and says what it lost while the message is handled; a list at the bound is left as it came.
TEST(ReceivedListCut, NDISourceListsKeepTheirFirstEntries) {
    const auto source = [](int i) {
        pb::NDISourceInfo s;
        s.set_source_type(pb::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO);
        s.set_source_id(i);
        s.set_index(i % 12);
        return s;
    };
    pb::KaloPresenceMessage usage;
    usage.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    pb::NDIUsageNOT *notice = usage.mutable_meeting_notification()->mutable_ndi_usage();
    notice->set_action(pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST);
    notice->mutable_ndi_usage_info()->set_is_ndi_enabled(true);
    for (int i = 0; i < kPageEntriesDecoded + 500; ++i)
        *notice->add_persist_ndi_list() = source(i);
    for (int i = 0; i < kPageEntriesDecoded + 20; ++i)
        *notice->mutable_ndi_usage_info()->add_pinned_sources() = source(i);
    pb::KaloPresenceMessage ready = ConfReady(1, 10, 0);
    pb::NDIUsageInfo *init = ready.mutable_meeting_notification()
                                 ->mutable_on_conf_ready()
                                 ->mutable_meeting_infos()
                                 ->mutable_ndi_usage_info();
    init->set_is_ndi_enabled(true);
    for (int i = 0; i < 2 * kPageEntriesDecoded; ++i)
        *init->add_pinned_sources() = source(i);

    pb::KaloPresenceMessage expected = usage;
    pb::NDIUsageNOT *keptNotice = expected.mutable_meeting_notification()->mutable_ndi_usage();
    keptNotice->mutable_persist_ndi_list()->DeleteSubrange(kPageEntriesDecoded, 500);
    keptNotice->mutable_ndi_usage_info()->mutable_pinned_sources()->DeleteSubrange(kPageEntriesDecoded, 20);
    {
        const std::string wire = usage.SerializeAsString();
        KRCReceivedListCut cut;
        ASSERT_EQ(cut.Cut(wire.data(), wire.size()), KRCReceivedListCut::Verdict::Cut);
        pb::KaloPresenceMessage decoded;
        ASSERT_TRUE(decoded.ParseFromString(cut.Bytes()));
        EXPECT_EQ(decoded.SerializeAsString(), expected.SerializeAsString());
        cut.Decoded(decoded);
        EXPECT_EQ(KRCReceivedListCut::SourcesCut(decoded.meeting_notification().ndi_usage()), 500);
        EXPECT_EQ(KRCReceivedListCut::SourcesCut(decoded.meeting_notification().ndi_usage().ndi_usage_info()), 20);
    }
    expected = ready;
    expected.mutable_meeting_notification()
        ->mutable_on_conf_ready()
        ->mutable_meeting_infos()
        ->mutable_ndi_usage_info()
        ->mutable_pinned_sources()
        ->DeleteSubrange(kPageEntriesDecoded, kPageEntriesDecoded);
    {
        const std::string wire = ready.SerializeAsString();
        KRCReceivedListCut cut;
        ASSERT_EQ(cut.Cut(wire.data(), wire.size()), KRCReceivedListCut::Verdict::Cut);
        pb::KaloPresenceMessage decoded;
        ASSERT_TRUE(decoded.ParseFromString(cut.Bytes()));
        EXPECT_EQ(decoded.SerializeAsString(), expected.SerializeAsString());
        cut.Decoded(decoded);
        EXPECT_EQ(KRCReceivedListCut::SourcesCut(Infos(decoded).ndi_usage_info()), kPageEntriesDecoded);
        EXPECT_EQ(KRCReceivedListCut::PageEntriesCut(Infos(decoded).meeting_participants()), 0);
    }
    pb::KaloPresenceMessage atBound;
    for (int i = 0; i < kPageEntriesDecoded; ++i)
        *atBound.mutable_meeting_notification()->mutable_ndi_usage()->add_persist_ndi_list() = source(i);
    const std::string wire = atBound.SerializeAsString();
    KRCReceivedListCut cut;
    EXPECT_EQ(cut.Cut(wire.data(), wire.size()), KRCReceivedListCut::Verdict::Whole);
}

// An HWIO device list (the devices listed and those of the service status) keeps its first entries as a page does; the
// parser, reading the cut message, still says how many devices were sent.
TEST(ReceivedListCut, HWIODeviceListsKeepTheirFirstEntries) {
    pb::KaloPresenceMessage hwio;
    hwio.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
    pb::HWIODeviceNOT *notice = hwio.mutable_pt_notification()->mutable_hwio_device();
    notice->set_notification_type(pb::HWIODeviceREQ::LIST_DEVICES);
    notice->set_result(pb::HWIODeviceNOT::SUCCESS);
    for (uint32_t id = 1; id <= 30000; ++id)
        notice->mutable_list_devices()->add_device_infos()->set_id(id);
    for (uint32_t id = 1; id <= uint32_t{kPageEntriesDecoded} + 7; ++id)
        notice->mutable_service_status()->add_device_infos()->set_id(id);

    pb::KaloPresenceMessage expected = hwio;
    pb::HWIODeviceNOT *kept = expected.mutable_pt_notification()->mutable_hwio_device();
    kept->mutable_list_devices()->mutable_device_infos()->DeleteSubrange(kPageEntriesDecoded,
                                                                        30000 - kPageEntriesDecoded);
    kept->mutable_service_status()->mutable_device_infos()->DeleteSubrange(kPageEntriesDecoded, 7);
    const std::string wire = hwio.SerializeAsString();
    KRCReceivedListCut cut;
    ASSERT_EQ(cut.Cut(wire.data(), wire.size()), KRCReceivedListCut::Verdict::Cut);
    pb::KaloPresenceMessage decoded;
    ASSERT_TRUE(decoded.ParseFromString(cut.Bytes()));
    EXPECT_EQ(decoded.SerializeAsString(), expected.SerializeAsString());
    cut.Decoded(decoded);
    const pb::HWIODeviceNOT &got = decoded.pt_notification().hwio_device();
    EXPECT_EQ(KRCReceivedListCut::DevicesCut(got.list_devices()), 30000 - kPageEntriesDecoded);
    EXPECT_EQ(KRCReceivedListCut::DevicesCut(got.service_status()), 7);

    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(3);
    KRCParserHWIO parser;
    parser.SetRoomID("room-hwio-cut");
    {
        logging::ScopedLogCapture log;
        EXPECT_TRUE(parser.ParseHWIODeviceNotification(decoded.pt_notification()));
        EXPECT_TRUE(log.Contains("HWIOInfo devices: 30000 sent, the first 64 taken"));
        EXPECT_TRUE(log.Contains("HWIOInfo devices: " + std::to_string(kPageEntriesDecoded + 7) +
                                 " sent, the first 64 taken"));
    }
    KRCNotificationCenterManager::SharedInstance()->Cleanup();
    logging::SetMinLogLevel(level);
}

// Left as they came: a page at the bound, many entries of a list that is no page, a poll report at its bound, and bytes
// that do not read as a message (they fail to decode as before). An entry cut that does not decode, however deep in
// what is cut, leaves the message undecoded, as it was whole.
TEST(ReceivedListCut, MessagesLeftAsTheyCameAndOnesThatDoNotDecode) {
    using Verdict = KRCReceivedListCut::Verdict;
    constexpr int kMostEntries = KRCParserPolling::kMostPollingEntries;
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
    // Deep in a chain of 90, the answer of a cut question, and that of a cut question of a sync answer.
    const auto deepChain = [](bool sync) {
        pb::KaloPresenceMessage env;
        pb::PollingNOT *polling = env.mutable_meeting_notification()->mutable_polling();
        pb::PollingQuestionInfo *top =
            sync ? polling->mutable_sync_question() : polling->mutable_detail_polling_info()->add_questions();
        Chain(*top, 90, kMostEntries, 0);
        pb::PollingQuestionInfo *deepest = top;
        while (deepest->sub_questions_size() == 1)
            deepest = deepest->mutable_sub_questions(0);
        deepest->mutable_sub_questions(kMostEntries / 2)->mutable_answers(0)->set_answer_content("ZZZZ");
        return env;
    };
    // Deep in a chain of 90, a cut question whose id is a text (its texts are checked where they are, not decoded).
    const auto deepId = [] {
        pb::KaloPresenceMessage env;
        pb::PollingQuestionInfo *top =
            env.mutable_meeting_notification()->mutable_polling()->mutable_detail_polling_info()->add_questions();
        Chain(*top, 90, kMostEntries, 0);
        pb::PollingQuestionInfo *deepest = top;
        while (deepest->sub_questions_size() == 1)
            deepest = deepest->mutable_sub_questions(0);
        deepest->mutable_sub_questions(kMostEntries / 2)->set_question_id("ZZZZ");
        deepest->mutable_sub_questions(kMostEntries / 2 + 100)->set_question_content("q");
        return env.SerializeAsString();
    };
    // A chain of questions down to the given depth from the top of the message, the deepest holding twice the bound's
    // empty answers a level deeper: cut at 100 (as deep as decoding goes) they decode, at 101 they do not.
    const auto answersAt = [](int depth) {
        pb::KaloPresenceMessage env;
        // The message is at 0, its notification 1, the report 2, the poll 3, its first question 4.
        pb::PollingQuestionInfo *q =
            env.mutable_meeting_notification()->mutable_polling()->mutable_detail_polling_info()->add_questions();
        for (int level = 4; level < depth - 1; ++level)
            q = q->add_sub_questions();
        for (int i = 0; i < 2 * kMostEntries; ++i)
            q->add_answers();
        return env.SerializeAsString();
    };
    // A report over its bound whose first question, kept, nests deeper than decoding goes: left as it came.
    const auto keptTooDeep = [] {
        pb::KaloPresenceMessage env;
        pb::PollingInfo *poll = env.mutable_meeting_notification()->mutable_polling()->mutable_detail_polling_info();
        pb::PollingQuestionInfo *q = poll->add_questions();
        for (int level = 4; level < 101; ++level)
            q = q->add_sub_questions();
        for (int i = 0; i < 2 * kMostEntries; ++i)
            poll->add_questions();
        return env.SerializeAsString();
    };
    const struct {
        const char *name;
        std::string wire;
        Verdict verdict;
    } cases[] = {
        {"a kept question deeper than decoding goes", keptTooDeep(), Verdict::Whole},
        {"a page at the bound", ConfReady(1, kPageEntriesDecoded, 0).SerializeAsString(), Verdict::Whole},
        {"a list that is no page", notAPage.SerializeAsString(), Verdict::Whole},
        {"a poll report one past its parser's bound",
         poll(KRCParserPolling::kMostPollingEntries + 1, 0).SerializeAsString(), Verdict::Whole},
        {"a meeting's twenty polls of ten questions of four answers",
         [] {
             pb::KaloPresenceMessage env;
             pb::PollingNOT *polling = env.mutable_meeting_notification()->mutable_polling();
             polling->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DOC_RECEIVED);
             for (int p = 0; p < 20; ++p) {
                 pb::PollingInfo *info = polling->mutable_doc_received()->add_polling_infos();
                 info->set_polling_id("p" + std::to_string(p));
                 for (int q = 0; q < 10; ++q) {
                     pb::PollingQuestionInfo *question = info->add_questions();
                     question->set_question_id("q" + std::to_string(q));
                     for (int a = 0; a < 4; ++a)
                         question->add_answers()->set_answer_id("a" + std::to_string(a));
                 }
             }
             return env.SerializeAsString();
         }(),
         Verdict::Whole},
        {"a page cut short", oversized.substr(0, oversized.size() - 1), Verdict::Whole},
        {"an end of group with no group", oversized + std::string("\x0c", 1), Verdict::Whole},
        {"a cut participant's name not UTF-8", notUtf8(lastNamed.SerializeAsString()), Verdict::Invalid},
        {"an answer of a cut sub-question not UTF-8", notUtf8(deepAnswer.SerializeAsString()), Verdict::Invalid},
        {"an answer of a question cut 90 deep not UTF-8", notUtf8(deepChain(false).SerializeAsString()),
         Verdict::Invalid},
        {"an answer cut from a sync answer not UTF-8", notUtf8(deepChain(true).SerializeAsString()), Verdict::Invalid},
        {"a question cut 90 deep with texts", deepId(), Verdict::Cut},
        {"a question cut 90 deep whose id is not UTF-8", notUtf8(deepId()), Verdict::Invalid},
        {"empty answers cut as deep as decoding goes", answersAt(100), Verdict::Cut},
        {"empty answers cut deeper than decoding goes", answersAt(101), Verdict::Invalid},
        {"the question of a sync answer at its bound",
         [] {
             pb::KaloPresenceMessage env;
             pb::PollingQuestionInfo *q =
                 env.mutable_meeting_notification()->mutable_polling()->mutable_sync_question();
             for (int i = 0; i < KRCParserPolling::kMostPollingEntries + 1; ++i)
                 q->add_sub_questions();
             return env.SerializeAsString();
         }(),
         Verdict::Whole},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KRCReceivedListCut cut;
        EXPECT_EQ(cut.Cut(c.wire.data(), c.wire.size()), c.verdict);
        if (c.verdict != Verdict::Whole)
            EXPECT_EQ(pb::KaloPresenceMessage().ParseFromString(c.wire), c.verdict == Verdict::Cut);
    }
}

} // namespace received_list_cut_test
