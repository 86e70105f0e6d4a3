// The failure texts of the toolkit that a player reads on the console and in
// boxes: which file, what went wrong in words a player understands, and what
// to do about it. The wording of one language lives in its source files
// (texts_zh.cpp, texts_zh_tools.cpp); code builds its messages only through
// these functions and constants, so a later language is one more pair.
//
// The console lines, box texts and file names that the tools show as fixed
// parts of their runs stay with their tools; this catalogue holds the
// wording of failures and every other text of the toolkit's own that a
// player reads (notices, box texts, the guidance of the status page), per
// tool at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace texts {

// --- Files and folders ----------------------------------------------------

// What was being done with a file or folder when it failed.
enum class FileStep {
  open,              // opening a file to read it
  open_for_writing,  // opening an existing file to change it
  read,              // reading a file's contents
  create,            // creating a (temporary) file
  write,             // writing a file's contents
  replace,           // putting a written file in place of the old one
  copy,              // copying a file
  list_folder,       // listing a folder's contents
  make_folder,       // making a folder
};

// "无法打开文件“PATH”" and the like, without a reason.
std::string file_step(FileStep step, const std::string& path);

// The step, the path and the reason: "无法打开文件“PATH”：REASON".
std::string file_failure(FileStep step, const std::string& path, const std::string& reason);

// The step, the path and the reason the operating system gave as an errno
// value or an error code (see system_reason).
std::string file_failure(FileStep step, const std::string& path, int error);
std::string file_failure(FileStep step, const std::string& path, const std::error_code& error);

// A copy from `from` to `to` that failed for `error`.
std::string copy_failure(const std::string& from, const std::string& to, const std::error_code& error);

// A move or rename from `from` to `to` that failed for `error`.
std::string move_failure(const std::string& from, const std::string& to, const std::error_code& error);

// The operating system's reason in a player's words, with what to do: the
// common reasons (no such file, permission denied, disk full, read-only file
// system, is a folder, not a folder, file too large) in words of their own;
// any other keeps the system's text and its code.
std::string system_reason(int error);
std::string system_reason(const std::error_code& error);

// Reasons that the toolkit itself finds.
std::string not_regular_file();  // a device, FIFO or socket where a file belongs
std::string file_in_the_way();   // a file stands where a folder is to be made
std::string file_not_open();     // a write on a file that was never opened
std::string too_large_to_read(std::uint64_t limit_bytes);
std::string too_large_to_write(std::uint64_t limit_bytes);  // the old file is kept
std::string reason_unknown();

// Reading the file at `path` ran out of memory.
std::string out_of_memory_reading(const std::string& path);
// Work on the file at `path` failed in a way the toolkit does not foresee;
// `detail` is what is known of it.
std::string file_work_failed(const std::string& path, const std::string& detail);

// --- JSON files ------------------------------------------------------------

// Why a text is not JSON, at byte `offset`: built from one of the faults
// below. The caller names the file (json_file_fault).
enum class JsonFault {
  empty,          // the text is empty or blank
  more_than_one,  // more after the first value
  bad_value,      // an invalid value
  missing_name,   // an object member without its name
  missing_colon,  // no ':' after a member name
  missing_comma_or_brace,
  missing_comma_or_bracket,
  bad_escape,       // a bad \u or other escape in a string
  unclosed_string,  // a string without its closing quote
  byte_order_mark,  // a byte-order mark before the text
  bad_encoding,     // not UTF-8
  bad_number,       // a number too big or incomplete
  nul_character,    // a NUL byte inside the text
  too_deep,         // nested deeper than `depth` levels
  other,
};
std::string json_fault(JsonFault fault, std::uint64_t offset, int depth = 0);

// A JSON file that could not be used: "文件“PATH”：WHY" and the remedy for a
// damaged file.
std::string json_file_fault(const std::string& path, const std::string& why);

// What a language package file or collection lacks.
std::string top_level_not_object();
std::string no_localisation_package();
std::string localisation_package_not_object();
std::string no_language_member();
std::string language_not_text();
std::string no_strings_member();
std::string strings_not_object();
std::string string_value_not_text(const std::string& key);
std::string package_not_object(const std::string& package);
// A package of the stored collection at `path` that is not an object.
std::string stored_package_not_object(const std::string& path, const std::string& package);
std::string package_folder_not_utf8(const std::string& printable_path);

