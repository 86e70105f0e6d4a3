/*
 * Drives whole runs of the translation tool against a local HTTP service, with the dialog answers
 * given in advance, and checks the exit status, the dialog log, the console text and the saved
 * collection. The fixture starts the service first and then writes a credentials file whose
 * api_host points at it, so requests reach it through the same setting a player would use. That
 * file has no [service] section, so these runs take the path of one text per request. The request
 * counter, the working folder and the saved collection carry over between runs inside one test,
 * which is how resuming is checked. Two tests start the built programs as child processes, to kill
 * them or to check their exit status.
 */
#include "autotrans.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tests/support/child_process.h"
#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "bao_bao_1/json_text.h"
#include "tests/support/scripted_run.h"
#include "tests/standin/loopback_socket.h"
#include "tests/standin/standin_service.h"
#include "tests/support/test_support.h"

namespace {

using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// run_autotrans prints these six lines before its first dialog, so they open the output of a run,
// and they are the whole output when the folder picker is cancelled.
const char* const notice =
    "MFS汉化工具之二：把英文原文交给百度翻译，机器翻译存入百度集。\n"
    "------------\n"
    "本程序功能如下:\n"
    "根据英文字典，通过百度翻译进行翻译\n"
    "生成百度字典\n"
    "------------\n";

// The log writes a line break inside a dialog text as a literal backslash and n, so one dialog
// stays on one log line.
const char* const credentials_box =
    "[info] 请选择百度翻译用户密匙文本 | 请选择百度翻译用户密匙文本\\n百度翻译用户密匙.ini "
    "文件，请确认里面的密匙已经填写"
    "\\n由于一个用户只能1秒访问一次，这里不提供密匙\\n请自行到百度翻译开放平台获取\n";

// `text` (JSON) as the collection writer writes it.
std::string canonical(std::string text) {
  // Expected collections can be written as compact JSON, because both sides of a comparison then
  // pass through json::to_text and spacing in the literal does not count.
  json::Value value;
  std::string err;
  EXPECT_TRUE(json::parse(text, value, err)) << err;
  return json::to_text(value);
}

// Google Test builds a new fixture object for each test, so a test starts with an empty folder and
// a request count of zero.
class AutotransTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    // Port 0 lets the system pick a free port. The service must be listening before
    // write_credentials, which writes the port into the file. A fatal failure here keeps the test
    // body from running.
    ASSERT_TRUE(service.start(0, err)) << err;
    // Without this the run would wait between requests, and the test with 602 texts would take
    // over ten minutes at one a second.
    settings.pause_ms = 0;
    // Longer than the 1500 ms delay used below, so a slow reply still succeeds unless a test
    // lowers this limit.
    settings.request_timeout_ms = 5000;
    write_credentials(standin::secret_key);
  }

  // Replaces the whole file, so a later call within a test changes the key for the next run.
  void write_credentials(const std::string& key) {
    write_text(dir / "keys.ini", std::string("[user]\napp_id = ") + standin::app_id + "\nsecret_key = " + key +
                                     "\napi_host = 127.0.0.1:" + std::to_string(service.port()) + "\n");
  }

  // The answers are used in the order the pickers open: the folder first, then the credentials
  // file. Information boxes take none.
  test_support::ScriptedRun run(const std::vector<std::string>& answers) {
    return test_support::run_scripted([this](Dialogs& d, Console& c) { return run_autotrans(d, c, settings); },
                                      answers);
  }
  test_support::ScriptedRun run() { return run({work, dir / "keys.ini"}); }

  // Reads the collection back from disk, not from the run's memory. A document that is not an
  // object gives an empty collection. The result is a temporary, so a pointer from find() on it
  // must be used within the same expression; a test that needs more keeps a named copy.
  Collection machine() {
    std::string text = read_text(work + "/百度集.locPak");
    json::Value doc;
    std::string err;
    EXPECT_TRUE(json::parse(text, doc, err)) << err;
    return doc.is_object() ? std::move(doc.members()) : Collection();
  }

  standin::Service service;
  ServiceSettings settings;
  TempDir dir;
  // Initialised from `dir`, so it has to be declared after it.
  const std::string work = dir / "work";
};

