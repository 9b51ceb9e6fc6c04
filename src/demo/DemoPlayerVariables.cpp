/*
 * Adds the player's settings to the panel's fields, each as a getter and setter pair working on
 * the variables object. Lists and curve keys may be absent, so the getters return a default and
 * the setters then do nothing.
 */
#include "demo/DemoPlayerVariables.h"

#include <vector>

#include "levels/LevelingFields.h"

namespace {

using Vars = DemoPlayerVariables;

// The size curve's value at its `index`th key (0 when it has none).
float SizeKey(const Vars& v, std::size_t index) {
  const std::vector<engine::CurveKey>& keys = v.PlayerSizeMultiplier.Keys();
  return index < keys.size() ? keys[index].value : 0.f;
}
void SetSizeKey(Vars& v, std::size_t index, float value) {
  // The keys are edited in a copy and a new curve is built from them; an index past the end
  // changes nothing.
  std::vector<engine::CurveKey> keys = v.PlayerSizeMultiplier.Keys();
  if (index >= keys.size()) return;
  keys[index].value = value;
  v.PlayerSizeMultiplier = engine::Curve(std::move(keys));
}

}  // namespace

void DemoPlayerVariables::DeclareFields(LevelingFields& fields) const {
  // The shared fields go first, which puts their rows ahead of these.
  DemoLevelingVariables::DeclareFields(fields);
  fields
      .Add<Vars, int>(
          {"Player", "Later colours from"}, "PlayerColors[last].LowerStepLevel",
          [](const Vars& v) {
            return v.PlayerColors.empty() ? 0 : v.PlayerColors.back().LowerStepLevel;
          },
          [](Vars& v, int level) {
            // With a single entry the last is also the first, so its starting level is left alone.
            if (v.PlayerColors.size() > 1) v.PlayerColors.back().LowerStepLevel = level;
          })
      .Min(1);
  fields.Add<Vars, AccessMode>(
      {"Player", "First colours pick"}, "PlayerColors[0].AccessMode",
      [](const Vars& v) {
        return v.PlayerColors.empty() ? AccessMode::ORDERED : v.PlayerColors.front().AccessMode;
      },
      [](Vars& v, AccessMode mode) {
        if (!v.PlayerColors.empty()) v.PlayerColors.front().AccessMode = mode;
      });
  // The lambdas outlive the loop, so they capture the key index by value.
  for (const std::size_t key : {std::size_t{0}, std::size_t{1}}) {
    const std::string caption = key == 0 ? "Size at first key" : "Size at last key";
    fields
        .Add<Vars, float>(
            {"Player", caption}, "PlayerSizeMultiplier.Keys[" + std::to_string(key) + "].value",
            [key](const Vars& v) { return SizeKey(v, key); },
            [key](Vars& v, float size) { SetSizeKey(v, key, size); })
        .Range(0.2, 4.0);
  }
}
