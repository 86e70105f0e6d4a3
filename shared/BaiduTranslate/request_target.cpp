/*
 * Builds the signed path and query of a translation request. The text takes two ways: sign_request
 * digests it as it stands, while request_target writes it percent-encoded into `q`. Both use the
 * same salt, so the signature matches the parameters sent beside it.
 */
#include "request_target.h"

#include <openssl/evp.h>

std::string md5_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP_Digest returns 1 on success; any failure gives an empty string instead of 32 digits.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return std::string();
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x0A becomes "0a".
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0x0F];
  }
  return out;
}

std::string percent_encode(std::string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // Where char is signed, a byte such as 0xE4 is negative, and shifting it would give an index
    // outside `hex`.
    const unsigned char b = static_cast<unsigned char>(c);
    const bool kept = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_' ||
                      b == '.' || b == '-' || b == '~' || b == '/';
    if (kept) {
      out += c;
    } else {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 0x0F];
    }
  }
  return out;
}

std::string sign_request(const std::string& appid, const std::string& text, int salt, const std::string& key) {
  // Nothing separates the four parts, and the text goes in before any encoding; signing the
  // encoded form would give another digest.
  return md5_hex(appid + text + std::to_string(salt) + key);
}

std::string request_target(const std::string& path, const std::string& appid, const std::string& text,
                           const std::string& from, const std::string& to, int salt, const std::string& key) {
  const std::string salt_text = std::to_string(salt);
  return path + "?appid=" + appid + "&q=" + percent_encode(text) + "&from=" + from + "&to=" + to +
         "&salt=" + salt_text + "&sign=" + sign_request(appid, text, salt, key);
}
