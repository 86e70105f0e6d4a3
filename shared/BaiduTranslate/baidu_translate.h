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

#include "plain_english.h"
#include "service_reply.h"
#include "service_settings.h"

class Console;

class BaiduTranslate {
 public:
  BaiduTranslate(std::string from_lang, std::string to_lang, std::string app_id, std::string key,
                 ServiceSettings settings = ServiceSettings());

  // The translation of `text` (sent as it is), or nothing on any failure.
  // When the reply carried the service's error, `error` (if given) gets it.
  std::optional<std::string> BdTrans(const std::string& text, Console& console, ServiceError* error = nullptr) const;

  const std::string appid;
  const std::string secret_key;
  const std::string myurl = "/api/trans/vip/translate";
  const std::string fromLang;
  const std::string toLang;
  const int salt;
  const ServiceSettings settings;
};

// "" for a text that fails the plain-English test once its leading and
// trailing whitespace is trimmed (no pause, no request). Otherwise pauses
// `settings.pause_ms`, then returns BdTrans of the untrimmed text by a new
// object from "en" to "zh".
std::optional<std::string> check_and_translate(const std::string& text, const std::string& app_id,
                                               const std::string& key, Console& console,
                                               const ServiceSettings& settings = ServiceSettings(),
                                               ServiceError* error = nullptr);
