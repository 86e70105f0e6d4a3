// Rendering language package files in the exporter's style, and the contents
// of noise files.

#include "sample_files.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sample_game {

// ---------------------------------------------------------------------------
// Packages

Style pick_style(Rng& rng) {
  // "1.50" is listed twice and so comes up in one draw of three. The numbers are kept as text
  // because "0.750" would lose its last zero as a double.
  static const char* const kRevisions[] = {"1.50", "1.50", "2.0", "1.10", "0.750", "3.00"};
  Style s;
  // All draws come from the same generator, so changing their order, or adding one in between,
  // changes the output for a given seed.
  s.indent = rng.chance(2, 3) ? "    " : "\t";
  s.escape_slash = rng.chance(1, 4);
  // Gives 0, 1 or 2, the three cases of the switch in render_package_file, where 2 falls under
  // `default`.
  s.member_order = static_cast<int>(rng.below(3));
  s.header_first = rng.chance(1, 3);
  s.final_line_end = rng.chance(3, 4);
  s.revision = rng.pick(kRevisions);
  s.version = rng.chance(4, 5) ? 3 : 2;
  s.tags = rng.chance(1, 2);
  return s;
}

namespace {

// Appends `s` as a JSON string; other control characters as \u00XX, and "/"
// as "\/" when `escape_slash`.
void append_json_string(std::string& out, std::string_view s, bool escape_slash) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : s) {
    // Where char is signed, the bytes of UTF-8 text would be negative and pass the `c < 0x20` test
    // as control characters.
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '/':
        out += escape_slash ? "\\/" : "/";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

using Members = std::vector<std::pair<std::string, std::string>>;  // name, rendered value

// `s` as a JSON string in `style`.
std::string quoted(std::string_view s, const Style& style) {
  std::string out;
  append_json_string(out, s, style.escape_slash);
  return out;
}

// An object whose member values are already rendered for `level` + 1.
std::string render_object(const Members& members, int level, const Style& style) {
  // Covers an empty "Strings" as well, which is then written on one line.
  if (members.empty()) return "{}";
  std::string out = "{\n";
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Members stand one level deeper than the closing brace: at level 1 they get two indents and
    // the brace gets one.
    for (int l = 0; l <= level; ++l) out += style.indent;
    append_json_string(out, members[i].first, style.escape_slash);
    out += ": ";
    out += members[i].second;
    // JSON allows no comma after the last member.
    if (i + 1 < members.size()) out += ',';
    out += '\n';
  }
  for (int l = 0; l < level; ++l) out += style.indent;
  out += '}';
  return out;
}

}  // namespace

// Builds the file from the inside out, since render_object needs finished values: strings and
// "Meta" at level 2, the package and header at level 1, the document at level 0. A null `strings`
// empties the whole package, while an empty vector keeps the other members and gives "Strings":
// {}.
std::string render_package_file(const char* language, const std::vector<std::pair<std::string, std::string>>* strings,
                                const Style& style) {
  std::string package;
  if (!strings) {
    package = "{}";
  } else {
    Members texts;
    texts.reserve(strings->size());
    // Only the text is escaped here; render_object escapes the key when it writes the member name.
    for (const auto& [key, text] : *strings) texts.emplace_back(key, quoted(text, style));
    const std::string meta = render_object({{"Generated", "true"}, {"Owner", "null"}}, 2, style);
    Members m;
    const std::pair<std::string, std::string> lang{"Language", quoted(language, style)};
    const std::pair<std::string, std::string> version{"Version", std::to_string(style.version)};
    // Goes in without quotes, so it becomes a JSON number with its digits as they stand.
    const std::pair<std::string, std::string> revision{"Revision", style.revision};
    const std::pair<std::string, std::string> str{"Strings", render_object(texts, 2, style)};
    const std::pair<std::string, std::string> met{"Meta", meta};
    switch (style.member_order) {
      case 0:
        m = {lang, version, revision, str, met};
        break;
      case 1:
        m = {version, lang, met, str, revision};
        break;
      default:
        m = {str, lang, revision, version, met};
        break;
    }
    // Appended after the switch, so "Tags" comes last in each of the three orders.
    if (style.tags) m.emplace_back("Tags", "[\"ui\", \"text\"]");
    package = render_object(m, 1, style);
  }
  const std::string header = render_object(
      {{"Tool", quoted("locpak-export", style)}, {"Build", "20817"}, {"Date", quoted("2021/03/04", style)}}, 1, style);
  Members top;
  if (style.header_first) top.emplace_back("Header", header);
  top.emplace_back("LocalisationPackage", package);
  if (!style.header_first) top.emplace_back("Header", header);
  std::string doc = render_object(top, 0, style);
  if (style.final_line_end) doc += '\n';
  return doc;
}

