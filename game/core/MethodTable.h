#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>

namespace TAK::Main::Save {

// Methods without arguments of a class, by name, so they can be called by name on an object
// known only as `Base`. Each class lists its own (non-public) methods in one table.
template <class Base>
class MethodTable {
 public:
  MethodTable() = default;

  template <class C>
  static MethodTable Of(std::initializer_list<std::pair<const char*, void (C::*)()>> methods) {
    static_assert(std::is_base_of_v<Base, C>);
    MethodTable table;
    for (const auto& entry : methods) {
      // A plain copy: clang before 16 lets no lambda capture a structured binding.
      const auto method = entry.second;
      table.methods_.emplace(entry.first, [method](Base& target) { (static_cast<C&>(target).*method)(); });
    }
    return table;
  }

  // Calls the method of that exact name on `target`; false (and nothing called) when there is none.
  bool Invoke(Base& target, std::string_view name) const {
    const auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    it->second(target);
    return true;
  }

 private:
  std::map<std::string, std::function<void(Base&)>, std::less<>> methods_;
};

}  // namespace TAK::Main::Save
