/*
 * Holds the drawing surface's size, raising a zero or negative side to one pixel.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {
int width = 540;
int height = 960;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
  width = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
}

}  // namespace engine