TEST_F(AutotransTest, FirstRunWithTheConsoleTextOfEveryStep) {
  // Four entries are counted, but two are sent: the hyphen in "Well-known" and the blank text keep
  // those two from being requested.
  write_text(work + "/原文集.locPak",
             R"({"p": {"a": "Hello", "b": "Well-known", "c": " World\n"}, "q": {}, "r": {"x": "   "}})");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.log,
            "[info] 百度翻译 | 请选择原文集与原译集所在的文件夹\n"
            "[folder]  |  -> " +
                work + "\n" + credentials_box + "[file] 百度翻译用户密匙.ini | 密匙配置文件 (*.ini) -> " +
                dir / "keys.ini" + "\n");
  // The missing machine collection is reported as the normal start.
  const std::size_t report =
      r.out.find("打开百度文件(3/6)...\n------- error:\n" +
                 texts::machine_collection_first_run(work + "/百度集.locPak") + "\n\n百度翻译(4/6)");
  // Fatal, because the substr calls below need a real position.
  ASSERT_NE(report, std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(0, report), std::string(notice) + "打开原文(1/6)...\n打开百度翻译用户文本(2/6)...\n");
  // The estimate is one second per text: 4 - 0 gives 4 seconds, then 4 - 1 gives 3, while the
  // pending count itself stays at 4. The save line says 0 and 1 because the total is raised before
  // the save and the run counter after it.
  EXPECT_EQ(r.out.substr(r.out.find("\n\n百度翻译(4/6)")),
            "\n\n百度翻译(4/6)：开始...\n原文共4个\n已翻译0个\n待翻译共4个\n"
            "\r 翻译数： 0 预计剩余时间： 0时 0分 4秒 还有4个未翻译"
            "\r 本次翻译已经达 0 个，已翻译总数为 1 个,正在进行中间储存，请勿关闭。翻译过程中可随时关闭程序。\n"
            "\r 翻译数： 1 预计剩余时间： 0时 0分 3秒 还有4个未翻译"
            "\n翻译完成，正在储存百度翻译文件...\n存储百度翻译(6/6)！\n");
  // "q" and "r" get no translation but are still written as empty packages, since a package with
  // no texts yet is marked changed when the loop enters it. The blank and the line break around
  // "World" survive on both sides of the pair.
  EXPECT_EQ(read_text(work + "/百度集.locPak"),
            "{\r\n  \"p\": {\r\n    \"a\": [\r\n      \"Hello\",\r\n      \"译：Hello\"\r\n    ],\r\n"
            "    \"c\": [\r\n      \" World\\n\",\r\n      \"译： World\\n\"\r\n    ]\r\n  },\r\n"
            "  \"q\": {},\r\n  \"r\": {}\r\n}");
  EXPECT_EQ(service.requests().size(), 2u);
  // The secret key must not leak into the console or a dialog.
  EXPECT_EQ((r.out + r.log).find(standin::secret_key), std::string::npos);
}

// The first stored translation is saved at once: while the next request is
// still waiting for its reply, the file is there with it.
TEST_F(AutotransTest, FirstSaveCreatesTheFileDuringTheRun) {
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello", "b": "standin slow"}})");
  service.set_slow_ms(1500);
  // The run needs its own thread so that the file can be read while it is in progress. The second
  // request goes out after store() has returned from the first save, so once two requests are
  // counted the file must exist.
  std::thread running([this] { run(); });
  while (service.requests().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Must come before join(): the 1500 ms delay of the second reply is the time in which the file
  // holds the first pair alone.
  const std::string during = read_text(work + "/百度集.locPak");
  running.join();
  EXPECT_EQ(during, "{\r\n  \"p\": {\r\n    \"a\": [\r\n      \"Hello\",\r\n      \"译：Hello\"\r\n    ]\r\n  }\r\n}");
  EXPECT_EQ(machine().find("p")->members().size(), 2u);
}

