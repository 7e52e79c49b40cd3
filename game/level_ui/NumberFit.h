#pragma once

#include <string>

namespace engine {
class Text;
}

namespace Varko::UI {

// Sets a number label's text at its authored type size, or, where `on` and the text would be wider
// than the label's box, at the largest size that keeps it inside.
class NumberFit {
 public:
  bool on = false;

  void Show(engine::Text& label, std::string shown);

 private:
  int fullFontSize_ = 0;
};

}  // namespace Varko::UI
