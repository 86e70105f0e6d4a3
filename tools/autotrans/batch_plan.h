// The plan of a run that sends many texts per request: which texts still
// need a translation, which get one from a pair already made for the same
// English text, which English texts are sent (each once, whatever number of
// keys hold it), and how they are grouped into requests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bao_bao_1/collection.h"

// A string key of the source collection and its English text (pointers
// into the source collection, which outlives the plan).
struct TextPlace {
  const std::string* package;
  const std::string* key;
  const std::string* english;
};

// One English text to send: the text without its leading and trailing
// whitespace (the service translates no more than that), and every key that
// holds it.
struct TextToSend {
  std::string_view sent;
  bool alone = false;  // holds a line break or is over the request size: a request of its own
  std::size_t characters = 0;
  std::vector<TextPlace> places;
};

struct ReusedPair {
  TextPlace place;
  std::string translation;
};

struct BatchPlan {
  long long needing = 0;   // texts whose entry is not made for their English
  long long not_sent = 0;  // of those, texts that fail the plain-English test
  std::vector<ReusedPair> reused;
  std::vector<TextToSend> texts;  // in the order the source collection first holds them
};

// The plan for `source` against `machine`. A text is left alone when its
// machine entry is made for its English (is_made_for), as in every run. With
// `reuse`, a text gets the translation of a current pair of the machine
// collection (a pair made for the current English of its own key) whose
// English, trimmed, is the same as its own, trimmed. Texts are sent alone
// when they hold a line break or have more than `max_request_chars`
// characters.
BatchPlan plan_batches(const Collection& source, const Collection& machine, bool reuse, long max_request_chars);

struct PlannedRequest {
  std::vector<std::size_t> texts;  // indices into BatchPlan::texts
  std::size_t characters = 0;      // of its `q`, the line ends between the texts included
};

// The texts in order, joined into requests of at most `max_request_chars`
// characters of `q`; a text sent alone makes a request of its own where it
// stands, and the request being filled goes on after it.
std::vector<PlannedRequest> group_requests(const std::vector<TextToSend>& texts, long max_request_chars);
