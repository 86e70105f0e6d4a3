/*
 * Performs one blocking GET through libcurl and sorts the way it ended into an HttpOutcome. While
 * the transfer runs, append_body adds each piece to the caller's string through a Receiving that
 * lives on the stack of http_get, and it stops the transfer once the bound would be passed.
 * Afterwards the libcurl code is translated by outcome_of, unless the Receiving says that the size
 * was the cause.
 */
#include "http_get.h"

#include <curl/curl.h>

#include "texts/texts.h"

namespace {

struct Receiving {
  std::string* body;
  std::size_t max_bytes;
  bool too_large = false;
};

size_t append_body(char* data, size_t size, size_t count, void* user) {
  Receiving& r = *static_cast<Receiving*>(user);
  const std::size_t n = size * count;
  // The string starts empty and grows only past this check, so the subtraction cannot wrap,
  // whereas adding n to the size could. With a bound of 10 and 8 bytes held, a piece of 2 is taken
  // and a piece of 3 is refused whole.
  if (n > r.max_bytes - r.body->size()) {
    r.too_large = true;
    return 0;  // anything but n makes libcurl stop receiving
  }
  r.body->append(data, n);
  return n;
}

bool curl_ready() {
  // The static local makes the global start-up run once, even when several threads arrive
  // together. A failed start is remembered too and not tried again.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

HttpOutcome outcome_of(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpOutcome::name_not_resolved;
    case CURLE_COULDNT_CONNECT:
      return HttpOutcome::no_connection;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpOutcome::timed_out;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpOutcome::body_too_large;
    default:
      return HttpOutcome::failed;
  }
}

}  // namespace

bool is_connection_failure(HttpOutcome outcome) {
  return outcome == HttpOutcome::name_not_resolved || outcome == HttpOutcome::no_connection ||
         outcome == HttpOutcome::timed_out;
}

HttpOutcome http_get(const std::string& url, const HttpLimits& limits, std::string& body, std::string& err) {
  // Must come before the transfer: append_body only appends, and it counts what the string already
  // holds against the bound.
  body.clear();
  if (!curl_ready()) {
    err = texts::http_library_not_started();
    return HttpOutcome::failed;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    err = texts::http_library_not_started();
    return HttpOutcome::failed;
  }
  char message[CURL_ERROR_SIZE] = "";
  Receiving receiving{&body, limits.max_body_bytes};
  // "Accept:" with nothing after it removes libcurl's own Accept header.
  curl_slist* headers = curl_slist_append(nullptr, "Accept:");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // An empty string, unlike leaving the option unset, also keeps libcurl from taking a proxy from
  // the environment variables.
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
  // Keeps libcurl from using signals for time-outs, which would be unsuitable in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.request_timeout_ms);
  // A body announced larger than the bound is refused before it comes.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body_bytes));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiving);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  const CURLcode code = curl_easy_perform(curl);
  // The handle refers to the header list without owning it, so the list is freed after the handle.
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  if (code == CURLE_OK) return HttpOutcome::done;
  // A transfer that broke off may have left part of a body, which the caller must not take for a
  // reply.
  body.clear();
  // The flag goes first because libcurl reports a stop by append_body as a write error, which
  // outcome_of would turn into `failed`.
  const HttpOutcome outcome = receiving.too_large ? HttpOutcome::body_too_large : outcome_of(code);
  if (outcome == HttpOutcome::body_too_large) {
    err = texts::reply_too_large(limits.max_body_bytes);
  } else {
    // libcurl does not fill the buffer for every error, hence the general text for the code as a
    // second choice.
    err = message[0] != '\0' ? message : curl_easy_strerror(code);
  }
  return outcome;
}