// --- INI files --------------------------------------------------------------

// Faults of one line: the line is skipped.
std::string ini_invalid_utf8();
std::string ini_no_section_header();
std::string ini_not_an_entry();
std::string ini_no_key(char separator);
std::string ini_key_repeated(const std::string& key, const std::string& section, int first_line);
std::string ini_section_repeated(const std::string& section, int first_line);

// A section without a key it needs.
std::string ini_section_lacks_key(const std::string& section, const std::string& key);

// An entry whose value cannot be expanded is left out, for the reason `why`.
std::string ini_entry_left_out(const std::string& key, const std::string& section, const std::string& why);
std::string ini_lone_percent();
std::string ini_bad_reference(const std::string& value);
std::string ini_unknown_reference(const std::string& key);
std::string ini_references_too_deep(int depth);
std::string ini_value_too_long(std::uint64_t bytes);
std::string ini_file_too_long(std::uint64_t bytes);
// The same reason, without quoting the value (which may be a secret).
std::string ini_value_not_expanded();

// --- Collections -------------------------------------------------------------

// The machine collection is not there yet: normal on a first run.
std::string machine_collection_first_run(const std::string& path);

// A machine or final collection that a reading tool finds missing: normal
// until `tool` has run once; read as empty.
std::string collection_not_made_yet(const std::string& path, const std::string& tool);

// --- Review workbooks ----------------------------------------------------------

std::string workbook_unreadable(const std::string& path, const std::string& why);
std::string workbook_not_saved(const std::string& path, const std::string& why);
std::string workbook_not_created(const std::string& path);
std::string workbook_not_zip(const std::string& detail);
std::string workbook_encrypted_or_old();
std::string workbook_part_missing(const std::string& part);
std::string workbook_part_unreadable(const std::string& part, const std::string& detail);
std::string workbook_no_sheet();
std::string workbook_first_sheet_no_part();
std::string workbook_first_sheet_not_worksheet(const std::string& kind);
std::string workbook_too_many_cells(std::uint64_t limit);
std::string workbook_too_many_strings(std::uint64_t limit);
std::string workbook_part_too_large(const std::string& part, std::uint64_t limit_bytes);
std::string workbook_xml_fault(const std::string& part, const std::string& detail);
std::string workbook_part_cut_short(const std::string& part);
std::string workbook_saved_unreadable(const std::string& why);
std::string workbook_cell_not_written(int column, std::uint64_t sheet_row, const std::string& why);

// --- The translation service ------------------------------------------------

std::string credentials_not_chosen();
std::string credentials_fault(const std::string& path, int line, const std::string& why);
std::string credentials_byte_order_mark(const std::string& path);
std::string credentials_no_user_section(const std::string& path);
std::string credentials_missing_key(const std::string& path, const std::string& key);
std::string credentials_bad_host(const std::string& path, const std::string& why);

// A service address (api_host) that cannot be used.
std::string host_has_bad_character(const std::string& host);
std::string host_scheme_unsupported(const std::string& host);
std::string host_names_no_host(const std::string& host);

std::string http_library_not_started();
std::string reply_too_large(std::uint64_t limit_bytes);
std::string reply_not_json(const std::string& why);
std::string reply_not_object();
std::string reply_no_translation();
std::string reply_service_error(const std::string& code, const std::string& message);
std::string reply_list_not_list();
std::string reply_list_empty();
// A reply to several texts sent in one request, one per line: `entries`
// results for `sent` texts, entry `n` (from 1) not for the text of its line
// or without a usable translation.
std::string reply_entry_count(std::uint64_t entries, std::uint64_t sent);
std::string reply_entry_not_for_its_line(std::uint64_t n);
std::string reply_entry_no_text(std::uint64_t n);
std::string reply_no_text();
std::string reply_translation_too_long(std::uint64_t chars, std::uint64_t source_chars, std::uint64_t allowed);

// --- Backups and restores ---------------------------------------------------------

