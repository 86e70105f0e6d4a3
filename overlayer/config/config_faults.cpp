/*
 * Joins faults into text of one line each, cut off after a limit.
 */
#include "config_faults.h"

std::string fault_line(const ConfigFault& fault) {
  std::string line = fault.file;
  if (fault.line > 0) line += ":" + std::to_string(fault.line);
  return line + ": " + fault.message;
}

std::string config_fault_text(const std::vector<ConfigFault>& faults, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < faults.size() && i < limit; ++i) {
    if (i > 0) text += '\n';
    text += fault_line(faults[i]);
  }
  // With limit 0 nothing precedes the ellipsis, so it gets no line break.
  if (faults.size() > limit) text += text.empty() ? "…" : "\n…";
  return text;
}
