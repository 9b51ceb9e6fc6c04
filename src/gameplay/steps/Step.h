// The base of every first-aid step of a level. A step shows its instruction text on the HUD and
// switches the view to its own virtual camera while it runs:
//
//   state     _active   camera   leaves by
//   idle      false     off      StartStep (the sequencer, or the step before it ending)
//   running   true      on       EndStep (the step itself, or the object the player acts on)
//   ended     false     off      -  (a step is not restarted)
//   stopped   false     as was   -  (the level was lost: StopStep)
//
// EndStep on a step that is not running (not started yet, or ended already) does nothing, so a
// late or doubled end never moves the sequencer on.
//
// A step kind that picks its camera at run time stores it in VCam before calling the base
// StartStep, so that the base enables the chosen one; EndStep disables whatever VCam holds then.
// Ending a step starts the next one inside the same call, so step kinds clean up first and call
// the base EndStep last.
#pragma once

#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Step : public engine::Component {
 public:
  engine::Ref<engine::VirtualCamera> VCam;
  std::string ShowText;

  virtual void StartStep();
  virtual void EndStep();
  // The level is lost while this step runs: it stops acting, ends nothing and starts nothing. Its
  // camera stays live behind the failure screen. The base drops the step's calls scheduled by
  // name and its per-frame updates; step kinds that act through other components stop those too,
  // then call the base.
  virtual void StopStep();

  bool IsActive() const { return _active; }

 protected:
  // Step kinds that extend the creation call the base version: it turns the step camera off.
  void OnCreate() override;

  bool _active = false;
};

// Sets the camera's object active or not; a null camera does nothing.
void SetCameraLive(engine::VirtualCamera* camera, bool live);
