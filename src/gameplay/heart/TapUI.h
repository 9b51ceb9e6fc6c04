// One tap marker riding on the heart monitor's strip. It only animates its own end; the monitor
// decides when a marker was hit or passed:
//
//   state     entered by             shows                                     then
//   riding    spawned on the strip   its images and caption                    End or EndFail
//   hit       End                    image 1 bursts to MaxScale in a white     destroyed after
//                                    flash, everything fades out               Duration seconds
//   passed    EndFail                every image shrinks to nothing and fades  destroyed after
//                                                                              Duration seconds
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Recycled.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class TapUI : public engine::Component {
 public:
  // At least two; element 1 is the one that bursts on a hit.
  // On recycled memory: a marker is copied from its template every second or so.
  engine::RecycledVector<engine::Ref<engine::Image>> Images;
  engine::Ref<engine::Label> Text;
  float MaxScale = 2.f;
  float Duration = 1.f;  // seconds

  // Hit: burst and fade, then "Destroy" after Duration.
  void End();
  // Passed unanswered: shrink and fade, then "Destroy" after Duration.
  void EndFail();

 private:
  void FadeText();
  void DestroyLater();
};
