// Marks the rigid bodies (and joints) of the doll's hair: the steps freeze and free them, and the
// joint softening and the doll reset leave them alone.
#pragma once

#include "engine/scene/Component.h"

class Hair : public engine::Component {};
