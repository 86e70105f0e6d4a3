// Whole runs of autotrans with a section [service] in the credentials file,
// against the stand-in service, on a clock that only moves when the run
// waits.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "autotrans.h"
#include "bao_bao_1/collection.h"
#include "bao_bao_1/json_text.h"
#include "run_clock.h"
#include "tests/standin/standin_service.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"

namespace {

using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

std::string canonical(std::string text) {
  json::Value value;
  std::string err;
  EXPECT_TRUE(json::parse(text, value, err)) << err;
  return json::to_text(value);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class BatchedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(service.start(0, err)) << err;
    service.set_lines(true);
    settings.pause_ms = 0;
    settings.request_timeout_ms = 5000;
    clock.now_ms = [this] { return now; };
    clock.wait_ms = [this](long long ms) {
      waits.push_back(ms);
      now += ms;
    };
  }

  void write_credentials(const std::string& service_section) {
    write_text(dir / "keys.ini",
               std::string("[user]\napp_id = ") + standin::app_id + "\nsecret_key = " + standin::secret_key +
                   "\napi_host = 127.0.0.1:" + std::to_string(service.port()) + "\n[service]\n" + service_section);
  }

  test_support::ScriptedRun run(const std::string& answer = "yes") {
    std::vector<std::string> answers = {work, dir / "keys.ini"};
    if (!answer.empty()) answers.push_back(answer);
    return test_support::run_scripted([this](Dialogs& d, Console& c) { return run_autotrans(d, c, settings, clock); },
                                      answers);
  }

  std::string machine() { return canonical(read_text(work + "/百度集.locPak")); }

