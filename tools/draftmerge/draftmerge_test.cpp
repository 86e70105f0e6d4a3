/*
 * Runs the whole merge with scripted answers on temporary folders and compares the exit status,
 * the log of boxes, the console text and the final collection on disk. Each test starts from a
 * Fixture that can be merged as it stands, changes the files its case needs, and passes the
 * answers through run_with_answers. Most comparisons are exact, so a change of wording, progress
 * steps or file layout in the tool has to be made here too. The last two tests start the built
 * program itself with an answers file.
 */
#include "draftmerge.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "bao_bao_1/json_text.h"
#include "console/console.h"
#include "ronghe.h"
#include "platform/platform.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"

namespace {

using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

const char* const notice =
    "融合定稿文件\n"
    "MFS汉化工具之五：把另一套语言文件中的译文融合进定稿集。\n"
    "------------\n"
    "本程序功能如下:\n"
    "读取优先汉化文件目录\n"
    "覆盖定稿文件\n"
    "------------\n";

// The log puts a line break inside a box text as a backslash and an n, hence the doubled
// backslash; each box thus stays on one log line.
const char* const merge_box =
    "[info] 请选择要融合的文件夹 | 请选择要融合的文件夹\\n该文件夹下应该含有en-US.locPak文件，并有目录结构\n";
const char* const work_box =
    "[info] 请选择\"定稿集.locPak\"所在的文件夹 | 请选择\"定稿集.locPak\"所在的文件夹\\n待融合文件将覆盖定稿文件\n";
// Has no line end, because the log continues the line with the answer given.
const char* const filter_question = "[question] 是否简单过滤 | 是否简单过滤\\n启动简单过滤功能，仅含有中文字段才会融合";

// `strings` goes in as raw JSON, so callers pass a whole object; "{}" makes a valid package
// without pairs.
std::string package_file(const std::string& strings) {
  return R"({"LocalisationPackage": {"Language": "en-US", "Strings": )" + strings + "}}";
}

// The collection text as the writer puts it: one pair per line.
std::string pairs_file(const std::string& package, const std::vector<std::string>& pair_lines) {
  std::string text = "{\r\n  \"" + package + "\": {\r\n";
  for (std::size_t i = 0; i < pair_lines.size(); ++i) {
    // Only the first line of a pair is indented here: a pair that spans several lines brings its
    // own line ends and inner indentation. The last pair gets no comma.
    text += "    " + pair_lines[i] + (i + 1 < pair_lines.size() ? ",\r\n" : "\r\n");
  }
  return text + "  }\r\n}";
}

// Answers are used up in the order the run asks: merge folder, working folder, simple filter. An
// empty answer stands for a cancelled picker.
test_support::ScriptedRun run_with_answers(const std::vector<std::string>& answers) {
  return test_support::run_scripted(run_draftmerge, answers);
}

// A merge folder with one package, a working folder with both collections.
struct Fixture {
  // Stays the first member: the paths below are built from it, and members are initialised in the
  // order of their declaration.
  TempDir dir;
  std::string merge = dir / "merge";
  std::string work = dir / "work";
  std::string final_path = work + "/定稿集.locPak";
  std::string source_path = work + "/原文集.locPak";
  Fixture() {
    // "a" replaces a stored translation, "b" has no Chinese text and is dropped by the filter, and
    // "c" is new to the final collection.
    write_text(merge + "/p/en-US.locPak", package_file(R"({"a": "新甲", "b": "Bee", "c": "新丙"})"));
    // The English of "a" differs from the stored "A" on purpose, so that a result shows which of
    // the two was taken.
    write_text(source_path, R"({"p": {"a": "Newer A", "b": "Bee", "c": "C"}})");
    // Package "q" does not occur in the merge folder and has to survive the merge unchanged.
    write_text(final_path, R"({"p": {"a": ["A", "甲"]}, "q": {"k": ["K", "钾"]}})");
  }
};

TEST(Draftmerge, MergesWithTheFilterOnAndShowsEveryStep) {
  Fixture f;
  test_support::ScriptedRun r = run_with_answers({f.merge, f.work, "yes"});
  EXPECT_EQ(r.status, 0);
  // "a" keeps its stored English "A" although the source says "Newer A"; "c" takes its English
  // from the source.
  EXPECT_EQ(read_text(f.final_path),
            "{\r\n  \"p\": {\r\n    \"a\": [\r\n      \"A\",\r\n      \"新甲\"\r\n    ],\r\n"
            "    \"c\": [\r\n      \"C\",\r\n      \"新丙\"\r\n    ]\r\n  },\r\n"
            "  \"q\": {\r\n    \"k\": [\r\n      \"K\",\r\n      \"钾\"\r\n    ]\r\n  }\r\n}");
  EXPECT_EQ(r.log, std::string(merge_box) + "[folder]  |  -> " + f.merge + "\n" + work_box + "[folder]  |  -> " +
                       f.work + "\n" + filter_question + " -> yes\n" + "[info] 融合完成 | 融合完成，请继续生成xlsx\n");
  // merge, merge/p, merge/p/en-US.locPak
  const std::string walk = "\r 搜索进度：1/2，匹配0个\r 搜索进度：2/3，匹配0个\r 搜索进度：3/3，匹配1个\n搜索完毕！\n";
  // The filter looks at all three texts first. The total on the left grows only for texts it lets
  // through: 1 after "a", still 1 after "b", 2 after "c". Only then does the merge count up, 1/2
  // and 2/2.
  EXPECT_EQ(r.out, std::string(notice) +
                       "请选择要融合的文件夹\n"
                       "所选融合的文件夹位置： " +
                       f.merge +
                       "\n"
                       "请选择\"定稿集.locPak\"所在的文件夹\n"
                       "所选\"定稿集.locPak\"位置为 " +
                       f.work +
                       "\n"
                       "请选择是否简单过滤\n"
                       "开启简单过滤\n"
                       "开始融合...\n"
                       "正在读取融合文件夹...\n"
                       "查询en-US.locPak文件" +
                       walk +
                       "共有1个文件\n"
                       "\r 录入文件：1/1个，录入总数：3条"
                       "\n读取融合文件夹完成！\n"
                       "正在读取定稿集...\n"
                       "读取读取定稿集完成！\n"
                       "正在读取原文集...\n"
                       "正在融合...\n"
                       "\r 进度：0/1 过滤：1/3\r 进度：0/1 过滤：2/3\r 进度：0/2 过滤：3/3"
                       "\r 进度：1/2 过滤：3/3\r 进度：2/2 过滤：3/3"
                       "\n融合完成！\n"
                       "正在存储定稿集...\n"
                       "存储定稿集完成！\n");
}

TEST(Draftmerge, WithoutTheFilterEveryTextIsMerged) {
  Fixture f;
  test_support::ScriptedRun r = run_with_answers({f.merge, f.work, "no"});
  EXPECT_NE(r.out.find("\n不使用简单过滤\n"), std::string::npos);
  // Without the filter the total is 3 from the start and the filter count stays at 0.
  EXPECT_NE(r.out.find("正在融合...\n\r 进度：0/3 过滤：0/3\r 进度：1/3 过滤：0/3"), std::string::npos) << r.out;
  // As a new pair, "b" has its first half from the source collection and its second from the merge
  // folder, which happen to be equal.
  EXPECT_NE(read_text(f.final_path).find("\"b\": [\r\n      \"Bee\",\r\n      \"Bee\"\r\n    ]"), std::string::npos)
      << read_text(f.final_path);
}

// The text of `out` between the end of `after` and the start of `before`.
std::string between(const std::string& out, const std::string& after, const std::string& before) {
  const std::size_t from = out.find(after);
  // A missing marker gives a text naming it instead of an empty one, so the comparison that
  // follows fails with the reason in its message.
  if (from == std::string::npos) return "(no " + after + ")";
  // The search starts behind `after`, so an earlier occurrence of `before` does not count.
  const std::size_t to = out.find(before, from + after.size());
  if (to == std::string::npos) return "(no " + before + ")";
  return out.substr(from + after.size(), to - from - after.size());
}

// The merge folder is merged file by file as it is read; the console text
// and the final collection are those of reading the whole folder first and
// merging it then, also with a package key met twice (the later file takes
// the earlier one's place), files left out and a package without any pair.
TEST(Draftmerge, MergingWhileReadingGivesWhatMergingTheWholeFolderGives) {
  for (const char* filter : {"yes", "no"}) {
    SCOPED_TRACE(filter);
    Fixture f;
    // The folder next to the file is again named "p", which gives the same package key as merge/p.
    write_text(f.merge + "/x/p/en-US.locPak", package_file(R"({"a": "旧甲", "d": "丁"})"));
    // Broken JSON: a file the reading has to leave out.
    write_text(f.merge + "/r/en-US.locPak", "{");
    // The file name fits but the language tag does not, so this one is left out as well.
    write_text(f.merge + "/s/en-US.locPak",
               R"({"LocalisationPackage": {"Language": "zh-CN", "Strings": {"k": "中"}}})");
    // Package "t" is in neither stored collection.
    write_text(f.merge + "/t/en-US.locPak", package_file(R"({"k": "新钾", "e": "English"})"));
    write_text(f.merge + "/u/en-US.locPak", package_file("{}"));

    std::string read_out, merge_out;
    // Two consoles, because the run prints the reading and the merging in separate sections that
    // are compared one by one.
    Console read_console(&read_out), merge_console(&merge_out);
    const Collection merge = include_dictionary(f.merge, "en-US.locPak", "en-US", read_console);
    // Has to be read before the scripted run, which overwrites this file. The console is shared
    // with the merge below, so the comparison also relies on these two reads printing nothing.
    Collection expected = read_include_dictionary(f.final_path, merge_console);
    const Collection source = read_include_dictionary(f.source_path, merge_console);
    // Merges into `expected` in place, which then holds the collection the run should write.
    ronghe(merge, source, expected, std::string(filter) == "yes", merge_console);

    test_support::ScriptedRun r = run_with_answers({f.merge, f.work, filter});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(between(r.out, "正在读取融合文件夹...\n", "\n读取融合文件夹完成！"), read_out);
    EXPECT_EQ(between(r.out, "正在融合...\n", "\n融合完成！"), merge_out);
    EXPECT_EQ(read_text(f.final_path), json::to_text(expected));
  }
}

TEST(Draftmerge, MissingFinalCollectionIsCreatedWithTheMergedPairsOnly) {
  Fixture f;
  std::remove(f.final_path.c_str());
  test_support::ScriptedRun r = run_with_answers({f.merge, f.work, "yes"});
  // A missing file is still reported as an error on the console, yet the run goes on with an empty
  // collection.
  EXPECT_NE(r.out.find("正在读取定稿集...\n------- error:\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("读取读取定稿集完成！\n"), std::string::npos);
  // With no stored pair to keep, "a" now gets the source's "Newer A". Package "q" was only in the
  // removed file and is gone.
  EXPECT_EQ(read_text(f.final_path), pairs_file("p", {"\"a\": [\r\n      \"Newer A\",\r\n      \"新甲\"\r\n    ]",
                                                      "\"c\": [\r\n      \"C\",\r\n      \"新丙\"\r\n    ]"}));
}

TEST(Draftmerge, MergeFolderWithoutLanguageFilesWritesTheFinalCollectionBackAsRead) {
  Fixture f;
  // Written in the writer's own layout, so that reading and writing it back can give the same
  // bytes.
  const std::string stored = pairs_file("p", {"\"a\": [\r\n      \"A\",\r\n      \"甲\"\r\n    ]"});
  write_text(f.final_path, stored);
  // The only file has another name than en-US.locPak, so the search finds 0 files.
  write_text(f.dir / "empty/p/zh-CN.locPak", package_file(R"({"a": "中"})"));
  for (const char* filter : {"yes", "no"}) {
    test_support::ScriptedRun r = run_with_answers({f.dir / "empty", f.work, filter});
    EXPECT_NE(r.out.find("共有0个文件\n\n读取融合文件夹完成！"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("正在融合...\n\n融合完成！\n正在存储定稿集...\n存储定稿集完成！\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(read_text(f.final_path), stored);
    // Cuts out the last box of the log by its opening bracket; this works as long as the box text
    // holds no bracket of its own.
    EXPECT_EQ(r.log.substr(r.log.rfind('[')), "[info] 融合完成 | 融合完成，请继续生成xlsx\n");
  }
}

TEST(Draftmerge, NoSourceCollectionStopsWithoutWriting) {
  // A null entry means no file at all. The others are an empty collection, text that is not JSON,
  // and valid JSON behind a byte order mark; all four end in the same box.
  const char* const cases[] = {nullptr, "{}", "not json", "\xEF\xBB\xBF{\"p\": {\"a\": \"A\"}}"};
  for (const char* source : cases) {
    Fixture f;
    std::remove(f.source_path.c_str());
    if (source != nullptr) write_text(f.source_path, source);
    const std::string final_before = read_text(f.final_path);
    test_support::ScriptedRun r = run_with_answers({f.merge, f.work, "no"});
    const std::string label = source == nullptr ? "missing" : source;
    EXPECT_EQ(r.status, 1) << label;
    EXPECT_EQ(r.log.substr(r.log.rfind('[')),
              "[error] 错误 | 所选文件夹中没有找到原文集\"原文集.locPak\"，或原文集为空\\n本次不融合任何文件\n")
        << label;
    // The merge folder has been read by then, but the run ends before the merge is announced.
    EXPECT_EQ(r.out.find("正在融合..."), std::string::npos) << label;
    EXPECT_EQ(read_text(f.final_path), final_before) << label;
  }
}

TEST(Draftmerge, UnreadableFinalCollectionIsNeverOverwritten) {
  // Text that is not JSON, a list where an object is expected, a byte order mark, and a string
  // with the byte FF, which cannot occur in UTF-8.
  const char* const cases[] = {"not json", "[\"a list\"]", "\xEF\xBB\xBF{}", "{\"p\": {\"a\": [\"A\", \"\xFF\"]}}"};
  for (const char* stored : cases) {
    Fixture f;
    write_text(f.final_path, stored);
    test_support::ScriptedRun r = run_with_answers({f.merge, f.work, "no"});
    EXPECT_EQ(r.status, 1) << stored;
    EXPECT_EQ(r.log.substr(r.log.rfind('[')),
              "[error] 错误 | 无法读取定稿集文件：\\n" + f.final_path + "\\n为免覆盖其中的译文，本次不融合任何文件\n")
        << stored;
    EXPECT_NE(r.out.find("正在读取定稿集...\n------- error:\n"), std::string::npos) << stored;
    // The line for a finished read must be absent: the run ends at the final collection, before it
    // turns to the source.
    EXPECT_EQ(r.out.find("读取读取定稿集完成！"), std::string::npos) << stored;
    EXPECT_EQ(read_text(f.final_path), stored);
  }
  // A folder in the file's place cannot be read either.
  Fixture f;
  std::remove(f.final_path.c_str());
  // Writing a file below this path turns the path into a folder: it exists, so it does not pass
  // for a first merge.
  write_text(f.final_path + "/inside.txt", "");
  test_support::ScriptedRun r = run_with_answers({f.merge, f.work, "no"});
  EXPECT_NE(r.log.find("[error] 错误 | 无法读取定稿集文件："), std::string::npos) << r.log;
  EXPECT_EQ(read_text(f.final_path + "/inside.txt"), "");
}

// A merged collection that cannot be written (a read-only folder, a full
// disk) ends the run with an error box and status 1; the file stays as it was.
TEST(Draftmerge, AFinalCollectionThatCannotBeWrittenFailsTheRun) {
  Fixture f;
  const std::string final_before = read_text(f.final_path);
  test_support::ScriptedRun r;
  {
    // The refusal lasts until the end of the block, so `r` is declared outside and the checks
    // below read the file normally.
    const test_support::Refused refused(platform::Operation::open_for_writing, {f.final_path});
    r = run_with_answers({f.merge, f.work, "yes"});
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.log.substr(r.log.rfind('[')),
            "[error] 错误 | 无法存储定稿集：\\n" + f.final_path +
                "\\n融合的结果没有存储，定稿集保持原样，原因见控制台中的错误信息。\\n"
                "请确认该文件夹可以写入、磁盘还有空间、定稿集没有被其他程序占用，然后重新运行。\n");
  // The merge itself finishes; the failing file step is reported only once storing has begun.
  EXPECT_NE(r.out.find("\n融合完成！\n正在存储定稿集...\n------- error:\n" +
                       texts::file_step(texts::FileStep::open_for_writing, f.final_path)),
            std::string::npos)
      << r.out;
  // Compares the tail of the output, so nothing may be printed after the failure line.
  EXPECT_EQ(r.out.substr(r.out.size() - std::string("\n存储定稿集失败！\n").size()), "\n存储定稿集失败！\n");
  EXPECT_EQ(r.log.find("[info] 融合完成"), std::string::npos);
  EXPECT_EQ(read_text(f.final_path), final_before);
}

TEST(Draftmerge, CancelledPickerEndsTheRunWithoutWritingAnything) {
  Fixture f;
  const std::string final_before = read_text(f.final_path);
  // Cancels the first picker, then in a second run only the second one. Both count as a normal end
  // with status 0.
  for (const std::vector<std::string>& answers :
       {std::vector<std::string>{""}, std::vector<std::string>{f.merge, ""}}) {
    test_support::ScriptedRun r = run_with_answers(answers);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.log.substr(r.log.rfind('[')), "[warning] 错误 | 没有选择文件夹，本次不融合任何文件\n");
    EXPECT_EQ(r.out.find("开始融合"), std::string::npos);
  }
  EXPECT_EQ(read_text(f.final_path), final_before);
}

// The real program, as scripts run it: status 1 for a run that cannot merge.
TEST(DraftmergeProgram, ScriptedRunWithoutSourceCollection) {
  Fixture f;
  std::remove(f.source_path.c_str());
  const std::string final_before = read_text(f.final_path);
  // One answer per line, in the order of the questions.
  write_text(f.dir / "answers.txt", f.merge + "\n" + f.work + "\nno\n");
  const int status =
      test_support::run_command("env -u DISPLAY QT_QPA_PLATFORM=none '" + test_support::program_path("draftmerge") +
                                    "' --answers '" + f.dir / "answers.txt" + "'",
                                f.dir / "out.txt", f.dir / "err.txt");
  EXPECT_EQ(status, 1) << read_text(f.dir / "err.txt");
  // The boxes of a scripted run go to the error output, while the console text goes to the
  // standard output.
  EXPECT_NE(read_text(f.dir / "err.txt").find("[error] 错误 | 所选文件夹中没有找到原文集"), std::string::npos);
  EXPECT_EQ(read_text(f.final_path), final_before);
}

// The real program, as scripts run it.
TEST(DraftmergeProgram, ScriptedRun) {
  Fixture f;
  // Windows line ends this time: the carriage return must not become part of a folder path or of
  // the answer "no".
  write_text(f.dir / "answers.txt", f.merge + "\r\n" + f.work + "\r\nno\r\n");
  const std::string program = test_support::program_path("draftmerge");
  int status = test_support::run_command(
      "env -u DISPLAY QT_QPA_PLATFORM=none '" + program + "' --answers '" + f.dir / "answers.txt" + "'",
      f.dir / "out.txt", f.dir / "err.txt");
  EXPECT_EQ(status, 0) << read_text(f.dir / "err.txt");
  EXPECT_NE(read_text(f.dir / "err.txt").find("[info] 融合完成 |"), std::string::npos);
  EXPECT_NE(read_text(f.dir / "out.txt").find("存储定稿集完成！"), std::string::npos);
  // The kept pair "a" holds on to its stored English text.
  EXPECT_NE(read_text(f.final_path).find("\"A\",\r\n      \"新甲\""), std::string::npos) << read_text(f.final_path);
}

}  // namespace
