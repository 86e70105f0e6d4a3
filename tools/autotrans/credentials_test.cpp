#include "credentials.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

using test_support::TempDir;
using test_support::write_text;

TEST(Credentials, Reads) {
  TempDir dir;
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

}  // namespace
