// make_sample_game: writes a synthetic game folder (language package files
// among unrelated files) for tests, benchmarks and the sample run.
//
//   make_sample_game OUT_DIR [small|large] [--seed N]
//   make_sample_game OUT_DIR patches --from GAME_DIR [--every-package]
//   make_sample_game --help
//
// OUT_DIR must not exist or be an empty folder. The output is a function of
// the size and the seed alone: the generator draws from its own splitmix64
// sequence with integer arithmetic, never iterates an unordered container and
// writes names and texts from fixed tables, so two runs give byte-identical
// trees on every platform. The second form writes sample patch folders for a
// generated game tree (sample_patches.h), a function of that tree alone.
//
// The texts and keys come from sample_text.h, the contents of the language
// package files and the noise files from sample_files.h; this file lays out
// the folders of the small and the large tree and writes them.
//
// Exit status: 0 done, 1 a file could not be written (or, for patches, the
// game tree could not be used), 2 bad usage (an unknown option among them)
// or an unusable OUT_DIR. --help prints the usage on standard output, status 0.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "sample_files.h"
#include "sample_patches.h"
#include "sample_text.h"

namespace fs = std::filesystem;

using namespace sample_game;

namespace {

// ---------------------------------------------------------------------------
// The tree writer

struct Stats {
  long packages = 0;
  long english_texts = 0;
  long chinese_texts = 0;
  long entries = 0;
};

class TreeWriter {
 public:
  explicit TreeWriter(fs::path root) : root_(std::move(root)) {}

  // Creates `rel` ("a/b/c") and any missing parent below the root.
  void dir(const std::string& rel) {
    if (rel.empty() || dirs_.count(rel)) return;
    const std::size_t slash = rel.rfind('/');
    if (slash != std::string::npos) dir(rel.substr(0, slash));
    std::error_code ec;
    if (!fs::create_directory(root_ / rel, ec) || ec) {
      throw std::runtime_error("cannot create folder " + (root_ / rel).u8string() + ": " + ec.message());
    }
    dirs_.insert(rel);
    taken_.insert(rel);
    all_dirs_.push_back(rel);
    ++stats.entries;
  }

  void file(const std::string& rel, std::string_view content) {
    const std::size_t slash = rel.rfind('/');
    if (slash != std::string::npos) dir(rel.substr(0, slash));
    if (!taken_.insert(rel).second) throw std::logic_error("name used twice: " + rel);
    std::ofstream out(root_ / rel, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + (root_ / rel).u8string());
    ++stats.entries;
    ++files_;
  }

  long files() const { return files_; }
  bool taken(const std::string& rel) const { return taken_.count(rel) != 0; }
  // Every folder created so far, in creation order.
  const std::vector<std::string>& dirs() const { return all_dirs_; }

  Stats stats;

