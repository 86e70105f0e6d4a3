// Fuzz target for statusboard's report: any bytes as the four collections of
// a working folder (JSON texts separated by 0x1E: source, official, machine,
// final; a missing or broken one is empty, as the reader gives it). The
// status, the page, the JSON document and the review-set reduction of the
// review rows must take them without crashing or throwing, and the page must
// never carry a text's "<" unescaped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bao_bao_1/json_text.h"
#include "bao_bao_2/review_rows.h"
#include "console/console.h"
#include "tools/statusboard/review_set.h"
#include "tools/statusboard/status_json.h"
#include "tools/statusboard/status_page.h"

namespace {

Collection collection_of(std::string text) {
  json::Value v;
  std::string err;
  return json::parse(text, v, err) && v.is_object() ? std::move(v.members()) : Collection();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string parts[4];
  std::size_t part = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0x1E && part < 3) {
      ++part;
    } else {
      parts[part] += static_cast<char>(data[i]);
    }
  }
  Collection source = collection_of(parts[0]);
  Collection official = collection_of(parts[1]);
  Collection machine = collection_of(parts[2]);
  Collection final_collection = collection_of(parts[3]);
  const WorkStatus status = text_status(source, official, machine, final_collection);
  const std::string page = status_page(status, "<folder>", "<made>");
  if (page.find("<folder>") != std::string::npos) std::abort();
  // The streamed report is a JSON document exactly as the toolkit's writer
  // would write it.
  TextOut report;
  write_status_json(report, status);
  json::Value parsed;
  std::string text = report.text();
  std::string err;
  if (!json::parse(text, parsed, err) || json::to_text(parsed) != report.text()) std::abort();
  std::string ignored;
  Console quiet(&ignored);
  review_set_rows(build_review_rows(source, official, machine, final_collection, quiet), final_collection,
                  status.findings);
  return 0;
}
