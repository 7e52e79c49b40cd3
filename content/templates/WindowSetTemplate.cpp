/*
 * Registers a template that builds the modal windows as one tree: a full-screen root with the
 * loader, an invisible backdrop, then three inactive windows. Each window starts from Window,
 * which lays down shadow, panel and badge; its own function adds labels and buttons on top and
 * attaches the component that runs it. Buttons and link text reach that component through its
 * fields, and the windows reach the loader the same way. Siblings are drawn in the order they are
 * created, so moving a creation step changes what covers what.
 */
#include "content/templates/WindowSetTemplate.h"

#include <string>

#include "content/templates/ClimberFace.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/SystemWindow.h"
#include "game/boot/WindowLoader.h"
#include "game/core/ModalBackdrop.h"
#include "game/services/GDPRWindow.h"
#include "game/services/LinkText.h"
#include "game/services/RateUsWindow.h"

namespace content {

namespace {

// White rounded panels with a soft shadow, dark type, one saturated main button.
constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.0f};
// Constants taken from ui::kWindowStyle follow the style shared with the other windows; the
// colours and sizes written out here belong to this set alone.
constexpr engine::Color kPanel = ui::kWindowStyle.panel;
constexpr engine::Color kShadow = ui::kWindowStyle.shadow;
constexpr engine::Color kTitle{0.12f, 0.15f, 0.27f, 1.0f};
constexpr engine::Color kBody{0.34f, 0.37f, 0.48f, 1.0f};
constexpr engine::Color kMainButton = ui::kWindowStyle.mainButton;
constexpr engine::Color kGoButton = ui::kWindowStyle.goButton;
constexpr engine::Color kQuietButton = ui::kWindowStyle.quietButton;
constexpr engine::Color kButtonText = ui::kWindowStyle.buttonText;
constexpr engine::Color kQuietText{0.38f, 0.41f, 0.52f, 1.0f};
constexpr engine::Color kStar{1.0f, 0.76f, 0.12f, 1.0f};

constexpr float kCornerRadius = ui::kWindowStyle.cornerRadius;
constexpr float kWindowWidth = ui::kWindowStyle.panelWidth;
// The shadow is as large as the opaque panel above it, so a drop of 16 leaves it showing along the
// bottom edge and the lower corners.
constexpr engine::Vector2 kShadowOffset{0.0f, -16.0f};
constexpr float kBadgeSize = 190.0f;
// Added once to the diameter: the ring is 216 across, which leaves 13 on each side of the badge.
constexpr float kBadgeRing = 26.0f;  // white border around the badge
constexpr float kTextWidth = 800.0f;
constexpr int kTitleSize = ui::kWindowStyle.titleSize;
constexpr int kBodySize = ui::kWindowStyle.bodySize;
constexpr int kButtonTextSize = ui::kWindowStyle.buttonTextSize;
constexpr int kQuietButtonTextSize = ui::kWindowStyle.quietButtonTextSize;
constexpr engine::Vector2 kMainButtonSize{720.0f, ui::kWindowStyle.buttonHeight};
constexpr engine::Vector2 kQuietButtonSize{720.0f, 124.0f};
constexpr int kStarCount = 5;
constexpr float kStarSize = 74.0f;
// Distance between star centres. The turned square measures about 105 from tip to tip (74 times
// 1.414), so neighbours stay roughly 7 apart; a larger kStarSize needs a larger gap.
constexpr float kStarGap = 112.0f;
constexpr float kStarCorner = 3.0f;

// Both links on one line, terms first: the consent window opens link 0 as the terms of use.
constexpr const char* kConsentTitle = "Welcome!";
constexpr const char* kConsentText = "Please read and accept our|[Terms of Use] and [Privacy Policy].";
constexpr const char* kConsentButton = "ACCEPT & PLAY";
constexpr const char* kUpdateTitle = "Update needed";
constexpr const char* kUpdateText = "A new version of Skyswing is out.\nUpdate it to keep swinging!";
constexpr const char* kUpdateButton = "UPDATE";
constexpr const char* kRateTitle = "Enjoying Skyswing?";
constexpr const char* kRateText = "Give us five stars in the store:\nit helps other climbers find us!";
constexpr const char* kRateButton = "RATE NOW";
constexpr const char* kRateLaterButton = "Later";

// Where things sit on a window, from its centre.
constexpr float kShortWindow = 760.0f;
constexpr float kTallWindow = 980.0f;
// 860 wide on a panel of 920, so 30 stays free on either side.
constexpr engine::Vector2 kTitleBox{kTextWidth + 60.0f, 120.0f};
constexpr engine::Vector2 kTextBox{kTextWidth, 170.0f};
// As wide as the title, so the second line holds both links whole: a link broken over two lines
// is drawn plain and its tap box misses its words.
constexpr engine::Vector2 kConsentTextBox{kTitleBox.x, kTextBox.y};
// Rows of the short window, whose edges lie at 380 and -380. The badge ring reaches down to 272,
// the title box spans 250 to 130, the text 105 to -65 and the button -147 to -303. Changing a
// height or a box means checking that these spans still keep apart.
constexpr float kShortTitleY = 190.0f;
constexpr float kShortTextY = 20.0f;
constexpr float kShortButtonY = -225.0f;
// Rows of the tall window, with edges at 490 and -490: the ring reaches down to 382, the title box
// spans 360 to 240, the stars about 232 to 128, the text 120 to -50, the main button -97 to -253
// and the quiet one -288 to -412.
constexpr float kTallTitleY = 300.0f;
constexpr float kStarsY = 180.0f;
constexpr float kTallTextY = 35.0f;
constexpr float kTallButtonY = -175.0f;
constexpr float kLaterButtonY = -350.0f;

// An inactive window of `height`: shadow, panel and the badge on its top edge.
engine::GameObject* Window(engine::Transform* parent, const char* name, float height) {
  engine::GameObject* window = ui::Object(name, parent);
  ui::Place(window, {0.0f, 0.0f}, {kWindowWidth, height});
  // The shadow has to come before the panel, which then covers all but its lower strip.
  engine::GameObject* shadow = ui::Object("Shadow", &window->transform());
  ui::Place(shadow, kShadowOffset, {kWindowWidth, height});
  ui::AddRounded(shadow, kShadow, kCornerRadius)->SetRaycastTarget(false);
  engine::GameObject* panel = ui::Object("Panel", &window->transform());
  ui::Stretch(panel);
  ui::AddRounded(panel, kPanel, kCornerRadius);  // takes the clicks that miss the buttons
  window->AddComponent<TAK::ModalBackdrop>();    // and their presses, kept off the climber
  // Half the height up from the centre is the top edge, so the upper half of the ring stands above
  // the panel: at 380 for a height of 760.
  const engine::Vector2 badgeAt{0.0f, height * 0.5f};
  engine::GameObject* ring = ui::Object("BadgeRing", &window->transform());
  ui::Place(ring, badgeAt, {kBadgeSize + kBadgeRing, kBadgeSize + kBadgeRing});
  // Has the panel's own colour, so ring and panel merge into one outline.
  ui::AddPill(ring, kPanel);
  AddClimberFace(&window->transform(), "Badge", badgeAt, kBadgeSize);
  // What the callers add from here on lands on an inactive window, so its script has its button
  // and text fields filled before the window is first shown.
  window->SetActive(false);
  return window;
}

engine::Text* Label(engine::Transform* parent, const char* name, const std::string& text, int size, engine::Color color,
                    engine::Vector2 at, engine::Vector2 box) {
  engine::GameObject* object = ui::Object(name, parent);
  ui::Place(object, at, box);
  return ui::AddLabel(object, text, size, color);
}

engine::Button* Button(engine::Transform* parent, const char* name, const std::string& text, engine::Vector2 at,
                       engine::Vector2 size, engine::Color color, engine::Color textColor, int textSize) {
  engine::GameObject* object = ui::Object(name, parent);
  ui::Place(object, at, size);
  ui::AddPill(object, color);
  auto* button = object->AddComponent<engine::Button>();
  // A child of the button's own size with no offset, so the centred text sits in the middle of the
  // pill and moves and hides with it.
  Label(&object->transform(), "Label", text, textSize, textColor, {0.0f, 0.0f}, size);
  return button;
}

TAK::SystemWindow* HardUpdateWindow(engine::Transform* parent) {
  engine::GameObject* window = Window(parent, "hardUpdateWindow", kShortWindow);
  Label(&window->transform(), "Title", kUpdateTitle, kTitleSize, kTitle, {0.0f, kShortTitleY}, kTitleBox);
  Label(&window->transform(), "Text", kUpdateText, kBodySize, kBody, {0.0f, kShortTextY}, kTextBox);
  auto* system = window->AddComponent<TAK::SystemWindow>();
  system->button = Button(&window->transform(), "button", kUpdateButton, {0.0f, kShortButtonY}, kMainButtonSize,
                          kMainButton, kButtonText, kButtonTextSize);
  return system;
}

TAK::GDPR::UI::GDPRWindow* ConsentWindow(engine::Transform* parent) {
  engine::GameObject* window = Window(parent, "gdprWindow", kShortWindow);
  Label(&window->transform(), "Title", kConsentTitle, kTitleSize, kTitle, {0.0f, kShortTitleY}, kTitleBox);
  engine::GameObject* textObject = ui::Object("linkText", &window->transform());
  ui::Place(textObject, {0.0f, kShortTextY}, kConsentTextBox);
  // Added directly, not through Label, which would make a plain Text and turn its raycast target
  // off, while the links have to take taps. The size, colour and centring below repeat what Label
  // gives the text of the other windows.
  auto* text = textObject->AddComponent<TAK::Components::LinkText>();
  text->SetText(kConsentText);
  text->SetFontSize(kBodySize);
  text->SetColor(kBody);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  auto* consent = window->AddComponent<TAK::GDPR::UI::GDPRWindow>();
  consent->linkText = text;
  consent->submitButton = Button(&window->transform(), "submitButton", kConsentButton, {0.0f, kShortButtonY},
                                 kMainButtonSize, kGoButton, kButtonText, kButtonTextSize);
  return consent;
}

// A star of two squares, one turned by 45 degrees.
void Star(engine::Transform* parent, int index, engine::Vector2 at) {
  engine::GameObject* star = ui::Object("Star" + std::to_string(index), parent);
  ui::Place(star, at, {kStarSize, kStarSize});
  // The second square adds four more tips between the corners of the first, giving eight. Both
  // angles are literals, so the comparison with 0.0f that picks the name is exact.
  for (const float turn : {0.0f, 45.0f}) {
    engine::GameObject* square = ui::Object(turn == 0.0f ? "Square" : "Turned", &star->transform());
    ui::Stretch(square);
    // A turn about z stays in the plane of the canvas. Stretch does not touch the rotation, so
    // both squares keep the star's full size.
    square->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, turn));
    ui::AddRounded(square, kStar, kStarCorner)->SetRaycastTarget(false);
  }
}

