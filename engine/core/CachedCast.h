#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace cached_cast {

// Where casts to one type land, by the dynamic type's type_info address: an open-addressed table
// of a power-of-two size, kept at most half full, so a look-up is a hash of the address and a probe
// or two (no division, no list to follow).
struct Table {
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kNotA;
  };
  std::vector<Entry> entries = std::vector<Entry>(16);
  size_t used = 0;

  static size_t Slot(const std::type_info* type, size_t mask) {
    return (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 40 & mask;
  }
  // The entry for `type`, or the empty one where it goes.
  Entry& Find(const std::type_info* type) {
    const size_t mask = entries.size() - 1;
    for (size_t i = Slot(type, mask);; i = (i + 1) & mask) {
      Entry& e = entries[i];
      if (e.type == type || !e.type) return e;
    }
  }
  void Add(const std::type_info* type, std::ptrdiff_t offset) {
    if (2 * (used + 1) > entries.size()) {
      std::vector<Entry> old(entries.size() * 2);
      old.swap(entries);
      for (const Entry& e : old) {
        if (e.type) Find(e.type) = e;
      }
    }
    Find(type) = {type, offset};
    ++used;
  }
};

}  // namespace cached_cast

// dynamic_cast for the walks over components that run every frame (GetComponent, the UI's and
// the physics' walks). Where a cast lands depends only on the object's dynamic type: the same
// offset from the pointer, or no T at all. That answer is kept per type, so the slow part of
// dynamic_cast (comparing type names up the class tree) runs once per type. Kept per thread, so
// no lock is needed.
template <class T, class From>
T* CachedCast(From* p) {
  if (!p) return nullptr;
  using Bytes = std::conditional_t<std::is_const_v<From>, const char*, char*>;
  using cached_cast::Table;
  // Keyed by the type_info's address: a type seen under two addresses just gets two entries.
  thread_local Table offsets;
  const std::type_info* type = &typeid(*p);
  Table::Entry* e = &offsets.Find(type);
  if (!e->type) {
    T* t = dynamic_cast<T*>(p);
    offsets.Add(type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : Table::kNotA);
    e = &offsets.Find(type);
  }
  if (e->offset == Table::kNotA) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<Bytes>(p) + e->offset);
}

}  // namespace engine
