// BaiduTranslate: the client of the Baidu translation service.
//
// One object per text: the constructor draws the salt, uniformly from 32768
// to 65536. `BdTrans` sends one signed GET request on a connection of its own
// and returns the translation, or nothing after printing two console lines:
// "\n翻译链接返回了个错误： " + why, then "翻译原文为： " + the text. The
// credentials go only into the signature and the query: they are never
// printed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "batch_request.h"
#include "http_get.h"
#include "plain_english.h"
#include "service_reply.h"
#include "service_settings.h"

class Console;

// Why a request gave no translation, for a caller that reacts to the kind of
// failure: the connection itself (is_connection_failure(outcome)), or what
// the service said (service.code).
struct TranslationFailure {
  HttpOutcome outcome = HttpOutcome::done;  // how the request itself ended
  std::string description;                  // as printed after "翻译链接返回了个错误："
  ServiceError service;                     // the service's own error, if it sent one
};

class BaiduTranslate {
 public:
  BaiduTranslate(std::string from_lang, std::string to_lang, std::string app_id, std::string key,
                 ServiceSettings settings = ServiceSettings());

  // The translation of `text` (sent as it is), or nothing on any failure:
  // the connection, a reply that is not a translation, a reply body over
  // max_reply_bytes, a translation over translation_length_limit. On failure
  // `failure` (if given) says why.
  std::optional<std::string> BdTrans(const std::string& text, Console& console,
                                     TranslationFailure* failure = nullptr) const;

  // The translations of `texts`, joined by "\n" into one request
  // (batch_request.h), one per text in order; or nothing, with `failure`
  // saying why. Prints nothing: the caller reports a request of many texts
  // its own way.
  std::optional<std::vector<std::string>> BdTransLines(const std::vector<std::string>& texts,
                                                       TranslationFailure& failure) const;

  // The translation of the one text `text` (which may hold line feeds) in a
  // request of its own, read by read_text_reply; or nothing, with `failure`
  // saying why. Prints nothing.
  std::optional<std::string> BdTransText(const std::string& text, TranslationFailure& failure) const;

  const std::string appid;
  const std::string secret_key;
  const std::string myurl = "/api/trans/vip/translate";
  const std::string fromLang;
  const std::string toLang;
  const int salt;
  const ServiceSettings settings;
};

// Whether check_and_translate sends `text` at all: whether it passes the
// plain-English test once its leading and trailing whitespace is trimmed.
bool is_sent_for_translation(std::string_view text);

// "" for a text that is not sent (is_sent_for_translation; no pause, no
// request). Otherwise pauses
// `settings.pause_ms`, then returns BdTrans of the untrimmed text by a new
// object from "en" to "zh".
std::optional<std::string> check_and_translate(const std::string& text, const std::string& app_id,
                                               const std::string& key, Console& console,
                                               const ServiceSettings& settings = ServiceSettings(),
                                               TranslationFailure* failure = nullptr);