 private:
  fs::path root_;
  std::set<std::string> dirs_;
  std::unordered_set<std::string> taken_;  // membership only, never iterated
  std::vector<std::string> all_dirs_;
  long files_ = 0;
};

std::string join(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

int depth_of(const std::string& rel) {
  int d = rel.empty() ? 0 : 1;
  for (char c : rel) d += c == '/';
  return d;
}

// The rarities of the small tree, each written once.
enum class Odd { kNone, kBakCopy, kBom, kNotJson, kFilledChinese, kEmptyChineseStrings, kEmptyPackage };

struct PackagePlan {
  std::string dir;
  unsigned langs = kAllLangs;
  Odd odd = Odd::kNone;
  int texts = 0;
  bool control_char = false;  // the first text starts with U+0001
};

void write_package(TreeWriter& w, const PackagePlan& plan, Rng rng) {
  const Style style = pick_style(rng);
  std::vector<Entry> entries = make_entries(rng, plan.texts);
  if (plan.control_char && !entries.empty()) {
    for (std::string& s : entries[0].text.lang) s.insert(0, 1, '\x01');
  }
  // Chinese texts: now and then one left in English; in some packages a few
  // keys untranslated (missing) and a stale key or two that English lost.
  const bool partial = rng.chance(1, 6);
  std::vector<std::pair<std::string, std::string>> strings[kLangCount];
  for (const Entry& e : entries) {
    strings[kEn].emplace_back(e.key, e.text.lang[kEn]);
    strings[kFr].emplace_back(e.key, e.text.lang[kFr]);
    strings[kDe].emplace_back(e.key, e.text.lang[kDe]);
    if (partial && rng.chance(1, 8)) continue;
    strings[kZh].emplace_back(e.key, rng.chance(1, 30) ? e.text.lang[kEn] : e.text.lang[kZh]);
  }
  if (partial) {
    const Text stale = make_text(rng);
    strings[kZh].emplace_back("OBSOLETE_" + key_word(kNouns[stale.noun].en, true) + "_TEXT", stale.lang[kZh]);
  }
  if (plan.odd == Odd::kEmptyChineseStrings) strings[kZh].clear();

  for (int lang = 0; lang < kLangCount; ++lang) {
    if (!(plan.langs & (1u << lang))) continue;
    const std::string rel = join(plan.dir, std::string(kLangTag[lang]) + ".locPak");
    std::string doc;
    if (lang == kEn && plan.odd == Odd::kEmptyPackage) {
      doc = render_package_file(kLangTag[lang], nullptr, style);
    } else if (lang == kEn && plan.odd == Odd::kFilledChinese) {
      std::vector<std::pair<std::string, std::string>> filled;
      for (const Entry& e : entries) filled.emplace_back(e.key, e.text.lang[kZh]);
      doc = render_package_file("zh-CN", &filled, style);
    } else {
      doc = render_package_file(kLangTag[lang], &strings[lang], style);
      if (lang == kEn && plan.odd == Odd::kBom) doc.insert(0, "\xEF\xBB\xBF");
      if (lang == kEn && plan.odd == Odd::kNotJson) doc.resize(doc.size() * 3 / 5);
      // Counted: texts of files that read as language packages of their tag.
      if (lang == kEn && plan.odd != Odd::kNotJson) w.stats.english_texts += static_cast<long>(strings[kEn].size());
      if (lang == kZh) w.stats.chinese_texts += static_cast<long>(strings[kZh].size());
    }
    w.file(rel, doc);
    if (lang == kEn && plan.odd == Odd::kBakCopy) w.file(rel + ".bak", doc);
  }
  ++w.stats.packages;
}

// A loose file or a folder of similar files below a random existing folder;
// returns after writing at most `budget` entries.
void write_noise(TreeWriter& w, Rng& rng, std::vector<std::string>& parents, long budget, int max_cluster, bool small) {
  const std::string parent = parents[rng.below(parents.size())];
  if (rng.chance(1, 4)) {
    const std::string rel = join(parent, rng.pick(kLooseNames));
    if (!w.taken(rel)) w.file(rel, noise_content(rng, rel, small));
    return;
  }
  const NoiseKind& kind = rng.pick(kNoiseKinds);
  std::string folder = join(parent, kind.folder);
  for (int n = 2; w.taken(folder); ++n) folder = join(parent, std::string(kind.folder) + "_" + std::to_string(n));
  w.dir(folder);
  --budget;
  const long files = std::min<long>(budget, rng.range(1, max_cluster));
  for (long i = 0; i < files; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%04ld%s", kind.stem, i, kind.ext);
    const std::string rel = join(folder, name);
    w.file(rel, noise_content(rng, rel, small));
  }
  if (depth_of(folder) < 8 && rng.chance(1, 3)) parents.push_back(folder);
}

// ---------------------------------------------------------------------------
// The two sizes

void make_small(TreeWriter& w, std::uint64_t seed) {
  Rng rng(seed);
  const PackagePlan plans[] = {
      {"Official/OneStore/aero-hud-core", kAllLangs, Odd::kBakCopy, 0, true},
      {"Official/OneStore/ui-menu-common", kAllLangs, Odd::kBom, 0, false},
      {"Official/OneStore/cockpit-gauges-base", kHasEn | kHasFr | kHasDe, Odd::kNone, 0, false},
      {"Official/OneStore/fuel-planner-tools", kAllLangs, Odd::kNone, 0, false},
      {"Official/OneStore/legacy-stub", kHasEn, Odd::kEmptyPackage, 0, false},
      {"Official/Base/shared-ui", kAllLangs, Odd::kNone, 0, false},
      {"Community/liveries-pack/deep/shared-ui", kAllLangs, Odd::kNone, 0, false},
      {"pilot-logbook", kAllLangs, Odd::kEmptyChineseStrings, 0, false},
      {"Community/weather-radar-ext", kHasEn | kHasZh, Odd::kNone, 0, false},
      {"Community/nav-chart-atlas", kAllLangs, Odd::kNotJson, 0, false},
      {"Community/fan-translations/prefilled-ui", kHasEn | kHasFr | kHasDe, Odd::kFilledChinese, 0, false},
      {"Community/airports/nested/tower-radio-ext", kAllLangs, Odd::kNone, 0, false},
  };
  std::uint64_t salt = 0;
  for (PackagePlan plan : plans) {
    plan.texts = rng.range(5, 30);
    write_package(w, plan, rng.fork(++salt));
  }
  // About 50 unrelated files in all, two of them in a folder that only looks
  // like a language package file.
  w.file("readme.txt", noise_content(rng, "readme.txt", true));
  std::vector<std::string> parents = w.dirs();
  const long noise_end = w.files() + 47;
  while (w.files() < noise_end) write_noise(w, rng, parents, noise_end - w.files() + 1, 5, true);
  w.file("Community/misc-assets/en-US.locPak/readme.txt", noise_content(rng, "readme.txt", true));
  w.file("Community/misc-assets/en-US.locPak/blob.bin", noise_content(rng, "blob.bin", true));
}

const char* const kPackagePrefixes[] = {
    "aero", "nav",     "ui",     "hud",   "cockpit", "cabin", "radio",    "weather", "map",    "pilot",
    "fuel", "engine",  "ground", "tower", "traffic", "route", "airport",  "runway",  "camera", "panel",
    "menu", "mission", "lesson", "cargo", "livery",  "sound", "lighting", "terrain", "marine", "heli"};
const char* const kPackageMiddles[] = {"core", "common", "menu", "hud", "panel", "tools", "ext",
                                       "data", "ui",     "text", "kit", "hub",   "view",  "assist"};
const char* const kPackageSuffixes[] = {"base",  "pack",   "lite",   "plus", "pro",   "main",
                                        "extra", "legacy", "shared", "v2",   "addon", "bundle"};
const char* const kVendorFirst[] = {"north", "blue", "iron", "silver", "red", "wild", "quiet", "bright",
                                    "cloud", "sky",  "lone", "high",   "far", "old",  "swift", "amber"};
const char* const kVendorSecond[] = {"wind",  "cirrus", "falcon", "harbor", "ridge",  "pine",
                                     "stone", "river",  "meadow", "comet",  "valley", "summit"};
const char* const kVendorThird[] = {"works", "studio", "labs", "design", "sim", "team", "crafts", "hangar"};
const char* const kCategories[] = {"aircraft", "airports", "liveries", "scenery",  "tools", "missions", "utilities",
                                   "legacy",   "addons",   "extras",   "variants", "v2",    "beta",     "shared"};

void make_large(TreeWriter& w, std::uint64_t seed) {
  Rng rng(seed);
  const int kPackages = 3000;
  const long kEntries = 290000;

  std::vector<std::string> vendors;
  for (int i = 0; i < 160; ++i) {
    std::string v = std::string(rng.pick(kVendorFirst)) + "-" + rng.pick(kVendorSecond) + "-" + rng.pick(kVendorThird);
    if (std::find(vendors.begin(), vendors.end(), v) == vendors.end()) vendors.push_back(v);
  }
  std::set<std::string> names;
  std::uint64_t salt = 0;
  for (int i = 0; i < kPackages; ++i) {
    std::string name = std::string(rng.pick(kPackagePrefixes)) + "-" + rng.pick(kPackageMiddles);
    if (rng.chance(1, 2)) name += std::string("-") + rng.pick(kPackageSuffixes);
    if (names.count(name)) {
      for (int n = 2;; ++n) {
        if (!names.count(name + "-" + std::to_string(n))) {
          name += "-" + std::to_string(n);
          break;
        }
      }
    }
    names.insert(name);

    // Depth 2-6: 10% / 35% / 30% / 15% / 10%.
    const std::size_t r = rng.below(20);
    const int depth = r < 2 ? 2 : r < 9 ? 3 : r < 15 ? 4 : r < 18 ? 5 : 6;
    const bool official = rng.chance(1, 3);
    std::string dir = official ? "Official" : "Community";
    for (int level = 2; level < depth; ++level) {
      if (level == 2 && official) {
        dir += rng.chance(2, 3) ? "/OneStore" : "/Base";
      } else if (level == 2 || (level == 3 && official)) {
        dir += "/" + vendors[rng.below(vendors.size())];
      } else {
        dir += std::string("/") + rng.pick(kCategories);
      }
    }
    PackagePlan plan;
    plan.dir = join(dir, name);
    plan.langs = kHasEn;
    if (rng.chance(2, 3)) plan.langs |= kHasZh;
    const std::size_t other = rng.below(100);
    if (other < 85)
      plan.langs |= kHasFr | kHasDe;
    else if (other < 89)
      plan.langs |= kHasFr;
    else if (other < 92)
      plan.langs |= kHasDe;
    plan.texts = rng.range(20, 380);
    plan.control_char = rng.chance(1, 40);
    write_package(w, plan, rng.fork(++salt));
    if (rng.chance(1, 2)) w.file(join(plan.dir, "manifest.json"), noise_content(rng, "manifest.json", false));
  }

  std::vector<std::string> parents = w.dirs();
  while (w.stats.entries < kEntries) write_noise(w, rng, parents, kEntries - w.stats.entries, 120, false);
}

constexpr const char* kUsage =
    "usage: make_sample_game OUT_DIR [small|large] [--seed N]\n"
    "       make_sample_game OUT_DIR patches --from GAME_DIR [--every-package]\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int run(const std::vector<std::string>& args) {
  const std::size_t argc = args.size();
  std::string out_arg;
  std::string size = "small";
  std::uint64_t seed = 1;
  bool have_out = false, have_size = false, have_seed = false;
  std::string from;
  bool every_package = false;
  for (std::size_t i = 1; i < argc; ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  for (std::size_t i = 1; i < argc; ++i) {
    const std::string& arg = args[i];
    if (arg == "--from") {
      if (i + 1 >= argc || !from.empty()) return usage();
      from = args[++i];
      if (from.empty()) return usage();
    } else if (arg == "--every-package") {
      every_package = true;
    } else if (arg == "--seed") {
      have_seed = true;
      if (i + 1 >= argc) return usage();
      const std::string& value = args[++i];
      char* end = nullptr;
      seed = std::strtoull(value.c_str(), &end, 10);
      if (value.empty() || value[0] == '-' || *end != '\0') return usage();
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usage();  // an unknown option is never taken for OUT_DIR
    } else if (!have_out) {
      out_arg = arg;
      have_out = true;
    } else if (!have_size && (arg == "small" || arg == "large" || arg == "patches")) {
      size = arg;
      have_size = true;
    } else {
      return usage();
    }
  }
  if (!have_out || out_arg.empty()) return usage();
  const bool patches = size == "patches";
  if (patches ? from.empty() || have_seed : !from.empty() || every_package) return usage();

  const fs::path out = fs::u8path(out_arg);
  std::error_code ec;
  const fs::file_status status = fs::status(out, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status) || !fs::is_empty(out, ec) || ec) {
      std::fprintf(stderr, "make_sample_game: %s exists and is not an empty folder\n", out_arg.c_str());
      return 2;
    }
  } else if (!fs::create_directories(out, ec) || ec) {
    std::fprintf(stderr, "make_sample_game: cannot create %s: %s\n", out_arg.c_str(), ec.message().c_str());
    return 2;
  }

