/*
 * Builds the debug canvas: a level-variables panel, a panel of buttons that end the level, and two
 * buttons that open them. The variables panel is given templates for its tabs, pages and rows
 * rather than finished ones; each row template adds a field component and fills its references
 * with the widgets it makes. Both panels start hidden, with their controlling component on an
 * object outside the hidden part. The opening buttons are made after the panels because their
 * handlers refer to them, and opening one panel puts the other away.
 */
#include "content/debug/DebugPanels.h"

#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/ui/UiKit.h"
#include "debug/DebugPanelFieldBool.h"
#include "debug/DebugPanelFieldEnum.h"
#include "debug/DebugPanelFieldFloat.h"
#include "debug/DebugPanelFieldInt.h"
#include "debug/DebugPanelFieldVector2.h"
#include "debug/DebugPanelFieldVector3.h"
#include "debug/DebugPanelsAtLevelEnd.h"
#include "debug/DebugWidgetLooks.h"
#include "debug/FPSTracker.h"
#include "debug/GameStateControlPanel.h"
#include "debug/LevelVariablesDebugPanel.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/ToggleGroup.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using namespace content::ui;

using Template = std::shared_ptr<const engine::ObjectTemplate>;

// Reference units. A row is the page's width; vector rows stack one gauge per component.
constexpr float kPanelWidth = 1020.f;
// Measured down from the top edge, the title takes 35 to 125, the tabs 142 to 238 and the page 250
// to 780, which leaves 40 at the bottom. A change here moves the page's lower edge too, since
// PageTemplate derives its height from this.
constexpr float kPanelHeight = 820.f;
// Below the opening buttons, clear of them.
constexpr glm::vec2 kPanelAnchor{0.5f, 0.405f};
constexpr float kPageWidth = 960.f;
constexpr float kRowHeight = 120.f;
// Leaves 420 of the 960 page for the caption, which AddCaption ends at 390.
constexpr float kEditorWidth = 540.f;
constexpr float kCaptionSize = 38.f;

const Color kPanel = palette::kInk;
const Color kWidget{0.24f, 0.27f, 0.36f, 1.f};
const Color kFieldIdle{0.93f, 0.94f, 0.96f, 1.f};
const Color kFieldFocused = Color::White();
const Color kTabOff{0.3f, 0.33f, 0.42f, 1.f};
// The two opening buttons, side by side at the right edge, between the coin counter of the
// in-game view and the breath gauge.
constexpr glm::vec2 kButtonsAnchor{1.f, 0.725f};
// With centres 275 and 95 in from the right edge, a width of 170 gives spans of 360 to 190 and 180
// to 10: a gap of 10 between the buttons and 10 to the edge.
constexpr glm::vec2 kButtonSize{170.f, 84.f};
const Color kButtonColour = palette::kInk.WithAlpha(0.75f);

// The caption at the left of a row.
void AddCaption(SceneObject& row, DebugPanelField& field) {
  SceneObject& name = Place(row, "Name", {0.f, 0.5f}, {200.f, 0.f}, {380.f, kRowHeight});
  engine::Label& label = AddLabel(name, "", kCaptionSize);
  label.alignment = engine::TextAlignment::Left;
  field.fieldName = &label;
}

// A one-line number field: a pale box, the text in ink, a caret while typing.
engine::TextField& MakeNumberField(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 offset, glm::vec2 size) {
  SceneObject& box = Place(parent, name, anchor, offset, size);
  // The look holds the box's image, the label and the text field together; nothing else here ties
  // the typed text to the label that shows it.
  auto& look = box.AddComponent<DebugTextFieldLook>();
  look.image = &AddImage(box, "rounded_panel", kFieldIdle);
  auto& field = box.AddComponent<engine::TextField>();
  field.characterLimit = 16;
  look.field = &field;
  look.label = &AddLabel(Stretch(box, "Text"), "", size.y * 0.42f, palette::kInk);
  look.idleColor = kFieldIdle;
  look.focusedColor = kFieldFocused;
  return field;
}

