#include "teardown.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace platform {
namespace {

std::atomic<bool> exit_only{false};

// Never destroyed, so that what it holds is neither freed at exit nor taken
// for a leak: it stays reachable to the end.
struct Kept {
  std::mutex mutex;
  std::vector<std::shared_ptr<void>> held;
};
Kept& kept() {
  static Kept* k = new Kept;
  return *k;
}

}  // namespace

void free_at_exit_only() { exit_only = true; }

bool frees_at_exit_only() { return exit_only; }

void keep_until_exit(std::shared_ptr<void> kept_value) {
  Kept& k = kept();
  const std::lock_guard<std::mutex> lock(k.mutex);
  k.held.push_back(std::move(kept_value));
}

}  // namespace platform
