// Where and how the translation client talks to the service.
//
// The API host comes from the credentials file (key `api_host` of section
// `user`): a host, a host and port, or a URL beginning with "http://" or
// "https://". A bare host means plain HTTP on the default port. Without the
// key the service's public API host is used. The time-outs keep a stalled
// connection from freezing a run of many hours; the pause keeps the client
// within the service's rate of one request a second per user. Tests lower
// the time-outs and the pause; the programs keep the defaults.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* public_api_host = "fanyi-api.baidu.com";

struct ServiceSettings {
  std::string api_host = public_api_host;
  long connect_timeout_ms = 10000;  // to give up connecting
  long request_timeout_ms = 30000;  // to give up a whole request
  long pause_ms = 1000;             // before every request
};

// The URL the request path is appended to, made from an `api_host` setting:
// "http://" + host[:port] for a bare host, the URL itself (without trailing
// "/") for one beginning with "http://" or "https://". False, with `err`
// filled, for an empty setting, another scheme, or blanks, control
// characters, "?" or "#" in it.
bool api_base_url(std::string_view api_host, std::string& url, std::string& err);
