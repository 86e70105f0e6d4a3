#include "credentials.h"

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
      {"\xEF\xBB\xBF[user]\napp_id = a\nsecret_key = b\n", "'" + file + "' line 1: no section header before this line"},
      {"[user]\napp_id = a\n", "'" + file + "': section [user] has no key 'secret_key'"},
      {"[user]\nsecret_key = b\n", "'" + file + "': section [user] has no key 'app_id'"},
      {"[User]\napp_id = a\nsecret_key = b\n", "'" + file + "': no section [user]"},
      {"", "'" + file + "': no section [user]"},
      {"[user]\napp_id = a\nsecret_key = b\napi_host = ftp://x\n",
       "'" + file + "': api_host 'ftp://x': only http:// and https:// are supported"},
      {"[user]\napp_id = a\nsecret_key = 9%(q\n",
       "'" + file +
           "' line 3: key 'secret_key' left out of section [user]: its value holds a '%' that is neither "
           "'%%' nor '%(key)s'"},
      {"[user]\napp_id = a\nsecret_key = b\nsecret_key = c\n",
       "'" + file + "' line 4: key 'secret_key' repeated in section [user] (first at line 3); the first value is kept"},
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
  EXPECT_EQ(err, "no credentials file was chosen");
  EXPECT_FALSE(read_credentials(dir / "missing.ini", got, err));
  EXPECT_NE(err.find("missing.ini"), std::string::npos) << err;
}

}  // namespace
