// What a run of autotrans keeps while it translates, and the steps every
// way of translating shares: the save, and the end of a run that cannot go
// on.
#pragma once

#include <string>

#include "BaiduTranslate/baidu_translate.h"
#include "bao_bao_1/collection.h"
#include "connection_failures.h"

class Console;
class Dialogs;

struct RunState {
  Collection machine;
  std::string machine_path;
  json::MemberTexts saved;  // the machine collection's package texts as last saved
  long long done = 0;       // entries of the machine collection
  long long pending = 0;    // total minus done at the start
  long long run = 0;        // translations stored in this run before the current one
  long long failed = 0;     // texts sent in this run that gave no translation
  TranslationFailure last_failure;
  ConnectionFailures connection;
};

// Writes the whole machine collection; false after the error report.
bool save(RunState& s, Console& console);

// The box text of a save that failed.
std::string save_failed_text(const RunState& s);

// The lines naming the service in use and its last failure.
std::string service_lines(const RunState& s, const ServiceSettings& settings);

// Ends a run that cannot go on: saves what this run translated, then the
// error box with `why` and whether the save succeeded. Returns status 1.
int stop_run(RunState& s, const std::string& why, Dialogs& dialogs, Console& console);

// The line of an intermediate save: "本次翻译已经达 {run} 个，已翻译总数为
// {done} 个,正在进行中间储存…", as a progress line ended by a line end.
void print_save_line(const RunState& s, Console& console);
