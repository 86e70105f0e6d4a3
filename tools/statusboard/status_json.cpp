#include "status_json.h"

#include <string>

namespace {

json::Value number(std::size_t n) { return json::Value::make_number(std::to_string(n)); }
json::Value text(const std::string& s) { return json::Value::make_string(s); }

void put_counts(json::Object& o, const StatusCounts& c) {
  o.set("texts", number(c.texts));
  o.set("official", number(c.official));
  o.set("machine_current", number(c.machine_current));
  o.set("machine_stale", number(c.machine_stale));
  o.set("machine_missing", number(c.machine_missing));
  o.set("machine_never_sent", number(c.machine_never_sent));
  o.set("final_current", number(c.final_current));
  o.set("final_stale", number(c.final_stale));
  o.set("final_missing", number(c.final_missing));
  o.set("final_removed", number(c.final_removed));
  o.set("shown_final", number(c.shown_final));
  o.set("shown_official", number(c.shown_official));
  o.set("shown_machine", number(c.shown_machine));
  o.set("shown_nothing", number(c.shown_nothing));
  o.set("findings", number(c.findings));
  o.set("corrections_not_stored", number(c.corrections_not_stored));
}

json::Object place(const std::string& package, const std::string& key) {
  json::Object o;
  o.set("package", text(package));
  o.set("key", text(key));
  return o;
}

// An array of one object per item, made by `object_of`.
template <typename Item, typename Make>
json::Value array_of(const std::vector<Item>& items, Make object_of) {
  std::vector<json::Value> values;
  values.reserve(items.size());
  for (const Item& item : items) values.push_back(json::Value::make_object(object_of(item)));
  return json::Value::make_array(std::move(values));
}

}  // namespace

json::Object status_document(const WorkStatus& status) {
  json::Object doc;
  json::Object total;
  put_counts(total, status.total);
  doc.set("total", json::Value::make_object(std::move(total)));

  doc.set("packages", array_of(status.packages, [](const PackageStatus& p) {
            json::Object o;
            o.set("package", text(p.package));
            put_counts(o, p.counts);
            return o;
          }));
  doc.set("changed", array_of(status.changed, [](const ChangedText& c) {
            json::Object o = place(c.package, c.key);
            o.set("collection", text(collection_name(c.collection)));
            o.set("old_english", text(c.old_english));
            o.set("new_english", text(c.new_english));
            o.set("old_translation", text(c.old_translation));
            return o;
          }));
  doc.set("findings", array_of(status.findings, [](const TextFinding& f) {
            json::Object o = place(f.package, f.key);
            o.set("collection", text(collection_name(f.collection)));
            o.set("rule", text(f.finding.rule));
            o.set("detail", text(f.finding.detail));
            o.set("english", text(f.english));
            o.set("translation", text(f.translation));
            return o;
          }));
  doc.set("removed", array_of(status.removed, [](const RemovedKey& r) {
            json::Object o = place(r.package, r.key);
            o.set("english", text(r.english));
            o.set("translation", text(r.translation));
            return o;
          }));
  return doc;
}
