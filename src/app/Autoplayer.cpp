#include "app/Autoplayer.h"

#include "app/InputFeed.h"

namespace app {

void Autoplayer::BeforeFrame(const engine::LoadedScenes& scenes, const engine::Clock& clock,
                             InputFeed& feed) {
  // No skills yet: the autoplayer watches and does nothing.
  //
  // Skills are added here, one private method each, tried in priority order until one acts, so
  // that two skills never drive the pointer in the same frame: e.g. TapStartButton (a MAIN_MENU
  // screen is up), then one per gameplay mechanic. A skill reads state through const views only
  // (`scenes`, `clock`, GlobalStateManager::Instance()), finds where to touch through the
  // runner's ScreenPositionResolver, and acts only with feed.Down/Move/Up/Key.
  (void)scenes;
  (void)clock;
  (void)feed;
}

}  // namespace app
