// The owning handle of a timed routine's coroutine frame.
#include "engine/schedule/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_Frame) m_Frame.destroy();
    m_Frame = other.m_Frame;
    other.m_Frame = {};
  }
  return *this;
}

Routine::~Routine() {
  if (m_Frame) m_Frame.destroy();
}

}  // namespace engine
