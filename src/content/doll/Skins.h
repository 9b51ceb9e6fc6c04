// The skins as drawn: the rescuer's hands (sleeve, cuff, and gloves when the item has them) and
// the person's shirt (body and sleeves, collar and hems) take the worn item's colours, and each
// item's own model for the shop's preview and the thumbnails.
#pragma once

#include <memory>

#include "collection/ItemObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"

namespace content {

// The item types the level draws: the rescuer's hands and the person's shirt.
inline constexpr const char* kHandsItemType = "ball";
inline constexpr const char* kShirtItemType = "shirt";

// Adds to `scene` what puts the worn hands and shirt on every pair of hands and the doll of the
// scene at its first frame, and again when the selection changes.
void AddWornSkins(engine::Scene& scene);

// The item's model: one hand in its sleeve, or a shirt; about 0.3 m across, centred on its root.
std::shared_ptr<const engine::ObjectTemplate> MakeItemModel(const ItemObject& item);

}  // namespace content
