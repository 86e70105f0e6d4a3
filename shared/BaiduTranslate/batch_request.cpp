/*
 * Joins several texts into one query, one per line, and matches the reply's entries back to them.
 * may_share_a_request tells which texts can be joined without upsetting that match, joined_query
 * builds the query, and read_batch_reply accepts the reply as a whole or not at all.
 * read_text_reply uses the same matching for a single text with several lines.
 */
#include "batch_request.h"

#include "bao_bao_1/json_text.h"
#include "plain_english.h"
#include "utf8/utf8.h"
#include "texts/texts.h"

namespace {

// Wider than the line feed used for joining: carriage return, vertical tab, form feed and the
// Unicode line separators count too, while a tab (0x09) does not.
bool breaks_a_line(char32_t cp) {
  return (cp >= 0x0A && cp <= 0x0D) || (cp >= 0x1C && cp <= 0x1F) || cp == 0x85 || cp == 0x2028 || cp == 0x2029;
}

}  // namespace

bool may_share_a_request(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = decode_utf8(text, i, cp);
    // Text that does not decode is refused; a length of 0 would also keep the loop from advancing.
    if (length == 0) return false;
    if (breaks_a_line(cp)) return false;
    i += length;
  }
  return true;
}

// The separator goes only between texts, so {"Hello", "Good day"} gives "Hello\nGood day" with no
// line feed at the end.
std::string joined_query(const std::vector<std::string>& texts) {
  std::string q;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) q += '\n';
    q += texts[i];
  }
  return q;
}

std::size_t query_characters(std::string_view q) { return count_characters(q); }

BatchReading read_batch_reply(std::string_view body, const std::vector<std::string>& sent) {
  BatchReading r;
  json::Value document;
  const json::Value* list = reply_result_list(body, document, r.error, r.failure);
  if (list == nullptr) return r;
  if (list->items().size() != sent.size()) {
    r.failure = texts::reply_entry_count(list->items().size(), sent.size());
    return r;
  }
  r.translations.reserve(sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    const json::Value& entry = list->items()[i];
    const json::Value* src = entry.is_object() ? entry.members().find("src") : nullptr;
    const json::Value* dst = entry.is_object() ? entry.members().find("dst") : nullptr;
    // The echoed source must equal the sent text exactly; this guards against translations that
    // have shifted to another line.
    if (src == nullptr || !src->is_string() || src->text() != sent[i]) {
      r.failure = texts::reply_entry_not_for_its_line(i + 1);
      // Entries accepted so far are dropped, so a failed reading never hands back part of a batch.
      r.translations.clear();
      return r;
    }
    if (dst == nullptr || !dst->is_string() ||
        count_characters(dst->text()) > translation_length_limit(count_characters(sent[i]))) {
      r.failure = texts::reply_entry_no_text(i + 1);
      r.translations.clear();
      return r;
    }
    r.translations.push_back(dst->text());
  }
  r.taken = true;
  return r;
}

// With two or more non-blank lines the reply is first read line by line; if that fails, or there
// are fewer, the body is read as one translation of the whole text.
BatchReading read_text_reply(std::string_view body, const std::string& text) {
  // The lines of `text` and, for those that are not blank, their words.
  struct Line {
    std::string_view whole, words;
  };
  std::vector<Line> lines;
  std::vector<std::string> words;
  for (std::size_t begin = 0;;) {
    const std::size_t end = text.find('\n', begin);
    const std::string_view whole =
        std::string_view(text).substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    // Blank lines are kept here but not in `words`. A final line feed adds an empty last line, so
    // it survives the rebuilding.
    lines.push_back({whole, trim_whitespace(whole)});
    if (!lines.back().words.empty()) words.emplace_back(lines.back().words);
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  BatchReading r;
  if (words.size() > 1) {
    r = read_batch_reply(body, words);
    if (r.taken) {
      std::string translation;
      std::size_t next = 0;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) translation += '\n';
        const Line& line = lines[i];
        if (line.words.empty()) {
          translation += line.whole;
          continue;
        }
        // `words` is a view into `whole`, so the pointer difference is the length of the leading
        // whitespace: 1 for " lines".
        const std::size_t lead = static_cast<std::size_t>(line.words.data() - line.whole.data());
        translation += line.whole.substr(0, lead);
        // `next` moves only on non-blank lines, in step with `words`; a taken batch has one
        // translation for each of those.
        translation += r.translations[next++];
        translation += line.whole.substr(lead + line.words.size());
      }
      r.translations.assign(1, std::move(translation));
      return r;
    }
  }
  ReplyReading one = read_service_reply(body, text);
  // Discards the failure of the line-by-line attempt, so the caller sees only the result of this
  // second reading.
  r = BatchReading();
  if (one.translation) {
    r.translations.push_back(std::move(*one.translation));
    r.taken = true;
  } else {
    r.failure = std::move(one.failure);
    r.error = std::move(one.error);
  }
  return r;
}

// Compares the code as text, so an empty code, or 54001 for a bad signature, is not retryable.
bool is_retryable_error(std::string_view code) { return code == "54003" || code == "52001" || code == "52002"; }
