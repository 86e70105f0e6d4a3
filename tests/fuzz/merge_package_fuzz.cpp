// draftmerge's reading of one file of the merge folder and the merge of its
// texts into a small final collection, on arbitrary bytes, with the simple
// filter off and on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "bao_bao_1/json_text.h"
#include "console/console.h"
#include "tools/draftmerge/ronghe.h"

namespace {

Collection collection_of(std::string text) {
  json::Value value;
  std::string err;
  json::parse(text, value, err);
  return value.is_object() ? std::move(value.members()) : Collection();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Collection source = collection_of(R"({"p": {"a": "A", "b": "B", "c": 1}})");
  for (const bool filter : {false, true}) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text.shrink_to_fit();
    json::Value document;
    json::Value* strings = nullptr;
    std::string err;
    if (!json::parse(text, document, err) || !take_package_strings(document, "en-US", strings, err) ||
        strings == nullptr)
      return 0;
    Collection final_collection = collection_of(R"({"p": {"a": ["A", "甲"], "b": [], "d": "x"}})");
    std::string out;
    Console console(&out);
    const std::vector<PackageMerge> merges{merge_package("p", *strings, source, final_collection, filter)};
    show_merge_progress(merges, strings->members().size(), filter, console);
    json::to_text(final_collection);
  }
  return 0;
}