// [-] [value] [+] and, with `stepField`, a step box at the right end.
FloatGauge& MakeFloatGauge(SceneObject& parent, const std::string& name, glm::vec2 offset,
                           bool stepField) {
  SceneObject& g = Place(parent, name, {1.f, 0.5f}, offset, {kEditorWidth, 100.f});
  auto& gauge = g.AddComponent<FloatGauge>();
  // The parts fit the 540 editor with gaps of 10. With a step box: minus 0 to 90, value 100 to
  // 300, plus 310 to 400, step 410 to 540. Without one the value widens to 100 to 420 and plus
  // ends at 520.
  const float valueWidth = stepField ? 200.f : 320.f;
  gauge.dec = &MakeButton(g, "Dec", "-", {0.f, 0.5f}, {45.f, 0.f}, {90.f, 90.f}, kWidget);
  gauge.valueField = &MakeNumberField(g, "Value", {0.f, 0.5f}, {100.f + valueWidth / 2.f, 0.f},
                                      {valueWidth, 90.f});
  gauge.inc =
      &MakeButton(g, "Inc", "+", {0.f, 0.5f}, {155.f + valueWidth, 0.f}, {90.f, 90.f}, kWidget);
  if (stepField) {
    gauge.stepField = &MakeNumberField(g, "Step", {1.f, 0.5f}, {-65.f, 0.f}, {130.f, 70.f});
    gauge.stepField->text = FloatGauge::Format(0.1f);
  }
  return gauge;
}

// `build` is a plain function pointer with one signature for all rows, so the single-line builders
// take a height they ignore. Both it and the height are copied into the recipe, which can
// therefore run after this call has returned.
Template RowTemplate(const std::string& name, float height,
                     void (*build)(SceneObject& row, float height)) {
  return std::make_shared<engine::ObjectTemplate>(name, [height, build](SceneObject& root) {
    // Reuses a rectangle the root already carries and adds one otherwise, so `rect` is set either
    // way below.
    auto* rect = root.GetComponent<engine::LayoutRectangle>();
    if (!rect) rect = &root.AddComponent<engine::LayoutRectangle>();
    rect->size = {0.f, height};
    build(root, height);
  });
}

// The value is a label, not a text field, so as wired here an int is stepped with the two buttons
// and cannot be typed.
void BuildIntRow(SceneObject& row, float) {
  auto& field = row.AddComponent<DebugPanelFieldInt>();
  AddCaption(row, field);
  SceneObject& g =
      Place(row, "Gauge", {1.f, 0.5f}, {-kEditorWidth / 2.f, 0.f}, {kEditorWidth, 100.f});
  auto& gauge = g.AddComponent<IntGauge>();
  gauge.dec = &MakeButton(g, "Dec", "-", {0.f, 0.5f}, {45.f, 0.f}, {90.f, 90.f}, kWidget);
  gauge.inc = &MakeButton(g, "Inc", "+", {1.f, 0.5f}, {-45.f, 0.f}, {90.f, 90.f}, kWidget);
  gauge.valueText = &AddLabel(Place(g, "Value", {0.5f, 0.5f}, {}, {340.f, 90.f}), "", 42.f);
  field.gauge = &gauge;
}

void BuildFloatRow(SceneObject& row, float) {
  auto& field = row.AddComponent<DebugPanelFieldFloat>();
  AddCaption(row, field);
  field.gauge = &MakeFloatGauge(row, "Gauge", {-kEditorWidth / 2.f, 0.f}, true);
}

void BuildBoolRow(SceneObject& row, float) {
  auto& field = row.AddComponent<DebugPanelFieldBool>();
  AddCaption(row, field);
  SceneObject& track = Place(row, "Toggle", {1.f, 0.5f}, {-110.f, 0.f}, {200.f, 90.f});
  // Image, toggle and look sit on one object, so the whole 200 by 90 track is the switch; it ends
  // 10 short of the row's right edge.
  auto& look = track.AddComponent<DebugToggleLook>();
  look.image = &AddImage(track, "rounded_button", palette::kSuccess);
  field.toggle = &track.AddComponent<engine::Toggle>();
  look.toggle = field.toggle;
  look.label = &AddLabel(Stretch(track, "State"), "", 38.f);
  look.onColor = palette::kSuccess;
  look.offColor = kTabOff;
}