TEST_F(AutotransTest, ResumeSendsOnlyTextsWithoutAMatchingPair) {
  // Each text is a different case: "a" has a current pair, "c" a pair for older English, "d" a
  // stale pair but a hyphenated text that is not sent, and "e" an empty pair.
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello", "c": "New World", "d": "New-text", "e": "Fresh"}})");
  // Six entries are counted here: five in "p", one in "z" and none in "y".
  write_text(work + "/百度集.locPak",
             R"({"p": {"a": ["Hello", "你好"], "c": ["Old World", "旧"], "d": ["Old text", "旧二"],)"
             R"( "e": [], "zz": ["kept", "留"]}, "z": {"k": ["x", "y"]}, "y": {}})");
  test_support::ScriptedRun r = run();
  // 4 texts, 6 entries (stale and empty ones included): 2 less than nothing pending.
  EXPECT_NE(r.out.find("原文共4个\n已翻译6个\n待翻译共-2个\n\r 【正在忽略已翻译词汇】"
                       "\r 翻译数： 0 预计剩余时间： 0时59分58秒 还有-2个未翻译"),
            std::string::npos)
      << r.out;
  // Stale "c" and empty "e" are filled. "d" keeps its old pair because nothing was sent for it,
  // and "zz" and "z", which the source does not have, are kept.
  EXPECT_EQ(json::to_text(machine()),
            canonical(R"({"p": {"a": ["Hello", "你好"], "c": ["New World", "译：New World"],)"
                      R"( "d": ["Old text", "旧二"], "e": ["Fresh", "译：Fresh"], "zz": ["kept", "留"]},)"
                      R"( "z": {"k": ["x", "y"]}, "y": {}})"));
  EXPECT_EQ(service.requests().size(), 2u);

  // Straight after a complete run nothing is sent, and that is a finished run.
  r = run();
  // The count covers both runs. "d" still has no matching pair, but a text that is not sent is no
  // failure either, so the second run ends with status 0.
  EXPECT_EQ(service.requests().size(), 2u);
  EXPECT_EQ(r.out.find("翻译数："), std::string::npos);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("存储百度翻译(6/6)！"), std::string::npos);
  EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;
}

TEST_F(AutotransTest, SavesAfterThe1st301stAnd601stTranslation) {
  // 602 is one more than the last intermediate save covers, so the final save has to write the
  // 602nd text.
  std::string source = R"({"p": {)";
  for (int i = 0; i < 602; ++i)
    source +=
        (i ? ", " : "") + std::string("\"k") + std::to_string(1000 + i) + "\": \"Text " + std::to_string(i) + "\"";
  write_text(work + "/原文集.locPak", source + "}}");
  test_support::ScriptedRun r = run();
  // The search for the end uses an ASCII comma, which passes over the first count in the line,
  // followed by a full-width comma, and so keeps both numbers.
  std::vector<std::string> saves;
  for (std::size_t at = r.out.find("本次翻译已经达"); at != std::string::npos;
       at = r.out.find("本次翻译已经达", at + 1))
    saves.push_back(r.out.substr(at, r.out.find(" 个,", at) - at));
  EXPECT_EQ(saves,
            (std::vector<std::string>{"本次翻译已经达 0 个，已翻译总数为 1", "本次翻译已经达 300 个，已翻译总数为 301",
                                      "本次翻译已经达 600 个，已翻译总数为 601"}));
  EXPECT_EQ(machine().find("p")->members().size(), 602u);
}

