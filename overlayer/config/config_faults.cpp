#include "config_faults.h"

std::string config_fault_text(const std::vector<ConfigFault>& faults, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < faults.size() && i < limit; ++i) {
    if (i > 0) text += '\n';
    text += faults[i].file;
    if (faults[i].line > 0) text += ":" + std::to_string(faults[i].line);
    text += ": " + faults[i].message;
  }
  if (faults.size() > limit) text += text.empty() ? "…" : "\n…";
  return text;
}
