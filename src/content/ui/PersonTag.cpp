#include "content/ui/PersonTag.h"

#include "content/Palette.h"
#include "content/ui/FlagArt.h"
#include "content/ui/UiKit.h"
#include "ui/UIFollowWorldPosition.h"
#include "utils/RandomFlagSprite.h"
#include "utils/RandomNameText.h"

namespace content::ui {

engine::SceneObject& BuildPersonTag(engine::SceneObject& menuRoot, const DollParts& doll) {
  (void)FlagArt::Names();  // the flags are on the sheet wherever a tag is built
  // Anchored at the canvas centre, as the follow expects; the pivot below the pill's bottom edge
  // puts the pill above the body on screen, clear of a raised arm. It follows the hips, the
  // middle of a body lying across the screen, so that it stays clear of the menu's side column.
  engine::SceneObject& tag = Place(menuRoot, "PersonTag", {0.5f, 0.5f}, {0, 0}, {400, 110});
  tag.GetComponent<engine::LayoutRectangle>()->pivot = {0.5f, -1.6f};
  AddImage(tag, "rounded_button", palette::kInk.WithAlpha(0.55f)).raycastTarget = false;
  tag.AddComponent<UIFollowWorldPosition>().worldObjectToFollow = doll.parts[kHips];

  engine::SceneObject& flag = Place(tag, "Flag", {0.f, 0.5f}, {75, 0}, {84, 84});
  AddImage(flag, "").raycastTarget = false;
  flag.AddComponent<RandomFlagSprite>();

  engine::SceneObject& name = Place(tag, "Name", {0.5f, 0.5f}, {45, 0}, {280, 90});
  AddLabel(name, "", 58.f, palette::kText);
  name.AddComponent<RandomNameText>();
  return tag;
}

}  // namespace content::ui