  if (patches) {
    const PatchSummary s = write_sample_patches(from, out_arg, every_package);
    std::printf(
        "make_sample_game: patches for %s: patch-a %ld packages, patch-b %ld packages, %ld texts; "
        "rule %s holds back keys matching %s in category %s\n",
        from.c_str(), s.packages_a, s.packages_b, s.texts, s.rule_name.c_str(), s.rule_match.c_str(),
        s.category.c_str());
    return 0;
  }
  TreeWriter w(out);
  if (size == "large") {
    make_large(w, seed);
  } else {
    make_small(w, seed);
  }
  std::printf("make_sample_game: %s tree, seed %llu: %ld packages, %ld English texts, %ld Chinese texts, %ld entries\n",
              size.c_str(), static_cast<unsigned long long>(seed), w.stats.packages, w.stats.english_texts,
              w.stats.chinese_texts, w.stats.entries);
  return 0;
}

}  // namespace

// Nothing thrown ends the program unreported: a write that failed, and
// anything else, is an error report on standard error and status 1.
int main(int argc, char** argv) {
  platform::ignore_broken_pipe();
  platform::use_utf8_console();
  try {
    return run(platform::utf8_arguments(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "------- error:\nmake_sample_game: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "------- error:\nmake_sample_game: unknown exception\n");
  }
  return 1;
}
