#include "credentials.h"

#include "ini/ini_dialect.h"
#include "platform/platform.h"
#include "BaiduTranslate/service_settings.h"
#include "texts/texts.h"

namespace {

// A fault of the INI reader, shown without any part of a value: the messages
// about expanding a value quote the value, which may be the key.
std::string fault_text(const ini::Fault& fault) {
  if (!fault.left_out_key.empty())
    return texts::ini_entry_left_out(fault.left_out_key, fault.left_out_section, texts::ini_value_not_expanded());
  return fault.message;
}

const std::string* find_value(const ini::Section& section, const std::string& key) {
  for (const ini::Entry& entry : section.entries)
    if (entry.key == key) return &entry.value;
  return nullptr;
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
  for (const ini::Section& section : doc.sections)
    if (section.name == "user") user = &section;
  if (user == nullptr) {
    err = texts::credentials_no_user_section(named);
    return false;
  }
  const std::string* app_id = find_value(*user, "app_id");
  const std::string* secret_key = find_value(*user, "secret_key");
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
    if (!host->empty() && !api_base_url(*host, url, err)) {
      err = texts::credentials_bad_host(named, err);
      return false;
    }
    out.api_host = *host;
  }
  return true;
}
