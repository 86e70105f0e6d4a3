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
