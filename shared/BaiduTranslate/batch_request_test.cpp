/*
 * Table-driven tests that feed fixed reply bodies and texts to the batch functions and compare
 * what comes back. The batch reader is held to all or nothing: one entry that does not fit refuses
 * the whole reply. The reader of a single text has a second way out, since entries that do not
 * match its lines fall back to the first `dst`. The last tests settle which texts may be joined,
 * how a joined query is counted, which error codes allow another try, and the figures of each
 * plan.
 */
#include "batch_request.h"

#include <gtest/gtest.h>

#include "service_plan.h"
#include "texts/texts.h"

namespace {

TEST(BatchRequest, ReadsOneEntryPerTextOrNothing) {
  // "Hello" has 5 characters, so its `dst` may have at most 4 × 5 + 64 = 84. The 100 letters in
  // the too-long case pass that bound and are reported like a missing text.
  const std::vector<std::string> sent = {"Hello", "Good day"};
  const struct {
    const char* name;
    std::string body;
    bool taken;
    std::string failure;  // its start
  } cases[] = {
      {"one entry per line, in order",
       R"({"from":"en","to":"zh","trans_result":[{"src":"Hello","dst":"你好"},{"src":"Good day","dst":"日安"}]})", true,
       ""},
      {"one entry short", R"({"trans_result":[{"src":"Hello","dst":"你好"}]})", false, texts::reply_entry_count(1, 2)},
      {"one too many",
       R"({"trans_result":[{"src":"Hello","dst":"a"},{"src":"Good","dst":"b"},{"src":"day","dst":"c"}]})", false,
       texts::reply_entry_count(3, 2)},
      {"lines swapped", R"({"trans_result":[{"src":"Good day","dst":"日安"},{"src":"Hello","dst":"你好"}]})", false,
       texts::reply_entry_not_for_its_line(1)},
      {"src trimmed differently", R"({"trans_result":[{"src":"Hello","dst":"a"},{"src":"Good  day","dst":"b"}]})",
       false, texts::reply_entry_not_for_its_line(2)},
      {"no src", R"({"trans_result":[{"dst":"a"},{"src":"Good day","dst":"b"}]})", false,
       texts::reply_entry_not_for_its_line(1)},
      {"dst not a text", R"({"trans_result":[{"src":"Hello","dst":1},{"src":"Good day","dst":"b"}]})", false,
       texts::reply_entry_no_text(1)},
      {"dst far too long",
       R"({"trans_result":[{"src":"Hello","dst":")" + std::string(100, 'x') + R"("},{"src":"Good day","dst":"b"}]})",
       false, texts::reply_entry_no_text(1)},
      {"the service's error", R"({"error_code":"54003","error_msg":"Invalid Access Limit"})", false,
       texts::reply_service_error("54003", "Invalid Access Limit")},
      {"not JSON", "<html>", false, texts::reply_not_json("")},
      {"not a list", R"({"trans_result":{}})", false, texts::reply_list_not_list()},
  };
  for (const auto& c : cases) {
    const BatchReading r = read_batch_reply(c.body, sent);
    EXPECT_EQ(r.taken, c.taken) << c.name;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. Details that follow the expected start, such as the parser's own message, may vary,
    // and the empty start of the taken case matches any failure text.
    EXPECT_EQ(r.failure.rfind(c.failure, 0), 0u) << c.name << ": " << r.failure;
    // A refused reply must leave no translations behind, not even those of the entries that did
    // fit.
    EXPECT_EQ(r.translations.size(), c.taken ? 2u : 0u) << c.name;
  }
  // Here the code is a JSON number, not a string. It must still come out as the text "54003",
  // because is_retryable_error compares text.
  const BatchReading error = read_batch_reply(R"({"error_code":54003,"error_msg":"x"})", sent);
  EXPECT_EQ(error.error.code, "54003");
  EXPECT_TRUE(is_retryable_error(error.error.code));
}

TEST(BatchRequest, ATextOfSeveralLinesGetsEachLineTranslated) {
  // Split at the line feeds this gives three lines, the middle one empty, so two entries are
  // expected. The carriage return counts as an outer blank of the first line: it is absent from
  // the `src` but must reappear in the rebuilt translation, like the two leading spaces and the
  // last one.
  const std::string text = "  Save map?\r\n\nUnsaved changes will be lost. ";
  const struct {
    const char* name;
    std::string body;
    std::string translation;  // "" for none
  } cases[] = {
      {"one entry per line that is not blank",
       R"({"trans_result":[{"src":"Save map?","dst":"保存？"},{"src":"Unsaved changes will be lost.","dst":"会丢失。"}]})",
       "  保存？\r\n\n会丢失。 "},
      {"one entry only: its dst, as for any text", R"({"trans_result":[{"src":"x","dst":"整段"}]})", "整段"},
      {"entries that do not match the lines: the first",
       R"({"trans_result":[{"src":"a","dst":"甲"},{"src":"b","dst":"乙"}]})", "甲"},
      {"no entry", R"({"trans_result":[]})", ""},
  };
  for (const auto& c : cases) {
    const BatchReading r = read_text_reply(c.body, text);
    // An empty expected translation stands for a refused reply, so a case in this table cannot
    // expect a taken but empty translation.
    EXPECT_EQ(r.taken, !c.translation.empty()) << c.name;
    if (r.taken) {
      ASSERT_EQ(r.translations.size(), 1u) << c.name;
      EXPECT_EQ(r.translations[0], c.translation) << c.name;
    } else {
      EXPECT_FALSE(r.failure.empty()) << c.name;
    }
  }
  const BatchReading one = read_text_reply(R"({"trans_result":[{"src":"Hi","dst":"嗨"}]})", "Hi");
  EXPECT_EQ(one.translations, std::vector<std::string>{"嗨"});
}

TEST(BatchRequest, TextsThatBreakALineGoAlone) {
  const struct {
    std::string text;
    // A tab and a no-break space are blanks but do not end a line, so such texts may share.
    // Invalid UTF-8 goes alone even without a line break.
    bool shares;
  } cases[] = {
      {"Plain text, with a tab\tinside", true},
      {"Two\nlines", false},
      {"CR\rinside", false},
      {"VT\vinside", false},
      {"NEL\xC2\x85", false},
      {"LS\xE2\x80\xA8", false},
      {"PS\xE2\x80\xA9", false},
      {"FS\x1C", false},
      {"bad \xFF byte", false},
      {"NBSP\xC2\xA0is a blank", true},
  };
  for (const auto& c : cases) EXPECT_EQ(may_share_a_request(c.text), c.shares) << c.text;
  EXPECT_EQ(joined_query({"a", "b", "c"}), "a\nb\nc");
  // Counted as code points: 5 for "Grüße", 1 for the line feed and 2 for "中文" make 8, while the
  // same query takes 14 bytes.
  EXPECT_EQ(query_characters(joined_query({"Grüße", "中文"})), 8u);
}

TEST(BatchRequest, RetryableCodesAndPlans) {
  for (const char* code : {"54003", "52001", "52002"}) EXPECT_TRUE(is_retryable_error(code)) << code;
  // Near misses: neighbouring codes, a code cut short and the empty text of a reply without a
  // code. The comparison must be exact, not by prefix.
  for (const char* code : {"54004", "52003", "54000", "", "5400"}) EXPECT_FALSE(is_retryable_error(code)) << code;
  const struct {
    const char* name;
    bool known;
    long rate;
    long chars;
  } plans[] = {{"standard", true, 1, 1000},
               {"premium", true, 10, 6000},
               {"enterprise", true, 100, 6000},
               {"Premium", false, 1, 1000},
               {"", false, 1, 1000}};
  for (const auto& p : plans) {
    // A fresh plan for each case matters: an unknown name, including "Premium" with its capital,
    // must leave the defaults of 1 and 1000 in place, and that is what these rows check.
    ServicePlan plan;
    EXPECT_EQ(plan_figures(p.name, plan), p.known) << p.name;
    EXPECT_EQ(plan.requests_per_second, p.rate) << p.name;
    EXPECT_EQ(plan.max_request_chars, p.chars) << p.name;
  }
}

}  // namespace