TAK::RateUsWindow* RateWindow(engine::Transform* parent) {
  engine::GameObject* window = Window(parent, "rateusWindow", kTallWindow);
  Label(&window->transform(), "Title", kRateTitle, kTitleSize, kTitle, {0.0f, kTallTitleY}, kTitleBox);
  for (int i = 0; i < kStarCount; ++i) {
    // Subtracting half of (count - 1) centres the row: five stars land at -224, -112, 0, 112 and
    // 224. An even count works too; four would give -168, -56, 56 and 168.
    Star(&window->transform(), i, {(static_cast<float>(i) - (kStarCount - 1) * 0.5f) * kStarGap, kStarsY});
  }
  Label(&window->transform(), "Text", kRateText, kBodySize, kBody, {0.0f, kTallTextY}, kTextBox);
  auto* rate = window->AddComponent<TAK::RateUsWindow>();
  rate->submitButton = Button(&window->transform(), "submitButton", kRateButton, {0.0f, kTallButtonY}, kMainButtonSize,
                              kGoButton, kButtonText, kButtonTextSize);
  // As wide as the main button, so their edges line up, but lower and in quieter colours.
  rate->cancelButton = Button(&window->transform(), "cancelButton", kRateLaterButton, {0.0f, kLaterButtonY},
                              kQuietButtonSize, kQuietButton, kQuietText, kQuietButtonTextSize);
  return rate;
}

}  // namespace

