#include "baidu_translate.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "console/console.h"
#include "tests/standin/loopback_socket.h"
#include "tests/standin/standin_service.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the service's counts, the settings and
// the captured output start afresh every time.
class BaiduTranslateTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so no test talks to a service that
  // did not start.
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(service.start(0, err)) << err;
    // The port is known only once start() has returned, so the address has to be filled in after
    // it.
    settings.api_host = "127.0.0.1:" + std::to_string(service.port());
    settings.pause_ms = 0;
    settings.request_timeout_ms = 2000;
  }

  // Settings are read at the time of the call, so a test can change the host or the timeouts
  // between two translations.
  std::optional<std::string> translate(const std::string& text, const std::string& key = standin::secret_key,
                                       TranslationFailure* failure = nullptr) {
    return check_and_translate(text, standin::app_id, key, console, settings, failure);
  }

  standin::Service service;
  ServiceSettings settings;
  std::string out;
  // Declared after `out`, so that the string exists before the console is given its address and is
  // destroyed after the console.
  Console console{&out};
};

TEST_F(BaiduTranslateTest, TranslatesOverOneConnectionPerRequest) {
  EXPECT_EQ(translate("Hello World"), "译：Hello World");
  // Sent untrimmed: the line end is encoded as %0A and signed.
  EXPECT_EQ(translate("  Trailing line end\n"), "译：  Trailing line end\n");
  EXPECT_EQ(out, "");
  const std::vector<std::string> requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(service.connections(), 2);
  EXPECT_EQ(requests[1].find(
                "GET /api/trans/vip/translate?appid=standin-app&q=%20%20Trailing%20line%20end%0A&from=en&to=zh&salt="),
            0u)
      << requests[1];
  // Nothing but the request line and Host.
  EXPECT_EQ(requests[0].find("\r\n"), requests[0].rfind("\r\n")) << requests[0];
  EXPECT_NE(requests[0].find("\r\nHost: 127.0.0.1:"), std::string::npos) << requests[0];
}

// Several texts in one request, line by line; the stand-in's account of
// what it translated, and its limit of requests per second.
TEST_F(BaiduTranslateTest, SeveralTextsInOneRequest) {
  service.set_lines(true);
  const BaiduTranslate client("en", "zh", standin::app_id, standin::secret_key, settings);
  TranslationFailure failure;
  EXPECT_EQ(client.BdTransLines({"Hello", "Good day"}, failure),
            (std::optional<std::vector<std::string>>{{"译：Hello", "译：Good day"}}))
      << failure.description;
  // The second entry does not answer its line, so the whole batch is rejected, including the good
  // translation of "Hello"; the message counts lines from 1.
  EXPECT_EQ(client.BdTransLines({"Hello", "standin mismatch"}, failure), std::nullopt);
  EXPECT_EQ(failure.description, texts::reply_entry_not_for_its_line(2));
  // The blank line and the space before "lines" come from the original text; only "Two" and
  // "lines" are matched with reply entries.
  EXPECT_EQ(client.BdTransText("Two\n\n lines", failure), "译：Two\n\n 译：lines");
  EXPECT_EQ(service.translated_requests(), 3);
  // The joined queries, line feeds included: "Hello\nGood day" is 5+1+8 = 14, "Hello\nstandin
  // mismatch" is 5+1+16 = 22 and "Two\n\n lines" is 3+2+6 = 11. The mismatched request counts too,
  // because the service did translate it.
  EXPECT_EQ(service.characters(), 14 + 22 + 11);

  // One request a second: the next one, straight after, is refused and not counted.
  service.set_requests_per_second(1);
  EXPECT_EQ(client.BdTransLines({"Hello", "World"}, failure), std::nullopt);
  EXPECT_EQ(failure.service.code, "54003");
  EXPECT_EQ(service.refused(), 1);
  EXPECT_EQ(service.characters(), 47);
  EXPECT_EQ(out, "");
}

TEST_F(BaiduTranslateTest, TextsThatFailTheTestAreNeverSent) {
  // The blank strings trim to nothing; the others hold a hyphen, brackets, a symbol or a non-ASCII
  // letter. Comparing with "" also rules out nullopt, which would mean a failure.
  for (const char* text : {"", "   ", " \n\t ", "Well-known", "(x)", "A & B", "50%", "1+1", "Caf\xC3\xA9"})
    EXPECT_EQ(translate(text), "") << text;
  EXPECT_EQ(service.connections(), 0);
  EXPECT_EQ(out, "");
}

TEST_F(BaiduTranslateTest, EverySaltInRangeAndDrawnPerObject) {
  std::set<int> salts;
  for (int i = 0; i < 2000; ++i) {
    const int salt = BaiduTranslate("en", "zh", "a", "k").salt;
    ASSERT_GE(salt, 32768);
    ASSERT_LE(salt, 65536);
    salts.insert(salt);
  }
  // 2000 draws from 32769 values should give about 61 repeats, or some 1940 distinct salts, so
  // 1900 leaves room for chance.
  EXPECT_GT(salts.size(), 1900u);
  const BaiduTranslate client("en", "zh", "a", "k");
  EXPECT_EQ(client.myurl, "/api/trans/vip/translate");
  EXPECT_EQ(client.fromLang, "en");
  EXPECT_EQ(client.toLang, "zh");
  // Two calls for one text: two objects, two salts (as a rule), two signatures.
  for (int i = 0; i < 3; ++i) translate("Same");
  const std::vector<std::string> requests = service.requests();
  std::set<std::string> signed_parts;
  // Cuts out the salt and what follows it in the request target. The search for the closing space
  // starts at 4 to skip the one after "GET".
  for (const std::string& r : requests)
    signed_parts.insert(r.substr(r.find("&salt="), r.find(' ', 4) - r.find("&salt=")));
  // Two of three are enough, since two objects may happen to draw the same salt.
  EXPECT_GE(signed_parts.size(), 2u);
}

