// review_collections WORKING_FOLDER: adds the collections that a reviewed
// working folder has beside the harvested ones, for timing finalizer on
// workbooks that use every column: a machine collection "百度集.locPak" with a
// made-up translation ("机译：" + the text) of every plain-English text, as
// autotrans would store it, and a final collection "定稿集.locPak" with a
// pair for every fifth text. Prints the counts on standard error.
#include <cstdio>
#include <string>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "BaiduTranslate/plain_english.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: review_collections WORKING_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::string ignored;
  Console quiet(&ignored);
  const Collection source = read_include_dictionary(folder + "/" + source_collection_name, quiet);
  Collection machine;
  Collection final_collection;
  std::size_t texts = 0;
  std::size_t translated = 0;
  std::size_t settled = 0;
  for (const json::Member& package : source) {
    if (!package.value.is_object()) continue;
    json::Object machine_pairs;
    json::Object final_pairs;
    for (const json::Member& text : package.value.members()) {
      if (!text.value.is_string()) continue;
      const std::string& english = text.value.text();
      if (!check_en_key_work(english).empty()) {
        machine_pairs.set(text.key, json::Value::make_pair(english, "机译：" + english));
        ++translated;
      }
      if (texts++ % 5 == 0) {
        final_pairs.set(text.key, json::Value::make_pair(english, "定稿：" + english));
        ++settled;
      }
    }
    if (!machine_pairs.empty()) machine.set(package.key, json::Value::make_object(std::move(machine_pairs)));
    if (!final_pairs.empty()) final_collection.set(package.key, json::Value::make_object(std::move(final_pairs)));
  }
  if (texts == 0) {
    std::fprintf(stderr, "review_collections: no source collection in %s\n", folder.c_str());
    return 1;
  }
  Console console(stdout, false);
  write_include_dictionary(folder + "/" + machine_collection_name, machine, console);
  write_include_dictionary(folder + "/" + final_collection_name, final_collection, console);
  console.flush();
  std::fprintf(stderr, "%zu texts, %zu machine pairs, %zu final pairs\n", texts, translated, settled);
  return 0;
}
