#include "credentials.h"

#include "ini/ini_dialect.h"
#include "platform/platform.h"
#include "BaiduTranslate/service_settings.h"

namespace {

// A fault of the INI reader, shown without any part of a value: the messages
// about interpolation quote the value, which may be the key.
std::string fault_text(const ini::Fault& fault) {
  std::string message = fault.message;
  const std::size_t left_out = message.find(" left out of section [");
  if (left_out != std::string::npos) {
    message = message.substr(0, message.find("]: ", left_out) + 1) +
              ": its value holds a '%' that is neither '%%' nor '%(key)s'";
  }
  return "line " + std::to_string(fault.line) + ": " + message;
}

const std::string* find_value(const ini::Section& section, const std::string& key) {
  for (const ini::Entry& entry : section.entries)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

}  // namespace

bool read_credentials(const std::string& path, Credentials& out, std::string& err) {
  if (path.empty()) {
    err = "no credentials file was chosen";
    return false;
  }
  std::string text;
  if (!platform::read_whole_file(path, text, err)) return false;
  return read_credentials_text(text, "'" + path + "'", out, err);
}

bool read_credentials_text(std::string_view text, const std::string& named, Credentials& out, std::string& err) {
  const ini::Document doc = ini::read(text, ini::ByteOrderMark::keep);
  if (!doc.faults.empty()) {
    err = named + " " + fault_text(doc.faults.front());
    return false;
  }
  const ini::Section* user = nullptr;
  for (const ini::Section& section : doc.sections)
    if (section.name == "user") user = &section;
  if (user == nullptr) {
    err = named + ": no section [user]";
    return false;
  }
  const std::string* app_id = find_value(*user, "app_id");
  const std::string* secret_key = find_value(*user, "secret_key");
  const char* missing = app_id == nullptr ? "app_id" : secret_key == nullptr ? "secret_key" : nullptr;
  if (missing != nullptr) {
    err = named + ": section [user] has no key '" + missing + "'";
    return false;
  }
  out.app_id = *app_id;
  out.secret_key = *secret_key;
  out.api_host.clear();
  if (const std::string* host = find_value(*user, "api_host")) {
    std::string url;
    if (!host->empty() && !api_base_url(*host, url, err)) {
      err = named + ": " + err;
      return false;
    }
    out.api_host = *host;
  }
  return true;
}