namespace restore {

// The game folder given for a backup is a file.
std::string game_folder_is_a_file(const std::string& path);
// The game file at `path` went away between the check and the restore.
std::string gone_from_the_game(const std::string& path);
// The backup holds a link at `path`.
std::string backup_holds_a_link(const std::string& path);
// The backup's copy at `path` is no language file, for `problem`.
std::string not_a_language_file(const std::string& path, const std::string& problem);
// The game folder's real place could not be found, for `error`.
std::string game_folder_unresolved(const std::string& path, const std::error_code& error);
// What lies at `path` could not be checked, for `error`.
std::string place_unchecked(const std::string& path, const std::error_code& error);
// The game file at `path` is a link, which a restore does not replace.
std::string game_file_is_a_link(const std::string& path);
// A link at `path` leads out of the game folder.
std::string link_leaves_the_game(const std::string& path);
// What lies at `path` in the game folder is no regular file.
std::string game_place_not_a_file(const std::string& path);

}  // namespace restore

// --- Command lines ---------------------------------------------------------------

namespace command_line {

std::string must_come_first(const std::string& argument);
std::string unknown_argument(const std::string& argument);
std::string given_twice(const std::string& argument);
std::string needs_value(const std::string& argument);
// Both of two arguments must be given.
std::string both_needed(const std::string& first, const std::string& second);

}  // namespace command_line

// --- The common main of the console tools -----------------------------------

namespace tool_io {

// After the tool's name, when a build without dialogs is started without an
// answers file.
extern const char* const no_dialogs_in_this_build;

// The command line of `tool` is not "TOOL" or "TOOL --answers FILE".
std::string usage(const std::string& tool);
// The answers file could not be read, for `why` (which names the file).
std::string answers_file_unreadable(const std::string& tool, const std::string& why);

// The dialogs an answers file answers, named with their titles.
enum class ScriptedDialog { question, folder_picker, file_picker };
std::string scripted_dialog_name(ScriptedDialog dialog, const std::string& title);
// The answers file ended before the dialog `dialog` (as named above), which
// would have taken line `line`.
std::string answers_ran_out(const std::string& dialog, std::size_t line);
// Line `line` answers the question `dialog` with neither yes nor no.
std::string answer_not_yes_no(std::size_t line, const std::string& dialog, const std::string& answer);

// A run ended by a failure nobody foresaw: the heading before what is known,
// and what is said when nothing is.
extern const char* const escaped_failure_heading;
extern const char* const escaped_failure_unknown;
extern const char* const escaped_failure_title;

}  // namespace tool_io

// --- harvester -----------------------------------------------------------------

namespace harvester {

extern const char* const error_title;
extern const char* const no_folder_chosen;
// + the path of the collection + write_failed_end
extern const char* const write_failed_begin;
extern const char* const write_failed_end;

}  // namespace harvester

// --- autotrans -----------------------------------------------------------------

