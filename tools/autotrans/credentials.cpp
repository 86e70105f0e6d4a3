/*
 * Turns the INI text of a credentials file into a Credentials, or into one message telling the
 * user what is wrong. Reading by path only loads the file and passes its text on, with the path as
 * the name used in messages. The text is refused if the INI reader reports a fault; after that
 * come the keys of `user`, the host check and the `service` section. The first failure ends the
 * reading, and fields filled before it keep their new values, so a caller must not use the result
 * after false.
 */
#include "credentials.h"

#include "texts/texts.h"
#include "ini/ini_dialect.h"
#include "platform/platform.h"
#include "BaiduTranslate/service_settings.h"

namespace {

// A fault of the INI reader, shown without any part of a value: the messages
// about expanding a value quote the value, which may be the key.
std::string fault_text(const ini::Fault& fault) {
  if (!fault.left_out_key.empty())
    return texts::ini_entry_left_out(fault.left_out_key, fault.left_out_section, texts::ini_value_not_expanded());
  return fault.message;
}

// Gives the first entry whose key matches exactly, as a pointer into the section, so it is valid
// only while the document lives. nullptr means the key is absent; a key written with no value
// gives a pointer to an empty string.
const std::string* find_value(const ini::Section& section, const std::string& key) {
  for (const ini::Entry& entry : section.entries)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

// `text` as a whole number from `low` to `high`: decimal digits only.
bool whole_number(const std::string& text, long long low, long long high, long long& out) {
  // Eighteen digits always fit a long long, so the sum below cannot overflow before the range is
  // checked. Empty text is refused here because the loop would otherwise leave it as 0.
  if (text.empty() || text.size() > 18) return false;
  long long n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n < low || n > high) return false;
  out = n;
  return true;
}

// The section [service]; false with `err` naming the key at fault.
bool read_service_section(const ini::Section& section, const std::string& named, ServicePlan& plan, std::string& err) {
  plan = ServicePlan();
  // The plan is applied before the other keys, wherever it stands in the section, because it sets
  // the figures they override. With `max_request_chars = 2000` written above `plan = standard`,
  // the result is still 2000.
  if (const std::string* name = find_value(section, "plan")) {
    if (!plan_figures(*name, plan)) {
      err = named + texts::autotrans::service_key_begin + "plan" + texts::autotrans::service_plan_expected;
      return false;
    }
  }
  for (const ini::Entry& entry : section.entries) {
    long long n = 0;
    // The keys of [user] reach every section from [DEFAULT].
    if (entry.key == "plan" || entry.key == "app_id" || entry.key == "secret_key" || entry.key == "api_host") continue;
    if (entry.key == "requests_per_second") {
      if (!whole_number(entry.value, 1, max_requests_per_second, n)) {
        err = named + texts::autotrans::service_key_begin + entry.key + texts::autotrans::service_number_expected +
              "1" + texts::autotrans::service_number_to + std::to_string(max_requests_per_second) +
              texts::autotrans::service_number_end;
        return false;
      }
      plan.requests_per_second = static_cast<long>(n);
    } else if (entry.key == "max_request_chars") {
      if (!whole_number(entry.value, 1, max_request_chars_limit, n)) {
        err = named + texts::autotrans::service_key_begin + entry.key + texts::autotrans::service_number_expected +
              "1" + texts::autotrans::service_number_to + std::to_string(max_request_chars_limit) +
              texts::autotrans::service_number_end;
        return false;
      }
      plan.max_request_chars = static_cast<long>(n);
    } else if (entry.key == "character_budget") {
      constexpr long long most = 999999999999999LL;
      if (!whole_number(entry.value, 0, most, n)) {
        err = named + texts::autotrans::service_key_begin + entry.key + texts::autotrans::service_number_expected +
              "0" + texts::autotrans::service_number_to + std::to_string(most) + texts::autotrans::service_number_end;
        return false;
      }
      // Zero is a real budget that allows no characters at all. No limit is expressed by leaving
      // the key out, which keeps the field empty.
      plan.character_budget = n;
    } else if (entry.key == "reuse") {
      if (entry.value != "yes" && entry.value != "no") {
        err = named + texts::autotrans::service_key_begin + entry.key + texts::autotrans::service_reuse_expected;
        return false;
      }
      plan.reuse = entry.value == "yes";
    } else {
      // An unknown key is an error, so a misspelled one cannot quietly leave the plan's figure in
      // force. A new key needs its own branch above.
      err = named + texts::autotrans::service_key_begin + entry.key + texts::autotrans::service_key_unknown;
      return false;
    }
  }
  return true;
}

}  // namespace

bool read_credentials(const std::string& path, Credentials& out, std::string& err) {
  if (path.empty()) {
    err = texts::credentials_not_chosen();
    return false;
  }
  std::string text;
  if (!platform::read_whole_file(path, text, err)) return false;
  return read_credentials_text(text, path, out, err);
}

bool read_credentials_text(std::string_view text, const std::string& named, Credentials& out, std::string& err) {
  const ini::Document doc = ini::read(text, ini::ByteOrderMark::keep);
  if (!doc.faults.empty()) {
    // A byte-order mark hides the first section header.
    const bool marked = text.substr(0, 3) == "\xEF\xBB\xBF";
    err = marked && doc.faults.front().line == 1
              ? texts::credentials_byte_order_mark(named)
              : texts::credentials_fault(named, doc.faults.front().line, fault_text(doc.faults.front()));
    return false;
  }
  const ini::Section* user = nullptr;
  // The name must match in case, so `[User]` does not count.
  for (const ini::Section& section : doc.sections)
    if (section.name == "user") user = &section;
  if (user == nullptr) {
    err = texts::credentials_no_user_section(named);
    return false;
  }
  const std::string* app_id = find_value(*user, "app_id");
  const std::string* secret_key = find_value(*user, "secret_key");
  // When both keys are missing, `app_id` is the one named. Keys that are present but empty pass,
  // and it is left to the caller to deal with them.
  const char* missing = app_id == nullptr ? "app_id" : secret_key == nullptr ? "secret_key" : nullptr;
  if (missing != nullptr) {
    err = texts::credentials_missing_key(named, missing);
    return false;
  }
  out.app_id = *app_id;
  out.secret_key = *secret_key;
  out.api_host.clear();
  if (const std::string* host = find_value(*user, "api_host")) {
    std::string url;
    // The URL is built only to check the host and is then dropped; the host is stored as written.
    // An empty `api_host` skips the check and counts as not set.
    if (!host->empty() && !api_base_url(*host, url, err)) {
      err = texts::credentials_bad_host(named, err);
      return false;
    }
    out.api_host = *host;
  }
  // Clears the plan of an earlier read, so that a reused object does not keep it when this file
  // has no `service` section.
  out.service.reset();
  for (const ini::Section& section : doc.sections) {
    if (section.name != "service") continue;
    ServicePlan plan;
    if (!read_service_section(section, named, plan, err)) return false;
    out.service = plan;
  }
  return true;
}
