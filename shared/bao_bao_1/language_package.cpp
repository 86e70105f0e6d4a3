#include "language_package.h"

std::string_view parent_folder(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string package_key_of(std::string_view file_path) {
  std::string_view folder = parent_folder(file_path);
  std::size_t slash = folder.find_last_of('/');
  return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}

namespace {

// The code point of the well-formed UTF-8 sequence at `text[i]`, advancing
// `i` past it; a malformed byte gives -1 and advances by one.
long next_code_point(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(i);
  int length = 0;
  long cp = 0;
  long least = 0;  // the smallest code point of this length (no overlong forms)
  if (lead < 0x80) {
    ++i;
    return static_cast<long>(lead);
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    ++i;
    return -1;
  }
  if (text.size() - i < static_cast<std::size_t>(length)) {
    ++i;
    return -1;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned c = byte(i + static_cast<std::size_t>(k));
    if ((c & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return -1;
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

}  // namespace

bool is_chinese_text(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const long cp = next_code_point(utf8, i);
    if (cp >= 0x4E00 && cp <= 0x9FA5) return true;
  }
  return false;
}
