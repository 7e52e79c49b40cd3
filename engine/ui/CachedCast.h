#pragma once

#include <typeinfo>
#include <unordered_map>

namespace engine {

// dynamic_cast for the UI's walks over every object and component of a canvas, every frame.
// Whether a downcast succeeds depends only on the object's dynamic type, so that answer is kept
// per type; the slow part of dynamic_cast (comparing type names up the class tree) then runs once
// per type instead of once per component. From must be a non-virtual base of T.
template <class T, class From>
T* CachedCast(From* p) {
  if (!p) return nullptr;
  // Keyed by the type_info's address: a type seen under two addresses just gets two entries.
  static std::unordered_map<const std::type_info*, bool> isA;
  const std::type_info* type = &typeid(*p);
  auto it = isA.find(type);
  if (it == isA.end()) it = isA.emplace(type, dynamic_cast<T*>(p) != nullptr).first;
  return it->second ? static_cast<T*>(p) : nullptr;
}

}  // namespace engine