// The intermediate saves write only the packages changed since the save
// before; a package saved half done and completed later reaches the file
// whole, and the file is what a whole write of the collection gives.
TEST_F(AutotransTest, SavesAcrossPackagesWriteEveryChange) {
  std::string source = "{";
  // 602 texts again, but now the saves fall inside packages: the 301st is the 51st of "p1" and the
  // 601st is the 101st of "p2". "p1" is therefore written with 51 texts and later completed to
  // 250.
  const int sizes[] = {250, 250, 102};
  for (int p = 0; p < 3; ++p) {
    source += std::string(p ? ", " : "") + "\"p" + std::to_string(p) + "\": {";
    for (int i = 0; i < sizes[p]; ++i)
      source += (i ? ", " : "") + std::string("\"k") + std::to_string(i) + "\": \"Text " + std::to_string(i) + "\"";
    source += "}";
  }
  write_text(work + "/原文集.locPak", source + "}");
  // "p1" starts as a string and must end as a full package, while "old", absent from the source,
  // must survive.
  write_text(work + "/百度集.locPak", R"({"old": {"k": ["Old", "旧"]}, "p1": "not a package"})");
  run();
  const std::string saved = read_text(work + "/百度集.locPak");
  const Collection m = machine();
  // Writing the parsed file out again must give the same bytes, which would show a package left
  // stale, doubled or wrongly formatted by a partial write.
  EXPECT_EQ(saved, json::to_text(m));
  for (int p = 0; p < 3; ++p)
    EXPECT_EQ(m.find("p" + std::to_string(p))->members().size(), static_cast<std::size_t>(sizes[p])) << p;
  EXPECT_EQ(m.find("old")->members().size(), 1u);
}

TEST_F(AutotransTest, FailedTextsAreLeftForTheNextRun) {
  // Error 54003 is not treated as an account error, so the loop goes on to "c".
  write_text(work + "/原文集.locPak", R"({"p": {"a": "standin error", "b": "standin not json", "c": "Fine"}})");
  test_support::ScriptedRun r = run();
  EXPECT_NE(r.out.find("\n翻译链接返回了个错误： " + texts::reply_service_error("54003", "Invalid Access Limit") +
                       "\n翻译原文为： standin error\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("翻译原文为： standin not json\n"), std::string::npos);
  // The failed keys are absent, not stored empty, so the next run finds no pair for them and sends
  // them again.
  EXPECT_EQ(json::to_text(machine()),
            "{\r\n  \"p\": {\r\n    \"c\": [\r\n      \"Fine\",\r\n      \"译：Fine\"\r\n    ]\r\n  }\r\n}");
  // Some texts failed, others were stored: a finished run.
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("存储百度翻译(6/6)！"), std::string::npos);
}

// A reply over 1 MiB (announced, or streamed without a length) and a
// translation far longer than its text are failures of that text: nothing of
// them reaches the machine collection.
TEST_F(AutotransTest, HugeOrOverlongRepliesAreNeverStored) {
  write_text(work + "/原文集.locPak",
             R"({"p": {"a": "standin huge", "b": "standin flood", "c": "standin long", "d": "Fine"}})");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(read_text(work + "/百度集.locPak"),
            "{\r\n  \"p\": {\r\n    \"d\": [\r\n      \"Fine\",\r\n      \"译：Fine\"\r\n    ]\r\n  }\r\n}");
  for (const char* text : {"standin huge", "standin flood", "standin long"})
    EXPECT_NE(r.out.find(std::string("翻译原文为： ") + text + "\n"), std::string::npos) << text;
  // A huge reply must not be echoed to the console as part of its error report.
  EXPECT_LT(r.out.size(), 10000u);
  // The same texts alone: every text sent failed.
  write_text(work + "/原文集.locPak", R"({"q": {"a": "standin huge", "b": "standin long"}})");
  r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.log.find("[error] 错误 | 本次发送的2个文本全部翻译失败"), std::string::npos) << r.log;
  // The package was created in memory when the loop entered it, but a run in which all sent texts
  // failed returns before the final save.
  EXPECT_EQ(machine().find("q"), nullptr);
}

