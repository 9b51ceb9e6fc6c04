// The end card of a level (EndGameCTA): a canvas of its own above every other, whose panel fades
// in over a blurred picture with a dark tint, the game's icon (a heart on a white tile with a
// first-aid cross) and a "PLAY NOW" banner that pops in, and then a small looping animation: the
// heart beats, the banner breathes and a hand taps it. With `showFirstImage` a gold star saying
// "LIFE SAVED!" pops up first. The E key shows it (a development aid).
//
// Use, with the level's main camera object (the blur is drawn from there):
//   EndCardParts card = BuildEndCard(scene, mainCameraObject);
//
// The card's images take no pointer hits and its group blocks no input, so it never stands
// between the player and the rest of the UI, shown or not.
#pragma once

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/math/Color.h"
#include "engine/render/Blur.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/endcard/EndGameCTA.h"

namespace content {

struct EndCardLook {
  std::string banner = "PLAY NOW";
  std::string title = "FIRST AID HERO";
  engine::Color bannerColor = engine::Color::FromBytes(52, 199, 89);
  engine::Color tint = engine::Color::FromBytes(10, 18, 40);
  bool showFirstImage = false;
};

struct EndCardParts {
  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<EndGameCTA> card;
  engine::Ref<engine::Blur> blur;  // on the main camera's object, off until the card starts
  engine::Ref<engine::AnimationController> animator;
};

// The card's canvas sorts above every other.
inline constexpr int kEndCardSortOrder = 100;

EndCardParts BuildEndCard(engine::Scene& scene, engine::SceneObject& mainCamera,
                          const EndCardLook& look = {});

}  // namespace content
