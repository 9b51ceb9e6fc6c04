// A tap, reported once as the pointer goes down (in converted units), whatever follows.
#pragma once

#include "input/ITapController.h"
#include "input/InputController.h"

class TapController : public InputController {
 protected:
  void FindReceiver() override { GetInputImplementation(m_ITapController); }
  void OnFrame() override;

 private:
  engine::Ref<ITapController> m_ITapController;
};
