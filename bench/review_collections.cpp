// review_collections WORKING_FOLDER: adds the collections that a reviewed
// working folder has beside the harvested ones, for timing finalizer on
// workbooks that use every column: a machine collection "百度集.locPak" with a
// made-up translation ("机译：" + the text) of every plain-English text, as
// autotrans would store it, and a final collection "定稿集.locPak" with a
// pair for every fifth text. Prints the counts on standard error.
//
// review_collections WORKING_FOLDER --every-state: the same with every state
// of a pair present, as a working folder looks after a game update: of the
// machine pairs every seventh is made for an older English text and every
// seventh is missing; of the final pairs every second is made for an older
// English text and every third of the current ones ends in a line end the
// English lacks (a check flags it); every package with final pairs keeps one
// for a key the game no longer has.
#include <cstdio>
#include <string>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "BaiduTranslate/plain_english.h"

int main(int argc, char** argv) {
  const bool every_state = argc == 3 && std::string(argv[2]) == "--every-state";
  if (argc != 2 && !every_state) {
    std::fprintf(stderr, "usage: review_collections WORKING_FOLDER [--every-state]\n");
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
      const std::size_t n = texts++;
      const std::string older = "Older " + english;
      if (is_plain_english(english) && !(every_state && n % 7 == 5)) {
        const bool stale = every_state && n % 7 == 3;
        machine_pairs.set(text.key, json::Value::make_pair(stale ? older : english, "机译：" + english));
        ++translated;
      }
      if (n % 5 == 0) {
        const bool stale = every_state && n % 10 == 5;
        const bool flagged = every_state && !stale && n % 15 == 0;
        final_pairs.set(text.key,
                        json::Value::make_pair(stale ? older : english, "定稿：" + english + (flagged ? "\n" : "")));
        ++settled;
      }
    }
    if (!machine_pairs.empty()) machine.set(package.key, json::Value::make_object(std::move(machine_pairs)));
    if (every_state && !final_pairs.empty()) {
      final_pairs.set("removed-by-update", json::Value::make_pair("Gone", "已删除"));
    }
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