// Every text sent failed, for reasons other than the connection: nothing is
// written and the run fails, naming the last failure and the service.
TEST_F(AutotransTest, EveryTextFailedIsAFailedRun) {
  // "b" is not sent, so the box counts 2 failures and not 3. The last one is a reply with an empty
  // translation, which gets a description of its own.
  write_text(work + "/原文集.locPak", R"({"p": {"a": "standin not json", "b": "Well-known", "c": "standin blank"}})");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.log.substr(r.log.rfind("[error]")),
      "[error] 错误 | 本次发送的2个文本全部翻译失败，百度集没有新的翻译。\\n请检查网络连接、百度翻译用户密匙与账户，"
      "然后重新运行。\\n服务地址（api_host）：127.0.0.1:" +
          std::to_string(service.port()) + "\\n最后一次的错误：百度翻译返回了空的译文\n");
  EXPECT_EQ(r.out.find("翻译完成"), std::string::npos);
  // With no translation stored there was no intermediate save, and the final one is not reached.
  EXPECT_FALSE(platform::exists(work + "/百度集.locPak"));
}

TEST_F(AutotransTest, AnAccountErrorSavesAndEnds) {
  // "Hello" is stored and saved before the refusal, and "c" is not requested after it.
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello", "b": "standin refuse", "c": "Never sent"}})");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.log.substr(r.log.rfind('[')),
            "[error] 错误 | 百度翻译拒绝了请求（54004 Insufficient "
            "balance），请检查百度翻译用户密匙与账户。\\n已翻译的内容已经储存。\n");
  EXPECT_EQ(service.requests().size(), 2u);
  EXPECT_NE(machine().find("p")->members().find("a"), nullptr);
  EXPECT_EQ(r.out.find("翻译完成"), std::string::npos);

  // Wrong credentials: the very first request is refused.
  write_credentials("wrong-key");
  // "a" already has its pair and is skipped, so the refused request is the one for "b", the third
  // in total.
  r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.log.find("[error] 错误 | 百度翻译拒绝了请求（54001 Invalid Sign）"), std::string::npos) << r.log;
  EXPECT_EQ(service.requests().size(), 3u);
  EXPECT_EQ((r.out + r.log).find("wrong-key"), std::string::npos);
}

// Five requests in a row whose connection failed end the run: saved, an
// error box naming the cause and the api_host, status 1. Fewer in a row are
// reported and skipped like any failed text.
TEST_F(AutotransTest, AnUnreachableServiceEndsTheRun) {
  // Shorter than the 1000 ms delay set next, so each slow text ends in a time-out.
  settings.request_timeout_ms = 200;
  service.set_slow_ms(1000);
  // In file order: a translation, four time-outs, a translation, five
  // time-outs, and a text never sent.
  const std::string slow = "\"standin slow\"";
  write_text(work + "/原文集.locPak",
             "{\"p\": {\"a\": \"Hello\", \"b\": " + slow + ", \"c\": " + slow + ", \"d\": " + slow +
                 ", \"e\": " + slow + ", \"f\": \"World\", \"g\": " + slow + ", \"h\": " + slow + ", \"i\": " + slow +
                 ", \"j\": " + slow + ", \"k\": " + slow + ", \"z\": \"Never sent\"}}");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 1);
  // 1 + 4 + 1 + 5 requests. The success of "f" has to reset the row of failures; if it did not,
  // "g" would be the fifth and the run would end after 7.
  EXPECT_EQ(service.requests().size(), 11u);
  const std::string box = r.log.substr(r.log.rfind("[error]"));
  // rfind with position 0 tests for a prefix. The wording of the last error, between this prefix
  // and the ending checked next, is left open.
  EXPECT_EQ(
      box.rfind("[error] 错误 | 连续5次无法连接百度翻译服务（连接超时），已停止翻译。\\n请检查网络连接，以及密匙文件中 "
                "api_host 的设置，然后重新运行。\\n服务地址（api_host）：127.0.0.1:" +
                    std::to_string(service.port()) + "\\n最后一次的错误：",
                0),
      0u)
      << box;
  EXPECT_EQ(box.substr(box.size() - std::string("\\n已翻译的内容已经储存。\n").size()), "\\n已翻译的内容已经储存。\n");
  EXPECT_EQ(json::to_text(machine()),
            canonical(R"({"p": {"a": ["Hello", "译：Hello"], "f": ["World", "译：World"]}})"));
  EXPECT_EQ(r.out.find("翻译完成"), std::string::npos);

  // No service at all: nothing translated, nothing written.
  int port = 0;
  std::string err;
  loopback::close_socket(loopback::listen_on(0, port, err));  // a port nobody listens on
  write_text(dir / "keys.ini", std::string("[user]\napp_id = a\nsecret_key = k\napi_host = http://127.0.0.1:") +
                                   std::to_string(port) + "\n");
  // Six texts but five reports: the run ends at the fifth failure in a row, before "Six".
  write_text(work + "/原文集.locPak",
             R"({"q": {"a": "One", "b": "Two", "c": "Three", "d": "Four", "e": "Five", "f": "Six"}})");
  test_support::ScriptedRun down = run();
  EXPECT_EQ(down.status, 1);
  std::size_t reports = 0;
  for (std::size_t at = down.out.find("翻译链接返回了个错误"); at != std::string::npos;
       at = down.out.find("翻译链接返回了个错误", at + 1))
    ++reports;
  EXPECT_EQ(reports, 5u);
  EXPECT_NE(down.log.find("连续5次无法连接百度翻译服务（无法建立连接）"), std::string::npos) << down.log;
  EXPECT_NE(down.log.find("服务地址（api_host）：http://127.0.0.1:" + std::to_string(port) + "\\n"), std::string::npos);
  EXPECT_EQ(machine().find("q"), nullptr);
}

