// The answers file of scripted runs on arbitrary bytes: split into lines and
// taken by a series of dialogs until the answers run out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "tool_io/scripted_dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = split_answer_lines(text);
  for (const std::string& line : lines)
    if (line.find('\n') != std::string::npos) std::abort();
  static std::string printed;
  static Console console(&printed);
  printed.clear();
  std::string log;
  ScriptedDialogs dialogs(std::move(lines), console, &log);
  try {
    for (int i = 0;; ++i) {
      switch (i % 3) {
        case 0:
          dialogs.folder();
          break;
        case 1:
          dialogs.question("title", "text");
          break;
        default:
          dialogs.open_file("name.locPak", "*.locPak");
          break;
      }
      dialogs.information("title", "text\nmore");
    }
  } catch (const ScriptEnded&) {
    // No answer left, or one that does not fit its dialog.
  }
  return 0;
}
