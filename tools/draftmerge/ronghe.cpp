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
void merge_texts(const std::vector<const json::Member*>& selected, const json::Object* source_texts,
                 json::Object& texts) {
  for (const json::Member* m : selected) {
    if (!is_nonempty_text(m->value)) continue;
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
}

}  // namespace

PackageMerge merge_package(const std::string& package, const json::Value& strings, const Collection& source,
                           Collection& final_collection, bool simple_filter) {
  PackageMerge done;
  if (!strings.is_object() || strings.members().empty()) return done;
  const json::Object& texts = strings.members();
  done.texts = texts.size();

  // The selection is kept per thread: one package after another.
  thread_local std::vector<const json::Member*> selected;
  selected.clear();
  if (simple_filter) {
    done.chinese.reserve(texts.size());
    for (const json::Member& m : texts) {
      const bool chinese = m.value.is_string() && is_chinese_text(m.value.text());
      done.chinese.push_back(chinese);
      if (chinese) selected.push_back(&m);
    }
  } else {
    for (const json::Member& m : texts) selected.push_back(&m);
  }
  done.selected = selected.size();
  if (selected.empty()) return done;

  const json::Object* source_texts = package_texts(source, package);
  json::Object* stored = package_texts(final_collection, package);
  if (stored != nullptr && !stored->empty()) {
    merge_texts(selected, source_texts, *stored);
  } else {
    // A missing, empty or malformed final entry starts over as a new map,
    // which is put back even when nothing was stored in it.
    json::Object fresh;
    merge_texts(selected, source_texts, fresh);
    final_collection.set(package, json::Value::make_object(std::move(fresh)));
  }
  return done;
}

MergeCounts show_merge_progress(const std::vector<PackageMerge>& merges, std::size_t total, bool simple_filter,
                                Console& console) {
  MergeCounts counts;
  counts.total = total;
  Progress progress(counts, console);
  for (const PackageMerge& m : merges) {
    if (m.texts == 0) continue;
    if (simple_filter) {
      for (const bool chinese : m.chinese) {
        ++counts.examined;
        if (chinese) ++counts.accepted;
        progress.show();
      }
    } else {
      counts.accepted += m.texts;
      progress.show();
    }
    for (std::size_t i = 0; i < m.selected; ++i) {
      ++counts.merged;
      progress.show();
    }
  }
  return counts;
}

MergeCounts ronghe(const Collection& merge, const Collection& source, Collection& final_collection, bool simple_filter,
                   Console& console) {
  std::size_t total = 0;
  std::vector<PackageMerge> merges;
  merges.reserve(merge.size());
  for (const json::Member& package : merge) {
    if (package.value.is_object()) total += package.value.members().size();
    merges.push_back(merge_package(package.key, package.value, source, final_collection, simple_filter));
  }
  return show_merge_progress(merges, total, simple_filter, console);
}
