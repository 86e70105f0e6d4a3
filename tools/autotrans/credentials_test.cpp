/*
 * Runs the credentials reader over accepted and refused texts, through files for the `user`
 * section and directly on strings for `service`. Accepted cases compare the resulting fields.
 * Refusals of the first kind compare the whole message, those of the `service` section its
 * beginning, its advice and the absence of the secret. The last test reads the example file found
 * beside the program, first as it is and then with its commented settings switched on.
 */
#include "credentials.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

using test_support::TempDir;
using test_support::write_text;

TEST(Credentials, Reads) {
  TempDir dir;
  // The second case covers mixed line ends, a key in capitals, a colon as separator and blanks
  // around a value, while the blank inside `a b` stays. The third shows that empty values are
  // accepted, and the fourth that `[DEFAULT]` can supply a key of `user`.
  const struct {
    std::string text;
    const char* app_id;
    const char* key;
    const char* host;
  } cases[] = {
      {"[user]\napp_id = 2024\nsecret_key = k3y\n", "2024", "k3y", ""},
      {"[other]\nx = 1\n[user]\r\nAPP_ID\t:  a b \r\nsecret_key=\napi_host = 127.0.0.1:8080\n", "a b", "",
       "127.0.0.1:8080"},
      {"[user]\napp_id =\nsecret_key =\napi_host =\n", "", "", ""},
      {"[DEFAULT]\nsecret_key = shared\n[user]\napp_id = x\n", "x", "shared", ""},
  };
  for (const auto& c : cases) {
    write_text(dir / "c.ini", c.text);
    // A new object for each case, so a field the reader fails to fill shows up as empty and not as
    // the previous case's value.
    Credentials got;
    std::string err;
    ASSERT_TRUE(read_credentials(dir / "c.ini", got, err)) << c.text << "\n" << err;
    EXPECT_EQ(got.app_id, c.app_id);
    EXPECT_EQ(got.secret_key, c.key);
    EXPECT_EQ(got.api_host, c.host);
  }
}

TEST(Credentials, Refuses) {
  TempDir dir;
  const std::string file = dir / "c.ini";
  const struct {
    std::string text;
    std::string err;
  } cases[] = {
      {"\xEF\xBB\xBF[user]\napp_id = a\nsecret_key = b\n", texts::credentials_byte_order_mark(file)},
      {"[user]\napp_id = a\n", texts::credentials_missing_key(file, "secret_key")},
      {"[user]\nsecret_key = b\n", texts::credentials_missing_key(file, "app_id")},
      {"[User]\napp_id = a\nsecret_key = b\n", texts::credentials_no_user_section(file)},
      {"", texts::credentials_no_user_section(file)},
      {"[user]\napp_id = a\nsecret_key = b\napi_host = ftp://x\n",
       texts::credentials_bad_host(file, texts::host_scheme_unsupported("ftp://x"))},
      // The value is a secret: the fault does not quote it.
      {"[user]\napp_id = a\nsecret_key = 9%(q\n",
       texts::credentials_fault(file, 3,
                                texts::ini_entry_left_out("secret_key", "user", texts::ini_value_not_expanded()))},
      {"[user]\napp_id = a\nsecret_key = b\nsecret_key = c\n",
       texts::credentials_fault(file, 4, texts::ini_key_repeated("secret_key", "user", 3))},
      // A byte-order mark makes any first line unreadable, a comment too.
      {"\xEF\xBB\xBF# keys\n[user]\napp_id = a\nsecret_key = b\n", texts::credentials_byte_order_mark(file)},
      // A fault of a later line is no matter of the mark.
      {"[user]\napp_id = a\nsecret_key = b\njunk\n", texts::credentials_fault(file, 4, texts::ini_not_an_entry())},
  };
  for (const auto& c : cases) {
    write_text(file, c.text);
    Credentials got;
    std::string err;
    EXPECT_FALSE(read_credentials(file, got, err)) << c.text;
    EXPECT_EQ(err, c.err) << c.text;
  }
  Credentials got;
  std::string err;
  EXPECT_FALSE(read_credentials("", got, err));
  EXPECT_EQ(err, texts::credentials_not_chosen());
  EXPECT_FALSE(read_credentials(dir / "missing.ini", got, err));
  EXPECT_NE(err.find("missing.ini"), std::string::npos) << err;
}

