// The level scenes' view manager.
#pragma once

#include "core/UIManagerBase.h"

class UIManager : public UIManagerBase<UIManager> {};
