// The person's name tag on the main menu: a dark pill with a flag and a first name drawn from the
// game's resources, kept over the person's chest through the main camera. It belongs to the menu
// view, so it fades out with it when the level starts, and it takes no touches.
#pragma once

#include "content/doll/Doll.h"
#include "engine/scene/SceneObject.h"

namespace content::ui {

engine::SceneObject& BuildPersonTag(engine::SceneObject& menuRoot, const DollParts& doll);

}  // namespace content::ui
