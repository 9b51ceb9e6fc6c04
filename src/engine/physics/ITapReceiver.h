// Implemented by a component that wants to hear taps on the colliders of its object: a press and a
// release over the same collider, found by a ray from the main camera through the pointer.
#pragma once

namespace engine {

class ITapReceiver {
 public:
  virtual ~ITapReceiver() = default;
  virtual void OnTap() = 0;
};

}  // namespace engine
