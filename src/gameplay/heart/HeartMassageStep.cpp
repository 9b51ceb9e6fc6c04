/*
 * Turns each touch into a short press of the hands. Pump only raises a flag; OnFrame then moves
 * one compression value up and down and derives both the mesh weights and the hands' height from
 * it. While a tween slides the hands in or out, OnFrame leaves their position alone and the
 * compression value stands still.
 */
#include "gameplay/heart/HeartMassageStep.h"

#include "core/GameView.h"
#include "engine/host/Host.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/heart/GraphCreator.h"
#include "gameplay/hud/TaviGameView.h"

void HeartMassageStep::StartStep() {
  // Must come before the slide below, which takes its target from HandsPosition.
  if (const BodyRef* body = BodyRef::Instance()) FaceBody(*body);
  if (GraphCreator* monitor = GraphCreator::Instance()) monitor->StartGraph(*this);
  if (engine::SceneObject* hands = Hands.Get()) {
    hands->SetActive(true);
    m_HandsMove =
        engine::Host::Current().Tweens().MoveTo(hands->GetTransform(), HandsPosition, 0.3f);
  }
  _started = true;
  Step::StartStep();
}

void HeartMassageStep::FaceBody(const BodyRef& body) {
  // The body lies the other way round: look from the mirrored side, hands on the mirrored chest.
  if (!body.IsInverted()) return;
  if (engine::VirtualCamera* camera = VCam.Get()) {
    engine::Transform& t = camera->GetTransform();
    t.SetLocalEulerAngles({90.f, -90.f, 0.f});
    glm::vec3 position = t.Position();
    // Negated rather than set: x 0.4 becomes -0.4, and a second call would bring it back to 0.4.
    position.x = -position.x;
    t.SetPosition(position);
  }
  HandsPosition.x = -0.45f;
}

void HeartMassageStep::EndStep() {
  _started = false;
  if (auto* view = dynamic_cast<TaviGameView*>(GameView::Instance())) view->SetSuccess();
  Step::EndStep();
}

void HeartMassageStep::OnFrame() {
  // Written ahead of the early return, so the shapes are also set while idle or sliding.
  const float weight = _currentPump * 100.f;
  if (engine::BlendShapeMesh* body = avatarSkinned.Get()) body->SetWeight(5, weight);
  if (engine::BlendShapeMesh* shirt = shirtSkinned.Get()) shirt->SetWeight(1, weight);
  if (!_started || m_HandsMove.IsPlaying()) return;

  const float change = PumpYSpeed * engine::Time().TimeScale();
  if (_pumping) {
    _currentPump += change;
    // At a change of 0.3 the value climbs 0.3, 0.6, 0.9, 1.2 and turns there; the clamp below
    // stops the fall at 0.
    if (_currentPump > 1.f) _pumping = false;
  } else {
    _currentPump -= change;
  }
  if (_currentPump < 0.f) _currentPump = 0.f;
  if (engine::SceneObject* hands = Hands.Get())
    hands->GetTransform().SetPosition(HandsPosition +
                                      glm::vec3(0.f, -1.f, 0.f) * _currentPump * PumpYOffset);
}

void HeartMassageStep::Pump() {
  // A touch on the way down rises again from the current value, not from 0.
  _pumping = true;
  if (engine::AnimationController* chest = ChestAnimator.Get()) chest->SetTrigger("pump");
}

void HeartMassageStep::PlayParticle() {
  if (engine::ParticleEffect* effect = PumpParticle.Get()) effect->Play();
}

void HeartMassageStep::PlayEndParticle() {
  if (engine::ParticleEffect* effect = EndParticle.Get()) effect->Play();
}

void HeartMassageStep::HideHands(bool showParts) {
  if (engine::SceneObject* hands = Hands.Get()) {
    m_HandsMove =
        engine::Host::Current()
            .Tweens()
            .MoveTo(hands->GetTransform(), HandsPosition + glm::vec3(0.f, 0.f, -3.f), 0.3f)
            .OnComplete([hands = Hands] {
              if (hands) hands->SetActive(false);
            });
  }
  if (showParts) engine::Schedule(*this, "PlayEndParticle", 1.0, [this] { PlayEndParticle(); });
}
