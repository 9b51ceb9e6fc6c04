// Whether the shop overlay is open over the main menu. The main menu does not start a level
// under it. Scenes without a shop have it closed.
#pragma once

bool IsShopOpen();
