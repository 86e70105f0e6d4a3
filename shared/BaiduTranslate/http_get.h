// One HTTP GET on a connection of its own (libcurl).
//
// No body and no headers beyond what HTTP/1.1 requires (Host); no proxy, no
// redirects, no reuse: the connection is closed before the call returns. The
// HTTP status is not looked at.
#pragma once

#include <string>

// Fetches `url`. True with the whole reply body in `body`; false with `err`
// filled (refused or broken connection, a time-out, a bad URL). Gives up
// connecting after `connect_timeout_ms` and the whole request after
// `request_timeout_ms` milliseconds.
bool http_get(const std::string& url, long connect_timeout_ms, long request_timeout_ms, std::string& body,
              std::string& err);
