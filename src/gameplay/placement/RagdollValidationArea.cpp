/*
 * Turns trigger entry and exit into the valid flag of the handle concerned, which the placement
 * step polls through Valid(); objects without a RagdollControlPoint are ignored.
 */
#include "gameplay/placement/RagdollValidationArea.h"

#include "gameplay/placement/RagdollControlPoint.h"

void RagdollValidationArea::OnCreate() {
  if (Render) Render->SetActive(false);
}

void RagdollValidationArea::Show() {
  if (Render) Render->SetActive(true);
}

void RagdollValidationArea::OnTriggerEnter(engine::Component& other) {
  if (auto* handle = other.Object().GetComponent<RagdollControlPoint>()) handle->SetValid(true);
}

void RagdollValidationArea::OnTriggerExit(engine::Component& other) {
  if (auto* handle = other.Object().GetComponent<RagdollControlPoint>()) handle->SetValid(false);
}
