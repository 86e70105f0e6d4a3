/*
 * Turns the arguments of a restore into a RestoreArguments and tells whether they are enough to
 * run without asking in windows. "--restore" must be the first entry, and the options after it may
 * come in any order. Parsing stops at the first error with a message in err.
 */
#include "restore_arguments.h"

#include <string>
#include <vector>

#include "texts/texts.h"

bool parse_restore_arguments(const std::vector<std::string>& args, RestoreArguments& out, std::string& err) {
  out = RestoreArguments{};
  if (args.empty() || args[0] != "--restore") {
    err = texts::command_line::must_come_first("--restore");
    return false;
  }
  bool seen_backup = false, seen_game = false, seen_yes = false, seen_answers = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Stays null for --yes, the one option without a value.
    std::string* value = nullptr;
    bool* seen = nullptr;
    if (a == "--backup") {
      value = &out.request.backup_folder;
      seen = &seen_backup;
    } else if (a == "--game") {
      value = &out.request.game_folder;
      seen = &seen_game;
    } else if (a == "--answers") {
      value = &out.answers_file;
      seen = &seen_answers;
    } else if (a == "--yes") {
      seen = &seen_yes;
      out.request.yes = true;
    } else {
      err = texts::command_line::unknown_argument(a);
      return false;
    }
    if (*seen) {
      err = texts::command_line::given_twice(a);
      return false;
    }
    *seen = true;
    if (value == nullptr) continue;
    // An empty value is refused, so after a successful parse an empty field means the option was
    // not given.
    if (i + 1 == args.size() || args[i + 1].empty()) {
      err = texts::command_line::needs_value(a);
      return false;
    }
    *value = args[++i];
  }
  return true;
}

bool restore_is_scripted(const RestoreArguments& arguments) {
  const RestoreRequest& r = arguments.request;
  // --yes alone is not enough: with a folder missing there would still be something to ask.
  return !arguments.answers_file.empty() || (r.yes && !r.backup_folder.empty() && !r.game_folder.empty());
}
