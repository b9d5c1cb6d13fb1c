#pragma once
// The limits every door keeps on any input: one call may take at most 100 ms
// of processor time and hold at most 64 MiB of heap beyond what was live when
// it began. A call over either limit stops the fuzzer with a report, like a
// crash, so the input that caused it is kept.
#include <cstddef>
#include <string>
#include <utility>

namespace qm::fuzz {

inline constexpr double CALL_MS_LIMIT = 100;
inline constexpr std::size_t CALL_HEAP_LIMIT = 64u << 20;

class CallWatch {
 public:
  explicit CallWatch(std::string what);
  // Checks the limits; a call over them aborts the run.
  ~CallWatch();
  CallWatch(const CallWatch&) = delete;
  CallWatch& operator=(const CallWatch&) = delete;

 private:
  std::string what_;
  double startMs_;
  std::size_t startHeap_;
};

// Runs fn() as one watched call and returns what it returns.
template <class Fn>
auto watched(std::string what, Fn&& fn) {
  CallWatch watch(std::move(what));
  return std::forward<Fn>(fn)();
}

// Stops the run with a message, as a failed check (the fuzzer keeps the input).
[[noreturn]] void fail(const std::string& message);

}  // namespace qm::fuzz
