// One tile of the gallery: the faces of a level not yet completed and of a completed one, its
// picture, padlock, number, stars and the video badge of a locked bonus level. The gallery sets
// them; the tile itself only holds them (and the button the gallery gives it).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class GalleryLevel : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> openHolder;
  engine::Ref<engine::SceneObject> openBackground;
  engine::Ref<engine::SceneObject> completedHolder;
  engine::Ref<engine::SceneObject> completedBackground;
  engine::Ref<engine::SceneObject> completedBackgroundBonus;
  engine::Ref<engine::Image> levelSprite;
  engine::Ref<engine::Image> lockSprite;
  engine::Ref<engine::Label> numText;
  engine::Ref<engine::SceneObject> stars;
  engine::Ref<engine::SceneObject> star1;
  engine::Ref<engine::SceneObject> star1Full;
  engine::Ref<engine::SceneObject> star2;
  engine::Ref<engine::SceneObject> star2Full;
  engine::Ref<engine::SceneObject> star3;
  engine::Ref<engine::SceneObject> star3Full;
  engine::Ref<engine::SceneObject> rv;
  // Optional: shown on a tile that a tap opens now (not completed, not locked).
  engine::Ref<engine::SceneObject> playHint;
};
