/*
 * Pins the default settings and the way api_base_url turns a host setting into a base URL or
 * refuses it. The table pairs each setting with its expected URL; an empty URL marks a refusal,
 * whose error text must quote the setting.
 */
#include "service_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceSettings, Defaults) {
  const ServiceSettings s;
  EXPECT_EQ(s.api_host, "fanyi-api.baidu.com");
  EXPECT_EQ(s.connect_timeout_ms, 10000);
  EXPECT_EQ(s.request_timeout_ms, 30000);
  EXPECT_EQ(s.pause_ms, 1000);
}

TEST(ServiceSettings, ApiHostForms) {
  const struct {
    const char* host;
    const char* url;  // "" for a refused setting
  } cases[] = {
      {"fanyi-api.baidu.com", "http://fanyi-api.baidu.com"},
      {"127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
      {"https://example.test", "https://example.test"},
      {"https://example.test/proxy//", "https://example.test/proxy"},
      {"[::1]:81", "http://[::1]:81"},
      {"", ""},
      {"http://", ""},
      {"https:///x", ""},
      {"ftp://example.test", ""},
      {"host name", ""},
      {"host?x=1", ""},
      {"host#x", ""},
      {"host\x7F", ""},
  };
  for (const auto& c : cases) {
    std::string url, err;
    const bool ok = api_base_url(c.host, url, err);
    EXPECT_EQ(ok, c.url[0] != '\0') << c.host;
    if (ok) {
      EXPECT_EQ(url, c.url) << c.host;
    } else {
      // The reasons for refusal have texts of their own, but the quoted setting is common to them,
      // so one check serves the whole table.
      EXPECT_NE(err.find("服务地址“" + std::string(c.host) + "”"), std::string::npos) << c.host;
    }
  }
}

}  // namespace