// Pieces that a box joins with a value are named by where they stand.
namespace autotrans {

extern const char* const error_title;
extern const char* const no_folder_chosen;

// + the path + "\n" + the reason
extern const char* const machine_collection_unreadable;

// + error code + " " + error message + account_refused_end
extern const char* const account_refused_begin;
extern const char* const account_refused_end;

// + count + unreachable_middle + cause + unreachable_end, then the service lines
extern const char* const unreachable_begin;
extern const char* const unreachable_middle;
extern const char* const unreachable_end;

// The causes of a failed connection.
extern const char* const cause_name_not_resolved;
extern const char* const cause_no_connection;
extern const char* const cause_timed_out;

// + count + all_failed_end, then the service lines
extern const char* const all_failed_begin;
extern const char* const all_failed_end;

// The service lines: + api_host in use, + the last failure's description.
extern const char* const service_address;
extern const char* const last_failure;

// The description of a reply whose translation is empty.
extern const char* const empty_translation;

extern const char* const translations_saved;

// + the path + save_failed_end
extern const char* const save_failed_begin;
extern const char* const save_failed_end;
// Before the above when the run stopped because of it.
extern const char* const stopped_to_spare_the_account;

// The section [service] of the credentials file: the file's name +
// service_key_begin + the key + what the key takes.
extern const char* const service_key_begin;
extern const char* const service_plan_expected;
// + low + service_number_to + high + service_number_end
extern const char* const service_number_expected;
extern const char* const service_number_to;
extern const char* const service_number_end;
extern const char* const service_reuse_expected;
extern const char* const service_key_unknown;

// The estimate before the first request of a run with [service], printed
// and asked; each line + a count + its end.
extern const char* const estimate_title;
extern const char* const estimate_head;
extern const char* const estimate_needing;
extern const char* const estimate_needing_end;
extern const char* const estimate_not_sent;
extern const char* const estimate_not_sent_end;
extern const char* const estimate_reused;
extern const char* const estimate_unique;
extern const char* const estimate_chars;
extern const char* const estimate_chars_end;
extern const char* const estimate_requests;
extern const char* const estimate_requests_end;
// + requests per second + estimate_time_middle + the time
extern const char* const estimate_time;
extern const char* const estimate_time_middle;
extern const char* const estimate_budget_none;
// + budget + estimate_budget_middle + what is left after the run
extern const char* const estimate_budget;
extern const char* const estimate_budget_middle;
extern const char* const estimate_budget_end;
extern const char* const estimate_budget_short;
extern const char* const estimate_question;
extern const char* const estimate_declined;

// The second line of a failed request of several texts: + count +
// batch_texts_middle + the first text.
extern const char* const batch_texts_begin;
extern const char* const batch_texts_middle;
extern const char* const batch_one_by_one;

// + wait in seconds + retry_middle + number of the repeat + retry_end
extern const char* const retry_begin;
extern const char* const retry_middle;
extern const char* const retry_end;
// + code + " " + message + retries_exhausted_end
extern const char* const retries_exhausted_begin;
extern const char* const retries_exhausted_end;

// + budget + budget_reached_middle + characters of the next request +
// budget_reached_sent + characters sent + budget_reached_end
extern const char* const budget_title;
extern const char* const budget_reached_begin;
extern const char* const budget_reached_middle;
extern const char* const budget_reached_sent;
extern const char* const budget_reached_end;
extern const char* const budget_saved;

// The progress line: + texts done + "/" + texts to do + progress_requests +
// requests + progress_chars + characters + progress_time + the time left.
extern const char* const progress_done;
extern const char* const progress_requests;
extern const char* const progress_chars;
extern const char* const progress_time;

}  // namespace autotrans

// --- sheetgen -------------------------------------------------------------------

namespace sheetgen {

// The folder an old set is kept in, "被替换的表格-<date>-<time>", and what
// its files are called instead of "翻译参照表…": neither holds that
// fragment, so finalizer never reads them.
extern const char* const kept_folder_prefix;
extern const char* const kept_file_fragment;

// The title of the boxes that say what failed, and of the notice of an old
// set kept aside.
extern const char* const failure_title;
extern const char* const kept_aside_title;

extern const char* const checking_old_set_line;
std::string checked_progress(std::size_t done, std::size_t all);

// No source collection could be read, and the working folder holds a set.
extern const char* const no_source_text;

// The old set was kept aside: how many corrections it held, the paths of
// its workbooks that could not be read, how many workbooks went where, and
// how to bring them back.
std::string kept_aside_text(std::size_t corrections, const std::vector<std::string>& unread_paths,
                            std::size_t workbooks, const std::string& kept);

// The old set could not be moved aside; nothing was replaced.
std::string not_kept_aside_text(const std::string& reason);

// Workbooks of the new set that could not be saved, each with its reason;
// `kept`, when not empty, is where the old set is.
std::string not_saved_text(const std::vector<std::string>& reasons, const std::string& kept);

}  // namespace sheetgen

// --- finalizer -------------------------------------------------------------------

namespace finalizer {

extern const char* const error_title;

// The build folder and the game folder lie one inside the other.
extern const char* const nested_folders;

// Workbooks that could not be read: the console line and the box, which
// goes on with each workbook's path and reason and ends with what to do.
// "{n}" stands for their number.
extern const char* const unread_workbooks_line;
extern const char* const unread_workbooks_opening;
extern const char* const unread_workbook_reason;
extern const char* const unread_workbooks_closing;

// The final collection could not be written: the console line and the box,
// whose text goes on with the path and then the closing text.
extern const char* const store_failed_line;
extern const char* const store_failed_opening;
extern const char* const store_failed_closing;

// Language files that could not be built: "{files}" files not written,
// "{folders}" folders of the game folder not listed. The console line ends
// the build in place of its completion line; the box names the counts, says
// whether the final collection was stored, and what to do.
extern const char* const build_failed_line;
extern const char* const build_failed_files;
extern const char* const build_failed_folders;
extern const char* const build_failed_reason;
extern const char* const build_failed_stored;
extern const char* const build_failed_closing;

}  // namespace finalizer

