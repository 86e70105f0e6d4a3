#include "service_reply.h"

#include "bao_bao_1/json_text.h"

namespace {

// The text of a string or number member, or "".
std::string scalar_text(const json::Object& object, std::string_view name) {
  const json::Value* value = object.find(name);
  if (value == nullptr) return std::string();
  if (value->is_string() || value->kind() == json::Kind::number) return value->text();
  return std::string();
}

}  // namespace

ReplyReading read_service_reply(std::string_view body) {
  ReplyReading r;
  std::string text(body);
  json::Value document;
  std::string err;
  if (!json::parse(text, document, err)) {
    r.failure = "the reply is not UTF-8 JSON: " + err;
    return r;
  }
  if (!document.is_object()) {
    r.failure = "the reply is not a JSON object";
    return r;
  }
  const json::Object& reply = document.members();
  const json::Value* list = reply.find("trans_result");
  if (list == nullptr) {
    r.error = {scalar_text(reply, "error_code"), scalar_text(reply, "error_msg")};
    r.failure = "the reply has no trans_result";
    if (!r.error.code.empty() || !r.error.message.empty())
      r.failure += " (error_code " + r.error.code + ": " + r.error.message + ")";
    return r;
  }
  if (!list->is_array()) {
    r.failure = "trans_result is not a list";
    return r;
  }
  if (list->items().empty()) {
    r.failure = "trans_result is an empty list";
    return r;
  }
  const json::Value& first = list->items().front();
  const json::Value* dst = first.is_object() ? first.members().find("dst") : nullptr;
  if (dst == nullptr || !dst->is_string()) {
    r.failure = "the first element of trans_result has no text dst";
    return r;
  }
  r.translation = dst->text();
  return r;
}

bool is_account_error(std::string_view code) {
  // 52003 unauthorised user, 54001 bad signature, 54004 balance too low,
  // 58000 client address not allowed, 58002 service closed for the account,
  // 90107 authentication not passed.
  for (std::string_view fatal : {"52003", "54001", "54004", "58000", "58002", "90107"})
    if (code == fatal) return true;
  return false;
}
