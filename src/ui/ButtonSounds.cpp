#include "ui/ButtonSounds.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void ButtonSounds::OnFirstFrame() {
  for (engine::SceneObject* root : Object().GetScene().RootObjects())
    if (root) Listen(*root);
}

void ButtonSounds::Listen(engine::SceneObject& object) {
  std::vector<engine::Button*> buttons;
  object.GetComponents(buttons);
  for (engine::Button* button : buttons) {
    // Heard after the button's own handlers: a click that loads a scene still sounds, since the
    // load waits for the end of the frame.
    button->OnClick.Subscribe([self = engine::Ref<ButtonSounds>(this)] {
      if (!self) return;
      if (engine::AudioSource* audio = self->Audio.Get()) audio->PlayOneShot(kTapSound);
    });
    ++m_Buttons;
  }
  for (engine::SceneObject* child : object.Children())
    if (child) Listen(*child);
}
