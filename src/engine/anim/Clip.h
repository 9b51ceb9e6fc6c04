// An authored animation clip: key-framed tracks of pose, alpha and colour, each aimed at an object
// by its path below the animated object, plus named events on the clip's timeline.
// Clips are plain data that scene builders write in code; AnimationController plays them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"

namespace engine {

// How a key moves on towards the next one. Each ease is applied to the segment that starts at
// the key that carries it.
enum class KeyEase {
  Linear,
  In,     // slow start (quadratic)
  Out,    // slow end (quadratic)
  InOut,  // slow start and end (quadratic)
  Hold,   // keeps this key's value until the next key, then jumps
};

// Maps the linear progress `t` (0 to 1) through a segment to the eased one.
float ApplyKeyEase(KeyEase ease, float t);

template <class T>
struct Key {
  float time = 0.f;  // seconds from the start of the clip
  T value{};
  KeyEase ease = KeyEase::Linear;
};

// A rotation key written as Euler angles in degrees (see math/Euler.h). Keys are stored as
// quaternions and slerped the short way, so two neighbouring keys more than 180 degrees apart turn
// the other way round: split such a turn with a key in the middle.
Key<glm::quat> EulerKey(float time, const glm::vec3& degrees, KeyEase ease = KeyEase::Linear);

// The keys of one property of one object. `path` names a descendant of the animated object
// ("Head/Jaw"); empty means the animated object itself.
template <class T>
struct Track {
  std::string path{};
  std::vector<Key<T>> keys{};
};

struct ClipEvent {
  float time = 0.f;  // seconds from the start of the clip
  std::string name{};
};

struct Clip {
  // Seconds; 0 means the time of the last key or event.
  float length = 0.f;
  std::vector<Track<glm::vec3>> positions{};  // local position
  std::vector<Track<glm::quat>> rotations{};  // local rotation
  std::vector<Track<glm::vec3>> scales{};     // local scale
  std::vector<Track<float>> alphas{};         // through IAnimatedColor::SetAnimatedAlpha
  std::vector<Track<Color>> colors{};         // through IAnimatedColor::SetAnimatedColor
  std::vector<ClipEvent> events{};

  // `length`, or the time of the last key or event when it is 0 or less.
  float Length() const;
  // Sorts every track's keys and the events by time (stable: equal times keep their order).
  void SortByTime();
};

inline float Interpolate(float a, float b, float t) {
  return a + (b - a) * t;
}
inline glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * t;
}
inline glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t) {
  return glm::slerp(a, b, t);  // the short way round
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
  return Lerp(a, b, t);
}

// The value of keys sorted by time at `time`: the first key's value before it, the last key's
// after it, eased interpolation between. `keys` must not be empty.
template <class T>
T SampleKeys(const std::vector<Key<T>>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Key<T>& key) { return t < key.time; });
  const Key<T>& a = *(next - 1);
  const Key<T>& b = *next;
  const float span = b.time - a.time;
  const float t = span > 0.f ? (time - a.time) / span : 1.f;
  return Interpolate(a.value, b.value, ApplyKeyEase(a.ease, t));
}

}  // namespace engine
