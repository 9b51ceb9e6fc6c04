/*
 * Draws a name only if the object has a label.
 */
#include "utils/RandomNameText.h"

#include "engine/ui/Label.h"
#include "utils/RandomName.h"

void RandomNameText::OnCreate() {
  if (auto* text = GetComponent<engine::Label>()) text->text = RandomName::Instance().Get();
}
