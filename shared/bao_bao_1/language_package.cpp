#include "language_package.h"

#include "utf8.h"

std::string_view parent_folder(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string package_key_of(std::string_view file_path) {
  std::string_view folder = parent_folder(file_path);
  std::size_t slash = folder.find_last_of('/');
  return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}

bool is_chinese_text(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = decode_utf8(utf8, i, cp);
    if (length != 0 && cp >= 0x4E00 && cp <= 0x9FA5) return true;
    i += length == 0 ? 1 : length;  // a malformed byte is passed over
  }
  return false;
}
