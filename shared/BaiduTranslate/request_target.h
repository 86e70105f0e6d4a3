// The signed request target of one translation request.
//
// The signature is the MD5 digest of appid + text + salt (decimal) + key,
// taken over their UTF-8 bytes, as 32 lower-case hexadecimal digits. The
// target is the request path followed by exactly six parameters in this
// order: appid, q (the percent-encoded text), from, to, salt and sign; only
// the text is encoded.
#pragma once

#include <string>
#include <string_view>

// The MD5 digest of `bytes` as 32 lower-case hexadecimal digits.
std::string md5_hex(std::string_view bytes);

// `text` with every byte but ASCII letters, digits and "_.-~/" written as
// "%XX" (upper-case hexadecimal): a space is "%20", never "+".
std::string percent_encode(std::string_view text);

// md5_hex(appid + text + salt + key).
std::string sign_request(const std::string& appid, const std::string& text, int salt, const std::string& key);

// path + "?appid=…&q=…&from=…&to=…&salt=…&sign=…".
std::string request_target(const std::string& path, const std::string& appid, const std::string& text,
                           const std::string& from, const std::string& to, int salt, const std::string& key);
