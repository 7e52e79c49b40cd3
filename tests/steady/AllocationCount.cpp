// This binary's own operator new, counting. It holds the steady-frame tests alone, so no other
// test loses the sanitizers' own checks of new and delete.

#include "AllocationCount.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

thread_local bool counting = false;
thread_local long counted = 0;

// Call stacks of counted allocations, in a fixed table so that keeping one allocates nothing.
constexpr int kDepth = 12;
constexpr int kSkipped = 3;  // Record, Allocate and operator new
constexpr size_t kSites = 512;
struct Site {
  void* stack[kDepth];
  int depth = 0;
  long count = 0;
};
Site sites[kSites];
thread_local bool keepingSites = false;
thread_local bool recording = false;

__attribute__((noinline)) void Record() {
  recording = true;
  void* stack[kDepth + kSkipped];
  const int depth = std::max(backtrace(stack, kDepth + kSkipped) - kSkipped, 0);
  size_t h = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<size_t>(stack[i + kSkipped])) * 1099511628211ull;
  for (size_t probe = 0; probe < kSites; ++probe) {
    Site& s = sites[(h + probe) % kSites];
    if (s.count == 0) {
      s.depth = depth;
      std::copy(stack + kSkipped, stack + kSkipped + depth, s.stack);
    } else if (s.depth != depth || !std::equal(s.stack, s.stack + depth, stack + kSkipped)) {
      continue;
    }
    ++s.count;
    break;
  }
  recording = false;
}

// "binary(_ZN6engine...+0x1f) [0x...]" -> "engine::...", or the raw line without a name.
std::string FunctionOf(const char* line) {
  const char* open = std::strchr(line, '(');
  const char* plus = open ? std::strchr(open, '+') : nullptr;
  if (!open || !plus || plus == open + 1) return line;
  const std::string mangled(open + 1, plus);
  int status = 0;
  char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : mangled;
  std::free(name);
  if (out.size() > 90) out = out.substr(0, 90) + "...";
  return out;
}

__attribute__((noinline)) void* Allocate(std::size_t size) {
  if (counting) {
    ++counted;
    if (keepingSites && !recording) Record();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

__attribute__((noinline)) void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (counting) {
    ++counted;
    if (keepingSites && !recording) Record();
  }
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace steady {

void BeginCounting(bool withSites) {
  if (withSites) {
    for (Site& s : sites) s = Site{};
    void* warm[2];
    backtrace(warm, 2);  // its first call loads the unwinder, which allocates
  }
  keepingSites = withSites;
  counted = 0;
  counting = true;
}

long EndCounting() {
  counting = false;
  return counted;
}

std::string CountedSites(int most) {
  const bool was = counting;
  counting = false;
  std::vector<const Site*> order;
  for (const Site& s : sites) {
    if (s.count) order.push_back(&s);
  }
  std::sort(order.begin(), order.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
  std::string out;
  for (size_t i = 0; i < order.size() && i < static_cast<size_t>(most); ++i) {
    out += std::to_string(order[i]->count) + " x ";
    char** lines = backtrace_symbols(const_cast<void* const*>(order[i]->stack), order[i]->depth);
    int named = 0;
    for (int k = 0; k < order[i]->depth && lines && named < 5; ++k) {
      const std::string f = FunctionOf(lines[k]);
      // The library's own frames, and the allocator where a build keeps its frame.
      if (f.rfind("std::", 0) == 0 || f.rfind("void std::", 0) == 0 || f.rfind("operator new", 0) == 0) continue;
      out += (named++ ? " < " : "") + f;
    }
    std::free(lines);
    out += "\n";
  }
  counting = was;
  return out;
}

Uncounted::Uncounted() : was_(counting) { counting = false; }
Uncounted::~Uncounted() { counting = was_; }

}  // namespace steady

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