void BuildEnumRow(SceneObject& row, float) {
  auto& field = row.AddComponent<DebugPanelFieldEnum>();
  AddCaption(row, field);
  engine::Button& button = MakeButton(row, "Value", "", {1.f, 0.5f}, {-kEditorWidth / 2.f, 0.f},
                                      {kEditorWidth, 90.f}, palette::kAccentBlue);
  field.valueButton = &button;
  // Relies on MakeButton putting a label under the button even for an empty caption, since the
  // next line sets that label's size.
  field.valueText = button.Object().GetComponentInChildren<engine::Label>();
  field.valueText->fontSize = 36.f;
}

// One gauge per component, top to bottom, each with its axis letter.
template <class Row>
void BuildVectorRow(SceneObject& row, float height,
                    std::initializer_list<engine::Ref<FloatGauge>*> gauges) {
  // Three letters, so at most three gauges may be passed.
  static constexpr const char* kAxes[] = {"x", "y", "z"};
  int i = 0;
  // The list holds the addresses of the field's own references, so each gauge is stored straight
  // into the component.
  for (engine::Ref<FloatGauge>* gauge : gauges) {
    // Centres of equal bands from the top: 120, 0 and -120 in a row 360 high, 60 and -60 in one
    // 240 high. The height passed must therefore be kRowHeight times the number of gauges.
    const float y = height / 2.f - kRowHeight * (static_cast<float>(i) + 0.5f);
    *gauge = &MakeFloatGauge(row, std::string("Gauge") + kAxes[i], {-kEditorWidth / 2.f, y}, false);
    SceneObject& axis = Place(row, std::string("Axis") + kAxes[i], {1.f, 0.5f},
                              {-kEditorWidth - 30.f, y}, {50.f, 90.f});
    AddLabel(axis, kAxes[i], 36.f, palette::kGold);
    ++i;
  }
  (void)sizeof(Row);
}

void BuildVector2Row(SceneObject& row, float height) {
  auto& field = row.AddComponent<DebugPanelFieldVector2>();
  AddCaption(row, field);
  // Lifts the caption from the row's middle to the first gauge's line: 240 / 2 - 60 = 60.
  // AddCaption must come first, as it sets fieldName.
  field.fieldName->Object().GetComponent<engine::LayoutRectangle>()->anchoredPosition.y =
      height / 2.f - kRowHeight / 2.f;
  BuildVectorRow<DebugPanelFieldVector2>(row, height, {&field.xGauge, &field.yGauge});
}

void BuildVector3Row(SceneObject& row, float height) {
  auto& field = row.AddComponent<DebugPanelFieldVector3>();
  AddCaption(row, field);
  field.fieldName->Object().GetComponent<engine::LayoutRectangle>()->anchoredPosition.y =
      height / 2.f - kRowHeight / 2.f;
  BuildVectorRow<DebugPanelFieldVector3>(row, height,
                                         {&field.xGauge, &field.yGauge, &field.zGauge});
}

Template TabTemplate() {
  return std::make_shared<engine::ObjectTemplate>("CategoryTab", [](SceneObject& root) {
    auto& rect = root.AddComponent<engine::LayoutRectangle>();
    rect.size = {kPageWidth / 3.f, 96.f};
    // The tab component stays on the slot and points to the toggle and the label on the face below
    // it.
    auto& tab = root.AddComponent<DebugPanelCategoryTab>();
    // The visible tab is a little narrower than its slot, so neighbours stand apart.
    SceneObject& face = Stretch(root, "Face");
    face.GetComponent<engine::LayoutRectangle>()->size = {-12.f, -6.f};
    auto& look = face.AddComponent<DebugToggleLook>();
    look.image = &AddImage(face, "rounded_button", kTabOff);
    tab.toggle = &face.AddComponent<engine::Toggle>();
    look.toggle = tab.toggle;
    look.onColor = palette::kAccentBlue;
    look.offColor = kTabOff;
    tab.categoryName = &AddLabel(Stretch(face, "Name"), "", 30.f);
  });
}

