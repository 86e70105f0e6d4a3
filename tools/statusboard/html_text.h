// Putting outside text into an HTML page.
#pragma once

#include <string>
#include <string_view>

// Appends `text` to `out` with "&", "<", ">", '"' and "'" written as
// character references, so that no text can open a tag or leave an
// attribute value.
void append_html_escaped(std::string& out, std::string_view text);
