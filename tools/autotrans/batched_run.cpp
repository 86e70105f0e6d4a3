/*
 * Carries out a translation run that sends many texts per request, from the estimate to the last
 * reply. translate_in_batches makes the plan, asks whether to start, stores the reused pairs and
 * then takes the requests in order: send makes one with its repeats, and store_received, stop_for
 * or a second round text by text deals with the outcome. BatchedRun carries the counters and the
 * latest result between these steps, so what send leaves in it has to be used before the next
 * send. Translations go into the machine collection in memory and are saved at intervals by
 * save_when_due.
 */
#include "batched_run.h"

#include <string>
#include <vector>

#include "BaiduTranslate/batch_request.h"
#include "texts/texts.h"
#include "batch_plan.h"
#include "console/console.h"
#include "time_estimate.h"
#include "tool_io/dialogs.h"
#include "tool_io/exit_status.h"

namespace {

namespace t = texts::autotrans;

// How one request (with its repeats) ended.
enum class Sent {
  translated,    // `translations` holds one per text
  failed,        // the texts failed; `failure` says why
  budget_spent,  // not sent: it would pass the budget
};

// The references must outlive the run. Members up to `pacer` are set in this order by the braces
// in translate_in_batches, so a member put among them shifts the rest.
struct BatchedRun {
  RunState& s;
  const Credentials& credentials;
  const ServiceSettings& settings;
  const ServicePlan& plan;
  RunClock& clock;
  Dialogs& dialogs;
  Console& console;
  RequestPacer pacer;
  long long requests = 0;      // made, repeats included
  long long characters = 0;    // of their `q`
  long long to_do = 0;         // texts to store: reused and sent
  long long handled = 0;       // of those, stored or failed
  long long planned_left = 0;  // requests of the plan not made yet
  long long started_ms = 0;
  long long last_save_ms = 0;
  long long saved_run = -1;     // the run count at the last save; -1 before the first
  long long blocked_chars = 0;  // of the request the budget stopped
  std::vector<std::string> translations;
  TranslationFailure failure;
};

std::string estimate_text(const BatchPlan& work, const std::vector<PlannedRequest>& requests, long long characters,
                          const ServicePlan& plan) {
  std::string text = std::string(t::estimate_head) + "\n" + t::estimate_needing + std::to_string(work.needing) +
                     t::estimate_needing_end;
  if (work.not_sent > 0) text += t::estimate_not_sent + std::to_string(work.not_sent) + t::estimate_not_sent_end;
  // The time is the number of requests over the rate, rounded up to whole seconds: 7 requests at 3
  // per second give (7 + 3 - 1) / 3 = 3. Slow replies are not reckoned with.
  text += std::string("\n") + t::estimate_reused + std::to_string(work.reused.size()) + t::estimate_needing_end + "\n" +
          t::estimate_unique + std::to_string(work.texts.size()) + t::estimate_needing_end + "\n" + t::estimate_chars +
          std::to_string(characters) + t::estimate_chars_end + "\n" + t::estimate_requests +
          std::to_string(requests.size()) + t::estimate_requests_end + "\n" + t::estimate_time +
          std::to_string(plan.requests_per_second) + t::estimate_time_middle +
          format_time_estimate((static_cast<long long>(requests.size()) + plan.requests_per_second - 1) /
                               plan.requests_per_second) +
          "\n";
  if (!plan.character_budget) {
    text += t::estimate_budget_none;
  } else {
    const long long left = *plan.character_budget - characters;
    text += t::estimate_budget + std::to_string(*plan.character_budget) + t::estimate_budget_middle +
            std::to_string(left < 0 ? 0 : left) + t::estimate_budget_end;
    if (left < 0) text += t::estimate_budget_short;
  }
  return text;
}

void show_progress(BatchedRun& r) {
  std::string line = t::progress_done + std::to_string(r.handled) + "/" + std::to_string(r.to_do) +
                     t::progress_requests + std::to_string(r.requests) + t::progress_chars +
                     std::to_string(r.characters) + t::progress_time;
  const long long elapsed = r.clock.now_ms() - r.started_ms;
  long long seconds = (r.planned_left + r.plan.requests_per_second - 1) / r.plan.requests_per_second;
  // Once time has passed, the measured pace replaces the planned rate: with 4 requests made in
  // 6000 ms and 10 left, 10 * 6000 / 4 / 1000 = 15 seconds. The test of r.requests also guards the
  // division.
  if (r.requests > 0 && elapsed > 0) seconds = r.planned_left * elapsed / r.requests / 1000;
  r.console.progress(line + format_time_estimate(seconds));
}

// Saves after the first stored translation, after every further 300 and
// when translations have waited 30 s unsaved. False when the save failed.
bool save_when_due(BatchedRun& r) {
  RunState& s = r.s;
  if (s.run == 0 || s.run == r.saved_run) return true;
  const bool due =
      r.saved_run < 0 || s.run - r.saved_run >= save_every_stored || r.clock.now_ms() - r.last_save_ms >= save_every_ms;
  if (!due) return true;
  print_save_line(s, r.console);
  // Recorded whatever save returns; both callers end the run when it fails.
  r.saved_run = s.run;
  r.last_save_ms = r.clock.now_ms();
  return save(s, r.console);
}

void store(BatchedRun& r, const TextPlace& place, const std::string& translation) {
  json::Object& texts = package_texts_to_fill(r.s.machine, *place.package);
  // The pair takes the key's own untrimmed English, since plan_batches checks entries against
  // that: a translation of "Hello" stored for "Hello " has to carry the space.
  texts.set(*place.key, json::Value::make_pair(*place.english, translation));
  json::mark_changed(r.s.saved, *place.package);
  ++r.s.done;
  ++r.s.run;
  ++r.handled;
}

// One request for `texts` (alone: a single text, perhaps of several lines,
// read by read_text_reply), repeated after a passing fault of the service.
Sent send(BatchedRun& r, const std::vector<std::string>& texts, bool alone, long long characters) {
  for (int attempt = 0;; ++attempt) {
    // Checked before each attempt, as a repeat costs its characters again. With a budget of 100
    // and 60 sent, 40 more still go out, while 50 would make 110 and are held back.
    if (r.plan.character_budget && r.characters + characters > *r.plan.character_budget) {
      r.blocked_chars = characters;
      return Sent::budget_spent;
    }
    r.pacer.wait_turn();
    ++r.requests;
    r.characters += characters;
    const BaiduTranslate client("en", "zh", r.credentials.app_id, r.credentials.secret_key, r.settings);
    // Cleared so that the code tested below comes from this attempt.
    r.failure = TranslationFailure();
    if (alone) {
      std::optional<std::string> got = client.BdTransText(texts.front(), r.failure);
      if (got) {
        r.translations.assign(1, std::move(*got));
        return Sent::translated;
      }
      r.console.print("\n翻译链接返回了个错误： " + r.failure.description);
      r.console.print("翻译原文为： " + texts.front());
    } else {
      std::optional<std::vector<std::string>> got = client.BdTransLines(texts, r.failure);
      if (got) {
        r.translations = std::move(*got);
        return Sent::translated;
      }
      r.console.print("\n翻译链接返回了个错误： " + r.failure.description);
      r.console.print("翻译原文为： " + std::string(t::batch_texts_begin) + std::to_string(texts.size()) +
                      t::batch_texts_middle + texts.front());
    }
    // `attempt` starts at 0, so a request goes out at most retries_per_request + 1 times. A
    // failure returned with a retryable code tells stop_for that the repeats are used up.
    if (!is_retryable_error(r.failure.service.code) || attempt == retries_per_request) return Sent::failed;
    // Doubles from one repeat to the next: first_retry_wait_ms, then twice and four times that,
    // and so on.
    const long long wait = first_retry_wait_ms << attempt;
    r.console.print(t::retry_begin + std::to_string(wait / 1000) + t::retry_middle + std::to_string(attempt + 1) +
                    t::retry_end);
    r.clock.wait_ms(wait);
  }
}

// What a failed request means for the run: nothing when it goes on (its
// texts failed), or the exit status of a run that stops here.
std::optional<int> stop_for(BatchedRun& r) {
  RunState& s = r.s;
  s.last_failure = r.failure;
  const ServiceError& error = r.failure.service;
  if (is_retryable_error(error.code))
    return stop_run(s, t::retries_exhausted_begin + error.code + " " + error.message + t::retries_exhausted_end,
                    r.dialogs, r.console);
  if (is_account_error(error.code))
    return stop_run(s, t::account_refused_begin + error.code + " " + error.message + t::account_refused_end, r.dialogs,
                    r.console);
  // Asked here after a failure and, with HttpOutcome::done, in store_received after a success, so
  // s.connection learns of both and the failures counted are those in a row.
  if (service_unreachable(s.connection, r.failure.outcome))
    return stop_run(s,
                    t::unreachable_begin + std::to_string(connection_failures_to_stop) + t::unreachable_middle +
                        connection_failure_cause(r.failure.outcome) + t::unreachable_end + service_lines(s, r.settings),
                    r.dialogs, r.console);
  return std::nullopt;
}

int stop_for_budget(BatchedRun& r) {
  // With nothing stored there is nothing to save, and the run counts as done. The budget read
  // below is sure to be set, as send returns budget_spent just when there is one.
  const bool saved = r.s.run == 0 || save(r.s, r.console);
  r.dialogs.warning(t::budget_title, t::budget_reached_begin + std::to_string(*r.plan.character_budget) +
                                         t::budget_reached_middle + std::to_string(r.blocked_chars) +
                                         t::budget_reached_sent + std::to_string(r.characters) + t::budget_reached_end +
                                         "\n" + (saved ? std::string(t::budget_saved) : save_failed_text(r.s)));
  return saved ? kStatusDone : kStatusFailed;
}

// Stores the translations of the texts `indices` just received; a text
// whose translation is empty failed.
void store_received(BatchedRun& r, const BatchPlan& work, const std::vector<std::size_t>& indices) {
  // The result is not needed: the call tells s.connection that the service answered.
  service_unreachable(r.s.connection, HttpOutcome::done);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const TextToSend& text = work.texts[indices[i]];
    if (r.translations[i].empty()) {
      ++r.s.failed;
      r.s.last_failure.description = t::empty_translation;
      r.handled += static_cast<long long>(text.places.size());
      continue;
    }
    for (const TextPlace& place : text.places) store(r, place, r.translations[i]);
  }
}

