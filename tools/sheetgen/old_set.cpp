/*
 * Lists the review workbooks in a folder, reads them into one set of corrections, and counts those
 * the final collection lacks. The reading writes its progress and errors into a text carried with
 * its result, and the last step replays that text on the console before counting.
 */
#include "old_set.h"

#include <string_view>
#include <utility>

#include "bao_bao_2/workbook_set.h"
#include "console/console.h"
#include "platform/platform.h"
#include "texts/texts.h"

std::vector<std::string> old_workbook_names(const std::string& folder) {
  std::vector<std::string> paths;
  std::string err;
  platform::list_directory(
      folder,
      [&](std::string_view name, platform::EntryType type) {
        if (name.find(bao_bao_2::workbook_name_fragment) == std::string_view::npos) return;
        if (bao_bao_2::is_lock_file_name(name) || type == platform::EntryType::directory) return;
        const std::string path = folder + "/" + std::string(name);
        // An entry listed as neither file nor directory needs this second lookup, so that one
        // leading to a folder is dropped too.
        if (type != platform::EntryType::file && platform::is_directory(path)) return;
        paths.push_back(path);
      },
      nullptr, err);
  bao_bao_2::order_workbooks(paths);
  std::vector<std::string> names;
  // The + 1 skips the joining "/": with folder "/a", "/a/x.xlsx" is cut at 3 and gives "x.xlsx".
  for (const std::string& path : paths) names.push_back(path.substr(folder.size() + 1));
  return names;
}

bao_bao_2::CorrectionsRead read_old_set(const std::string& folder, const std::vector<std::string>& names) {
  bao_bao_2::CorrectionsRead read;
  Console text(&read.text);
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(folder + "/" + name);
  bao_bao_2::read_workbook_files(paths, nullptr, [&](std::size_t i, bao_bao_2::ReadWorkbook& w) {
    if (w.ok) {
      read.corrections.take(w.rows);
    } else {
      text.error_report(w.err);
      read.unread.push_back({paths[i], w.err});
    }
    // Unreadable workbooks advance the count too; `i` starts at 0, so the first of three shows
    // 1/3.
    text.progress(texts::sheetgen::checked_progress(i + 1, names.size()));
  });
  return read;
}

OldSetWork old_set_work(const bao_bao_2::CorrectionsRead& read, const Collection& final_collection, Console& console) {
  console.print(texts::sheetgen::checking_old_set_line);
  replay(read.text, console);
  console.print("");
  OldSetWork work;
  work.unread = read.unread;
  // Unread workbooks add nothing here; holds_work() is still true for 0 corrections when `unread`
  // has entries.
  work.corrections = bao_bao_2::count_of(read.corrections.unstored(bao_bao_2::StoredPairs(final_collection)));
  return work;
}