Template PageTemplate() {
  return std::make_shared<engine::ObjectTemplate>("CategoryContent", [](SceneObject& root) {
    auto& rect = root.AddComponent<engine::LayoutRectangle>();
    // Anchor and pivot both at the top middle make the position that of the page's top edge, so
    // changing the height moves only the lower edge.
    rect.anchorMin = rect.anchorMax = {0.5f, 1.f};
    rect.pivot = {0.5f, 1.f};
    rect.anchoredPosition = {0.f, -250.f};
    rect.size = {kPageWidth, kPanelHeight - 290.f};
    root.AddComponent<DebugPanelCategoryContent>().content = &root;
  });
}

LevelVariablesDebugPanel& BuildLevelVariablesPanel(SceneObject& canvas) {
  SceneObject& root = Stretch(canvas, "LevelVariablesDebugPanel");
  auto& panel = root.AddComponent<LevelVariablesDebugPanel>();

  // The shade behind an open panel: it keeps taps off the level while the panel is up.
  panel.background = &AddImage(Stretch(root, "Background"), "", palette::kDim);
  // Only the image is switched off, whereas the body below is deactivated as an object; the root
  // is left active, and with it the panel component.
  panel.background->SetEnabled(false);

  SceneObject& body = Place(root, "PanelContent", kPanelAnchor, {}, {kPanelWidth, kPanelHeight});
  body.SetActive(false);
  panel.panelContent = &body;
  MakeRoundedCard(body, "Card", {0.5f, 0.5f}, {kPanelWidth, kPanelHeight}, kPanel);
  AddLabel(Place(body, "Title", {0.5f, 1.f}, {0.f, -80.f}, {kPageWidth, 90.f}), "LEVEL VARIABLES",
           56.f, palette::kGold);
  SceneObject& tabs = Place(body, "Tabs", {0.5f, 1.f}, {0.f, -190.f}, {kPageWidth, 96.f});
  panel.tabContainer = &tabs;
  panel.categoryGroup = &body.AddComponent<engine::ToggleGroup>();

  panel.categoryTabTemplate = TabTemplate();
  panel.categoryContentTemplate = PageTemplate();
  panel.intFieldTemplate = RowTemplate("IntField", kRowHeight, BuildIntRow);
  panel.floatFieldTemplate = RowTemplate("FloatField", kRowHeight, BuildFloatRow);
  panel.boolFieldTemplate = RowTemplate("BoolField", kRowHeight, BuildBoolRow);
  panel.enumFieldTemplate = RowTemplate("EnumField", kRowHeight, BuildEnumRow);
  // The multiple must match the number of gauges the builder passes, two here and three in the
  // next line, as each gets a band of kRowHeight.
  panel.vector2FieldTemplate = RowTemplate("Vector2Field", 2.f * kRowHeight, BuildVector2Row);
  panel.vector3FieldTemplate = RowTemplate("Vector3Field", 3.f * kRowHeight, BuildVector3Row);
  return panel;
}

