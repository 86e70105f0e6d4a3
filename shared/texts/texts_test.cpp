/*
 * Runs the text functions on small tables of inputs and looks in the returned strings for the
 * words a player needs: the path, the reason, the remedy. Most checks search for a fragment, so
 * the wording around it may change freely; a few compare the whole string and pin its punctuation
 * too. Several expectations are built from other text functions, so a change to a shared piece
 * moves both sides together. The tests share no state and can run in any order; most stream the
 * text itself, so a failed check shows what was produced.
 */
#include "texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace {

using texts::FileStep;

// A plain byte search: it is case-sensitive, and a Chinese fragment matches only if its UTF-8
// bytes, including full-width punctuation, are the same.
bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Texts, CommonSystemReasonsHaveTheirOwnWordsAndARemedy) {
  const struct {
    int error;
    const char* words;
    const char* remedy;  // or nullptr where there is none
  } cases[] = {
      {ENOENT, "不存在", "请确认路径"},      {EACCES, "没有权限", "请检查"}, {EPERM, "没有权限", "请检查"},
      {ENOSPC, "磁盘已满", "请腾出"},        {EROFS, "只读", "请换"},        {EISDIR, "是一个文件夹", "请选择"},
      {ENOTDIR, "不是文件夹", "请检查路径"}, {EFBIG, "文件太大", nullptr},
  };
  for (const auto& c : cases) {
    const std::string reason = texts::system_reason(c.error);
    EXPECT_TRUE(holds(reason, c.words)) << c.error << ": " << reason;
    if (c.remedy != nullptr) {
      EXPECT_TRUE(holds(reason, c.remedy)) << c.error << ": " << reason;
    }
    // Catches an error that slips past the comparisons in system_reason: its fallback inserts the
    // system's own message, which strerror would then match.
    EXPECT_FALSE(holds(reason, std::strerror(c.error))) << reason;  // no English left
    // The same reason when the code comes as an error code of either category.
    EXPECT_EQ(texts::system_reason(std::error_code(c.error, std::generic_category())), reason);
    // The cast is valid because the std::errc enumerators have the values of the matching errno
    // macros.
    EXPECT_EQ(texts::system_reason(std::make_error_code(static_cast<std::errc>(c.error))), reason);
  }
}

TEST(Texts, OtherReasonsKeepTheSystemsTextAndCode) {
  // None of these three has a branch in system_reason, so each must reach its last return. An
  // error given its own wording there has to leave this list.
  for (const int error : {EIO, EBUSY, ELOOP}) {
    const std::string reason = texts::system_reason(error);
    EXPECT_TRUE(holds(reason, std::strerror(error))) << reason;
    // The number is the raw errno value: where EIO is 5, the text must contain "错误码 5".
    EXPECT_TRUE(holds(reason, "错误码 " + std::to_string(error))) << reason;
  }
}

TEST(Texts, AFileFailureNamesTheStepThePathAndTheReason) {
  // The space and the non-ASCII folder name show that a path is quoted as it stands, with no
  // escaping or shortening.
  const std::string path = "/游戏/a b/en-US.locPak";
  const struct {
    FileStep step;
    const char* words;
  } cases[] = {
      {FileStep::open, "无法打开文件"},          {FileStep::open_for_writing, "进行写入"},
      {FileStep::read, "无法读取文件"},          {FileStep::create, "无法创建文件"},
      {FileStep::write, "无法写入文件"},         {FileStep::replace, "替换"},
      {FileStep::copy, "无法复制文件"},          {FileStep::list_folder, "无法列出文件夹"},
      {FileStep::make_folder, "无法创建文件夹"},
  };
  for (const auto& c : cases) {
    const std::string text = texts::file_failure(c.step, path, ENOENT);
    // rfind with position 0 can match only at the start of the text, so this asks whether the
    // failure begins with the step's own sentence.
    EXPECT_EQ(text.rfind(texts::file_step(c.step, path), 0), 0u) << text;
    EXPECT_TRUE(holds(text, c.words)) << text;
    EXPECT_TRUE(holds(text, "“" + path + "”")) << text;
    // The full-width colon is part of the check: it joins the step to the reason, and the int
    // overload must have gone through system_reason.
    EXPECT_TRUE(holds(text, "：" + texts::system_reason(ENOENT))) << text;
  }
}

TEST(Texts, JsonFaultsSayWhereAndWhat) {
  // Compares the whole text, so it also shows that the offset is printed exactly as passed and
  // that a depth can be left out for faults that don't use it.
  EXPECT_EQ(texts::json_fault(texts::JsonFault::bad_value, 12), "不是有效的JSON（第12字节处：不是合法的值）");
  // The third argument is the nesting limit; 3000 is the byte offset and must not end up in the
  // place of the layers.
  EXPECT_TRUE(holds(texts::json_fault(texts::JsonFault::too_deep, 3000, 1000), "1000层"));
  EXPECT_TRUE(holds(texts::json_fault(texts::JsonFault::byte_order_mark, 0), "UTF-8（无BOM）"));
  const std::string file = texts::json_file_fault("/w/原文集.locPak", texts::top_level_not_object());
  EXPECT_TRUE(holds(file, "“/w/原文集.locPak”")) << file;
  EXPECT_TRUE(holds(file, "从备份恢复")) << file;
}

