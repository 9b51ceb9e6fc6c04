// The demo's player values through the development tools' field registry: its "Player" tab edits
// the live variables the demo reads (the colour steps and the size curve).
#include <gtest/gtest.h>

#include <string>

#include "content/demo/DemoScene.h"
#include "demo/DemoPlayerVariables.h"
#include "levels/LevelingFields.h"

namespace {

const LevelingField& Field(const LevelingFields& fields, const std::string& name) {
  for (const LevelingField& f : fields.All()) {
    if (f.Name == name) return f;
  }
  throw std::runtime_error("no field " + name);
}

TEST(DemoPlayerVariables, ThePlayerTabEditsTheValuesTheDemoReads) {
  const auto vars = content::MakeDemoVariables(DemoLevelingVariables{});
  LevelingFields fields;
  vars->DeclareFields(fields);
  // The shared fields come first, as in every level.
  EXPECT_EQ(fields.All().front().Name, "TargetFrameRate");

  const LevelingField& last = Field(fields, "PlayerSizeMultiplier.Keys[1].value");
  EXPECT_EQ(last.Attribute.Category(), "Player");
  last.Accessor<float>()->set(*vars, 3.f);
  EXPECT_FLOAT_EQ(vars->PlayerSizeMultiplier.Evaluate(10.f), 3.f);
  EXPECT_FLOAT_EQ(vars->PlayerSizeMultiplier.Evaluate(0.f), 1.f);  // the other key kept

  Field(fields, "PlayerColors[last].LowerStepLevel").Accessor<int>()->set(*vars, 7);
  EXPECT_EQ(vars->PlayerColors.back().LowerStepLevel, 7);
  EXPECT_EQ(vars->PlayerColors.front().LowerStepLevel, 0);
  const EnumAccessor* pick = Field(fields, "PlayerColors[0].AccessMode").Enum();
  ASSERT_NE(pick, nullptr);
  pick->number.set(*vars, static_cast<std::int64_t>(AccessMode::RANDOM));
  EXPECT_EQ(vars->PlayerColors.front().AccessMode, AccessMode::RANDOM);
}

}  // namespace
