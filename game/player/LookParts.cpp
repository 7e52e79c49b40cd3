/*
 * Dresses a figure from a catalog row. Start and Update both go through FollowWorn, which compares
 * the wardrobe's worn id with the last applied one and calls Apply on a difference, so an
 * unchanged look costs no repainting.
 */
#include "game/player/LookParts.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/Game.h"
#include "game/player/IWardrobe.h"

namespace Player {

namespace {

const std::string& WordFor(const LookRow& look, LookParts::Slot slot) {
  switch (slot) {
    case LookParts::Slot::Pattern: return look.Pattern;
    case LookParts::Slot::Eyes: return look.Eyes;
    case LookParts::Slot::Hat: return look.Hat;
    case LookParts::Slot::Tip: return look.Tip;
  }
  // Reached only by a value outside the enum; the cases above cover every slot.
  return look.Hat;
}

engine::Color ColorFor(const LookRow& look, LookParts::Paint paint) {
  constexpr engine::Color kFallback{0.96f, 0.6f, 0.14f, 1.0f};
  switch (paint) {
    case LookParts::Paint::Body: return LookColor(look.Body, kFallback);
    case LookParts::Paint::Belly: return LookColor(look.Belly, engine::Color::white());
    case LookParts::Paint::Pattern: return LookColor(look.PatternColor, kFallback);
    case LookParts::Paint::Hat: return LookColor(look.HatColor, engine::Color::white());
    case LookParts::Paint::Tip: return LookColor(look.TipColor, kFallback);
  }
  return kFallback;
}

}  // namespace

void LookParts::Apply(const LookRow& look) {
  for (const Variant& variant : variants) {
    // A word that no variant of the slot carries hides the whole slot.
    if (variant.group) variant.group->SetActive(variant.word == WordFor(look, variant.slot));
  }
  for (const Painted& part : painted) {
    if (!part.object) continue;
    const engine::Color color = ColorFor(look, part.paint);
    if (auto* renderer = part.object->GetComponent<engine::MeshRenderer>()) renderer->GetMaterial().color = color;
    if (auto* image = part.object->GetComponent<engine::Image>()) {
      // Only red, green and blue come from the look; the image keeps its own alpha, so a
      // translucent picture stays translucent.
      image->SetColor({color.r, color.g, color.b, image->Color().a});
    }
  }
  _applied = look.Id;
}

void LookParts::Start() { FollowWorn(); }

void LookParts::Update() { FollowWorn(); }

void LookParts::FollowWorn() {
  if (!followWorn) return;
  const IWardrobe* wardrobe = TAK::Game::Wardrobe();
  if (!wardrobe) return;
  const std::string worn = wardrobe->Worn();
  if (worn == _applied) return;
  // An id the catalog lacks leaves the figure as it is and _applied unchanged, so the lookup
  // repeats at the next Update.
  if (const LookRow* look = WardrobeCatalog::Instance().Find(worn)) Apply(*look);
}

}  // namespace Player
