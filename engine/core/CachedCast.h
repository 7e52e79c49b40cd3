#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// dynamic_cast for the walks over components that run every frame (GetComponent, the UI's and
// the physics' walks). Where a cast lands depends only on the object's dynamic type: the same
// offset from the pointer, or no T at all. That answer is kept per type, so the slow part of
// dynamic_cast (comparing type names up the class tree) runs once per type. Kept per thread, so
// no lock is needed.
template <class T, class From>
T* CachedCast(From* p) {
  if (!p) return nullptr;
  using Bytes = std::conditional_t<std::is_const_v<From>, const char*, char*>;
  constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  // Keyed by the type_info's address: a type seen under two addresses just gets two entries.
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  const std::type_info* type = &typeid(*p);
  auto it = offsets.find(type);
  if (it == offsets.end()) {
    T* t = dynamic_cast<T*>(p);
    const std::ptrdiff_t offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : kNotA;
    it = offsets.emplace(type, offset).first;
  }
  if (it->second == kNotA) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<Bytes>(p) + it->second);
}

}  // namespace engine