// A save that fails stops the run at once: a run that cannot save would
// spend the account's allowance for nothing. The old file stays.
TEST_F(AutotransTest, AFailedSaveEndsTheRun) {
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello", "b": "World"}})");
  const std::string old = R"({"old": {"k": ["Old", "旧"]}})";
  write_text(work + "/百度集.locPak", old);
  {
    // Refuses only the opening for writing, and only within this block, so the run can still read
    // the old collection.
    const test_support::Refused refused(platform::Operation::open_for_writing, {work + "/百度集.locPak"});
    test_support::ScriptedRun r = run();
    EXPECT_EQ(r.status, 1);
    // The first translation triggers a save at once; its failure stops the run before "World" is
    // sent.
    EXPECT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(r.log.substr(r.log.rfind("[error]")),
              "[error] 错误 | 为免继续消耗百度翻译的额度，已停止翻译。\\n无法储存百度集文件：\\n" + work +
                  "/百度集.locPak\\n原因见控制台上的错误信息。本次未能储存的翻译已丢失；请确认工作文件夹可以写入、"
                  "磁盘空间足够，然后重新运行。\n");
    EXPECT_NE(r.out.find("------- error:\n无法打开文件“" + work + "/百度集.locPak”进行写入"), std::string::npos)
        << r.out;
  }
  EXPECT_EQ(read_text(work + "/百度集.locPak"), old);

  // The final save fails after the intermediate one worked.
  int writes = 0;
  const std::string path = work + "/百度集.locPak";
  // The counter rises only when this file is opened for writing, because the conditions before it
  // short-circuit. The first opening passes and the second, the final save, is refused.
  platform::set_fault_hook([&writes, path](platform::Operation op, const std::string& p) {
    return op == platform::Operation::open_for_writing && p == path && ++writes > 1;
  });
  test_support::ScriptedRun r = run();
  // The hook holds a reference to the local `writes`, so it must be removed before the test ends.
  platform::set_fault_hook(nullptr);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.log.substr(r.log.rfind("[error]")), "[error] 错误 | 无法储存百度集文件：\\n" + path +
                                                      "\\n原因见控制台上的错误信息。本次未能储存的翻译已丢失；"
                                                      "请确认工作文件夹可以写入、磁盘空间足够，然后重新运行。\n");
  EXPECT_NE(r.out.find("翻译完成，正在储存百度翻译文件...\n------- error:\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("存储百度翻译(6/6)！"), std::string::npos);
  // "World" was translated after the intermediate save and is lost; what that save wrote remains.
  EXPECT_EQ(json::to_text(machine()),
            canonical(R"({"old": {"k": ["Old", "旧"]}, "p": {"a": ["Hello", "译：Hello"]}})"));
}

TEST_F(AutotransTest, UnreadableMachineCollectionIsNeverOverwritten) {
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello"}})");
  // A cut-off object, a top level that is not an object, and a byte order mark. Each reads as an
  // empty collection, which the run must tell apart from a missing file before it may write.
  for (const std::string bad : {"{\"p\": {\"a\": [\"Hel", "[1, 2]", "\xEF\xBB\xBF{}"}) {
    write_text(work + "/百度集.locPak", bad);
    test_support::ScriptedRun r = run();
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.log.find("[error] 错误 | 百度集文件无法读取，为免覆盖其中的翻译，本次不进行翻译：\\n" + work +
                         "/百度集.locPak\\n"),
              std::string::npos)
        << r.log;
    EXPECT_EQ(read_text(work + "/百度集.locPak"), bad);
    EXPECT_EQ(r.out.find("百度翻译(4/6)"), std::string::npos);
  }
  EXPECT_EQ(service.requests().size(), 0u);
}

