// The leveling variables' declared fields: what the demo variables offer, in order, and that each
// getter and setter reaches the field it names on the live object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/DemoLevelingVariables.h"
#include "levels/LevelingFields.h"

namespace {

// Each field is flattened to category, caption and type name in one string, so a field that is
// missing, moved or retyped fails a single comparison. The order matters beyond this test, as the
// next one picks fields by position, 2 and 5.
TEST(LevelingFields, TheDemoVariablesDeclareTheirFieldsAfterTheBase) {
  DemoLevelingVariables vars;
  LevelingFields fields;
  vars.DeclareFields(fields);
  std::vector<std::string> seen;
  for (const LevelingField& f : fields.All()) {
    seen.push_back(f.Attribute.Category() + "/" + f.Caption() + ":" + f.TypeName);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "General/Target frame rate:int",
                      "Pipeline/Replay one scene:bool",
                      "Pipeline/Bonus level every:int",
                      "Welcome messages/First level:int",
                      "Welcome messages/Pick:AccessMode",
                      "Welcome messages/Past the end:OrderingMode",
                  }));
  EXPECT_EQ(fields.All()[0].MinValue, 1.0);
  EXPECT_EQ(fields.All()[0].MaxValue, 1000.0);
  EXPECT_EQ(fields.All()[2].MinValue, 1.0);
  // MaxValue tests false when a field declares no upper limit, so an open end is told apart from a
  // limit of zero.
  EXPECT_FALSE(fields.All()[2].MaxValue);
}

TEST(LevelingFields, GettersAndSettersReachTheNamedFieldOfTheLiveObject) {
  DemoLevelingVariables vars;
  LevelingFields fields;
  vars.DeclareFields(fields);
  // The accessors take the object as its base type while the checks read it through vars. Both
  // name one object, so a setter that wrote to a copy would fail here.
  LevelingVariablesBase& base = vars;

  const FieldAccessor<int>* bonus = fields.All()[2].Accessor<int>();
  ASSERT_NE(bonus, nullptr);
  bonus->set(base, 3);
  EXPECT_EQ(vars.LevelPipeline.BonusSceneOccurenceStep, 3);
  EXPECT_EQ(bonus->get(base), 3);
  EXPECT_EQ(fields.All()[2].Accessor<float>(), nullptr);  // a field has one type

  const EnumAccessor* ordering = fields.All()[5].Enum();
  ASSERT_NE(ordering, nullptr);
  ASSERT_EQ(ordering->values.size(), 2u);
  EXPECT_EQ(ordering->values[1].name, "KEEP_LAST_VALUE");
  // An enum is set by number: 1 must arrive as KEEP_LAST_VALUE.
  ordering->number.set(base, 1);
  EXPECT_EQ(vars.WelcomeMessages.OrderingMode, OrderingMode::KEEP_LAST_VALUE);
  EXPECT_EQ(vars.WelcomeMessages.AccessMode, AccessMode::ORDERED);  // its neighbour untouched
}

}  // namespace
