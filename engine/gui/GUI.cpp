/*
 * Draws debug controls through Dear ImGui from the engine's own types. Every public call first
 * asks GuiSystem::Ready, which also selects the ImGui context, and outside the pass it returns a
 * neutral result. Label draws straight onto the background list and the placed Button opens a
 * window of its own, while the other controls go into whichever window is current. Window and
 * ScrollView compare the caller's position with the one in GuiSystem's memory to tell an owner's
 * change from the user's.
 */
#include "engine/gui/GUI.h"

#include <algorithm>
#include <cfloat>
#include <string>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/core/Runtime.h"
#include "engine/gui/GuiSystem.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
namespace {

ImU32 ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

GuiSystem& System() { return Runtime::GetSystem<GuiSystem>(); }

float SizeOf(const GUIStyle& style) {
  return style.fontSize > 0 ? static_cast<float>(style.fontSize) : System().BaseFontSize();
}

// Draws styled text at a point of a draw list; bold is the same text again a pixel to the right.
void DrawText(ImDrawList* list, ImVec2 at, float size, const GUIStyle& style, std::string_view text) {
  ImFont* font = System().Font();
  const char* begin = text.data();
  const char* end = begin + text.size();
  list->AddText(font, size, at, ToU32(style.textColor), begin, end);
  if (style.fontStyle == FontStyle::Bold) {
    list->AddText(font, size, ImVec2(at.x + std::max(1.0f, size / 24.0f), at.y), ToU32(style.textColor), begin, end);
  }
}

// Sizes and colours the window's text for the next item, then puts the window's own back.
struct FontScope {
  explicit FontScope(const GUIStyle& style) : previous(ImGui::GetCurrentWindow()->FontWindowScale) {
    // The scale is relative to the skin's size: 27 over a base of 18 gives 1.5. It replaces the
    // window's current scale rather than multiplying it.
    if (style.fontSize > 0) ImGui::SetWindowFontScale(static_cast<float>(style.fontSize) / System().BaseFontSize());
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(style.textColor.r, style.textColor.g, style.textColor.b, style.textColor.a));
  }
  ~FontScope() {
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(previous);
  }
  float previous;
};

void Tooltip(std::string_view tooltip) {
  // Hover is asked of the last item, so this must directly follow its control. Passing the text
  // through %.*s keeps percent signs in it literal.
  if (!tooltip.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%.*s", static_cast<int>(tooltip.size()), tooltip.data());
}

std::string Str(std::string_view text) { return std::string(text); }

}  // namespace

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
  if (!GuiSystem::Ready()) return;
  const float size = SizeOf(style);
  const ImVec2 extent = System().Font()->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
  // The alignment's fraction shares out the spare room: text 40 wide in a rectangle 100 wide
  // starts 30 in at fraction 0.5. Larger text makes the spare negative and is cut by the clip
  // below.
  const ImVec2 at(rect.x + HorizontalFraction(style.alignment) * (rect.width - extent.x),
                  rect.y + VerticalFraction(style.alignment) * (rect.height - extent.y));
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  list->PushClipRect(ImVec2(rect.x, rect.y), ImVec2(rect.XMax(), rect.YMax()), true);
  DrawText(list, at, size, style, text);
  list->PopClipRect();
}

bool GUI::Button(const Rect& rect, std::string_view text) {
  if (!GuiSystem::Ready()) return false;
  // ImGui hides what follows ## in a label, so only `text` shows while the id also carries the
  // whole-pixel corner: "Go" at (10.7, 20.2) gives ##button10_20Go.
  const std::string id = "##button" + std::to_string(static_cast<int>(rect.x)) + "_" + std::to_string(static_cast<int>(rect.y)) +
                         Str(text);
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  bool pressed = false;
  if (ImGui::Begin(id.c_str(), nullptr,
                   ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                       ImGuiWindowFlags_NoSavedSettings)) {
    pressed = ImGui::Button((Str(text) + id).c_str(), ImVec2(rect.width, rect.height));
  }
  ImGui::End();
  ImGui::PopStyleVar(2);
  return pressed;
}