// --- draftmerge -------------------------------------------------------------------

namespace draftmerge {

extern const char* const error_title;

// The final collection could not be written: the console line in place of
// the completion line, and the box, whose text goes on with the path and
// then the closing text.
extern const char* const store_failed_line;
extern const char* const store_failed_opening;
extern const char* const store_failed_closing;

}  // namespace draftmerge

// --- statusboard -------------------------------------------------------------------

namespace statusboard {

extern const char* const failure_title;

// A report file that would grow larger than the toolkit reads back
// (`limit_bytes`).
std::string report_too_large_text(const std::string& path, std::uint64_t limit_bytes);

// Neither the page nor the data could be written; `reasons` are the
// failures as reported.
std::string pages_not_written_text(const std::vector<std::string>& reasons);

// One of the two report files could not be written.
std::string page_not_written_text(const std::string& reason);

// The review folder could not be made.
std::string review_folder_not_made_text(const std::string& reason);

// Workbooks of the review set that could not be saved, each with its reason.
std::string review_set_not_saved_text(const std::vector<std::string>& reasons);

// Workbooks of the working folder that could not be read (their paths):
// the corrections typed into them are not counted.
std::string workbooks_not_read_text(const std::vector<std::string>& paths);

// The page's headline: the share of the game's texts a build from the
// current collections shows in Chinese, and the counts behind it.
std::string headline_share_text(const std::string& percent);
std::string headline_counts_text(std::size_t shown, std::size_t texts);

// The label before the next step on the page.
extern const char* const next_step_label;

// The next steps, one of which the page names.
std::string step_harvest_text();
std::string step_store_corrections_text(std::size_t n);
std::string step_review_changed_text(std::size_t n);
std::string step_review_findings_text(std::size_t n);
std::string step_translate_text(std::size_t n);
std::string step_review_english_text(std::size_t n);
std::string step_build_text();

// The line that says when the page was made.
extern const char* const made_at_label;

// What an empty table shows in place of its header.
extern const char* const empty_table_text;

// The titles of the visible markers of blanks at a text's edges.
extern const char* const blank_space_title;
extern const char* const blank_tab_title;
extern const char* const blank_no_break_space_title;
extern const char* const blank_ideographic_space_title;

}  // namespace statusboard

// --- overlayer ---------------------------------------------------------------------

namespace overlayer {

// A report asked for inside the game folder or a patch folder: refused before
// anything runs (headless) or before anything is saved (window). The path
// follows.
extern const char* const report_in_game_folder;
extern const char* const report_in_patch_folder;

// A report that cannot be written; the system's reason follows.
extern const char* const report_not_written;
// What to do when the report path names a folder, device, pipe or socket.
extern const char* const report_needs_a_file;

// The options file named on the command line is not there; the path follows.
extern const char* const config_file_missing;
// The title of the faults found in the options file, which follow.
extern const char* const config_file_faulty;

// The temporary file the report is gathered in (at `path`) could not be
// opened, or written and read back.
std::string report_spool_not_opened(const std::string& path);
extern const char* const report_spool_failed;

// The patch file at `path` could not be applied, for `why`.
std::string patch_file_failed(const std::string& path, const std::string& why);
// The walks skipped `count` folders they could not list.
std::string folders_not_listed(std::size_t count);
// The run ended by a failure that says nothing about itself.
extern const char* const unknown_failure;

// The exclusion patterns: one that is not a valid regular expression, the
// step budget of one file used up, a match given up by the pattern library,
// and a library error without a message.
std::string pattern_invalid(const std::string& pattern, const std::string& message, std::size_t offset);
std::string pattern_budget_spent(std::uint64_t steps, const std::string& pattern, const std::string& key);
std::string pattern_gave_up(const std::string& pattern, const std::string& key, const std::string& message);
std::string pattern_library_error(int code);

}  // namespace overlayer

}  // namespace texts
