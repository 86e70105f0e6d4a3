/*
 * Turns text into signed GET requests to the translation service, and the replies into a
 * translation or a recorded reason for failure. The three request methods take the same path: get
 * the base address from the settings, append the signed target, fetch within the time and size
 * limits, then pass the body to a reader. They differ in that reader and in how a failure is
 * reported. check_and_translate sits on top: it filters the text, pauses, and uses a new client
 * for each request.
 */
#include "baidu_translate.h"

#include <chrono>
#include <random>
#include <thread>

#include "console/console.h"
#include "http_get.h"
#include "request_target.h"

namespace {

// The engine is static: it is seeded on the first call and only advanced after that, so successive
// objects take successive draws. Both bounds of the distribution are inclusive.
int draw_salt() {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(32768, 65536)(engine);
}

}  // namespace

BaiduTranslate::BaiduTranslate(std::string from_lang, std::string to_lang, std::string app_id, std::string key,
                               ServiceSettings service)
    : appid(std::move(app_id)),
      secret_key(std::move(key)),
      fromLang(std::move(from_lang)),
      toLang(std::move(to_lang)),
      salt(draw_salt()),
      settings(std::move(service)) {}

// A reply that arrives but holds no translation leaves `outcome` at done, so the reason is then in
// `description` and `service`. `failure` is written only on the failing path; on success it keeps
// what the caller had in it.
std::optional<std::string> BaiduTranslate::BdTrans(const std::string& text, Console& console,
                                                   TranslationFailure* failure) const {
  TranslationFailure why;
  std::string base, body;
  if (!api_base_url(settings.api_host, base, why.description)) {
    why.outcome = HttpOutcome::failed;
  } else {
    const std::string url = base + request_target(myurl, appid, text, fromLang, toLang, salt, secret_key);
    const HttpLimits limits{settings.connect_timeout_ms, settings.request_timeout_ms, max_reply_bytes};
    why.outcome = http_get(url, limits, body, why.description);
    if (why.outcome == HttpOutcome::done) {
      ReplyReading reply = read_service_reply(body, text);
      if (reply.translation) return reply.translation;
      why.description = reply.failure;
      why.service = reply.error;
    }
  }
  console.print("\n翻译链接返回了个错误： " + why.description);
  console.print("翻译原文为： " + text);
  if (failure != nullptr) *failure = std::move(why);
  return std::nullopt;
}

std::optional<std::vector<std::string>> BaiduTranslate::BdTransLines(const std::vector<std::string>& texts,
                                                                     TranslationFailure& failure) const {
  // Reset first, so that a reused object does not carry an earlier call's service error into this
  // one.
  failure = TranslationFailure();
  std::string base, body;
  if (!api_base_url(settings.api_host, base, failure.description)) {
    failure.outcome = HttpOutcome::failed;
    return std::nullopt;
  }
  const std::string url = base + request_target(myurl, appid, joined_query(texts), fromLang, toLang, salt, secret_key);
  const HttpLimits limits{settings.connect_timeout_ms, settings.request_timeout_ms, max_reply_bytes};
  failure.outcome = http_get(url, limits, body, failure.description);
  if (failure.outcome != HttpOutcome::done) return std::nullopt;
  BatchReading reply = read_batch_reply(body, texts);
  if (reply.taken) return std::move(reply.translations);
  failure.description = reply.failure;
  failure.service = reply.error;
  return std::nullopt;
}

std::optional<std::string> BaiduTranslate::BdTransText(const std::string& text, TranslationFailure& failure) const {
  failure = TranslationFailure();
  std::string base, body;
  if (!api_base_url(settings.api_host, base, failure.description)) {
    failure.outcome = HttpOutcome::failed;
    return std::nullopt;
  }
  const std::string url = base + request_target(myurl, appid, text, fromLang, toLang, salt, secret_key);
  const HttpLimits limits{settings.connect_timeout_ms, settings.request_timeout_ms, max_reply_bytes};
  failure.outcome = http_get(url, limits, body, failure.description);
  if (failure.outcome != HttpOutcome::done) return std::nullopt;
  BatchReading reply = read_text_reply(body, text);
  // read_text_reply leaves exactly one translation in the list whenever `taken` is set, so front()
  // is valid here.
  if (reply.taken) return std::move(reply.translations.front());
  failure.description = reply.failure;
  failure.service = reply.error;
  return std::nullopt;
}

bool is_sent_for_translation(std::string_view text) { return is_plain_english(trim_whitespace(text)); }

std::optional<std::string> check_and_translate(const std::string& text, const std::string& app_id,
                                               const std::string& key, Console& console,
                                               const ServiceSettings& settings, TranslationFailure* failure) {
  // An empty string inside the optional means "not sent"; nullopt is kept for failures, so callers
  // must not treat the two alike.
  if (!is_sent_for_translation(text)) return std::string();
  std::this_thread::sleep_for(std::chrono::milliseconds(settings.pause_ms));
  return BaiduTranslate("en", "zh", app_id, key, settings).BdTrans(text, console, failure);
}
