// translate_client [TEXTS]: the translation client's own cost per text,
// against the stand-in service on loopback with the one-second pause set to
// zero: trim and test, sign, encode, connect, request, read the reply. Sends
// TEXTS (default 3000) plain-English texts, one client object and one
// connection each, and prints the milliseconds per text (steady clock) as the
// last line on stdout.
#include <chrono>
#include <cstdio>
#include <string>

#include "BaiduTranslate/baidu_translate.h"
#include "console/console.h"
#include "tests/standin/standin_service.h"

int main(int argc, char** argv) {
  const int texts = argc > 1 ? std::atoi(argv[1]) : 3000;
  if (texts <= 0) {
    std::fprintf(stderr, "usage: translate_client [TEXTS]\n");
    return 2;
  }
  standin::Service service;
  std::string err;
  if (!service.start(0, err)) {
    std::fprintf(stderr, "translate_client: %s\n", err.c_str());
    return 1;
  }
  ServiceSettings settings;
  settings.api_host = "127.0.0.1:" + std::to_string(service.port());
  settings.pause_ms = 0;
  std::string out;
  Console console(&out);
  int translated = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < texts; ++i) {
    const std::string text = "  Press the button number " + std::to_string(i) + " to open the checklist.\n";
    const std::optional<std::string> t =
        check_and_translate(text, standin::app_id, standin::secret_key, console, settings);
    translated += t && !t->empty();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  service.stop();
  if (translated != texts) {
    std::fprintf(stderr, "translate_client: %d of %d texts translated\n%s", translated, texts, out.c_str());
    return 1;
  }
  std::printf("%d texts in %.1f ms\n%.3f\n", texts, ms, ms / texts);
  return 0;
}
