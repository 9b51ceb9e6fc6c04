// The rescue-breath step of a level: the breath gauge on the HUD (BreathManager) and the step
// itself (BreathStep) with its two face cameras and the rescuer's hands.
//
// Use, in a level builder, after the doll, the hands and the in-game view exist:
//
//   BreathGaugeParts gauge = BuildBreathGauge(gameViewRoot, doll);
//   BreathStep& breaths = BuildBreathStep(scene, &stepsObject, doll, hands);
//   stepManager.Steps.push_back(&breaths);
//
// The step frames the doll where it lies when the step starts: its cameras look at the actual
// face from above the rescuer's side (the world's -z), and the hands are posed on the actual head,
// for either way round and any turn of the body. The builder places them for the doll as built.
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

// The step under `parent` (or a root): RIGHTCam and LEFTCam, both off until the step picks one,
// and both put over the face when it starts. The hands are parked, inactive; the step poses them
// on the head and brings them in. Another step that uses the same hands poses them itself.
BreathStep& BuildBreathStep(engine::Scene& scene, engine::SceneObject* parent,
                            const DollParts& doll, const HandsParts& hands);

}  // namespace content
