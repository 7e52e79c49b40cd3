#pragma once

#include <string_view>

namespace engine {

// Names that are compared often (the functions animation events call) as small numbers: a name
// gets its number once, where it is read, and compares as an int from then on. The same name has
// the same number for the whole process, whichever thread asked first; numbers start at 0.
class NameId {
 public:
  static int Of(std::string_view name);
};

}  // namespace engine
