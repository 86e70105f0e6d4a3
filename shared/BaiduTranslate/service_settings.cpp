/*
 * Turns the API host setting into a base URL: bad bytes are refused first, then the scheme is
 * split off, trailing slashes are dropped and the remaining host is checked. url is set only on
 * success and err only on failure.
 */
#include "service_settings.h"

#include "texts/texts.h"

bool api_base_url(std::string_view api_host, std::string& url, std::string& err) {
  for (const char c : api_host) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7F || c == '?' || c == '#') {
      err = texts::host_has_bad_character(std::string(api_host));
      return false;
    }
  }
  std::string_view rest = api_host;
  std::string scheme = "http://";
  if (rest.substr(0, 7) == "http://") {
    rest.remove_prefix(7);
  } else if (rest.substr(0, 8) == "https://") {
    scheme = "https://";
    rest.remove_prefix(8);
  } else if (rest.find("://") != std::string_view::npos) {
    err = texts::host_scheme_unsupported(std::string(api_host));
    return false;
  }
  while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty() || rest.front() == '/') {
    err = texts::host_names_no_host(std::string(api_host));
    return false;
  }
  url = scheme + std::string(rest);
  return true;
}