  // The `q` of every request the stand-in received, decoded.
  std::vector<std::string> queries() {
    std::vector<std::string> out;
    for (const std::string& head : service.requests()) {
      const std::size_t q = head.find("&q="), end = head.find("&from=");
      std::string decoded;
      for (std::size_t i = q + 3; i < end; ++i) {
        if (head[i] == '%') {
          decoded += static_cast<char>(std::stoi(head.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          decoded += head[i];
        }
      }
      out.push_back(decoded);
    }
    return out;
  }

  standin::Service service;
  ServiceSettings settings;
  RunClock clock;
  long long now = 1000000;
  std::vector<long long> waits;
  TempDir dir;
  const std::string work = dir / "work";
};

// Identical texts go once, a current pair anywhere is reused, a stale one is
// not; the estimate comes first. A text of two lines goes alone, and gets
// the translations of its lines in their places.
TEST_F(BatchedRunTest, ReusesAndBatches) {
  write_credentials("plan = premium\n");
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello", "b": "Fresh", "c": "Two\nlines", "d": "Well-known"},)"
                                      R"( "q": {"x": "Hello", "y": "Stale", "z": " Fresh "}, "r": {"k": "Hello"}})");
  write_text(work + "/百度集.locPak", R"({"p": {"a": ["Hello", "你好"]}, "q": {"y": ["Stale old", "旧"]}})");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(queries(), (std::vector<std::string>{"Two\nlines", "Fresh\nStale"}));
  EXPECT_EQ(machine(),
            canonical(R"({"p": {"a": ["Hello", "你好"], "b": ["Fresh", "译：Fresh"],)"
                      R"( "c": ["Two\nlines", "译：Two\n译：lines"]},)"
                      R"( "q": {"x": ["Hello", "你好"], "y": ["Stale", "译：Stale"], "z": [" Fresh ", "译：Fresh"]},)"
                      R"( "r": {"k": ["Hello", "你好"]}})"));
  const std::string estimate =
      "翻译估算：\n待翻译：7 个（其中不是纯英文、不发送的 1 个）\n沿用相同英文的已有译文：2 个\n"
      "需发送的不同英文：3 个\n需发送的字符：20 个\n请求次数：2 次\n按每秒 10 次请求，预计用时：0时 0分 1秒\n"
      "字符预算：不限";
  EXPECT_NE(r.out.find("待翻译共6个\n" + estimate + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.log.find("[question] 百度翻译 | " + estimate.substr(0, 15)), std::string::npos) << r.log;
  EXPECT_NE(r.out.find("翻译进度： 6/6 个 请求 2 次 已发送 20 个字符"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("存储百度翻译(6/6)！"), std::string::npos);
  EXPECT_EQ(service.characters(), 20);

  // Everything translated: no estimate question, nothing sent.
  r = run("");
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(service.requests().size(), 2u);
}

// No to the estimate: no request and no write, not even of reused pairs.
TEST_F(BatchedRunTest, NoToTheEstimateSendsAndWritesNothing) {
  write_credentials("reuse = yes\n");
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello", "b": "Hello"}, "q": {"c": "New"}})");
  const std::string old = R"({"p": {"a": ["Hello", "你好"]}})";
  write_text(work + "/百度集.locPak", old);
  test_support::ScriptedRun r = run("no");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(read_text(work + "/百度集.locPak"), old);
  EXPECT_NE(r.out.find("按每秒 1 次请求"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("已取消：没有发送任何请求，也没有写入任何文件。"), std::string::npos);
  EXPECT_EQ(r.out.find("翻译完成"), std::string::npos);
}

// A reply whose entries do not match the lines sent: each text again alone.
TEST_F(BatchedRunTest, AMismatchedReplyFallsBackToSingleTexts) {
  write_credentials("plan = enterprise\n");
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Hello", "b": "standin mismatch", "c": "World"}})");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(queries(),
            (std::vector<std::string>{"Hello\nstandin mismatch\nWorld", "Hello", "standin mismatch", "World"}));
  EXPECT_NE(
      r.out.find("翻译原文为： 本次请求的 3 条文本，第一条为：Hello\n这次请求的回复无法逐条对应原文，改为逐条发送。"),
      std::string::npos)
      << r.out;
  EXPECT_EQ(machine(),
            canonical(R"({"p": {"a": ["Hello", "译：Hello"], "b": ["standin mismatch", "译：standin mismatch"],)"
                      R"( "c": ["World", "译：World"]}})"));
}

// The budget stops the run before the request that would pass it; what came
// before is saved, and a rerun goes on.
TEST_F(BatchedRunTest, TheBudgetStopsBeforePassingIt) {
  write_credentials("max_request_chars = 11\ncharacter_budget = 20\n");
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Alpha", "b": "Bravo", "c": "Charlie", "d": "Delta"}})");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 0);
  // "Alpha\nBravo" (11), "Charlie" (7), then "Delta" (5) would make 23.
  EXPECT_EQ(queries(), (std::vector<std::string>{"Alpha\nBravo", "Charlie"}));
  EXPECT_LE(service.characters(), 20);
  EXPECT_NE(r.out.find("字符预算：20 个字符，本次全部发送后剩余 0 个（预算不够发送全部文本"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.log.substr(r.log.rfind('[')),
            "[warning] 百度翻译 | 已到字符预算（character_budget = 20）：下一次请求需要 5 "
            "个字符，会超出预算，已停止翻译。本次已发送 18 "
            "个字符。\\n要继续翻译其余文本，请重新运行（每次运行另有一份预算），"
            "或在密匙文件中调高 character_budget。\\n已翻译的内容已经储存。\n");
  EXPECT_EQ(machine(), canonical(R"({"p": {"a": ["Alpha", "译：Alpha"], "b": ["Bravo", "译：Bravo"],)"
                                 R"( "c": ["Charlie", "译：Charlie"]}})"));
  r = run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(queries().back(), "Delta");
  EXPECT_NE(machine().find("译：Delta"), std::string::npos);
  // A budget of 0 sends nothing at all.
  write_credentials("character_budget = 0\n");
  write_text(work + "/原文集.locPak", R"({"p": {"e": "Echo"}})");
  r = run();
  EXPECT_EQ(service.requests().size(), 3u);
  EXPECT_NE(r.log.find("[warning] 百度翻译 | 已到字符预算（character_budget = 0）"), std::string::npos) << r.log;
}

// 54003 repeats the same request after 1 s, 2 s, …; a fifth failed repeat
// saves and stops the run.
TEST_F(BatchedRunTest, RefusedForTheRateThenRepeated) {
  write_credentials("plan = premium\nmax_request_chars = 5\n");
  write_text(work + "/原文集.locPak", R"({"p": {"a": "One", "b": "Two", "c": "Three"}})");
  service.refuse_next(2, "54003");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(waits, (std::vector<long long>{1000, 2000}));
  EXPECT_EQ(queries(), (std::vector<std::string>{"One", "One", "One", "Two", "Three"}));
  EXPECT_NE(r.out.find("百度翻译服务繁忙或出错，2 秒后重试同一请求（第 2 次，最多 5 次）"), std::string::npos);
  EXPECT_NE(machine().find("译：Three"), std::string::npos);

  write_text(work + "/原文集.locPak", R"({"p": {"a": "One", "d": "Four", "e": "Five"}})");
  waits.clear();
  service.refuse_next(6, "52002");
  r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(waits, (std::vector<long long>{1000, 2000, 4000, 8000, 16000}));
  EXPECT_EQ(service.requests().size(), 5u + 6u);
  EXPECT_EQ(r.log.substr(r.log.rfind("[error]")),
            "[error] 错误 | 同一请求重试 5 次仍然失败（52002 refused by the stand-in），已停止翻译。\\n请稍后重新运行；"
            "若一再出现，请在密匙文件的 [service] 段中调低 requests_per_second。\\n已翻译的内容已经储存。\n");
  EXPECT_EQ(machine().find("Four"), std::string::npos);
  // The account errors stop at once, as in every run.
  service.refuse_next(1, "54004");
  r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(service.requests().size(), 12u);
  EXPECT_NE(r.log.find("百度翻译拒绝了请求（54004 refused by the stand-in）"), std::string::npos) << r.log;
}

// At most `requests_per_second` starts in any second; the saves come after
// the first stored translation and then at least every 30 s.
TEST_F(BatchedRunTest, PacedAndSavedByTime) {
  write_credentials("requests_per_second = 2\nmax_request_chars = 4\n");
  std::string source = R"({"p": {)";
  for (int i = 0; i < 70; ++i)
    source +=
        (i ? ", " : "") + std::string("\"k") + std::to_string(100 + i) + "\": \"T" + std::to_string(100 + i) + "\"";
  write_text(work + "/原文集.locPak", source + "}}");
  test_support::ScriptedRun r = run();
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(service.requests().size(), 70u);
  // Two starts at once, then a wait of a second (and the margin) for the next two.
  ASSERT_EQ(waits.size(), 34u);
  for (const long long w : waits) EXPECT_EQ(w, 1030);
  // 70 requests in 35 s: saved after the first, after 30 s, at the end.
  EXPECT_EQ(occurrences(r.out, "正在进行中间储存"), 2u) << r.out;
}

TEST(RequestPacer, NoMoreThanTheRateInAnySecond) {
  long long now = 0;
  std::vector<long long> starts;
  RunClock clock{[&now] { return now; }, [&now](long long ms) { now += ms; }};
  RequestPacer pacer(3, clock, 0);
  for (int i = 0; i < 8; ++i) {
    pacer.wait_turn();
    starts.push_back(now);
    now += 100;  // each request takes a tenth of a second
  }
  EXPECT_EQ(starts, (std::vector<long long>{0, 100, 200, 1000, 1100, 1200, 2000, 2100}));
}

// Batched runs killed at random moments leave a readable machine collection;
// a last run finishes with the pairs of a run never killed.
TEST_F(BatchedRunTest, KilledRunsFinishWithTheSamePairs) {
  std::string source = "{";
  for (int p = 0; p < 4; ++p) {
    source += std::string(p ? ", " : "") + "\"p" + std::to_string(p) + "\": {";
    for (int i = 0; i < 900; ++i)
      source += (i ? ", " : "") + std::string("\"k") + std::to_string(i) + "\": \"Text " + std::to_string(i % 700) +
                (p == 3 ? " more" : "") + "\"";
    source += "}";
  }
  source += "}";
  write_text(work + "/原文集.locPak", source);
  write_credentials("plan = enterprise\nmax_request_chars = 60\n");
  write_text(dir / "answers.txt", work + "\n" + dir / "keys.ini" + "\nyes\n");
  std::mt19937 random(20261217);
  int finished = -1, killed = 0;
  for (int round = 0; round < 8 && finished != 0; ++round) {
    const int pid = test_support::start_child({test_support::program_path("autotrans_unpaused"), dir / "answers.txt"},
                                              dir / "child.out");
    ASSERT_GT(pid, 0);
    bool running = true;
    if (round < 7) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 600)(random)));
      running = test_support::child_running(pid, finished);
    } else {
      while ((running = test_support::child_running(pid, finished)))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (running) {
      test_support::kill_child(pid);
      ++killed;
    }
    if (platform::exists(work + "/百度集.locPak")) {
      Collection saved;
      std::string err;
      ASSERT_TRUE(read_collection(work + "/百度集.locPak", saved, err)) << "round " << round << ": " << err;
    }
  }
  EXPECT_EQ(finished, 0) << read_text(dir / "child.out");
  EXPECT_GT(killed, 0);
  const std::string after_kills = machine();

  // The same source translated in one run.
  const std::string other = dir / "other";
  write_text(other + "/原文集.locPak", source);
  write_text(dir / "answers.txt", other + "\n" + dir / "keys.ini" + "\nyes\n");
  ASSERT_EQ(test_support::run_command(
                "'" + test_support::program_path("autotrans_unpaused") + "' '" + dir / "answers.txt" + "'",
                dir / "out.txt", dir / "err.txt"),
            0);
  EXPECT_EQ(after_kills, canonical(read_text(other + "/百度集.locPak")));
  EXPECT_EQ(occurrences(after_kills, "译：Text 1 more\""), 2u);
}

}  // namespace
