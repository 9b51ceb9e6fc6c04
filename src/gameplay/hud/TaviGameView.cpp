/*
 * Scales the instruction box in or out and plays the check mark, both through the host's shared
 * tweens. The box's width is set at once while its scale takes 0.3 s. Unset widgets are skipped.
 */
#include "gameplay/hud/TaviGameView.h"

#include <cctype>

#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Utf8.h"

namespace {

// Counts code points, not bytes, so a two-byte letter widens the box once.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count)
    engine::NextCodepoint(text, i);
  return count;
}

}  // namespace

void TaviGameView::OnCreate() {
  CustomizableGameView::OnCreate();
  if (engine::LayoutRectangle* box = InfoContainer.Get())
    box->GetTransform().SetLocalScale(glm::vec3(0.f));
}

void TaviGameView::SetText(std::string_view text) {
  std::string upper(text);
  // The unsigned char cast keeps bytes above 127 within toupper's valid range.
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (engine::Label* label = InfoText.Get()) label->text = upper;
  engine::LayoutRectangle* box = InfoContainer.Get();
  if (!box) return;
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  tweens.LocalScaleTo(box->GetTransform(), text.empty() ? 0.f : 1.f, 0.3f);
  // Ten characters give 30 * 10 + 264 = 564 units.
  box->size.x = BoxWidth(CharacterCount(text));
}

void TaviGameView::SetSuccess() {
  if (engine::AudioSource* audio = CheckSound.Get()) audio->PlayOneShot("check");
  engine::Image* check = CheckImage.Get();
  if (!check) return;
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  engine::ImageAlphaTo(tweens, *check, 1.f, 0.1f);
  check->GetTransform().SetLocalScale(glm::vec3(2.f));
  tweens.LocalScaleTo(check->GetTransform(), 1.f, 0.3f);
  // With 1.3 the delay is 1.2 s, so the 0.1 s fade ends at CheckDuration.
  engine::ImageAlphaTo(tweens, *check, 0.f, 0.1f).SetDelay(CheckDuration - 0.1f);
}

void TaviGameView::OnFrame() {
  if (engine::DevelopmentKeyDown("A")) SetSuccess();
  CustomizableGameView::OnFrame();
}