// ---------------------------------------------------------------------------
// Noise files

namespace {

// `n` random bytes.
std::string random_bytes(Rng& rng, std::size_t n) {
  std::string s;
  s.reserve(n);
  while (s.size() < n) {
    std::uint64_t r = rng.next();
    // Uses up to 8 bytes of each draw, lowest first, whatever the machine's byte order. For n = 20
    // three draws are made and the last one gives 4 bytes.
    for (int i = 0; i < 8 && s.size() < n; ++i, r >>= 8) s += static_cast<char>(r & 0xFF);
  }
  return s;
}

}  // namespace

std::string noise_content(Rng& rng, std::string_view name, bool small) {
  // The small tree gets 16 + 0..239 bytes, so its random parts are never empty; otherwise 0 is
  // possible.
  const std::size_t size = small ? 16 + rng.below(240) : rng.below(160);
  auto ends = [&](std::string_view ext) {
    // The length is checked first because the subtraction would wrap around for a name shorter
    // than the extension.
    return name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
  };
  const std::string id = std::to_string(rng.below(100000));
  // The signature is a C string, so it must hold no zero byte, which would cut it short.
  if (ends(".png")) return "\x89PNG\r\n\x1a\n" + random_bytes(rng, size);
  if (ends(".dds")) return "DDS |" + random_bytes(rng, size);
  if (ends(".jpg")) return "\xFF\xD8\xFF\xE0" + random_bytes(rng, size);
  // Four random bytes fill the place of the RIFF size field, so the header has its shape but not a
  // true length.
  if (ends(".wav")) return "RIFF" + random_bytes(rng, 4) + "WAVEfmt " + random_bytes(rng, size);
  if (ends(".xml")) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ModelInfo version=\"1.1\">\n  <LOD minSize=\"" + id +
           "\" ModelFile=\"lod_" + id + ".gltf\"/>\n</ModelInfo>\n";
  }
  if (ends(".gltf")) return "{\"asset\": {\"version\": \"2.0\"}, \"buffers\": [{\"byteLength\": " + id + "}]}\n";
  if (ends(".json")) {
    // The form is drawn, not taken from the name, so a "manifest.json" can get either.
    if (rng.chance(1, 2)) {
      return "{\n  \"content_type\": \"SCENERY\",\n  \"title\": \"Sample content " + id +
             "\",\n  \"package_version\": \"1.0." + std::to_string(rng.below(20)) + "\",\n  \"dependencies\": []\n}\n";
    }
    return "{\n  \"content\": [\n    {\"path\": \"textures/tex_" + id +
           ".png\", \"size\": " + std::to_string(rng.below(1u << 20)) + ", \"date\": 132537600000000000}\n  ]\n}\n";
  }
  if (ends(".cfg"))
    return "[VERSION]\nmajor = 1\nminor = " + std::to_string(rng.below(10)) + "\n\n[GENERAL]\nid = " + id + "\n";
  // Names such as "strings.locPak.old" and "fr-FR.loc" resemble language files but get plain prose
  // here.
  if (ends(".txt") || ends(".old") || ends(".loc")) {
    return "Sample content " + id + ".\nCopy this folder into the game folder and restart the game.\n";
  }
  // Reached by ".bin" and any extension not handled above.
  return random_bytes(rng, size);
}

}  // namespace sample_game