void RegisterWindowSetTemplate() {
  // The builder captures nothing and works from constants, so each run makes a fresh, independent
  // tree.
  engine::Resources::RegisterTemplate(kWindowSetTemplatePath, [] {
    // The root has no parent yet; its stretched anchors take effect against the canvas it is put
    // under.
    engine::GameObject* root = ui::Object("WindowLoader", nullptr);
    ui::Stretch(root);
    // First child of the root, so the windows created after it are drawn over it and get the
    // clicks before it does.
    engine::GameObject* backdrop = ui::Object("blackout", &root->transform());
    ui::Stretch(backdrop);
    auto* loader = root->AddComponent<TAK::WindowLoader>();
    // The colour's alpha is 0, so as built the backdrop catches clicks without darkening the
    // scene.
    loader->blackout = ui::AddImage(backdrop, kBackdrop);  // while shown it keeps clicks off the scene
    backdrop->AddComponent<TAK::ModalBackdrop>();           // and its presses off the climber
    // The functions return the window's script, not its object, and the loader keeps these
    // pointers. Among siblings the later one lies on top, should two windows ever be active
    // together.
    loader->hardUpdateWindow = HardUpdateWindow(&root->transform());
    loader->gdprWindow = ConsentWindow(&root->transform());
    loader->rateusWindow = RateWindow(&root->transform());
    return root;
  });
}

}  // namespace content
