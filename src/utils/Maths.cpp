#include "utils/Maths.h"

#include <algorithm>

float Maths::Remap(float _Value, float _In1, float _In2, float _Out1, float _Out2) {
  float t;
  if (_In1 == _In2) {
    t = _Value < _In1 ? 0.f : 1.f;
  } else {
    t = std::clamp((_Value - _In1) / (_In2 - _In1), 0.f, 1.f);
  }
  if (t >= 1.f) return _Out2;  // exact at the far end, whatever the rounding of the blend
  return _Out1 + (_Out2 - _Out1) * t;
}
