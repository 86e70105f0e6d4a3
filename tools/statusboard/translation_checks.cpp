#include "translation_checks.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "utf8/utf8.h"

namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_char(char c) { return is_ascii_letter(c) || is_digit(c) || c == '_'; }
bool is_ascii_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The length of a "{0}", "{name}" or "{0:N2}" placeholder at `text[i]`
// (which is '{'), or 0.
std::size_t brace_placeholder(std::string_view text, std::size_t i) {
  std::size_t j = i + 1;
  if (j >= text.size() || !is_name_char(text[j])) return 0;
  while (j < text.size() && j - i <= 40 &&
         (is_name_char(text[j]) || text[j] == '.' || text[j] == ':' || text[j] == ',' || text[j] == '#' ||
          text[j] == '-')) {
    ++j;
  }
  return j < text.size() && text[j] == '}' ? j + 1 - i : 0;
}

// The length of a printf conversion such as "%s", "%1$s", "%-5d" or "%.2f"
// at `text[i]` (which is '%'), or 0. No blank flag: "50% off" is no
// placeholder.
std::size_t printf_placeholder(std::string_view text, std::size_t i) {
  std::size_t j = i + 1;
  std::size_t k = j;
  while (k < text.size() && is_digit(text[k])) ++k;
  if (k > j && k < text.size() && text[k] == '$') j = k + 1;
  while (j < text.size() && (text[j] == '-' || text[j] == '+' || text[j] == '0' || text[j] == '#')) ++j;
  while (j < text.size() && is_digit(text[j])) ++j;
  if (j < text.size() && text[j] == '.') {
    ++j;
    while (j < text.size() && is_digit(text[j])) ++j;
  }
  while (j < text.size() && (text[j] == 'l' || text[j] == 'h' || text[j] == 'z')) ++j;
  if (j >= text.size()) return 0;
  static constexpr std::string_view conversions = "sdifuxXeEgGcp@";
  return conversions.find(text[j]) != std::string_view::npos ? j + 1 - i : 0;
}

// The length of a "$NAME$" placeholder at `text[i]` (which is '$'), or 0.
std::size_t dollar_placeholder(std::string_view text, std::size_t i) {
  std::size_t j = i + 1;
  if (j >= text.size() || !(is_ascii_letter(text[j]) || text[j] == '_')) return 0;
  while (j < text.size() && is_name_char(text[j])) ++j;
  return j < text.size() && text[j] == '$' ? j + 1 - i : 0;
}

// The length of a markup tag at `text[i]` (which is '<'), or 0: "<" and an
// optional "/", a name, then attributes without '<' up to '>'.
std::size_t markup_tag(std::string_view text, std::size_t i) {
  std::size_t j = i + 1;
  if (j < text.size() && text[j] == '/') ++j;
  if (j >= text.size() || !is_ascii_letter(text[j])) return 0;
  while (j < text.size() && (is_name_char(text[j]) || text[j] == '-' || text[j] == ':')) ++j;
  if (j < text.size() && text[j] != '>' && text[j] != '/' && !is_ascii_blank(text[j])) return 0;
  while (j < text.size() && j - i <= 200 && text[j] != '>' && text[j] != '<') ++j;
  return j < text.size() && text[j] == '>' ? j + 1 - i : 0;
}

// The tag's name, and whether it opens, closes or stands alone.
enum class TagKind { opening, closing, standalone };

std::string tag_name(const std::string& tag) {
  std::size_t j = tag[1] == '/' ? 2 : 1;
  std::size_t end = j;
  while (end < tag.size() && (is_name_char(tag[end]) || tag[end] == '-' || tag[end] == ':')) ++end;
  std::string name = tag.substr(j, end - j);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

TagKind tag_kind(const std::string& tag) {
  if (tag[1] == '/') return TagKind::closing;
  if (tag.size() >= 3 && tag[tag.size() - 2] == '/') return TagKind::standalone;
  static const char* const empty_elements[] = {"br", "hr", "img", "wbr", "input", "meta", "link"};
  const std::string name = tag_name(tag);
  for (const char* e : empty_elements) {
    if (name == e) return TagKind::standalone;
  }
  return TagKind::opening;
}

// True when every opening tag is closed by the matching closing tag, in
// nesting order.
bool tags_balanced(const std::vector<std::string>& tags) {
  std::vector<std::string> open;
  for (const std::string& tag : tags) {
    switch (tag_kind(tag)) {
      case TagKind::opening:
        open.push_back(tag_name(tag));
        break;
      case TagKind::closing:
        if (open.empty() || open.back() != tag_name(tag)) return false;
        open.pop_back();
        break;
      case TagKind::standalone:
        break;
    }
  }
  return open.empty();
}

// The pieces of `a` that `b` lacks, as a multiset difference, joined by " ".
std::string lacking(std::vector<std::string> a, std::vector<std::string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<std::string> diff;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(diff));
  std::string out;
  for (const std::string& piece : diff) {
    if (!out.empty()) out += ' ';
    out += piece;
  }
  return out;
}