TEST_F(AutotransTest, CredentialsStep) {
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello"}})");
  const std::string warning = "[warning] 错误 | 请配置好百度翻译用户密匙\n";
  const std::string host = "api_host = 127.0.0.1:" + std::to_string(service.port()) + "\n";
  // The fourth case is read without error but has both values empty, so it brings the warning box
  // with no console line.
  const struct {
    std::string text;     // of the credentials file; "-" for a cancelled picker
    std::string printed;  // the description, "" for none
  } failing[] = {
      {"\xEF\xBB\xBF[user]\napp_id = a\nsecret_key = b\n", texts::credentials_byte_order_mark(dir / "keys.ini")},
      {"[user]\napp_id = a\n" + host, texts::credentials_missing_key(dir / "keys.ini", "secret_key")},
      {"[other]\napp_id = a\nsecret_key = b\n", texts::credentials_no_user_section(dir / "keys.ini")},
      {"[user]\napp_id =\nsecret_key =\n" + host, ""},
      {"-", texts::credentials_not_chosen()},
  };
  for (const auto& c : failing) {
    write_text(dir / "keys.ini", c.text);
    test_support::ScriptedRun r = run({work, c.text == "-" ? "" : dir / "keys.ini"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.log.substr(r.log.rfind('[')), warning) << c.text;
    const std::string step = "打开百度翻译用户文本(2/6)...\n";
    const std::string tail = r.out.substr(r.out.find(step) + step.size());
    if (c.printed.empty()) {
      EXPECT_EQ(tail, "") << c.text;
    } else {
      EXPECT_NE(tail.find(c.printed + "\n"), std::string::npos) << tail;
      // The first line break is also the last character, so exactly one line follows the step line
      // and the run went no further.
      EXPECT_EQ(tail.find('\n'), tail.size() - 1) << tail;
    }
  }
  // Only the app id filled: the run goes ahead (and the service refuses it).
  write_text(dir / "keys.ini", std::string("[user]\napp_id = ") + standin::app_id + "\nsecret_key =\n" + host);
  // The early check stops a run only when both values are empty.
  test_support::ScriptedRun r = run();
  EXPECT_NE(r.out.find("百度翻译(4/6)：开始..."), std::string::npos);
  EXPECT_EQ(service.requests().size(), 1u);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.log.find("[error] 错误 | 百度翻译拒绝了请求（54001 Invalid Sign）"), std::string::npos) << r.log;
}

TEST_F(AutotransTest, CancelledFolderPickerEndsTheRun) {
  // One answer is enough, since the run returns before it asks for the credentials file.
  test_support::ScriptedRun r = run({""});
  EXPECT_EQ(r.log.substr(r.log.rfind('[')), "[warning] 错误 | 没有选择文件夹，本次不翻译任何文本\n");
  EXPECT_EQ(r.out, notice);
}

