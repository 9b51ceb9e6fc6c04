/*
 * Orders, measures and eases clips. SampleKeys searches by time and takes the first and last keys
 * as the ends, so SortByTime has to run on unordered keys before they are sampled. Length looks at
 * every key and event and needs no order.
 */
#include "engine/anim/Clip.h"

#include "engine/math/Euler.h"

namespace engine {
namespace {

template <class T>
void SortKeys(std::vector<Track<T>>& tracks) {
  for (Track<T>& track : tracks) {
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Key<T>& a, const Key<T>& b) { return a.time < b.time; });
  }
}

template <class T>
float LastKeyTime(const std::vector<Track<T>>& tracks) {
  // Starting at 0 gives tracks without keys a length of 0.
  float last = 0.f;
  for (const Track<T>& track : tracks) {
    for (const Key<T>& key : track.keys)
      last = std::max(last, key.time);
  }
  return last;
}

}  // namespace

float ApplyKeyEase(KeyEase ease, float t) {
  // Progress outside 0 to 1 would overshoot the key values. At 0.25, In gives 0.0625, Out 0.4375
  // and InOut 0.125.
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case KeyEase::Linear:
      return t;
    case KeyEase::In:
      return t * t;
    case KeyEase::Out:
      return 1.f - (1.f - t) * (1.f - t);
    case KeyEase::InOut:
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case KeyEase::Hold:
      return t < 1.f ? 0.f : 1.f;
  }
  return t;
}

Key<glm::quat> EulerKey(float time, const glm::vec3& degrees, KeyEase ease) {
  return {time, QuatFromEuler(degrees), ease};
}

float Clip::Length() const {
  if (length > 0.f) return length;
  float last = std::max({LastKeyTime(positions), LastKeyTime(rotations), LastKeyTime(scales),
                         LastKeyTime(alphas), LastKeyTime(colors)});
  // An event may come after the last key, and the clip must last long enough to reach it.
  for (const ClipEvent& e : events)
    last = std::max(last, e.time);
  return last;
}

void Clip::SortByTime() {
  SortKeys(positions);
  SortKeys(rotations);
  SortKeys(scales);
  SortKeys(alphas);
  SortKeys(colors);
  std::stable_sort(events.begin(), events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

}  // namespace engine