// Counts one failure per English text, but as handled the number of keys holding it: a text under
// three keys adds 1 and 3.
void count_failed(BatchedRun& r, const TextToSend& text) {
  ++r.s.failed;
  r.s.last_failure = r.failure;
  r.handled += static_cast<long long>(text.places.size());
}

}  // namespace

// Gives the exit status when the run ends here, or nothing when all requests were worked through;
// translations stored since the last save are then still unsaved. credentials.service must be set,
// as it is read without a check.
std::optional<int> translate_in_batches(RunState& s, const Collection& source, const Credentials& credentials,
                                        const ServiceSettings& settings, RunClock& clock, Dialogs& dialogs,
                                        Console& console) {
  const ServicePlan& plan = *credentials.service;
  const BatchPlan work = plan_batches(source, s.machine, plan.reuse, plan.max_request_chars);
  const std::vector<PlannedRequest> requests = group_requests(work.texts, plan.max_request_chars);
  long long characters = 0;
  for (const PlannedRequest& request : requests) characters += static_cast<long long>(request.characters);

  const std::string estimate = estimate_text(work, requests, characters, plan);
  console.print(estimate);
  // With nothing to send there is no question, and reused pairs are stored straight away.
  // Declining returns before the machine collection is touched.
  if (!requests.empty() && !dialogs.question(t::estimate_title, estimate + t::estimate_question)) {
    console.print(t::estimate_declined);
    return kStatusDone;
  }

  BatchedRun r{s, credentials, settings, plan, clock, dialogs, console, RequestPacer(plan.requests_per_second, clock)};
  r.started_ms = r.last_save_ms = clock.now_ms();
  r.planned_left = static_cast<long long>(requests.size());
  r.to_do = static_cast<long long>(work.reused.size());
  // Counted in keys, as `handled` is: a text held by three keys adds three.
  for (const TextToSend& text : work.texts) r.to_do += static_cast<long long>(text.places.size());

  // Every package of the source collection has its map in the machine
  // collection after the run, perhaps empty.
  for (const json::Member& package : source) {
    if (!package.value.is_object()) continue;
    if (package_texts_to_fill(s.machine, package.key).empty()) json::mark_changed(s.saved, package.key);
  }
  // Done before the first request, so translations that cost nothing are stored even if the
  // service or the budget stops the run.
  for (const ReusedPair& pair : work.reused) store(r, pair.place, pair.translation);
  if (!save_when_due(r)) {
    dialogs.error(t::error_title, t::stopped_to_spare_the_account + save_failed_text(s));
    return kStatusFailed;
  }

  std::vector<std::string> texts;
  for (const PlannedRequest& request : requests) {
    texts.clear();
    for (const std::size_t i : request.texts) texts.emplace_back(work.texts[i].sent);
    // A lone text without the flag still goes through BdTransLines as a batch of one, and gets
    // another try on its own below if its reply cannot be used.
    const bool alone = request.texts.size() == 1 && work.texts[request.texts.front()].alone;
    Sent sent = send(r, texts, alone, static_cast<long long>(request.characters));
    --r.planned_left;
    if (sent == Sent::budget_spent) return stop_for_budget(r);
    if (sent == Sent::translated) {
      store_received(r, work, request.texts);
    } else if (std::optional<int> stopped = stop_for(r)) {
      return stopped;
    } else if (alone || is_connection_failure(r.failure.outcome)) {
      // A text already sent on its own has no smaller request to fall back to, and without a
      // connection there was no reply to match, so neither is sent again.
      for (const std::size_t i : request.texts) count_failed(r, work.texts[i]);
    } else {
      // A reply that cannot be matched to its texts: each again on its own.
      console.print(t::batch_one_by_one);
      // These go through send again and cost their characters a second time: "Four" and "Five"
      // took 9 together and take 4 + 4 more, 17 in all.
      for (const std::size_t i : request.texts) {
        const TextToSend& text = work.texts[i];
        sent = send(r, {std::string(text.sent)}, true, static_cast<long long>(text.characters));
        if (sent == Sent::budget_spent) return stop_for_budget(r);
        if (sent == Sent::translated) {
          store_received(r, work, {i});
        } else if (std::optional<int> stopped = stop_for(r)) {
          return stopped;
        } else {
          count_failed(r, text);
        }
      }
    }
    show_progress(r);
    if (!save_when_due(r)) {
      dialogs.error(t::error_title, t::stopped_to_spare_the_account + save_failed_text(s));
      return kStatusFailed;
    }
  }
  return std::nullopt;
}
