// machine_save DIR [PAIRS] [REPS]: the intermediate save of autotrans, a
// whole write of a machine collection of PAIRS translation pairs (default
// 600000, the large generated tree's size) to DIR/百度集.locPak, against
// writing the same bytes to DIR/plain.locPak with plain stdio (open, write,
// close, as cat does).
//
// The save is timed as autotrans makes it: it keeps the packages' texts from
// one save to the next, and between two saves 300 translations change (here
// 300 pairs in a row, so two or three packages). Also timed: the first save
// of a run (every package serialized, the texts kept from then on) and a
// whole write that keeps nothing. Untimed: building the collection and the
// changes. (The save leaves the removal of the file it replaces to a thread
// of its own, as autotrans does; the plain write truncates its file itself.)
// Each is run REPS times (default 5), taking turns; the steady-state save is
// checked to write the same bytes as the whole write. The last line
// on stdout is the medians in milliseconds: steady-state save, plain write,
// first save, whole write.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "bao_bao_1/json_text.h"
#include "console/console.h"
#include "platform/platform.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: machine_save DIR [PAIRS] [REPS]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const long pairs = argc > 2 ? std::atol(argv[2]) : 600000;
  const int reps = argc > 3 ? std::atoi(argv[3]) : 5;
  if (pairs <= 0 || reps <= 0) return 2;

  static const char* const english[] = {"Press {0} to open the checklist.",
                                        "Are you sure you want to repair 'Engine'?",
                                        "Don't show this message again",
                                        "Saved to C:\\Users\\{0}\\Documents\\a.txt",
                                        "Altitude",
                                        "Hold <key>{0}</key> and drag to move the map."};
  Collection machine;
  const long per_package = 200;
  for (long p = 0; p * per_package < pairs; ++p) {
    json::Object texts;
    for (long i = p * per_package; i < std::min(pairs, (p + 1) * per_package); ++i) {
      const std::string text = std::string(english[i % 6]) + " " + std::to_string(i);
      texts.set("TT:HELP.ITEM_" + std::to_string(i) + ".DESC", json::Value::make_pair(text, "机器翻译：" + text));
    }
    machine.set("package-" + std::to_string(p), json::Value::make_object(std::move(texts)));
  }

  const std::string saved = dir + "/百度集.locPak", plain = dir + "/plain.locPak", whole = dir + "/whole.locPak";
  std::string out;
  Console console(&out);
  std::vector<double> save_ms, plain_ms, first_ms, whole_ms;
  std::string bytes, whole_bytes, err;
  json::MemberTexts kept;
  long changed = 0;  // pairs changed so far, the next change's position
  const auto change_between_saves = [&] {
    for (int n = 0; n < 300; ++n, ++changed) {
      const long i = changed % pairs;
      const std::string package = "package-" + std::to_string(i / per_package);
      json::Value* pair = machine.find(package)->members().find("TT:HELP.ITEM_" + std::to_string(i) + ".DESC");
      pair->items()[1].text() = "再次翻译：" + std::to_string(changed);
      json::mark_changed(kept, package);
    }
  };
  write_include_dictionary(saved, machine, kept, console);  // the run's first save
  const auto failed = [&](const char* what) {
    std::fprintf(stderr, "machine_save: %s: %s%s\n", what, out.c_str(), err.c_str());
    return 1;
  };
  // The steady-state save and the plain write each follow one other write of
  // the same size, so that both meet the same backlog of pages to write back.
  for (int r = 0; r < reps + 1; ++r) {
    change_between_saves();
    auto t0 = std::chrono::steady_clock::now();
    write_include_dictionary(saved, machine, kept, console);
    const double save = elapsed_ms(t0);
    if (!out.empty() || !platform::read_whole_file(saved, bytes, err)) return failed("the save failed");

    t0 = std::chrono::steady_clock::now();
    write_include_dictionary(whole, machine, console);
    const double full = elapsed_ms(t0);
    if (!out.empty() || !platform::read_whole_file(whole, whole_bytes, err)) return failed("the whole write failed");
    if (whole_bytes != bytes) return failed("the save and the whole write differ");

    t0 = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(plain.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
      return failed("plain write failed");
    const double copy = elapsed_ms(t0);

    // The first save of a run, nothing kept before it.
    json::MemberTexts fresh;
    t0 = std::chrono::steady_clock::now();
    write_include_dictionary(saved, machine, fresh, console);
    const double first = elapsed_ms(t0);
    if (!out.empty()) return failed("the first save failed");
    if (r == 0) continue;  // warm-up
    save_ms.push_back(save);
    plain_ms.push_back(copy);
    first_ms.push_back(first);
    whole_ms.push_back(full);
  }
  std::printf("%ld pairs, %zu bytes\n%.1f %.1f %.1f %.1f\n", pairs, bytes.size(), median(save_ms), median(plain_ms),
              median(first_ms), median(whole_ms));
  return 0;
}
