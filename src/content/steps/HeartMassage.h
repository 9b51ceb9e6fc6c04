// The heart-massage step of a level scene: the heart monitor panel on the HUD, the step with its
// camera over the chest, the hands' resting place and the two particle bursts.
//
// Use, in a level builder, once the doll, the hands and the HUD exist:
//
//   HeartMassageParts heart = BuildHeartMassage(scene, &steps, doll, hands, gameViewRoot);
//   stepManager.Steps.push_back(heart.step);   // wherever the level wants it
//
// The step finds the chest where it lies when it starts: its camera looks straight down on it,
// head at the top of the screen, and the hands rest on its top face, for either way round and any
// turn of the body. The scene needs a BodyRef on the doll (to find the chest and head) and a
// MainCamera (a miss shakes it).
#pragma once

#include "content/doll/Doll.h"
#include "content/doll/Hands.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRectangle.h"
#include "gameplay/heart/GraphCreator.h"
#include "gameplay/heart/HeartMassageStep.h"

namespace content {

struct HeartMonitorParts {
  engine::Ref<GraphCreator> monitor;
  engine::Ref<engine::GroupAlpha> panel;       // starts at alpha 0; the monitor fades it
  engine::Ref<engine::LayoutRectangle> strip;  // the visible window of the trace
};

// The monitor panel under `hud` (a UI rectangle filling the screen, such as the in-game view's
// root), across the lower part of the screen: a dark strip with the trace, the cursor and its hit
// window, the markers, a row of five hearts for the good compressions, and the "MISSED!" flash.
// `chest` (may be null) is the rigid body bumped by every compression.
HeartMonitorParts BuildHeartMonitor(engine::SceneObject& hud, engine::RigidBody* chest);

struct HeartMassageParts {
  engine::Ref<HeartMassageStep> step;
  engine::Ref<engine::VirtualCamera> camera;
  HeartMonitorParts monitor;
};

// The step under `parent` (or as a root), with its camera over the doll's chest, the hands
// (hidden, beside the body) wired to rest on the chest, the pump and end particles on the chest,
// and the monitor under `hud`.
HeartMassageParts BuildHeartMassage(engine::Scene& scene, engine::SceneObject* parent,
                                    const DollParts& doll, const HandsParts& hands,
                                    engine::SceneObject& hud);

}  // namespace content
