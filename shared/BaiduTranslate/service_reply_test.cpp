#include "service_reply.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceReply, Readings) {
  const struct {
    std::string body;
    const char* translation;  // nullptr: none
    const char* failure;
    const char* code;
    const char* message;
  } cases[] = {
      {R"({"from":"en","to":"zh","trans_result":[{"src":"a","dst":"甲"},{"src":"b","dst":"乙"}]})", "甲", "", "", ""},
      {R"({"trans_result":[{"dst":""}]})", "", "", "", ""},
      {R"({"error_code":"54001","error_msg":"Invalid Sign"})", nullptr,
       "the reply has no trans_result (error_code 54001: Invalid Sign)", "54001", "Invalid Sign"},
      {R"({"error_code":52003})", nullptr, "the reply has no trans_result (error_code 52003: )", "52003", ""},
      {R"({})", nullptr, "the reply has no trans_result", "", ""},
      {R"({"trans_result":[]})", nullptr, "trans_result is an empty list", "", ""},
      {R"({"trans_result":{"dst":"x"}})", nullptr, "trans_result is not a list", "", ""},
      {R"({"trans_result":[{"src":"a"}]})", nullptr, "the first element of trans_result has no text dst", "", ""},
      {R"({"trans_result":["x"]})", nullptr, "the first element of trans_result has no text dst", "", ""},
      {R"({"trans_result":[{"dst":5}]})", nullptr, "the first element of trans_result has no text dst", "", ""},
      {R"(["trans_result"])", nullptr, "the reply is not a JSON object", "", ""},
  };
  for (const auto& c : cases) {
    const ReplyReading r = read_service_reply(c.body);
    EXPECT_EQ(r.translation.has_value(), c.translation != nullptr) << c.body;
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
    const ReplyReading r = read_service_reply(body);
    EXPECT_FALSE(r.translation.has_value()) << body;
    EXPECT_EQ(r.failure.rfind("the reply is not UTF-8 JSON: ", 0), 0u) << r.failure;
  }
}

TEST(ServiceReply, AccountErrors) {
  for (const char* code : {"52003", "54001", "54004", "58000", "58002", "90107"}) EXPECT_TRUE(is_account_error(code));
  for (const char* code : {"", "52001", "52002", "54003", "54005", "58001", "5400"}) EXPECT_FALSE(is_account_error(code));
}

}  // namespace