// A finding for two lists of pieces that should be the same multiset.
bool differing_pieces(const std::vector<std::string>& english, const std::vector<std::string>& translation,
                      std::string& detail) {
  const std::string missing = lacking(english, translation);
  const std::string added = lacking(translation, english);
  if (missing.empty() && added.empty()) return false;
  detail.clear();
  if (!missing.empty()) detail = "译文缺少 " + missing;
  if (!added.empty()) detail += (detail.empty() ? "译文多出 " : "；译文多出 ") + added;
  return true;
}

std::size_t line_ends(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++n;
  }
  return n;
}

bool starts_with_blank(std::string_view text) {
  char32_t cp = 0;
  return !text.empty() && decode_utf8(text, 0, cp) != 0 && is_edge_blank(cp);
}

bool ends_with_blank(std::string_view text) {
  if (text.empty()) return false;
  std::size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  char32_t cp = 0;
  return decode_utf8(text, i, cp) != 0 && is_edge_blank(cp);
}

// True when `text` is left as it is in any language: it has no ASCII letter
// (a number, a time, symbols), is one word (a name, a code, a unit), or is a
// few words that all begin with a capital or a digit ("Cessna 172").
bool is_name_or_number(std::string_view text) {
  if (std::none_of(text.begin(), text.end(), is_ascii_letter)) return true;
  std::size_t words = 0;
  bool all_capitalised = true;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_ascii_blank(text[i])) ++i;
    if (i == text.size()) break;
    ++words;
    const std::size_t start = i;
    while (i < text.size() && !is_ascii_blank(text[i])) ++i;
    std::size_t first = start;
    while (first < i && !is_ascii_letter(text[first]) && !is_digit(text[first])) ++first;
    if (first < i && text[first] >= 'a' && text[first] <= 'z') all_capitalised = false;
  }
  return words <= 1 || (words <= 4 && all_capitalised);
}

// What a scanner finds at one place of a text: a piece of `length` bytes
// that counts (`keep`) or is passed over ("{{", "%%"); length 0 for none.
struct Match {
  std::size_t length;
  bool keep;
};

// The pieces that `match` finds, scanning `text` from the start.
template <typename Matcher>
std::vector<std::string> pieces_of(std::string_view text, Matcher match) {
  std::vector<std::string> found;
  std::size_t i = 0;
  while (i < text.size()) {
    const Match m = match(text, i);
    if (m.length == 0) {
      ++i;
      continue;
    }
    if (m.keep) found.emplace_back(text.substr(i, m.length));
    i += m.length;
  }
  return found;
}

}  // namespace

std::vector<std::string> placeholders_of(std::string_view text) {
  return pieces_of(text, [](std::string_view t, std::size_t i) -> Match {
    const bool doubled = i + 1 < t.size() && t[i + 1] == t[i];
    switch (t[i]) {
      case '{':
        return doubled ? Match{2, false} : Match{brace_placeholder(t, i), true};
      case '%':
        return doubled ? Match{2, false} : Match{printf_placeholder(t, i), true};
      case '$':
        return {dollar_placeholder(t, i), true};
      default:
        return {0, false};
    }
  });
}

std::vector<std::string> markup_tags_of(std::string_view text) {
  return pieces_of(text, [](std::string_view t, std::size_t i) -> Match {
    return {t[i] == '<' ? markup_tag(t, i) : 0, true};
  });
}

std::vector<CheckFinding> check_translation(std::string_view english, std::string_view translation) {
  std::vector<CheckFinding> findings;
  std::string detail;
  if (differing_pieces(placeholders_of(english), placeholders_of(translation), detail)) {
    findings.push_back({"placeholders", detail});
  }
  const std::vector<std::string> english_tags = markup_tags_of(english);
  const std::vector<std::string> translation_tags = markup_tags_of(translation);
  if (differing_pieces(english_tags, translation_tags, detail)) {
    findings.push_back({"markup", detail});
  } else if (tags_balanced(english_tags) && !tags_balanced(translation_tags)) {
    findings.push_back({"markup", "译文的标签没有成对嵌套"});
  }
  const std::size_t english_ends = line_ends(english);
  const std::size_t translation_ends = line_ends(translation);
  if (english_ends != translation_ends) {
    findings.push_back({"line_ends", "原文" + std::to_string(english_ends) + "个换行，译文" +
                                         std::to_string(translation_ends) + "个"});
  }
  detail.clear();
  if (starts_with_blank(english) != starts_with_blank(translation)) {
    detail = starts_with_blank(english) ? "原文开头有空白，译文没有" : "译文开头有空白，原文没有";
  }
  if (ends_with_blank(english) != ends_with_blank(translation)) {
    if (!detail.empty()) detail += "；";
    detail += ends_with_blank(english) ? "原文末尾有空白，译文没有" : "译文末尾有空白，原文没有";
  }
  if (!detail.empty()) findings.push_back({"blanks", detail});
  if (translation == english && !is_name_or_number(english)) {
    findings.push_back({"untranslated", "译文与原文相同"});
  }
  return findings;
}

bool is_edge_blank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == 0x3000; }

std::string rule_label(std::string_view rule) {
  if (rule == "placeholders") return "占位符";
  if (rule == "markup") return "标记标签";
  if (rule == "line_ends") return "换行数";
  if (rule == "blanks") return "首尾空白";
  if (rule == "untranslated") return "未翻译";
  return std::string(rule);
}
