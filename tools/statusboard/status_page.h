// "翻译状态.html": the status report as one self-contained page for a
// browser (inline style, SVG and a small sorting script; nothing fetched).
#pragma once

#include <cstddef>
#include <string>

#include "text_out.h"
#include "text_status.h"

inline constexpr const char* status_page_name = "翻译状态.html";

// The entries each long list of the page shows; the JSON holds the rest.
inline constexpr std::size_t page_list_limit = 3000;

// The page: the headline (the share of texts a build shows in Chinese and
// the next step), the time it was made (`made_at`) and the working folder
// `folder`, the coverage bar of all texts, the package table with a stacked
// bar per package (sortable by any column), the changed texts with their
// old and new English marked word by word, the check findings, the removed
// keys and the way home of a review set. An empty table shows "无" in its
// place; a finding of leading or trailing blanks shows them marked. Every
// outside text is escaped. Written to `out` row by row.
void write_status_page(TextOut& out, const WorkStatus& status, const std::string& folder, const std::string& made_at);

// The same page as one text.
std::string status_page(const WorkStatus& status, const std::string& folder, const std::string& made_at);
