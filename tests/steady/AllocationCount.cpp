// This binary's own operator new, counting. It holds the steady-frame tests alone, so no other
// test loses the sanitizers' own checks of new and delete.

#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

// One pair per thread, so other threads neither add to the count nor need a lock. Constant initial
// values let operator new read them before main.
thread_local bool counting = false;
thread_local long counted = 0;

void* Allocate(std::size_t size) {
  if (counting) ++counted;
  // malloc(0) may return null, which would pass for a lack of memory, so an empty request takes
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (counting) ++counted;
  const auto a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc asks: 20 bytes at 16
  // become 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace steady {

void BeginCounting() {
  counted = 0;
  counting = true;
}

long EndCounting() {
  counting = false;
  return counted;
}

// Keeps the former state rather than assuming it was on, so scopes can nest or stand outside a
// count. The destructor overwrites the flag, so begin and end a count outside the scope.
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
  // An exception leaving a noexcept function would end the program.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
// malloc and aligned_alloc memory both go back through free, so the forms of delete can share one
// body.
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