// Runs killed at random moments, most of them during a save, each leave the
// previous complete machine collection; the next run goes on from it.
TEST_F(AutotransTest, KilledRunsLeaveAValidMachineCollection) {
  std::string source = R"({"p": {)";
  for (int i = 0; i < 1500; ++i)
    source +=
        (i ? ", " : "") + std::string("\"k") + std::to_string(10000 + i) + "\": \"Text " + std::to_string(i) + "\"";
  write_text(work + "/原文集.locPak", source + "}}");
  // A large package outside the source collection makes every save slow.
  std::string big = R"({"big": {)";
  for (int i = 0; i < 60000; ++i)
    big += (i ? ", " : "") + std::string("\"b") + std::to_string(i) + "\": [\"English text number " +
           std::to_string(i) + "\", \"机器翻译的中文文本\"]";
  write_text(work + "/百度集.locPak", big + "}}");
  // One answer per line, in the same order as run() gives them.
  write_text(dir / "answers.txt", work + "\n" + dir / "keys.ini" + "\n");

  // The fixed seed repeats the same delays, though where a kill lands still depends on the speed
  // of the machine.
  std::mt19937 random(20261216);
  int finished = -1, killed = 0;
  // Twelve runs killed at random moments, then one left to finish.
  for (int round = 0; round < 13 && finished != 0; ++round) {
    // A separate process, because a kill has to end the whole program in the middle of its work.
    const int pid = test_support::start_child({test_support::program_path("autotrans_unpaused"), dir / "answers.txt"},
                                              dir / "child.out");
    ASSERT_GT(pid, 0);
    bool running = true;
    if (round < 12) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 400)(random)));
      // The child may have ended by itself during the wait. Then there is nothing to kill, and an
      // exit status of 0 ends the loop early.
      running = test_support::child_running(pid, finished);
    } else {
      while ((running = test_support::child_running(pid, finished)))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (running) {
      test_support::kill_child(pid);
      ++killed;
    }
    // Checked after each round: a file cut off in the middle of a write would fail to parse or
    // lack part of the 60000 entries.
    const Collection saved = machine();
    ASSERT_NE(saved.find("big"), nullptr) << "round " << round;
    ASSERT_EQ(saved.find("big")->members().size(), 60000u) << "round " << round;
  }
  EXPECT_EQ(finished, 0) << read_text(dir / "child.out");
  // If each child finished before its kill, the rounds would have proved nothing.
  EXPECT_GT(killed, 0);
  EXPECT_EQ(machine().find("p")->members().size(), 1500u);
}

// The real program, with its one-second pause, on one text.
TEST_F(AutotransTest, ProgramRunsScripted) {
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello"}})");
  write_text(dir / "answers.txt", work + "\n" + dir / "keys.ini" + "\n");
  // The scripted run has to work without a display. The single quotes keep a path with blanks in
  // one piece.
  const std::string command = "env -u DISPLAY QT_QPA_PLATFORM=none '" + test_support::program_path("autotrans") +
                              "' --answers '" + dir / "answers.txt" + "'";
  int status = test_support::run_command(command, dir / "out.txt", dir / "err.txt");
  EXPECT_EQ(status, 0) << read_text(dir / "err.txt");
  EXPECT_NE(read_text(dir / "out.txt").find("存储百度翻译(6/6)！"), std::string::npos);
  EXPECT_EQ(read_text(work + "/百度集.locPak"),
            "{\r\n  \"p\": {\r\n    \"a\": [\r\n      \"Hello\",\r\n      \"译：Hello\"\r\n    ]\r\n  }\r\n}");
  // The one text sent fails: status 1 for the script.
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello", "b": "standin error"}})");
  status = test_support::run_command(command, dir / "out.txt", dir / "err.txt");
  // "a" has its pair from the first run, so "b" is the one text sent, and its failure makes the
  // whole run fail.
  EXPECT_EQ(status, 1) << read_text(dir / "err.txt");
  EXPECT_NE(read_text(dir / "err.txt").find("[error] 错误 | 本次发送的1个文本全部翻译失败"), std::string::npos)
      << read_text(dir / "err.txt");
}

}  // namespace
