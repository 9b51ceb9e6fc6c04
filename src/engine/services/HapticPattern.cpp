/*
 * Gives each pattern its fixed name; a value outside the enum falls through to "light_impact".
 */
#include "engine/services/HapticPattern.h"

namespace engine {

std::string_view HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::LightImpact:
      return "light_impact";
    case HapticPattern::RigidImpact:
      return "rigid_impact";
    case HapticPattern::Success:
      return "success";
  }
  return "light_impact";
}

}  // namespace engine