TEST(Credentials, ServiceSection) {
  const std::string user = "[user]\napp_id = a\nsecret_key = s3cret\n";
  Credentials got;
  std::string err;
  ASSERT_TRUE(read_credentials_text(user, "'c.ini'", got, err)) << err;
  // Without the section the plan is absent, which is different from an empty `[service]`: the
  // first row below expects a plan with the standard figures.
  EXPECT_FALSE(got.service.has_value());
  const struct {
    std::string section;
    long rate;
    long chars;
    long long budget;  // -1: none
    bool reuse;
  } reads[] = {
      {"", 1, 1000, -1, true},
      {"plan = premium\n", 10, 6000, -1, true},
      {"plan = enterprise\nrequests_per_second = 40\n", 40, 6000, -1, true},
      {"max_request_chars = 2000\nplan = standard\ncharacter_budget = 0\nreuse = no\n", 1, 2000, 0, false},
      {"character_budget = 2000000\nreuse = yes\n", 1, 1000, 2000000, true},
  };
  // Keys of [DEFAULT] reach [service] too: those of [user] are no fault there.
  ASSERT_TRUE(read_credentials_text("[DEFAULT]\nsecret_key = k\n[user]\napp_id = a\n[service]\nplan = premium\n",
                                    "'c.ini'", got, err))
      << err;
  // The inherited `secret_key` is passed over as a key of `user`, and the premium rate still
  // arrives.
  EXPECT_EQ(got.service->requests_per_second, 10);
  // The same object serves every row, so each read must replace the whole plan. The enterprise row
  // shows an override: 40 replaces the plan's rate while its 6000 characters remain.
  for (const auto& c : reads) {
    ASSERT_TRUE(read_credentials_text(user + "[service]\n" + c.section, "'c.ini'", got, err)) << c.section << err;
    ASSERT_TRUE(got.service.has_value());
    EXPECT_EQ(got.service->requests_per_second, c.rate) << c.section;
    EXPECT_EQ(got.service->max_request_chars, c.chars) << c.section;
    // -1 can stand for no budget because the reader accepts no sign, so it cannot come from a
    // file. A budget of 0 stays distinct from it.
    EXPECT_EQ(got.service->character_budget.value_or(-1), c.budget) << c.section;
    EXPECT_EQ(got.service->reuse, c.reuse) << c.section;
  }
  // Each refusal names the key and says what it takes, never a value.
  const struct {
    std::string section;
    std::string key;
  } refused[] = {
      {"plan = gold\n", "plan"},
      {"plan =\n", "plan"},
      {"requests_per_second = 0\n", "requests_per_second"},
      {"requests_per_second = 1001\n", "requests_per_second"},
      {"requests_per_second = 2.5\n", "requests_per_second"},
      {"max_request_chars = -5\n", "max_request_chars"},
      {"max_request_chars = s3cret\n", "max_request_chars"},
      {"character_budget = 1e6\n", "character_budget"},
      {"character_budget = 99999999999999999999\n", "character_budget"},
      {"reuse = true\n", "reuse"},
      {"requests_per_secnd = 2\n", "requests_per_secnd"},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(read_credentials_text(user + "[service]\n" + c.section, "'c.ini'", got, err)) << c.section;
    // Searching backwards from position 0 tests for a prefix. The blank after the key makes sure
    // that the whole key is named, not just a longer one beginning the same way.
    EXPECT_EQ(err.rfind("'c.ini'：[service] 段中的 " + c.key + " ", 0), 0u) << err;
    EXPECT_NE(err.find("请改正后重新运行"), std::string::npos) << err;
    // The same word is the secret key in `user` and the bad value of one `max_request_chars` row,
    // so quoting either in a message fails here.
    EXPECT_EQ(err.find("s3cret"), std::string::npos) << err;
  }
}

// The example shipped beside the program: empty credentials (the run asks
// for them to be filled in), and its commented [service] lines, once
// uncommented, are a valid section with the standard plan's figures.
TEST(Credentials, ShippedExample) {
  const std::string text = test_support::read_text(test_support::program_path("百度翻译用户密匙.ini"));
  Credentials got;
  std::string err;
  ASSERT_TRUE(read_credentials_text(text, "'example'", got, err)) << err;
  EXPECT_EQ(got.app_id, "");
  EXPECT_EQ(got.secret_key, "");
  EXPECT_FALSE(got.service.has_value());
  std::string enabled;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    // A last line without a line end still counts as a line.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    // Strips the comment sign from the section header and from lines that look like `key = value`.
    // Explanatory lines without ` = ` stay comments, as does a line that mentions `api_host`. A
    // new explanation in the example that contains ` = ` would be switched on as a setting and
    // could make the read below fail.
    if (line.rfind("# [service]", 0) == 0 || (line.rfind("# ", 0) == 0 && line.find(" = ") != std::string::npos &&
                                              line.find("api_host") == std::string::npos))
      line = line.substr(2);
    enabled += line + "\n";
    begin = end + 1;
  }
  ASSERT_TRUE(read_credentials_text(enabled, "'example'", got, err)) << err << "\n" << enabled;
  ASSERT_TRUE(got.service.has_value());
  EXPECT_EQ(got.service->requests_per_second, 1);
  EXPECT_EQ(got.service->max_request_chars, 1000);
  // The budget comes from the example's own line, since a plan read without `character_budget` has
  // none.
  EXPECT_EQ(got.service->character_budget.value_or(-1), 2000000);
  EXPECT_TRUE(got.service->reuse);
}

}  // namespace
