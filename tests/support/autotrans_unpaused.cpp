// autotrans_unpaused ANSWERS_FILE: the run of autotrans with scripted answers
// but without the one-second pause, for the test that kills runs during their
// saves. A test helper, not a program of the toolkit.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "tool_io/scripted_dialogs.h"
#include "tools/autotrans/autotrans.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string text, err;
  if (!platform::read_whole_file(argv[1], text, err)) return 2;
  Console console(stdout, false);
  ScriptedDialogs dialogs(split_answer_lines(text), console, stderr);
  ServiceSettings settings;
  settings.pause_ms = 0;
  try {
    const int status = run_autotrans(dialogs, console, settings);
    console.flush();
    return status;
  } catch (const ScriptEnded&) {
    return 2;
  }
}
