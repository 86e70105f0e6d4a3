// Test helpers for language files: small files with a member beside the
// package, and a one-line summary of a file's package.
#pragma once

#include <string>
#include <utility>
#include <vector>

using FixtureStrings = std::vector<std::pair<std::string, std::string>>;

// {"Header": {"Build": 7}, "LocalisationPackage": {"Language": language,
// "Revision": 1.50, "Strings": {strings in order}}}; texts without quotes.
std::string language_file(const FixtureStrings& strings, const std::string& language = "en-US");

// "Language|key=text;…" of the file at `path` (strings in file order), or
// the read failure.
std::string package_summary(const std::string& path);
