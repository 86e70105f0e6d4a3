// The Chinese wording of the failure texts (texts.h).
#include <cerrno>
#include <string>
#include <system_error>

#include "texts.h"

namespace texts {
namespace {

// A path or name as the texts quote it.
std::string quoted(const std::string& name) { return "“" + name + "”"; }

// Prints plain digits without grouping or a unit; the caller's sentence supplies the unit.
std::string number(std::uint64_t n) { return std::to_string(n); }

// Shifting by 20 divides by 1048576 and drops the remainder: 1572864 bytes gives "1 MiB", and
// anything below one MiB gives "0 MiB". Limits shown this way read correctly only when they are
// whole MiB.
std::string mib(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

// --- Files and folders ----------------------------------------------------

std::string file_step(FileStep step, const std::string& path) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a new step without a text. The results end without punctuation because file_failure puts a
  // colon and the reason after them.
  switch (step) {
    case FileStep::open:
      return "无法打开文件" + quoted(path);
    case FileStep::open_for_writing:
      return "无法打开文件" + quoted(path) + "进行写入";
    case FileStep::read:
      return "无法读取文件" + quoted(path);
    case FileStep::create:
      return "无法创建文件" + quoted(path);
    case FileStep::write:
      return "无法写入文件" + quoted(path);
    case FileStep::replace:
      // The path here is the file that was to be replaced, not the newly written one.
      return "无法用新写好的文件替换" + quoted(path);
    case FileStep::copy:
      return "无法复制文件" + quoted(path);
    case FileStep::list_folder:
      return "无法列出文件夹" + quoted(path) + "中的内容";
    case FileStep::make_folder:
      return "无法创建文件夹" + quoted(path);
  }
  // Reached only by a value outside the listed steps; it still names the path, so the message
  // stays usable.
  return "无法处理" + quoted(path);
}

std::string file_failure(FileStep step, const std::string& path, const std::string& reason) {
  // The other two overloads end here, so the joint between step and reason is set in one place.
  // Nothing follows the reason, which therefore brings its own final punctuation: opening "/a"
  // with ENOENT gives "无法打开文件“/a”：文件或文件夹不存在。…".
  return file_step(step, path) + "：" + reason;
}

std::string file_failure(FileStep step, const std::string& path, int error) {
  return file_failure(step, path, system_reason(error));
}

std::string file_failure(FileStep step, const std::string& path, const std::error_code& error) {
  // Passes the whole error code on, not just its number, since the same number can mean something
  // else in another category.
  return file_failure(step, path, system_reason(error));
}

std::string copy_failure(const std::string& from, const std::string& to, const std::error_code& error) {
  // Quotes both paths because the error alone doesn't tell which side failed. The source comes
  // first; both arguments are strings, so swapping them would compile.
  return "无法把文件" + quoted(from) + "复制到" + quoted(to) + "：" + system_reason(error);
}

std::string move_failure(const std::string& from, const std::string& to, const std::error_code& error) {
  return "无法把" + quoted(from) + "移到" + quoted(to) + "：" + system_reason(error);
}

// Reads the int as an errno value by giving it the generic category, so both overloads share one
// set of wordings. A native code that isn't an errno value must come as an error_code with its own
// category instead.
std::string system_reason(int error) { return system_reason(std::error_code(error, std::generic_category())); }

std::string system_reason(const std::error_code& error) {
  // Comparing with std::errc goes through the category's mapping to portable conditions, so a
  // system code that is equivalent matches too. Comparing value() would work only where the
  // numbers happen to be errno values.
  if (error == std::errc::no_such_file_or_directory)
    return "文件或文件夹不存在。请确认路径无误，且它没有被移走、改名或删除。";
  // EACCES and EPERM share one text because the player's remedy is the same for both.
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
    return "没有权限。请检查文件和文件夹的权限（或只读属性），关闭正在使用它的程序后重试。";
  if (error == std::errc::no_space_on_device) return "磁盘已满。请腾出磁盘空间后重试。";
  if (error == std::errc::read_only_file_system) return "所在的磁盘或分区是只读的。请换一个可以写入的位置。";
  if (error == std::errc::is_a_directory) return "这是一个文件夹，不是文件。请选择文件本身。";
  if (error == std::errc::not_a_directory) return "路径中的某一级不是文件夹。请检查路径。";
  if (error == std::errc::file_too_large) return "文件太大，超过了系统允许的大小。";
  // Errors without their own wording keep the system's message and number so they can be looked
  // up. A code of zero also lands here, as it equals none of the conditions above.
  return error.message() + "（系统错误码 " + std::to_string(error.value()) + "）";
}

std::string not_regular_file() { return "这不是普通文件（而是设备、管道或套接字）。请选择一个普通文件。"; }

std::string file_in_the_way() { return "同名的文件挡住了这个位置。请把该文件移走或改名后重试。"; }

std::string file_not_open() { return "文件没有打开（程序内部错误，请重试）。"; }

// Takes the limit, not the size of the file, and mib rounds it down.
std::string too_large_to_read(std::uint64_t limit_bytes) {
  return "文件大于" + mib(limit_bytes) + "，超出了本工具能读取的大小。请确认选对了文件。";
}

std::string too_large_to_write(std::uint64_t limit_bytes) {
  // Promises that nothing was written and the original is unchanged, so it fits only a write given
  // up before the target was touched.
  return "要写入的内容将大于" + mib(limit_bytes) + "，超出了本工具能读回的大小，因此没有写入，原文件保持不变。";
}

std::string reason_unknown() { return "原因不明。"; }

std::string out_of_memory_reading(const std::string& path) {
  return "内存不足，无法读取文件" + quoted(path) + "。请关闭其他程序后重新运行，并确认选对了文件。";
}

std::string file_work_failed(const std::string& path, const std::string& detail) {
  // The detail is inserted as it comes and a full stop is added after it, so it should not end
  // with one.
  return "处理文件" + quoted(path) + "时出错：" + detail + "。请确认文件完好、内存足够，然后重新运行。";
}

// --- JSON files ------------------------------------------------------------

std::string json_fault(JsonFault fault, std::uint64_t offset, int depth) {
  // Stays empty if the value matches no case, which would leave nothing after the colon in the
  // result. A new fault therefore needs its own case.
  std::string what;
  switch (fault) {
    case JsonFault::empty:
      what = "内容是空的";
      break;
    case JsonFault::more_than_one:
      what = "第一个值之后还有多余的内容";
      break;
    case JsonFault::bad_value:
      what = "不是合法的值";
      break;
    case JsonFault::missing_name:
      what = "缺少成员名称（键名要用双引号括起来）";
      break;
    case JsonFault::missing_colon:
      what = "成员名称后缺少冒号";
      break;
    case JsonFault::missing_comma_or_brace:
      what = "缺少逗号或右花括号“}”";
      break;
    case JsonFault::missing_comma_or_bracket:
      what = "缺少逗号或右方括号“]”";
      break;
    case JsonFault::bad_escape:
      // The doubled backslash is C++ escaping; the reader sees a single one.
      what = "文本中的转义序列（\\…）不合法";
      break;
    case JsonFault::unclosed_string:
      what = "文本缺少结尾的双引号";
      break;
    case JsonFault::byte_order_mark:
      what = "开头带有BOM（字节顺序标记），请用“UTF-8（无BOM）”重新保存";
      break;
    case JsonFault::bad_encoding:
      what = "不是UTF-8编码";
      break;
    case JsonFault::bad_number:
      what = "数字写法不合法或太大";
      break;
    case JsonFault::nul_character:
      what = "含有空字符（NUL）";
      break;
    case JsonFault::too_deep:
      // The only case that uses depth. With offset 3000 and depth 1000 the result is
      // "不是有效的JSON（第3000字节处：嵌套超过1000层）".
      what = "嵌套超过" + std::to_string(depth) + "层";
      break;
    case JsonFault::other:
      what = "格式错误";
      break;
  }
  // The offset is printed as given, without adding one. The text ends in a bracket and not a full
  // stop, so it can serve as the reason in json_file_fault.
  return "不是有效的JSON（第" + number(offset) + "字节处：" + what + "）";
}

std::string json_file_fault(const std::string& path, const std::string& why) {
  // Adds the full stop after the reason itself, so the reason must be a fragment without one; a
  // complete sentence such as those of system_reason would get two.
  return "文件" + quoted(path) + "无法使用：" + why + "。请用文本编辑器检查并改正，或从备份恢复此文件。";
}

// This and the following short reasons up to string_value_not_text carry neither path nor full
// stop, so that json_file_fault can wrap them.
std::string top_level_not_object() { return "最外层不是JSON对象"; }
std::string no_localisation_package() { return "缺少成员LocalisationPackage"; }
std::string localisation_package_not_object() { return "LocalisationPackage不是对象"; }
std::string no_language_member() { return "LocalisationPackage中缺少成员Language"; }
std::string language_not_text() { return "Language不是文本"; }
std::string no_strings_member() { return "LocalisationPackage中缺少成员Strings"; }
std::string strings_not_object() { return "Strings不是对象"; }
std::string string_value_not_text(const std::string& key) { return "键" + quoted(key) + "的值不是文本"; }

std::string package_not_object(const std::string& package) {
  // Tells the player the package was skipped, so the caller must go on without it. The fault lies
  // in the new data, hence no file to repair is named.
  return "新数据中的包" + quoted(package) + "不是对象，已跳过";
}

std::string stored_package_not_object(const std::string& path, const std::string& package) {
  // Here the fault is in the file on disk, and the text says nothing was written this time. It
  // holds only if the caller gives up before saving, which also keeps the player's file as it was
  // for repair.
  return "文件" + quoted(path) + "中的包" + quoted(package) +
         "不是对象，本次没有写入。请用文本编辑器检查并改正，或从备份恢复此文件。";
}

std::string package_folder_not_utf8(const std::string& printable_path) {
  // The path goes into the text unchanged, so the caller must already have turned the badly
  // encoded name into something printable.
  return "文件" + quoted(printable_path) + "所在的包文件夹名不是UTF-8编码，已跳过。";
}

// --- INI files --------------------------------------------------------------

std::string ini_invalid_utf8() { return "不是有效的UTF-8编码，此行已跳过（请用“UTF-8”编码保存文件）"; }

// Speaks of "this line" without a number, so whoever shows it has to say which line is meant;
// credentials_fault, for one, puts the number in front of its reason.
std::string ini_no_section_header() { return "此行之前没有节标题（例如[user]），此行已跳过"; }

std::string ini_not_an_entry() { return "此行既不是节标题，也不是“键 = 值”或注释，已跳过"; }

// The one-character string is needed: adding a char directly to a literal would move the pointer
// instead of joining text. The separator must be ASCII, as a lone byte of a longer character would
// spoil the UTF-8.
std::string ini_no_key(char separator) { return "“" + std::string(1, separator) + "”前面没有键名，此行已跳过"; }

std::string ini_key_repeated(const std::string& key, const std::string& section, int first_line) {
  // The line number is that of the first occurrence, whose value is kept, not that of the repeat
  // being reported.
  return "节[" + section + "]中的键" + quoted(key) + "重复出现（第一次在第" + std::to_string(first_line) +
         "行），只保留第一次的值";
}

std::string ini_section_repeated(const std::string& section, int first_line) {
  // Unlike a repeated key, a repeated section loses all its entries, even keys the first one
  // lacks.
  return "节[" + section + "]重复出现（第一次在第" + std::to_string(first_line) + "行），其中的条目被忽略";
}

std::string ini_section_lacks_key(const std::string& section, const std::string& key) {
  // The key appears twice, once quoted and once as a line to copy: section "user" and key "app_id"
  // end in "请补上一行“app_id = …”".
  return "节[" + section + "]中缺少键" + quoted(key) + "，请补上一行“" + key + " = …”";
}

std::string ini_entry_left_out(const std::string& key, const std::string& section, const std::string& why) {
  return "节[" + section + "]中的键" + quoted(key) + "未被采用：" + why;
}

// The percent signs are literal, since these texts are joined and not formatted: "%%" reaches the
// player as two signs. Using such a text as a printf format would change it.
std::string ini_lone_percent() { return "“%”后面既不是“%”也不是“(”（百分号本身要写成“%%”）"; }

std::string ini_bad_reference(const std::string& value) {
  return "引用" + quoted(value) + "写法不对（应写成“%(键名)s”）";
}

std::string ini_unknown_reference(const std::string& key) { return "引用了不存在的键" + quoted(key); }

std::string ini_references_too_deep(int depth) { return "引用嵌套超过" + std::to_string(depth) + "层"; }

// Concerns a single value, while ini_file_too_long counts the expansions of the whole file
// together. Both print exact bytes, because mib would show a limit below one MiB as 0.
std::string ini_value_too_long(std::uint64_t bytes) { return "引用展开后超过" + number(bytes) + "字节"; }

std::string ini_file_too_long(std::uint64_t bytes) { return "文件中的引用展开后合计超过" + number(bytes) + "字节"; }

std::string ini_value_not_expanded() { return "值中的“%”既不是“%%”也不是“%(键名)s”（百分号本身要写成“%%”）"; }

// --- Collections -------------------------------------------------------------

std::string machine_collection_first_run(const std::string& path) {
  // Calls the absence normal and announces a new file, so it suits only a file that doesn't exist,
  // not one that exists but can't be read.
  return "还没有百度集" + quoted(path) + "。第一次运行时这是正常的：将从头开始翻译，并新建此文件。";
}

std::string collection_not_made_yet(const std::string& path, const std::string& tool) {
  // Says the collection is treated as empty for this run, so the caller has to continue with an
  // empty one and not stop.
  return "还没有" + quoted(path) + "。在第一次运行" + tool + "之前这是正常的，本次按空的集处理。";
}

// --- Review workbooks ----------------------------------------------------------

std::string workbook_unreadable(const std::string& path, const std::string& why) {
  // A full stop follows the reason, so it must be a fragment, as the workbook reasons below are.
  // workbook_not_saved adds nothing after its reason.
  return "无法读取表格" + quoted(path) + "：" + why +
         "。请用LibreOffice或Excel打开它并另存为“Excel 2007-365 (.xlsx)”格式，或把它移出表格文件夹。";
}

std::string workbook_not_saved(const std::string& path, const std::string& why) {
  return "无法保存表格" + quoted(path) + "：" + why;
}

std::string workbook_not_created(const std::string& path) {
  return "无法创建表格" + quoted(path) + "。请检查文件夹是否可写、磁盘是否已满。";
}

std::string workbook_not_zip(const std::string& detail) { return "不是xlsx表格（不是zip压缩包：" + detail + "）"; }

// One text covers both cases because encrypted workbooks and old .xls files use the same kind of
// compound container, not a zip archive, and the container alone doesn't tell them apart.
std::string workbook_encrypted_or_old() { return "这是加密的表格或旧的二进制格式（.xls），不是xlsx表格"; }

std::string workbook_part_missing(const std::string& part) { return "表格缺少组成部分" + quoted(part); }

std::string workbook_part_unreadable(const std::string& part, const std::string& detail) {
  return "表格的组成部分" + quoted(part) + "已损坏（" + detail + "）";
}

std::string workbook_no_sheet() { return "表格中没有工作表"; }

std::string workbook_first_sheet_no_part() { return "表格的第一个工作表缺少内容"; }

std::string workbook_first_sheet_not_worksheet(const std::string& kind) {
  return "第一个工作表是" + quoted(kind) + "，不是普通工作表（请把数据所在的工作表移到最前面）";
}

std::string workbook_too_many_cells(std::uint64_t limit) {
  return "工作表超过" + number(limit) + "个单元格，远多于一个校对表格";
}

std::string workbook_too_many_strings(std::uint64_t limit) {
  return "表格中的文本超过" + number(limit) + "条，远多于一个校对表格";
}

std::string workbook_part_too_large(const std::string& part, std::uint64_t limit_bytes) {
  // The limit applies to the unpacked size: a small zip file can hold a part that grows far
  // larger, so the size on disk says little.
  return "表格的组成部分" + quoted(part) + "解压后大于" + number(limit_bytes) + "字节";
}

std::string workbook_xml_fault(const std::string& part, const std::string& detail) {
  return "表格的组成部分" + quoted(part) + "内容有误（" + detail + "）";
}

std::string workbook_part_cut_short(const std::string& part) {
  return "表格的组成部分" + quoted(part) + "在保存时没有写完整（磁盘可能已满）";
}

std::string workbook_saved_unreadable(const std::string& why) { return "保存后的表格无法读回：" + why; }

std::string workbook_cell_not_written(int column, std::uint64_t sheet_row, const std::string& why) {
  // The text names the row before the column, the reverse of the parameters: column 3 and
  // sheet_row 12 give "第12行第3列". Both are integers that convert silently, so swapped arguments
  // would compile.
  return "无法写入第" + number(sheet_row) + "行第" + std::to_string(column) + "列的单元格：" + why;
}

// --- The translation service ------------------------------------------------

std::string credentials_not_chosen() {
  return "没有选择密匙文件。请重新运行，并选择填好了app_id和secret_key的“百度翻译用户密匙.ini”。";
}

std::string credentials_fault(const std::string& path, int line, const std::string& why) {
  // The reason stands between the line number and a full stop, so it must be a fragment that makes
  // sense after both, as ini_no_section_header does.
  return "密匙文件" + quoted(path) + "第" + std::to_string(line) + "行有误：" + why +
         "。请按“[user]”“app_id = …”“secret_key = …”的格式改正。";
}

std::string credentials_byte_order_mark(const std::string& path) {
  // Has its own text because the mark is invisible in most editors: the first line looks right to
  // the player and still isn't recognised.
  return "密匙文件" + quoted(path) +
         "开头带有BOM（字节顺序标记），第一行因此无法识别。请用“UTF-8（无BOM）”重新保存此文件。";
}

std::string credentials_no_user_section(const std::string& path) {
  return "密匙文件" + quoted(path) + "中没有[user]一节。请在文件开头加上一行[user]，其下写app_id和secret_key。";
}

std::string credentials_missing_key(const std::string& path, const std::string& key) {
  // The key is repeated as a line ready to type, so it must be passed exactly as it is spelled in
  // the file.
  return "密匙文件" + quoted(path) + "的[user]一节中缺少" + key + "。请补上一行“" + key + " = …”。";
}

std::string credentials_bad_host(const std::string& path, const std::string& why) {
  // Ends with the reason and adds no stop; the host texts below fit here and quote the address
  // themselves.
  return "密匙文件" + quoted(path) + "中的api_host不可用：" + why;
}

std::string host_has_bad_character(const std::string& host) {
  return "服务地址" + quoted(host) + "中含有空格、控制字符、“?”或“#”";
}

std::string host_scheme_unsupported(const std::string& host) {
  return "服务地址" + quoted(host) + "只能以http://或https://开头";
}

std::string host_names_no_host(const std::string& host) { return "服务地址" + quoted(host) + "中没有主机名"; }

std::string http_library_not_started() { return "网络组件（libcurl）无法启动，请重新运行"; }

std::string reply_too_large(std::uint64_t limit_bytes) {
  return "回复大于" + number(limit_bytes) + "字节，不像是翻译结果";
}

std::string reply_not_json(const std::string& why) { return "回复不是UTF-8编码的JSON：" + why; }

std::string reply_not_object() { return "回复不是JSON对象"; }

// Also the opening of reply_service_error, so new wording here changes that message as well.
std::string reply_no_translation() { return "回复中没有翻译结果（trans_result）"; }

std::string reply_service_error(const std::string& code, const std::string& message) {
  // The service's code and message are shown as received, so an error missing from the table below
  // can still be looked up.
  std::string text = reply_no_translation() + "，百度翻译报告错误 " + code + "：" + message;
  struct Remedy {
    const char* code;
    const char* text;
  };
  // Built once and kept between calls; its pointers refer to string literals, which live as long
  // as the program.
  static const Remedy remedies[] = {
      {"52003", "（app_id不对：请核对密匙文件中的app_id）"},
      {"54001", "（签名不对：请核对密匙文件中的secret_key）"},
      {"54003", "（访问太频繁：请稍后再运行）"},
      {"54004", "（账户余额不足：请到百度翻译开放平台充值）"},
      {"58000", "（本机的IP地址不在账户允许之列：请在百度翻译开放平台的管理控制台修改）"},
      {"58002", "（账户的翻译服务已关闭：请在百度翻译开放平台开通）"},
      {"90107", "（账户认证未通过：请在百度翻译开放平台完成认证）"},
  };
  // The comparison is by content, since code is a std::string. The loop doesn't stop at a match,
  // so each code may stand in the table once only: a second entry would append a second remedy. An
  // unlisted code adds nothing.
  for (const Remedy& r : remedies)
    if (code == r.code) text += r.text;
  return text;
}

std::string reply_list_not_list() { return "回复中的翻译结果（trans_result）不是列表"; }

std::string reply_list_empty() { return "回复中的翻译结果（trans_result）是空的"; }

std::string reply_entry_count(std::uint64_t entries, std::uint64_t sent) {
  // The count received comes first and the count sent second; with 2 and 3 it says that 2 entries
  // came back for 3 texts. Both have the same type, so a swap would go unnoticed.
  return "回复中有" + number(entries) + "条翻译结果（trans_result），而发送的是" + number(sent) + "条文本";
}

std::string reply_entry_not_for_its_line(std::uint64_t n) {
  // The number is printed as an ordinal without adding one, so the caller must count entries from
  // 1.
  return "回复中的第" + number(n) + "条翻译结果（trans_result）不是该行所发送文本的译文";
}

std::string reply_entry_no_text(std::uint64_t n) {
  return "回复中的第" + number(n) + "条翻译结果没有可用的译文（dst）";
}

std::string reply_no_text() { return "回复中的第一条翻译结果没有译文（dst）"; }

std::string reply_translation_too_long(std::uint64_t chars, std::uint64_t source_chars, std::uint64_t allowed) {
  // All three numbers are plain counts in a fixed order: 500, 10 and 100 say that the translation
  // has 500 characters, the source only 10, and 100 were allowed. The limit is worked out by the
  // caller; nothing is compared here.
  return "译文有" + number(chars) + "个字符，而原文只有" + number(source_chars) + "个，超过了允许的" + number(allowed) +
         "个，不予采用";
}

}  // namespace texts
