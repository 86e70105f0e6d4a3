/*
 * Saves the machine collection and words the reports about it; stop_run joins these steps, putting
 * the save's outcome into the final error box.
 */
#include "run_state.h"

#include "texts/texts.h"
#include "console/console.h"
#include "tool_io/dialogs.h"
#include "tool_io/exit_status.h"

bool save(RunState& s, Console& console) {
  return write_include_dictionary(s.machine_path, s.machine, s.saved, console);
}

std::string save_failed_text(const RunState& s) {
  return texts::autotrans::save_failed_begin + s.machine_path + texts::autotrans::save_failed_end;
}

std::string service_lines(const RunState& s, const ServiceSettings& settings) {
  return std::string("\n") + texts::autotrans::service_address + settings.api_host + "\n" +
         texts::autotrans::last_failure + s.last_failure.description;
}

int stop_run(RunState& s, const std::string& why, Dialogs& dialogs, Console& console) {
  // With nothing translated in this run the save is skipped and counts as successful, so the box
  // never reports a failed save then. The save runs before the box opens, because the box text
  // depends on its result.
  const bool saved = s.run == 0 || save(s, console);
  dialogs.error(texts::autotrans::error_title,
                why + "\n" + (saved ? std::string(texts::autotrans::translations_saved) : save_failed_text(s)));
  return kStatusFailed;
}

void print_save_line(const RunState& s, Console& console) {
  console.progress("本次翻译已经达 " + std::to_string(s.run) + " 个，已翻译总数为 " + std::to_string(s.done) +
                   " 个,正在进行中间储存，请勿关闭。翻译过程中可随时关闭程序。");
  console.print("");
}
