// The failure texts of the toolkit that a player reads on the console and in
// boxes: which file, what went wrong in words a player understands, and what
// to do about it. The wording of one language lives in one source file
// (texts_zh.cpp); code builds its messages only through these functions and
// constants, so a later language is one more file.
//
// Texts that the tools show as fixed console lines and box texts stay with
// their tools; this catalogue holds the wording of failures.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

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
std::string reply_no_text();
std::string reply_translation_too_long(std::uint64_t chars, std::uint64_t source_chars, std::uint64_t allowed);

}  // namespace texts
