// What the doll looks like: a person in a shirt, trousers and shoes, with hair and a face. Every
// piece is a visual child of the part it belongs to, sized from that part's collider, so it moves
// with the body and never changes how the body moves.
#pragma once

#include "content/doll/Doll.h"
#include "engine/scene/Scene.h"

namespace content {

// Dresses the parts and hairs of a doll just built, and fills in its face features.
void DressDoll(engine::Scene& scene, DollParts& doll);

}  // namespace content
