/*
 * Plays one tap sound for presses on a scene's controls. On the first frame it walks the tree
 * under each root object and subscribes to the buttons and toggles it finds; their events all end
 * in Tap, which lets one sound through per frame.
 */
#include "ui/ButtonSounds.h"

#include <vector>

#include "engine/host/Host.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

void ButtonSounds::OnFirstFrame() {
  for (engine::SceneObject* root : Object().GetScene().RootObjects())
    if (root) Listen(*root);
}

// Recurses through the children. Visited objects are not remembered, so hand over each subtree
// once: a second walk subscribes its controls again and counts them twice.
void ButtonSounds::Listen(engine::SceneObject& object) {
  // The handlers hold a Ref: the controls may outlive this listener by a frame.
  const engine::Ref<ButtonSounds> self(this);
  std::vector<engine::Button*> buttons;
  object.GetComponents(buttons);
  for (engine::Button* button : buttons) {
    button->OnClick.Subscribe([self] {
      if (self) self->Tap();
    });
    ++m_Controls;
  }
  std::vector<engine::Toggle*> toggles;
  object.GetComponents(toggles);
  for (engine::Toggle* toggle : toggles) {
    toggle->OnValueChanged.Subscribe([self](bool) {
      if (self && engine::Input().PointerReleasedThisFrame()) self->Tap();
    });
    ++m_Controls;
  }
  for (engine::SceneObject* child : object.Children())
    if (child) Listen(*child);
}

void ButtonSounds::Tap() {
  const std::int64_t frame = engine::Time().FrameCount();
  if (frame == m_LastTapFrame) return;
  m_LastTapFrame = frame;
  if (engine::AudioSource* audio = Audio.Get()) audio->PlayOneShot(kTapSound);
}
