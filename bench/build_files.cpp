// build_files GAME_DIR OUT_DIR: one full build of every package of GAME_DIR
// into OUT_DIR, with verification numbers, for timing against copying the
// same files.
//
// Untimed preparation: the English texts of the game folder are collected,
// and from them a final-text map (a made-up Chinese translation, "译" + the
// text, for every text) and a verification-number map (six-digit running
// numbers from "000001", for every text) are made. Timed: the build alone,
// with its progress on stdout. The build's elapsed milliseconds (steady
// clock) are the last line on stderr.

#include <chrono>
#include <cstdio>
#include <string>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "bao_bao_1/game_file_builders.h"
#include "bao_bao_1/language_package.h"
#include "platform/platform.h"

namespace {

// A six-digit, zero-padded running number.
std::string running_number(std::size_t n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06zu", n);
  return digits;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ignore_broken_pipe();
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_files GAME_DIR OUT_DIR\n");
    return 2;
  }
  const std::string game_dir = argv[1];
  const std::string out_dir = argv[2];

  Collection fin;
  Collection keycodes;
  std::size_t texts = 0;
  {
    std::FILE* null_out = std::fopen("/dev/null", "w");
    if (null_out == nullptr) {
      std::perror("build_files: /dev/null");
      return 1;
    }
    {
      Console quiet(null_out, false);
      const Collection english = include_dictionary(game_dir, english_file_name, english_tag, quiet);
      fin.reserve(english.size());
      keycodes.reserve(english.size());
      for (const json::Member& package : english) {
        if (!package.value.is_object()) continue;
        const json::Object& strings = package.value.members();
        json::Object fin_strings;
        json::Object key_strings;
        fin_strings.reserve(strings.size());
        key_strings.reserve(strings.size());
        for (const json::Member& text : strings) {
          if (!text.value.is_string()) continue;
          fin_strings.set(text.key, json::Value::make_string("译" + text.value.text()));
          key_strings.set(text.key, json::Value::make_string(running_number(++texts)));
        }
        fin.set(package.key, json::Value::make_object(std::move(fin_strings)));
        keycodes.set(package.key, json::Value::make_object(std::move(key_strings)));
      }
      quiet.flush();
    }
    std::fclose(null_out);
  }
  if (texts == 0) {
    std::fprintf(stderr, "build_files: no English texts below %s\n", game_dir.c_str());
    return 1;
  }
  std::fprintf(stderr, "%zu packages, %zu texts\n", fin.size(), texts);

  bool built = false;
  std::chrono::steady_clock::duration elapsed{};
  {
    Console console(stdout, false);
    const auto t0 = std::chrono::steady_clock::now();
    built = build_game_files(game_dir, out_dir, fin, &keycodes, english_tag, chinese_tag, console);
    console.flush();
    elapsed = std::chrono::steady_clock::now() - t0;
  }
  if (!built) {
    std::fprintf(stderr, "build_files: the build failed\n");
    return 1;
  }
  std::fprintf(stderr, "%.1f\n", std::chrono::duration<double, std::milli>(elapsed).count());
  return 0;
}
