#include "ronghe.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "bao_bao_1/language_package.h"
#include "console/progress_text.h"

namespace {

// Shows the progress line, assembled in one reused buffer: it is printed
// once or twice for every text of the merge folder.
class Progress {
 public:
  Progress(const MergeCounts& counts, Console& console) : counts_(counts), console_(console) {}

  void show() {
    line_.assign("进度：");
    append_count(line_, counts_.merged);
    line_.push_back('/');
    append_count(line_, counts_.accepted);
    line_.append(" 过滤：");
    append_count(line_, counts_.examined);
    line_.push_back('/');
    append_count(line_, counts_.total);
    console_.progress(line_);
  }

 private:
  const MergeCounts& counts_;
  Console& console_;
  std::string line_;
};

bool is_nonempty_text(const json::Value& v) { return v.is_string() && !v.text().empty(); }

// Makes the stored pair `items` (a text first) the pair of that text and
// `translation`, in place: most merges replace the translation of a pair
// that is there already, hundreds of thousands of times in one run.
void set_translation(std::vector<json::Value>& items, const std::string& translation) {
  if (items.size() > 2) items.erase(items.begin() + 2, items.end());
  if (items.size() < 2) {
    items.push_back(json::Value::make_string(translation));
  } else if (items[1].is_string()) {
    items[1].text() = translation;
  } else {
    items[1] = json::Value::make_string(translation);
  }
}

// Stores the pairs for the selected texts of one package into `texts`, the
// package's final map.
void merge_package(const std::vector<const json::Member*>& selected, const json::Object* source_texts,
                   json::Object& texts, MergeCounts& counts, Progress& progress) {
  for (const json::Member* m : selected) {
    if (is_nonempty_text(m->value)) {
      json::Value* entry = texts.find(m->key);
      if (english_half(entry) != nullptr) {  // keeps its English half
        set_translation(entry->items(), m->value.text());
      } else if (source_texts != nullptr) {
        const json::Value* source = source_texts->find(m->key);
        if (source != nullptr && is_nonempty_text(*source)) {
          texts.set(m->key, json::Value::make_pair(source->text(), m->value.text()));
        }
      }
    }
    ++counts.merged;
    progress.show();
  }
}

}  // namespace

MergeCounts ronghe(const Collection& merge, const Collection& source, Collection& final_collection, bool simple_filter,
                   Console& console) {
  MergeCounts counts;
  for (const json::Member& package : merge) {
    if (package.value.is_object()) counts.total += package.value.members().size();
  }
  Progress progress(counts, console);

  std::vector<const json::Member*> selected;
  for (const json::Member& package : merge) {
    if (!package.value.is_object() || package.value.members().empty()) continue;
    const json::Object& strings = package.value.members();

    selected.clear();
    if (simple_filter) {
      for (const json::Member& m : strings) {
        ++counts.examined;
        if (m.value.is_string() && is_chinese_text(m.value.text())) {
          selected.push_back(&m);
          ++counts.accepted;
        }
        progress.show();
      }
    } else {
      for (const json::Member& m : strings) selected.push_back(&m);
      counts.accepted += strings.size();
      progress.show();
    }
    if (selected.empty()) continue;

    const json::Object* source_texts = package_texts(source, package.key);
    json::Object* stored = package_texts(final_collection, package.key);
    if (stored != nullptr && !stored->empty()) {
      merge_package(selected, source_texts, *stored, counts, progress);
    } else {
      // A missing, empty or malformed final entry starts over as a new map,
      // which is put back even when nothing was stored in it.
      json::Object texts;
      merge_package(selected, source_texts, texts, counts, progress);
      final_collection.set(package.key, json::Value::make_object(std::move(texts)));
    }
  }
  return counts;
}
