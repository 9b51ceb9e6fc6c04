/*
 * Writes a score to several labels and animates a best-score stamp, which lands first and then
 * pulses.
 */
#include "ui/ResultCounting.h"

#include <string>

#include "engine/host/Host.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace result_counting {

void ShowOnAll(std::vector<engine::Ref<engine::Label>>& labels, int value) {
  const std::string text = std::to_string(value);
  for (auto& label : labels)
    if (label) label->text = text;
}

void StampBestScore(engine::SceneObject& stamp) {
  stamp.SetActive(true);
  engine::Transform& t = stamp.GetTransform();
  // Only x is read, so the stamp is taken to be scaled evenly.
  const float s = t.LocalScale().x;
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  const engine::Ref<engine::SceneObject> held(stamp);
  tweens.NewSequence(stamp)
      .Append(tweens.LocalScaleTo(t, 1.3f * s, 0.f))
      .Append(tweens.LocalScaleTo(t, 0.95f * s, 0.4f))
      .Append(tweens.LocalScaleTo(t, s, 0.5f))
      .OnComplete([held, s] {
        engine::SceneObject* pulsing = held.Get();
        if (!pulsing) return;
        engine::Transform& pt = pulsing->GetTransform();
        engine::Tweens& all = engine::Host::Current().Tweens();
        // Started on completion so the two sequences do not fight over the scale.
        all.NewSequence(*pulsing)
            .Append(all.LocalScaleTo(pt, 0.95f * s, 0.7f))
            .Append(all.LocalScaleTo(pt, s, 0.7f))
            .SetLoops(-1);
      });
}

}  // namespace result_counting
