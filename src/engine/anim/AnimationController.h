// Plays the clips of a controller asset on its object and the objects below it, moving between
// states on named triggers and bools set by game code.
//
//   each frame (its OnFrame; scaled time unless `unscaled`), in the current state S:
//   1. transitions   the first one that holds fires, from-any-state ones before S's own, each
//                    group in the order listed; its triggers are consumed and its target starts
//                    at time 0. At most one fires per frame.
//   2. time          S's time advances by the frame's delta x S's speed (whole microseconds).
//   3. events        every event whose time was reached since the last frame is raised once on
//                    OnClipEvent, also when the frame jumped over it; on entering a state an event
//                    at 0 counts as reached. A looping clip raises them again each time round.
//   4. pose          every track is sampled at the clip time (wrapped when looping, held at the
//                    end otherwise) and applied to its object.
//
// The default state is current from construction; Play() switches at once, its clip starting on
// the next frame. Tracks find their objects by path at the controller's first frame; a path that
// is not there is logged and its track skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationControllerAsset.h"
#include "engine/anim/IAnimatedColor.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Clock.h"

namespace engine {

class AnimationController : public Component {
 public:
  // The asset's keys and events are sorted by time here; copies of the component share it.
  explicit AnimationController(AnimationControllerAsset asset);

  // Advance on unscaled time, so the clips keep playing while the game is paused.
  bool unscaled = false;

  // Parameters are the names the asset's conditions use; any other name is logged and ignored.
  // A trigger stays set until a transition that needs it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Switches to the state now, starting its clip from 0 (also when it is already current).
  // False, with a warning, for a name the asset does not have.
  bool Play(std::string_view stateName);
  // Empty when the asset has no states.
  const std::string& CurrentStateName() const;
  // Seconds of clip time since the current state was entered, and the same in plays of its clip.
  double StateSeconds() const { return ToSeconds(m_TimeUs); }
  double NormalizedTime() const;

  // An event of the playing clip was reached; the argument is its name.
  Event<const std::string&> OnClipEvent;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  struct Prepared;
  struct Binding {
    Ref<SceneObject> object;
    Ref<IAnimatedColor> color;  // for alpha and colour tracks
  };

  int FindParameter(std::string_view name, bool trigger, const char* use) const;
  void Enter(int state);
  bool TryTransition();
  void RaiseEvents(Microseconds from, Microseconds to, bool includeFrom);
  void ApplyPose();
  void ResolveBindings();

  std::shared_ptr<const Prepared> m_Prepared;
  std::vector<std::uint8_t> m_Values;  // one per parameter: trigger set, or bool value
  std::vector<Binding> m_Bindings;     // every track of every state, in the asset's order
  bool m_BindingsResolved = false;
  int m_State = -1;
  Microseconds m_TimeUs = 0;
  bool m_Fresh = true;          // entered since the last advance
  std::uint32_t m_Entries = 0;  // counts Enter calls, to notice a switch from an event handler
};

}  // namespace engine