// Returns what shows while the panel is open.
SceneObject& BuildGameStatePanel(SceneObject& canvas) {
  SceneObject& root = Stretch(canvas, "GameStateControlPanel");
  auto& panel = root.AddComponent<GameStateControlPanel>();
  // Open: a shade that keeps taps off the level (a tap on it closes the panel) and the card.
  SceneObject& body = Stretch(root, "GameStatePanelBody");
  // The panel component sits on the root, outside the body, so hiding the body does not deactivate
  // it.
  body.SetActive(false);
  // The shade is made before the card so that the card lies over it and takes taps first.
  SceneObject& shade = Stretch(body, "Shade");
  AddImage(shade, "", palette::kDim);
  shade.AddComponent<engine::Button>().OnClick.Subscribe([body = engine::Ref<SceneObject>(body)] {
    if (body) body->SetActive(false);
  });
  constexpr glm::vec2 kCardSize{kPanelWidth, 780.f};
  SceneObject& card = Place(body, "Card", kPanelAnchor, {}, kCardSize);
  // A tap on the card between its buttons stays on the card rather than reaching the shade.
  AddImage(card, "", Color::Clear());
  MakeRoundedCard(card, "Face", {0.5f, 0.5f}, kCardSize, kPanel);
  AddLabel(Place(card, "Title", {0.5f, 1.f}, {0.f, -80.f}, {kPageWidth, 90.f}), "END THE LEVEL",
           56.f, palette::kGold);

  struct Choice {
    const char* name;
    const char* caption;
    void (GameStateControlPanel::*operation)();
  };
  const Choice wins[] = {
      {"WinEmpty", "WIN", &GameStateControlPanel::WinEmpty},
      {"WinScore", "WIN SCORE", &GameStateControlPanel::WinScore},
      {"WinStarReward", "WIN STARS $", &GameStateControlPanel::WinStarReward},
      {"WinScoreRewardRV", "WIN $ + RV", &GameStateControlPanel::WinScoreRewardRV}};
  const Choice fails[] = {
      {"FailEmpty", "FAIL", &GameStateControlPanel::FailEmpty},
      {"FailScore", "FAIL SCORE", &GameStateControlPanel::FailScore},
      {"FailScoreReward", "FAIL $", &GameStateControlPanel::FailScoreReward},
      {"FailScoreRewardRV", "FAIL $ + RV", &GameStateControlPanel::FailScoreRewardRV}};
  const auto column = [&](const Choice* choices, float x, Color colour) {
    // A pointer carries no length, so both tables must hold exactly four choices.
    for (int i = 0; i < 4; ++i) {
      const Choice& c = choices[i];
      // Measured from the card's top, the centres are at 200, 350, 500 and 650, so buttons 120
      // high stand 30 apart and the last ends at 710 of 780.
      const float y = -200.f - 150.f * static_cast<float>(i);
      MakeButton(card, c.name, c.caption, {x, 1.f}, {0.f, y}, {440.f, 120.f}, colour)
          .OnClick.Subscribe([panel = engine::Ref<GameStateControlPanel>(panel),
                              body = engine::Ref<SceneObject>(body), op = c.operation] {
            if (body) body->SetActive(false);  // out of the way of the result screen
            if (panel) (panel.Get()->*op)();
          });
    }
  };
  column(wins, 0.27f, palette::kSuccess);
  column(fails, 0.73f, palette::kWarning);
  return body;
}

}  // namespace

void BuildDebugPanels(engine::Scene& scene) {
  SceneObject& canvas = MakeCanvas(scene, "DebugPanels", kDebugPanelsSortOrder);
  LevelVariablesDebugPanel& variables = BuildLevelVariablesPanel(canvas);
  SceneObject& gameState = BuildGameStatePanel(canvas);
  // The opening buttons after the panels, over their shades, so that each closes its panel too.
  SceneObject& openers = Stretch(canvas, "Openers");
  variables.togglePanelButton = &MakeButton(openers, "LevelVariablesButton", "VARS", kButtonsAnchor,
                                            {-275.f, 0.f}, kButtonSize, kButtonColour);
  MakeButton(openers, "GameStateButton", "END", kButtonsAnchor, {-95.f, 0.f}, kButtonSize,
             kButtonColour)
      .OnClick.Subscribe([body = engine::Ref<SceneObject>(gameState),
                          vars = engine::Ref<LevelVariablesDebugPanel>(variables)] {
        if (!body) return;
        body->SetActive(!body->ActiveSelf());
        // TogglePanel flips the state, so it is called only when the variables panel is open. The
        // game-state panel is tested after its own flip above, so closing it leaves the other
        // alone.
        if (body->ActiveSelf() && vars && vars->IsOpened()) vars->TogglePanel();
      });
  // One panel at a time: opening the variables puts the game-state panel away.
  variables.togglePanelButton->OnClick.Subscribe([body = engine::Ref<SceneObject>(gameState)] {
    if (body) body->SetActive(false);
  });
  auto& atEnd = canvas.AddComponent<DebugPanelsAtLevelEnd>();
  atEnd.openers = &openers;
  atEnd.variables = &variables;
  atEnd.gameStatePanel = &gameState;
  scene.CreateObject("FPSTracker").AddComponent<FPSTracker>();
}

}  // namespace content
