/*
 * Turns a reply body into a translation or a described failure. reply_result_list does the part
 * that does not depend on the text sent: size, JSON, the service's own error and the presence of
 * the list. read_service_reply then takes the first entry and measures its `dst` against the
 * source. Each check returns at once, so the failure text names the first thing that was wrong.
 */
#include "service_reply.h"

#include <string>

#include "bao_bao_1/json_text.h"
#include "texts/texts.h"
#include "utf8/utf8.h"

namespace {

// The text of a string or number member, or "".
std::string scalar_text(const json::Object& object, std::string_view name) {
  const json::Value* value = object.find(name);
  if (value == nullptr) return std::string();
  // Numbers are taken as well, so an `error_code` of 54003 reads the same with or without quotes.
  if (value->is_string() || value->kind() == json::Kind::number) return value->text();
  return std::string();
}

}  // namespace

std::size_t translation_length_limit(std::size_t source_chars) {
  return translation_chars_per_source_char * source_chars + translation_extra_chars;
}

std::size_t count_characters(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) {
    char32_t cp = 0;
    const std::size_t length = decode_utf8(text, i, cp);
    // An invalid byte gives length 0 and is stepped over alone, which keeps the loop moving: "a",
    // a stray 0xFF and "b" count as 3.
    i += length == 0 ? 1 : length;
  }
  return n;
}

// The list returned lies inside `document`, so the caller must keep `document` alive and unchanged
// while using it.
const json::Value* reply_result_list(std::string_view body, json::Value& document, ServiceError& error,
                                     std::string& failure) {
  // Checked before the copy and the parse, so an oversized body costs neither.
  if (body.size() > max_reply_bytes) {
    failure = texts::reply_too_large(max_reply_bytes);
    return nullptr;
  }
  std::string text(body);
  std::string err;
  if (!json::parse(text, document, err)) {
    failure = texts::reply_not_json(err);
    return nullptr;
  }
  if (!document.is_object()) {
    failure = texts::reply_not_object();
    return nullptr;
  }
  const json::Object& reply = document.members();
  const json::Value* list = reply.find("trans_result");
  // Only a reply without the list is searched for the service's error; an error code standing
  // beside a list is not looked at.
  if (list == nullptr) {
    error = {scalar_text(reply, "error_code"), scalar_text(reply, "error_msg")};
    // Either member alone is enough to report a service error; with both empty the reply merely
    // lacks a translation.
    failure = error.code.empty() && error.message.empty() ? texts::reply_no_translation()
                                                          : texts::reply_service_error(error.code, error.message);
    return nullptr;
  }
  if (!list->is_array()) {
    failure = texts::reply_list_not_list();
    return nullptr;
  }
  return list;
}

ReplyReading read_service_reply(std::string_view body, std::string_view source) {
  ReplyReading r;
  json::Value document;
  const json::Value* list = reply_result_list(body, document, r.error, r.failure);
  if (list == nullptr) return r;
  if (list->items().empty()) {
    r.failure = texts::reply_list_empty();
    return r;
  }
  const json::Value& first = list->items().front();
  // An entry that is not an object is treated like one without `dst`, which avoids asking it for
  // members.
  const json::Value* dst = first.is_object() ? first.members().find("dst") : nullptr;
  if (dst == nullptr || !dst->is_string()) {
    r.failure = texts::reply_no_text();
    return r;
  }
  const std::size_t source_chars = count_characters(source);
  const std::size_t translation_chars = count_characters(dst->text());
  // The bound itself is still allowed: for a source of 3 characters, 76 pass and 77 do not.
  if (translation_chars > translation_length_limit(source_chars)) {
    r.failure =
        texts::reply_translation_too_long(translation_chars, source_chars, translation_length_limit(source_chars));
    return r;
  }
  // Set only here, after every check. An empty `dst` passes them and gives a present but empty
  // translation, so failure is told by the optional being absent, not by empty text.
  r.translation = dst->text();
  return r;
}

bool is_account_error(std::string_view code) {
  // 52003 unauthorised user, 54001 bad signature, 54004 balance too low,
  // 58000 client address not allowed, 58002 service closed for the account,
  // 90107 authentication not passed.
  for (std::string_view fatal : {"52003", "54001", "54004", "58000", "58002", "90107"})
    if (code == fatal) return true;
  // The empty code of a reply that named none ends here, and so does 54003, which
  // is_retryable_error covers.
  return false;
}
