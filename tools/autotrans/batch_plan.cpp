/*
 * Works out what a run has to do before anything is sent. plan_batches goes through the source
 * collection twice: with `reuse` it first gathers translations that can serve again, then it sorts
 * the texts still needing one into not sent, reused or to send. group_requests packs those to send
 * into requests that name them by index, so its result belongs to the same BatchPlan::texts. The
 * plan holds pointers and views into the source collection, which must stay unchanged meanwhile.
 */
#include "batch_plan.h"

#include <unordered_map>

#include "BaiduTranslate/batch_request.h"
#include "BaiduTranslate/baidu_translate.h"

BatchPlan plan_batches(const Collection& source, const Collection& machine, bool reuse, long max_request_chars) {
  BatchPlan plan;
  std::unordered_map<std::string_view, std::string_view> current;  // trimmed English -> translation
  if (reuse) {
    for (const json::Member& package : source) {
      if (!package.value.is_object()) continue;
      const json::Object* made = package_texts(machine, package.key);
      if (made == nullptr) continue;
      for (const json::Member& text : package.value.members()) {
        if (!text.value.is_string()) continue;
        const json::Value* entry = made->find(text.key);
        if (entry == nullptr || pair_state(entry, text.value.text()) != PairState::current) continue;
        const json::Value& translation = entry->items()[1];
        if (!translation.is_string() || translation.text().empty()) continue;
        // Keeps the pair found first: a later one with the same trimmed English does not replace
        // it.
        current.emplace(trim_whitespace(text.value.text()), translation.text());
      }
    }
  }
  std::unordered_map<std::string_view, std::size_t> to_send;  // sent text -> index into plan.texts
  for (const json::Member& package : source) {
    if (!package.value.is_object()) continue;
    const json::Object* made = package_texts(machine, package.key);
    for (const json::Member& text : package.value.members()) {
      if (!text.value.is_string()) continue;
      const std::string& english = text.value.text();
      if (made != nullptr && is_made_for(made->find(text.key), english)) continue;
      ++plan.needing;
      if (!is_sent_for_translation(english)) {
        ++plan.not_sent;
        continue;
      }
      const TextPlace place{&package.key, &text.key, &english};
      const std::string_view sent = trim_whitespace(english);
      if (reuse) {
        const auto found = current.find(sent);
        if (found != current.end()) {
          plan.reused.push_back({place, std::string(found->second)});
          continue;
        }
      }
      // A repeat adds nothing and yields the first one's index: "Same" and " Same" become one text
      // with two places.
      const auto [at, added] = to_send.emplace(sent, plan.texts.size());
      if (added) {
        TextToSend t;
        t.sent = sent;
        t.characters = query_characters(sent);
        t.alone = !may_share_a_request(sent) || t.characters > static_cast<std::size_t>(max_request_chars);
        plan.texts.push_back(std::move(t));
      }
      plan.texts[at->second].places.push_back(place);
    }
  }
  return plan;
}

std::vector<PlannedRequest> group_requests(const std::vector<TextToSend>& texts, long max_request_chars) {
  // A limit of zero or less counts as 1; cast as it stands, a negative one would become huge.
  const std::size_t limit = max_request_chars < 1 ? 1 : static_cast<std::size_t>(max_request_chars);
  std::vector<PlannedRequest> requests;
  PlannedRequest filling;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].alone) {
      // Goes out ahead of the request being filled, even when that already holds earlier texts.
      requests.push_back({{i}, texts[i].characters});
      continue;
    }
    // The 1 is the line end between two texts. At a limit of 9, "Four" and "Five" give 4 + 1 + 4 =
    // 9 and stay together; "Six" would give 13 and starts the next request.
    const std::size_t with = filling.texts.empty() ? texts[i].characters : filling.characters + 1 + texts[i].characters;
    if (!filling.texts.empty() && with > limit) {
      requests.push_back(std::move(filling));
      filling = PlannedRequest();
    }
    filling.characters = filling.texts.empty() ? texts[i].characters : filling.characters + 1 + texts[i].characters;
    filling.texts.push_back(i);
  }
  if (!filling.texts.empty()) requests.push_back(std::move(filling));
  return requests;
}
