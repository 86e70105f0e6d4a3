// autotrans and statusboard on every shape a machine entry can have: what
// autotrans skips as translated, statusboard counts as current; what it
// sends, statusboard counts as stale or missing; and the pending count
// autotrans prints is statusboard's count of texts not translated (missing
// or never sent) whenever autotrans skips the text or has no entry for it.
#include <gtest/gtest.h>

#include <string>

#include "bao_bao_1/collection.h"
#include "BaiduTranslate/plain_english.h"
#include "bao_bao_1/json_text.h"
#include "console/console.h"
#include "tests/standin/standin_service.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"
#include "tools/autotrans/autotrans.h"
#include "tools/statusboard/text_status.h"

namespace {

using test_support::TempDir;
using test_support::write_text;

// The statusboard figures of the machine pairs, as one word.
std::string machine_state(const StatusCounts& c) {
  if (c.machine_current + c.machine_stale + c.machine_missing + c.machine_never_sent != 1) return "several";
  if (c.machine_current == 1) return "current";
  if (c.machine_stale == 1) return "stale";
  return c.machine_missing == 1 ? "missing" : "never_sent";
}

// The number printed after `label` on a line of its own ("待翻译共{n}个").
std::string printed_count(const std::string& out, const std::string& label) {
  const std::size_t at = out.find("\n" + label);
  if (at == std::string::npos) return "not printed";
  const std::size_t from = at + 1 + label.size();
  return out.substr(from, out.find("个", from) - from);
}

class MachineEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(service.start(0, err)) << err;
    settings.pause_ms = 0;
    settings.request_timeout_ms = 5000;
    write_text(dir / "keys.ini", std::string("[user]\napp_id = ") + standin::app_id +
                                     "\nsecret_key = " + standin::secret_key +
                                     "\napi_host = 127.0.0.1:" + std::to_string(service.port()) + "\n");
  }

  // statusboard's figures for the working folder `work`.
  StatusCounts status_of(const std::string& work) {
    std::string ignored;
    Console quiet(&ignored);
    const Collection source = read_include_dictionary(work + "/" + source_collection_name, quiet);
    const Collection machine = read_include_dictionary(work + "/" + machine_collection_name, quiet);
    return text_status(source, Collection(), machine, Collection()).total;
  }

  test_support::ScriptedRun autotrans(const std::string& work) {
    return test_support::run_scripted([this](Dialogs& d, Console& c) { return run_autotrans(d, c, settings); },
                                      {work, dir / "keys.ini"});
  }

  standin::Service service;
  ServiceSettings settings;
  TempDir dir;
};

TEST_F(MachineEntries, AutotransActsOnWhatStatusboardCounts) {
  struct Case {
    const char* what;
    const char* english;
    const char* entry;  // the machine entry of the text, as JSON; nullptr for none
    const char* state;  // statusboard's machine state of the text
  };
  const Case cases[] = {
      {"a current pair", "Hello", R"(["Hello", "你好"])", "current"},
      {"an empty translation", "Hello", R"(["Hello", ""])", "current"},
      {"a number as translation", "Hello", R"(["Hello", 5])", "current"},
      {"a one-element pair", "Hello", R"(["Hello"])", "current"},
      {"a pair of three", "Hello", R"(["Hello", "你好", "x"])", "current"},
      {"a translation half that is null", "Hello", R"(["Hello", null])", "current"},
      {"a translation half that is a truth value", "Hello", R"(["Hello", true])", "current"},
      {"a translation half that is an array", "Hello", R"(["Hello", ["你好"]])", "current"},
      {"a translation half that is an object", "Hello", R"(["Hello", {"a": "你好"}])", "current"},
      {"a one-element pair of a text never sent", "Well-known", R"(["Well-known"])", "current"},
      {"a stale pair", "Hello", R"(["Old", "旧"])", "stale"},
      {"a stale pair with a null translation", "Hello", R"(["Old", null])", "stale"},
      {"an English half that is a number", "42", R"([42, "四十二"])", "stale"},
      {"a stale pair of a text never sent", "Well-known", R"(["Well known", "众所周知"])", "stale"},
      {"no entry", "Hello", nullptr, "missing"},
      {"a one-element pair of another English", "Hello", R"(["Old"])", "missing"},
      {"a stale pair of three", "Hello", R"(["Old", "旧", "x"])", "missing"},
      {"an English half that is null", "Hello", R"([null, "你好"])", "missing"},
      {"an English half that is an array", "Hello", R"([["Hello"], "你好"])", "missing"},
      {"an empty pair", "Hello", "[]", "missing"},
      {"an empty text", "Hello", R"("")", "missing"},
      {"null", "Hello", "null", "missing"},
      {"a text instead of a pair", "Hello", R"("你好")", "missing"},
      {"the English instead of a pair", "Hello", R"("Hello")", "missing"},
      {"an object instead of a pair", "Hello", R"({"Hello": "你好"})", "missing"},
      {"a number instead of a pair", "Hello", "5", "missing"},
      {"no entry for a text never sent", "Well-known", nullptr, "never_sent"},
      {"an empty pair for a text never sent", "Well-known", "[]", "never_sent"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string work = dir / ("work" + std::to_string(n++));
    write_text(work + "/" + source_collection_name, std::string(R"({"p": {"k": ")") + c.english + "\"}}");
    write_text(work + "/" + machine_collection_name,
               c.entry != nullptr ? std::string(R"({"p": {"k": )") + c.entry + "}}" : R"({"p": {}})");

    const StatusCounts before = status_of(work);
    ASSERT_EQ(machine_state(before), c.state) << c.what;

    const std::size_t requests = service.requests().size();
    const test_support::ScriptedRun r = autotrans(work);
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out << r.log;
    // Skipped as translated exactly when current.
    const bool skipped = r.out.find("【正在忽略已翻译词汇】") != std::string::npos;
    EXPECT_EQ(skipped, before.machine_current == 1) << c.what;
    // A request exactly when missing or stale; a text that fails the
    // plain-English test gets none, whatever its entry.
    const std::size_t sent = service.requests().size() - requests;
    EXPECT_EQ(sent, is_plain_english(c.english) ? before.machine_missing + before.machine_stale : 0) << c.what;
    EXPECT_TRUE(before.machine_never_sent == 0 || sent == 0) << c.what;
    // The pending count is the number of texts less the number of machine
    // entries, every entry being among the translated. An entry that autotrans
    // sends all the same ([], null, a text, a one-element pair of another
    // English) is in that count although statusboard counts its text missing
    // or never sent, so there the two differ by one; they agree when
    // autotrans skips the text or has no entry for it.
    const std::string pending = printed_count(r.out, "待翻译共");
    if (skipped || c.entry == nullptr) {
      EXPECT_EQ(pending, std::to_string(before.machine_missing + before.machine_never_sent)) << c.what;
    } else {
      EXPECT_EQ(pending, "0") << c.what;  // one text, one entry
    }

    // A text sent is current afterwards (the stand-in translates every
    // request); the next run agrees with statusboard wherever it skips the
    // text or finds no entry for it.
    const StatusCounts after = status_of(work);
    const bool sent_and_stored = sent == 1;
    EXPECT_EQ(machine_state(after), sent_and_stored || skipped ? "current" : c.state) << c.what;
    const test_support::ScriptedRun again = autotrans(work);
    if (sent_and_stored || skipped || c.entry == nullptr) {
      EXPECT_EQ(printed_count(again.out, "待翻译共"), std::to_string(after.machine_missing + after.machine_never_sent))
          << c.what;
    }
  }
}

}  // namespace
