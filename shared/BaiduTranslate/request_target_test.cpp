/*
 * Pins the digest, the encoding and the finished target to exact strings. Expected signatures are
 * built with md5_hex from a written-out input, after md5_hex itself has been checked against two
 * well-known digests.
 */
#include "request_target.h"

#include <gtest/gtest.h>

namespace {

TEST(RequestTarget, Md5Hex) {
  EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // app id, text, salt, key: nothing between them, UTF-8.
  EXPECT_EQ(sign_request("2015063000000001", "apple", 1435660288, "12345678"),
            md5_hex("2015063000000001apple143566028812345678"));
  // The Chinese character and the line feed are signed as raw bytes, the line feed not trimmed.
  EXPECT_EQ(sign_request("id", "\xE4\xB8\xAD\n", 40000, "k"), md5_hex("id\xE4\xB8\xAD\n40000k"));
}

TEST(RequestTarget, PercentEncoding) {
  const struct {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"Hello World", "Hello%20World"},
      {"AZaz09_.-~/", "AZaz09_.-~/"},
      {"a+b&c=d?e#f%g", "a%2Bb%26c%3Dd%3Fe%23f%25g"},
      {"\"quoted\", it's!", "%22quoted%22%2C%20it%27s%21"},
      {"line\n", "line%0A"},
      {"\t:;<>@[\\]^", "%09%3A%3B%3C%3E%40%5B%5C%5D%5E"},
      {"\xE4\xB8\xAD\xC2\xA0", "%E4%B8%AD%C2%A0"},
      {"", ""},
  };
  // Encoding works on bytes, so one Chinese character becomes three groups, "%E4%B8%AD".
  for (const auto& c : cases) EXPECT_EQ(percent_encode(c.text), c.encoded) << c.text;
}

TEST(RequestTarget, SixParametersInOrderOnlyTheTextEncoded) {
  // The "+" in the app id stays as it is while the text's space and line feed become "%20" and
  // "%0A"; the signature is still taken over the unencoded text.
  EXPECT_EQ(request_target("/api/trans/vip/translate", "id+1", "Hi there\n", "en", "zh", 32768, "key"),
            "/api/trans/vip/translate?appid=id+1&q=Hi%20there%0A&from=en&to=zh&salt=32768&sign=" +
                md5_hex("id+1Hi there\n32768key"));
}

}  // namespace