TEST(Texts, CredentialTextsNameTheFileAndTheRemedy) {
  EXPECT_TRUE(holds(texts::credentials_byte_order_mark("/k.ini"), "请用“UTF-8（无BOM）”重新保存此文件"));
  EXPECT_TRUE(holds(texts::credentials_missing_key("/k.ini", "secret_key"), "secret_key = …"));
  EXPECT_TRUE(holds(texts::credentials_not_chosen(), "百度翻译用户密匙.ini"));
}

TEST(Texts, ServiceErrorsOfTheAccountCarryTheirRemedy) {
  // The fragment runs from the code into the start of the remedy, which pins their order: code,
  // colon, the service's message, then the advice in brackets.
  EXPECT_TRUE(holds(texts::reply_service_error("54001", "Invalid Sign"), "54001：Invalid Sign（签名不对"));
  EXPECT_TRUE(holds(texts::reply_service_error("54004", ""), "充值"));
  // An unknown code is shown as it came, with nothing added.
  EXPECT_EQ(texts::reply_service_error("12345", "x"), texts::reply_no_translation() + "，百度翻译报告错误 12345：x");
}

TEST(Texts, AMissingMachineCollectionIsCalledNormal) {
  const std::string text = texts::machine_collection_first_run("/w/百度集.locPak");
  EXPECT_TRUE(holds(text, "“/w/百度集.locPak”")) << text;
  EXPECT_TRUE(holds(text, "正常")) << text;
  EXPECT_TRUE(holds(text, "新建")) << text;
}

}  // namespace

namespace {

// The failures that name a file or folder: each quotes the path as given and
// tells the player what to do ("请…"); none keeps an English phrase.
TEST(Texts, FailuresOfAPathNameItAndSayWhatToDo) {
  const std::string path = "/游戏/a b/en-US.locPak";
  const std::error_code denied = std::make_error_code(std::errc::permission_denied);
  const struct {
    const char* what;
    // Owns its string because the functions return temporaries; a const char* taken from one would
    // dangle once the table is built.
    std::string text;
  } cases[] = {
      {"out of memory", texts::out_of_memory_reading(path)},
      {"unforeseen failure", texts::file_work_failed(path, "bad_alloc")},
      {"stored package", texts::stored_package_not_object(path, "p")},
      {"game folder a file", texts::restore::game_folder_is_a_file(path)},
      {"gone", texts::restore::gone_from_the_game(path)},
      {"backup link", texts::restore::backup_holds_a_link(path)},
      {"game file link", texts::restore::game_file_is_a_link(path)},
      {"link out", texts::restore::link_leaves_the_game(path)},
      {"not a file", texts::restore::game_place_not_a_file(path)},
      {"unresolved", texts::restore::game_folder_unresolved(path, denied)},
      {"unchecked", texts::restore::place_unchecked(path, denied)},
      {"answers file",
       texts::tool_io::answers_file_unreadable("harvester", texts::file_failure(FileStep::open, path, ENOENT))},
  };
  for (const auto& c : cases) {
    // For the answers file the quoted path comes from the inner file_failure text, so the outer
    // message has to carry that text through unchanged.
    EXPECT_TRUE(holds(c.text, "“" + path + "”")) << c.what << ": " << c.text;
    EXPECT_TRUE(holds(c.text, "请")) << c.what << ": " << c.text;
    // These words are searched for in the whole text, quoted arguments included, so the path and
    // the details passed in the table must not contain them.
    for (const char* english : {"cannot", "not a", "failure", "link"})
      EXPECT_FALSE(holds(c.text, english)) << c.what << ": " << c.text;
  }
}

// The messages of scripted runs and command lines name the line, dialog or
// argument at fault and say what to do.
TEST(Texts, ScriptedRunFaultsNameWhatIsWrong) {
  using texts::tool_io::ScriptedDialog;
  // Kept for reuse: the dialog's finished name is itself an argument of two of the messages in the
  // table below.
  const std::string question = texts::tool_io::scripted_dialog_name(ScriptedDialog::question, "是否继续");
  EXPECT_TRUE(holds(question, "“是否继续”")) << question;
  EXPECT_EQ(texts::tool_io::scripted_dialog_name(ScriptedDialog::folder_picker, ""), "文件夹选择框");
  const struct {
    std::string text;
    const char* part;
  } cases[] = {
      {texts::tool_io::answers_ran_out(question, 7), "第 7 行"},
      {texts::tool_io::answer_not_yes_no(3, question, "maybe"), "“maybe”"},
      {texts::tool_io::usage("sheetgen"), "sheetgen [--answers"},
      {texts::command_line::unknown_argument("--force"), "--force"},
      {texts::command_line::given_twice("--yes"), "--yes"},
      {texts::command_line::needs_value("--game"), "--game"},
      {texts::command_line::must_come_first("--restore"), "--restore"},
      {texts::command_line::both_needed("--cn", "--game"), "--cn 和 --game"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(holds(c.text, c.part)) << c.text;
    // A text that shows the usage already tells the reader what to type, so only the others must
    // contain a request.
    if (!holds(c.text, "用法")) EXPECT_TRUE(holds(c.text, "请")) << c.text;
  }
}

}  // namespace
