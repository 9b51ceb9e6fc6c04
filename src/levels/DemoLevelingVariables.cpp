/*
 * Extends the base class's field declarations with the settings that govern how welcome messages
 * are picked. Each field is reached through two member pointers, first to WelcomeMessages and then
 * to the setting inside it.
 */
#include "levels/DemoLevelingVariables.h"

#include "levels/LevelingFields.h"

void DemoLevelingVariables::DeclareFields(LevelingFields& fields) const {
  LevelingVariablesBase::DeclareFields(fields);
  fields
      .Add({"Welcome messages", "First level"}, "WelcomeMessages.LowerStepLevel",
           &DemoLevelingVariables::WelcomeMessages, &LevelingStrings::LowerStepLevel)
      .Min(0);
  fields.Add({"Welcome messages", "Pick"}, "WelcomeMessages.AccessMode",
             &DemoLevelingVariables::WelcomeMessages, &LevelingStrings::AccessMode);
  fields.Add({"Welcome messages", "Past the end"}, "WelcomeMessages.OrderingMode",
             &DemoLevelingVariables::WelcomeMessages, &LevelingStrings::OrderingMode);
}