TEST_F(BaiduTranslateTest, FailuresPrintTwoLinesAndGiveNothing) {
  // The service waits ten times longer than the client allows, so the slow case ends in a timeout.
  settings.request_timeout_ms = 300;
  service.set_slow_ms(3000);
  const struct {
    std::string text;
    // Left empty where the test does not fix the wording; an empty prefix matches whatever
    // description follows.
    std::string why;  // start of the failure's description
    HttpOutcome outcome;
    std::string code;
  } cases[] = {
      {"standin error", texts::reply_service_error("54003", "Invalid Access Limit"), HttpOutcome::done, "54003"},
      {"standin not json", texts::reply_not_json(""), HttpOutcome::done, ""},
      {"standin close", "", HttpOutcome::failed, ""},
      {"standin slow", "", HttpOutcome::timed_out, ""},
      {"standin empty", texts::reply_list_empty(), HttpOutcome::done, ""},
      {"standin long", texts::reply_translation_too_long(1000, 12, 112), HttpOutcome::done, ""},
      {"standin huge", texts::reply_too_large(1048576), HttpOutcome::body_too_large, ""},
      {"standin flood", texts::reply_too_large(1048576), HttpOutcome::body_too_large, ""},
  };
  for (const auto& c : cases) {
    out.clear();
    TranslationFailure failure;
    EXPECT_EQ(translate(c.text, standin::secret_key, &failure), std::nullopt) << c.text;
    // rfind with position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(out.rfind("\n翻译链接返回了个错误： " + c.why, 0), 0u) << out;
    EXPECT_NE(out.find("\n翻译原文为： " + c.text + "\n"), std::string::npos) << out;
    EXPECT_EQ(failure.outcome, c.outcome) << c.text;
    EXPECT_EQ(failure.service.code, c.code) << c.text;
    EXPECT_EQ(out.find(standin::secret_key), std::string::npos);
  }
  // The flood was cut off soon after the bound, not received whole.
  service.stop();
  EXPECT_LT(service.flood_sent(), standin::flood_bytes);
}

// The HTTP exchange itself succeeds here, so the outcome is not a connection failure; only the
// service's code shows that the credentials were refused.
TEST_F(BaiduTranslateTest, WrongCredentialsGiveTheServiceError) {
  TranslationFailure failure;
  EXPECT_EQ(translate("Hello", "wrong-key", &failure), std::nullopt);
  EXPECT_EQ(failure.service.code, "54001");
  EXPECT_TRUE(is_account_error(failure.service.code));
  EXPECT_FALSE(is_connection_failure(failure.outcome));
  EXPECT_NE(out.find(texts::reply_service_error("54001", "Invalid Sign")), std::string::npos) << out;
  EXPECT_EQ(out.find("wrong-key"), std::string::npos) << out;
}

// Failures of the connection itself, told apart from every other failure.
TEST_F(BaiduTranslateTest, ConnectionFailures) {
  int port = 0;
  std::string err;
  // Listening first yields a port number that was free a moment ago; once the socket is closed, a
  // connection to it should be refused.
  const int fd = loopback::listen_on(0, port, err);
  loopback::close_socket(fd);  // a port nobody listens on
  settings.connect_timeout_ms = 5000;
  settings.request_timeout_ms = 300;
  service.set_slow_ms(3000);
  const struct {
    std::string api_host;
    std::string text;
    std::vector<HttpOutcome> outcomes;  // any of these
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(port), "Hello", {HttpOutcome::no_connection}},
      {"127.0.0.1:" + std::to_string(service.port()), "standin slow", {HttpOutcome::timed_out}},
      // A reserved name no resolver knows; where lookups hang instead of
      // failing, the request times out.
      {"no-such-host.invalid", "Hello", {HttpOutcome::name_not_resolved, HttpOutcome::timed_out}},
  };
  for (const auto& c : cases) {
    out.clear();
    settings.api_host = c.api_host;
    TranslationFailure failure;
    EXPECT_EQ(translate(c.text, standin::secret_key, &failure), std::nullopt) << c.api_host;
    EXPECT_NE(std::find(c.outcomes.begin(), c.outcomes.end(), failure.outcome), c.outcomes.end()) << c.api_host;
    EXPECT_TRUE(is_connection_failure(failure.outcome)) << c.api_host;
    EXPECT_FALSE(failure.description.empty());
    EXPECT_EQ(out, "\n翻译链接返回了个错误： " + failure.description + "\n翻译原文为： " + c.text + "\n");
  }
  // The outcomes that must not count as connection failures, including done, which also
  // accompanies errors sent by the service.
  for (HttpOutcome other : {HttpOutcome::done, HttpOutcome::body_too_large, HttpOutcome::failed})
    EXPECT_FALSE(is_connection_failure(other));
}

// The address is rejected before any request is made, so `failed` is set by BdTrans itself, and
// the usual two lines are still printed.
TEST_F(BaiduTranslateTest, BadHostSetting) {
  settings.api_host = "ftp://127.0.0.1";
  TranslationFailure failure;
  EXPECT_EQ(translate("Hello", standin::secret_key, &failure), std::nullopt);
  EXPECT_EQ(failure.outcome, HttpOutcome::failed);
  EXPECT_EQ(out,
            "\n翻译链接返回了个错误： " + texts::host_scheme_unsupported("ftp://127.0.0.1") + "\n翻译原文为： Hello\n");
}

}  // namespace
