// The contents of the files of the synthetic game: language package files and
// the unrelated ("noise") files around them.
//
// The language package files are written in the style of the game's own
// exporter: 4-space or tab indentation, LF line ends, unsorted keys, extra
// members ("Version", "Revision", "Meta", "Header", "Tags") around the
// strings, and in some packages "/" written as "\/". Each package draws its
// own Style, so the files of one package look alike. Noise files carry a few
// bytes that fit their extension (image and sound signatures, small XML, JSON
// or config texts, random bytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sample_text.h"

namespace sample_game {

// How one package's files are written.
struct Style {
  std::string indent;             // one level: four spaces or a tab
  bool escape_slash = false;      // "/" in strings written as "\/"
  int member_order = 0;           // one of three orders of the package's members
  bool header_first = false;      // "Header" before "LocalisationPackage"
  bool final_line_end = true;     // the file ends with a line end
  const char* revision = "1.50";  // the "Revision" number, written as it stands
  int version = 3;                // the "Version" number
  bool tags = false;              // a "Tags" array after the other members
};

// A random Style for one package.
Style pick_style(Rng& rng);

// One language package file. `strings` null: "LocalisationPackage": {}.
// `strings` holds key and text pairs, written in the order given.
std::string render_package_file(const char* language, const std::vector<std::pair<std::string, std::string>>* strings,
                                const Style& style);

// A kind of noise file and the folder such files are gathered in.
struct NoiseKind {
  const char* folder;  // name of a folder of such files
  const char* stem;
  const char* ext;
};

// The kinds of noise files written in folders of similar files.
inline constexpr NoiseKind kNoiseKinds[] = {
    {"textures", "tex", ".png"},     {"textures", "tex", ".dds"},    {"models", "mesh", ".bin"},
    {"models", "model", ".xml"},     {"models", "model", ".gltf"},   {"sounds", "snd", ".wav"},
    {"panels", "panel", ".xml"},     {"panels", "panel", ".cfg"},    {"effects", "fx", ".bin"},
    {"materials", "mat", ".json"},   {"scenery", "tile", ".bin"},    {"icons", "icon", ".png"},
    {"fonts", "glyphs", ".bin"},     {"data", "table", ".json"},     {"shaders", "shader", ".bin"},
    {"animations", "anim", ".xml"},  {"config", "settings", ".cfg"}, {"docs", "notes", ".txt"},
    {"thumbnails", "thumb", ".jpg"}, {"liveries", "livery", ".cfg"},
};

// Names of single noise files; some look like language files but are not.
inline constexpr const char* kLooseNames[] = {
    "readme.txt",  "manifest.json", "layout.json", "thumbnail.jpg", "panel.xml",          "model.bin",   "sounds.cfg",
    "license.txt", "changelog.txt", "en-US.txt",   "fr-FR.loc",     "strings.locPak.old", "preview.png", "atlas.dds",
};

// The content of the noise file `name`, chosen by its extension. Random parts
// are 16 to 255 bytes long when `small` (the small tree), else 0 to 159.
std::string noise_content(Rng& rng, std::string_view name, bool small);

}  // namespace sample_game
