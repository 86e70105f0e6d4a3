/*
 * Checks how read_service_reply turns the body of a service answer into a ReplyReading: a
 * translation, or a failure text, along with the error code and message the service sent, if there
 * were any. The source text goes in with the body because the allowed length of a translation
 * depends on it. Where the expected failure comes from a texts function, the case fixes which
 * refusal is given and leaves its wording free.
 */
#include "service_reply.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceReply, Readings) {
  // An empty translation is not the same as none: an empty dst is kept, while a missing dst or a
  // number is a failure. With several results the first one is taken, so 甲 wins over 乙. The
  // numeric error_code 52003 must come out as the text "52003".
  const struct {
    std::string body;
    const char* translation;  // nullptr: none
    std::string failure;
    const char* code;
    const char* message;
  } cases[] = {
      {R"({"from":"en","to":"zh","trans_result":[{"src":"a","dst":"甲"},{"src":"b","dst":"乙"}]})", "甲", "", "", ""},
      {R"({"trans_result":[{"dst":""}]})", "", "", "", ""},
      {R"({"error_code":"54001","error_msg":"Invalid Sign"})", nullptr,
       texts::reply_service_error("54001", "Invalid Sign"), "54001", "Invalid Sign"},
      {R"({"error_code":52003})", nullptr, texts::reply_service_error("52003", ""), "52003", ""},
      {R"({})", nullptr, texts::reply_no_translation(), "", ""},
      {R"({"trans_result":[]})", nullptr, texts::reply_list_empty(), "", ""},
      {R"({"trans_result":{"dst":"x"}})", nullptr, texts::reply_list_not_list(), "", ""},
      {R"({"trans_result":[{"src":"a"}]})", nullptr, texts::reply_no_text(), "", ""},
      {R"({"trans_result":["x"]})", nullptr, texts::reply_no_text(), "", ""},
      {R"({"trans_result":[{"dst":5}]})", nullptr, texts::reply_no_text(), "", ""},
      {R"(["trans_result"])", nullptr, texts::reply_not_object(), "", ""},
  };
  for (const auto& c : cases) {
    const ReplyReading r = read_service_reply(c.body, "Hello");
    EXPECT_EQ(r.translation.has_value(), c.translation != nullptr) << c.body;
    // EXPECT_EQ lets the test go on after a mismatch, so the optional is tested again before it is
    // dereferenced.
    if (c.translation != nullptr && r.translation) {
      EXPECT_EQ(*r.translation, c.translation) << c.body;
    }
    EXPECT_EQ(r.failure, c.failure) << c.body;
    EXPECT_EQ(r.error.code, c.code) << c.body;
    EXPECT_EQ(r.error.message, c.message) << c.body;
  }
}

TEST(ServiceReply, BodiesThatAreNotUtf8Json) {
  for (const std::string body : {"<html>busy</html>", "", "{\"trans_result\":[{\"dst\":\"\xFF\"}]}",
                                 "\xEF\xBB\xBF{\"trans_result\":[{\"dst\":\"x\"}]}"}) {
    const ReplyReading r = read_service_reply(body, "Hello");
    EXPECT_FALSE(r.translation.has_value()) << body;
    // rfind with position 0 can match at the start alone, so this is a prefix test; what follows
    // the fixed words may differ from body to body.
    EXPECT_EQ(r.failure.rfind(texts::reply_not_json(""), 0), 0u) << r.failure;
  }
}

std::string reply_with(const std::string& dst) { return R"({"trans_result":[{"dst":")" + dst + R"("}]})"; }

// A translation may have 4 characters per character of its source and 64
// more; characters, not bytes, are counted on both sides.
TEST(ServiceReply, TranslationsMuchLongerThanTheirSourceAreRefused) {
  const std::string han = "\xE8\xAF\x91";  // one character of three bytes
  auto times = [](const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  };
  // The bound is 4 * source characters + 64: "A" gives 68, an empty source 64, the three blanks
  // 76, and 200 times "Word " (1000 characters) 4064. These bounds are tried at the last accepted
  // length and at one more.
  const struct {
    std::string source;
    std::string dst;
    bool kept;
  } cases[] = {
      {"ATC", "空中交通管制", true},
      {"A", times(han, 68), true},
      {"A", times(han, 69), false},
      {"A", times("x", 69), false},
      {"", times("x", 64), true},
      {"", times("x", 65), false},
      {" \xE3\x80\x80 ", times(han, 76), true},  // three characters, one of them of three bytes
      {" \xE3\x80\x80 ", times(han, 77), false},
      {times("Word ", 200), times(han, 4064), true},
      {times("Word ", 200), times(han, 4065), false},
  };
  for (const auto& c : cases) {
    const ReplyReading r = read_service_reply(reply_with(c.dst), c.source);
    EXPECT_EQ(r.translation.has_value(), c.kept) << c.source << " / " << c.dst.size();
    if (!c.kept) {
      EXPECT_EQ(r.failure.rfind("译文有", 0), 0u) << r.failure;
    }
  }
  EXPECT_EQ(count_characters("a\xE8\xAF\x91\xFF"), 3u);  // a stray byte counts as one
  const ReplyReading r = read_service_reply(reply_with(times("x", 69)), "A");
  EXPECT_EQ(r.failure, texts::reply_translation_too_long(69, 1, 68));
}

TEST(ServiceReply, BodiesOverTheBoundAreNotRead) {
  // The filler is the bound less the size of the JSON around an empty text, so the body lands
  // exactly on the bound.
  const std::string at_bound = reply_with(std::string(max_reply_bytes - reply_with("").size(), 'x'));
  ASSERT_EQ(at_bound.size(), max_reply_bytes);
  // The length rule allows 4 * 300000 + 64 = 1200064 characters, more than the whole body of
  // 1048576 bytes holds.
  const std::string source(300000, 'x');  // so that the length rule lets it pass
  EXPECT_TRUE(read_service_reply(at_bound, source).translation.has_value());
  // A trailing blank is legal JSON, so only the size can be the reason for this refusal.
  const ReplyReading over = read_service_reply(at_bound + " ", source);
  EXPECT_FALSE(over.translation.has_value());
  EXPECT_EQ(over.failure, texts::reply_too_large(1048576));
}

TEST(ServiceReply, AccountErrors) {
  for (const char* code : {"52003", "54001", "54004", "58000", "58002", "90107"}) EXPECT_TRUE(is_account_error(code));
  // "5400" is the beginning of two account codes, so matching just a part of a code would fail
  // here.
  for (const char* code : {"", "52001", "52002", "54003", "54005", "58001", "5400"})
    EXPECT_FALSE(is_account_error(code));
}

}  // namespace
