// The vibrations the game asks for, by what they mean rather than by motor settings.
#pragma once

#include <string_view>

namespace engine {

enum class HapticPattern { LightImpact, RigidImpact, Success };

// "light_impact", "rigid_impact" or "success": the names the trace uses.
std::string_view HapticPatternName(HapticPattern pattern);

}  // namespace engine
