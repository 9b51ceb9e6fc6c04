// The rescue-breath step of a level: the breath gauge on the HUD (BreathManager) and the step
// itself (BreathStep) with its two face cameras and the rescuer's hands.
//
// Use, in a level builder, after the doll, the hands and the in-game view exist:
//
//   BreathGaugeParts gauge = BuildBreathGauge(gameViewRoot, doll);
//   BreathStep& breaths = BuildBreathStep(scene, &stepsObject, doll, hands);
//   stepManager.Steps.push_back(&breaths);
//
// The doll is expected to lie on its back along x (head towards +x, or towards -x for the
// inverted orientation), as a level lays it; the cameras and the hands are placed from where its
// head and hips are when the builder runs, and the other orientation is taken as the mirror image
// about the hips' x.
#pragma once

#include <vector>

#include "content/doll/Doll.h"
#include "content/doll/Hands.h"
#include "content/steps/BreathGaugeLook.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameplay/breath/BreathManager.h"
#include "gameplay/breath/BreathStep.h"

namespace content {

struct BreathGaugeParts {
  engine::Ref<BreathManager> manager;
  engine::Ref<engine::GroupAlpha> panel;          // starts at alpha 0; the gauge fades it
  engine::Ref<engine::SceneObject> frame;         // the vertical gauge that swells with the fill
  engine::Ref<engine::Label> label;               // "Hold" / "Release"
  engine::Ref<BreathGaugeLook> look;              // the button's, fill's and warning's looks
  std::vector<engine::Ref<engine::Image>> marks;  // the progress marks, unlit
};

// The gauge panel, a full-screen child of `hud`: the vertical gauge on the right with its
// over-inflation halo, the "Hold"/"Release" button at the bottom (BreathGaugeLook), and one
// progress mark per breath in a row under the instruction box. `hud` should be the in-game view's
// root, so that the panel fades with that view and draws under the result screens. The body and
// shirt meshes are the doll's.
BreathGaugeParts BuildBreathGauge(engine::SceneObject& hud, const DollParts& doll, int breaths = 3);

// The step under `parent` (or a root): RIGHTCam and LEFTCam look at the face from the rescuer's
// side (-z) for the normal and the inverted orientation, both off until the step picks one. The
// hands are posed for holding the head and parked, inactive, out of view; the step brings them
// in. Another step that uses the same hands poses them itself.
BreathStep& BuildBreathStep(engine::Scene& scene, engine::SceneObject* parent,
                            const DollParts& doll, const HandsParts& hands);

}  // namespace content
