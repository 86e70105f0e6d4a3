// One HTTP GET on a connection of its own (libcurl).
//
// No body and no headers beyond what HTTP/1.1 requires (Host); no proxy, no
// redirects, no reuse: the connection is closed before the call returns. The
// HTTP status is not looked at.
#pragma once

#include <cstddef>
#include <string>

// Every field must be set: a zero time-out means none, a zero bound refuses
// every body that is not empty.
struct HttpLimits {
  long connect_timeout_ms = 0;     // to give up connecting (name lookup included)
  long request_timeout_ms = 0;     // to give up the whole request
  std::size_t max_body_bytes = 0;  // a longer body is not received
};

// How a request ended. The first three failures mean the server was never
// reached, or never answered in time: the connection itself failed.
enum class HttpOutcome {
  done,               // the whole body was received
  name_not_resolved,  // the host name (or proxy name) could not be looked up
  no_connection,      // the connection was refused or could not be made
  timed_out,          // connecting or the whole request took too long
  body_too_large,     // the body (announced or received) passed max_body_bytes
  failed,             // anything else: a broken connection, a bad URL, …
};

// True for name_not_resolved, no_connection and timed_out.
bool is_connection_failure(HttpOutcome outcome);

// Fetches `url`. `done` with the whole reply body in `body`; any other
// outcome with `err` filled. Receiving stops as soon as the body passes
// `limits.max_body_bytes`, and a body announced larger is not received at all.
HttpOutcome http_get(const std::string& url, const HttpLimits& limits, std::string& body, std::string& err);