void GUI::Window(std::string_view title, Rect& rect, const std::function<void()>& contents, float scale) {
  if (!GuiSystem::Ready()) return;
  const std::string name(title);
  auto& memory = System().Memory();
  const std::string key = "window:" + name;
  auto it = memory.find(key);
  // The caller's place wins when it differs from where the window was last seen; otherwise the
  // window keeps its own (so a drag can move it).
  if (it == memory.end() || it->second != Vector2{rect.x, rect.y}) ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
  // Set every frame, so the caller's width and height rule; only the place is written back.
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
  ImVec2 pos;
  {
    // Closed even when the contents throw, so the frame stays whole.
    struct End {
      ImVec2& pos;
      ~End() {
        // Read before End, while this window is still the current one.
        pos = ImGui::GetWindowPos();
        ImGui::End();
      }
    } end{pos};
    if (ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
      if (scale != 1.0f) ImGui::SetWindowFontScale(scale);
      if (contents) contents();
    }
  }
  rect.x = pos.x;
  rect.y = pos.y;
  // Looked up afresh because the contents may have added entries to the same map, which can
  // invalidate `it`. Storing the place just handed back lets an unchanged rect leave the window
  // alone next frame.
  memory[key] = {rect.x, rect.y};
}

void GUI::Text(std::string_view text, const GUIStyle& style) {
  if (!GuiSystem::Ready()) return;
  FontScope scope(style);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void GUI::Box(std::string_view text, const GUIStyle& style) {
  if (!GuiSystem::Ready()) return;
  FontScope scope(style);
  // Measured inside the font scope so that the frame fits the styled text.
  const ImVec2 extent = ImGui::CalcTextSize(text.data(), text.data() + text.size());
  const ImVec2 pad = ImGui::GetStyle().FramePadding;
  const ImVec2 min = ImGui::GetCursorScreenPos();
  const ImVec2 max(min.x + extent.x + pad.x * 2, min.y + extent.y + pad.y * 2);
  ImGui::GetWindowDrawList()->AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_FrameBg), ImGui::GetStyle().FrameRounding);
  ImGui::SetCursorScreenPos(ImVec2(min.x + pad.x, min.y + pad.y));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool GUI::Button(std::string_view text, std::string_view tooltip) {
  if (!GuiSystem::Ready()) return false;
  const bool pressed = ImGui::Button(Str(text).c_str());
  Tooltip(tooltip);
  return pressed;
}

bool GUI::Toggle(bool value, std::string_view text, std::string_view tooltip) {
  if (!GuiSystem::Ready()) return value;
  ImGui::Checkbox(Str(text).c_str(), &value);
  Tooltip(tooltip);
  return value;
}

void GUI::Space(float pixels) {
  if (!GuiSystem::Ready()) return;
  ImGui::Dummy(ImVec2(pixels, pixels));
}

void GUI::SameLine(float fromRight) {
  if (!GuiSystem::Ready()) return;
  // Both are measured from the window's left: a right edge at 300 and fromRight 80 put the control
  // at 220.
  if (fromRight > 0.0f) ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - fromRight);
  else ImGui::SameLine();
}

void GUI::ScrollView(std::string_view id, Vector2& scroll, float height, bool followBottom,
                     const std::function<void()>& contents) {
  if (!GuiSystem::Ready()) return;
  const std::string name(id);
  auto& memory = System().Memory();
  const std::string key = "scroll:" + name;
  // Leaves one row of controls free below. The floor of 1 matters because BeginChild takes zero or
  // negative heights as relative to the room left.
  if (height <= 0.0f) height = std::max(ImGui::GetContentRegionAvail().y - ImGui::GetFrameHeightWithSpacing(), 1.0f);
  ImGui::BeginChild(name.c_str(), ImVec2(0, height), true);
  // A position the owner changed takes effect from the next frame; until then it is what it says.
  auto it = memory.find(key);
  const bool moved = it != memory.end() && it->second != scroll;
  if (moved) {
    ImGui::SetScrollX(scroll.x);
    ImGui::SetScrollY(scroll.y);
  }
  // Asked before the contents run; the maximum comes from the content already laid out, so lines
  // added this frame do not count as having scrolled away.
  const bool atBottom = !moved && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
  {
    struct End {
      ~End() { ImGui::EndChild(); }
    } end;
    if (contents) contents();
    if (followBottom && atBottom) ImGui::SetScrollHereY(1.0f);
    // Must run before EndChild, while the area is current. After an owner's change ImGui still
    // reports the old position, and reading it back would undo the change.
    if (!moved) scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  }
  memory[key] = scroll;
}

Rect GUI::LastItemRect() {
  if (!GuiSystem::Ready()) return {};
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace engine
