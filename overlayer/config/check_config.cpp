/*
 * Turns a filter configuration into JSON text and an exit status. check_config lets
 * read_filter_config fill a FilterConfig, writes its faults as lines to err, and passes categories
 * and rules through config_json to json::to_text. The faults are written before the status is
 * decided, so err explains a failed read too.
 */
#include "check_config.h"

#include "config_faults.h"
#include "filter_config.h"
#include "bao_bao_1/json_text.h"

namespace {

json::Value string_array(const NameList& list) {
  json::Value array = json::Value::make_array();
  for (const std::string& item : list) array.items().push_back(json::Value::make_string(item));
  return array;
}

json::Value config_json(const FilterConfig& config) {
  json::Value classify = json::Value::make_array();
  for (const Category& category : config.classify) {
    json::Object members;
    members.set("name", json::Value::make_string(category.name));
    members.set("packages", string_array(category.packages));
    classify.items().push_back(json::Value::make_object(std::move(members)));
  }
  json::Value rules = json::Value::make_array();
  for (const Rule& rule : config.rules) {
    json::Object members;
    for (const auto& [key, list] : rule) members.set(key, string_array(list));
    rules.items().push_back(json::Value::make_object(std::move(members)));
  }
  json::Object root;
  root.set("classify", std::move(classify));
  root.set("rules", std::move(rules));
  return json::Value::make_object(std::move(root));
}

}  // namespace

int check_config(const std::string& path, std::string& out, std::string& err) {
  out.clear();
  err.clear();
  FilterConfig config;
  const ConfigFileState state = read_filter_config(path, config);
  // An absent file leaves no fault behind, so its message is made here; an unreadable one brings
  // its own.
  if (state == ConfigFileState::absent) err = path + ": no such file\n";
  for (const ConfigFault& fault : config.faults) {
    err += fault_line(fault) + "\n";
  }
  // Both failing states leave before out is filled, so it stays empty.
  if (state != ConfigFileState::read) return 2;
  out = json::to_text(config_json(config));
  return config.faults.empty() ? 0 : 1;
}
