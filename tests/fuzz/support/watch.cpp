#include "support/watch.hpp"

#include <sanitizer/allocator_interface.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace qm::fuzz {

namespace {

// Live heap bytes, counted by the sanitizer's allocation hooks, and the most
// seen since the current call began.
std::size_t liveHeap = 0;
std::size_t peakHeap = 0;

void onMalloc(const volatile void*, std::size_t size) {
  liveHeap += size;
  if (liveHeap > peakHeap) peakHeap = liveHeap;
}

void onFree(const volatile void* ptr) {
  // Called before the block is released, so its size is still known.
  const void* block = const_cast<const void*>(ptr);
  std::size_t size = __sanitizer_get_ownership(block) ? __sanitizer_get_allocated_size(block) : 0;
  liveHeap = size <= liveHeap ? liveHeap - size : 0;
}

// The thread's processor time in user mode: what the call's own code costs.
// Time the kernel spends for it (faulting back pages the host reclaimed,
// compacting memory) depends on the machine, not the input, and once made a
// 5 ms call look like 141 ms.
double cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec) * 1e3 + static_cast<double>(usage.ru_utime.tv_usec) / 1e3;
}

// A call's description as one short field of a tab-separated line: it may
// quote fuzzed input, so control characters become spaces.
std::string oneField(const std::string& text) {
  std::string field = text.substr(0, 100);
  for (char& c : field)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return field;
}

// The worst calls of the run, printed when it ends.
struct Worst {
  double ms = 0;
  std::string slowest;
  std::size_t heap = 0;
  std::string hungriest;
  ~Worst() {
    if (slowest.empty()) return;
    std::fprintf(stderr, "fuzz limits: slowest call %.2f ms (%s); most heap in one call %.1f KiB (%s)\n", ms,
                 slowest.c_str(), static_cast<double>(heap) / 1024, hungriest.c_str());
    // A long run's workers each add their line to one file, for its figures:
    // the time and the heap, then which calls they were.
    if (const char* path = std::getenv("QM_FUZZ_LIMITS")) {
      if (FILE* out = std::fopen(path, "a")) {
        std::fprintf(out, "%.2f\t%.1f\t%s\t%s\n", ms, static_cast<double>(heap) / 1024, oneField(slowest).c_str(),
                     oneField(hungriest).c_str());
        std::fclose(out);
      }
    }
  }
};
Worst worst;

const bool hooked = [] {
  __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
  return true;
}();

}  // namespace

void fail(const std::string& message) {
  std::fprintf(stderr, "\n==fuzz check failed: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

CallWatch::CallWatch(std::string what) : what_(std::move(what)), startMs_(cpuMs()), startHeap_(liveHeap) {
  (void)hooked;
  peakHeap = liveHeap;
}

CallWatch::~CallWatch() {
  double ms = cpuMs() - startMs_;
  std::size_t heap = peakHeap - startHeap_;
  if (ms > worst.ms) worst.ms = ms, worst.slowest = what_;
  if (heap > worst.heap) worst.heap = heap, worst.hungriest = what_;
  if (ms > CALL_MS_LIMIT) fail(what_ + " took " + std::to_string(ms) + " ms of processor time");
  if (heap > CALL_HEAP_LIMIT) fail(what_ + " held " + std::to_string(heap >> 20) + " MiB of heap");
}

}  // namespace qm::fuzz
