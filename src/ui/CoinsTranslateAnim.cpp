/*
 * Spawns coin images, scatters them and flies them to a target. PlayAnim puts each coin in two
 * lists: coinRectangles, the queue of those waiting to leave, and m_Alive, which serves the count
 * of coins still flying. A scheduled LaunchTranslation then starts a routine that empties the
 * queue, and each departing coin gets a second routine that waits out its flight, lands it and
 * destroys it.
 */
#include "ui/CoinsTranslateAnim.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Rect.h"

namespace {

// Screen space is the common ground for rectangles that sit under different parents, whose
// anchored positions cannot be compared.
glm::vec2 ScreenCentre(const engine::LayoutRectangle& rect) {
  const engine::Rect r = rect.ScreenRect();
  return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
}

}  // namespace

void CoinsTranslateAnim::PlayAnim(int amount) {
  // Only the upper end is capped: 40 becomes 25, while -3 stays -3 and is turned away by the n > 0
  // test below.
  const int n = std::min(amount, kMaxCoins);
  engine::Host& host = engine::Host::Current();
  const float scale = host.Time().TimeScale();
  if (n > 0 && _coinImage) {
    for (int i = 0; i < n; ++i) {
      engine::SceneObject& coin = _coinImage->Instantiate(&Object());
      m_Alive.emplace_back(&coin);
      auto* rect = coin.GetComponent<engine::LayoutRectangle>();
      if (!rect) continue;
      // Each axis is drawn separately, and the offset is added to the position the template gave
      // the coin.
      const glm::vec2 offset{
          static_cast<float>(rdm.Range(-RandomSpawnDistance, RandomSpawnDistance)),
          static_cast<float>(rdm.Range(-RandomSpawnDistance, RandomSpawnDistance))};
      coinRectangles.emplace_back(rect);
      engine::AnchoredPositionTo(host.Tweens(), *rect, rect->anchoredPosition + offset,
                                 ScatteringDuration * scale)
          .SetEase(engine::Ease::OutQuad)
          .SetUnscaled();
    }
  }
  // Several flights may overlap: each launch sends whatever is waiting.
  // A name short enough for the string's inline buffer: scheduling it allocates nothing.
  host.Calls().Schedule(*this, "Launch", ScatteringDuration * scale,
                        [this] { LaunchTranslation(); });
}

void CoinsTranslateAnim::LaunchTranslation() {
  engine::StartRoutine(*this, TranslateWithDelay());
}

int CoinsTranslateAnim::CoinsAlive() const {
  return static_cast<int>(std::count_if(m_Alive.begin(), m_Alive.end(),
                                        [](const auto& coin) { return static_cast<bool>(coin); }));
}

void CoinsTranslateAnim::OnFirstFrame() {
  // A full flight's lists, so that a flight does not grow them.
  coinRectangles.reserve(kMaxCoins);
  m_Alive.reserve(kMaxCoins);
}

void CoinsTranslateAnim::OnFrame() {
  if (engine::DevelopmentKeyDown("R")) PlayAnim(10);
}

void CoinsTranslateAnim::MoveTargetOntoEnd() {
  engine::LayoutRectangle* target = _endTargetPos.Get();
  const engine::LayoutRectangle* end = _endPos.Get();
  if (!target || !end) return;
  const glm::vec2 perUnit = target->ParentPixelsPerUnit();
  // A parent scaled to nothing would make the division below meaningless, so the target then stays
  // where it was.
  if (perUnit.x <= 0.f || perUnit.y <= 0.f) return;
  // Dividing by pixels per unit turns a screen distance into the parent's units: centres 200
  // pixels apart at 2 pixels per unit move the target by 100. Adding a difference, not assigning a
  // position, leaves the target's own anchors out of the sum.
  target->anchoredPosition += (ScreenCentre(*end) - ScreenCentre(*target)) / perUnit;
}

engine::Routine CoinsTranslateAnim::TranslateWithDelay() {
  MoveTargetOntoEnd();
  const glm::vec2 to = _endTargetPos ? _endTargetPos->anchoredPosition : glm::vec2(0.f);
  while (!coinRectangles.empty()) {
    // The index is taken before the pop and sets the flight time: of 25 coins at scale 1, the
    // first to leave has i = 24 and takes 0.3 + 0.24 = 0.54 s, the last has i = 0 and takes 0.3 s.
    // The pop comes before the routine yields, so overlapping launches never take the same coin.
    const int i = static_cast<int>(coinRectangles.size()) - 1;
    engine::Ref<engine::LayoutRectangle> coin = coinRectangles.back();
    coinRectangles.pop_back();
    if (engine::LayoutRectangle* rect = coin.Get()) {
      engine::Host& host = engine::Host::Current();
      const float seconds =
          TranslateMinDuration + host.Time().TimeScale() * 0.01f * static_cast<float>(i);
      engine::AnchoredPositionTo(host.Tweens(), *rect, to, seconds)
          .SetEase(engine::Ease::InQuad)
          .SetUnscaled();
      engine::StartRoutine(
          *this, DestroyWithDelay(engine::Ref<engine::SceneObject>(&rect->Object()), seconds));
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine CoinsTranslateAnim::DestroyWithDelay(engine::Ref<engine::SceneObject> coin,
                                                     float seconds) {
  co_await engine::WaitSeconds(seconds);
  if (AddCoinOnDestroy) {
    if (GameManager* game = GameManager::Instance())
      game->SetCurrency(game->Currency() + CurrencyPerCoin);
  }
  const double now = engine::Time().UnscaledTime();
  // Landings at 1.00, 1.05 and 1.13 s sound at the first and third: the gap is measured from the
  // last sound played, not from the last landing.
  if (engine::AudioSource* audio = _landSound.Get();
      audio && (m_LastLandSound < 0.0 || now - m_LastLandSound >= kLandSoundGap)) {
    m_LastLandSound = now;
    audio->PlayOneShot(kLandSound);
  }
  if (engine::SceneObject* object = coin.Get()) engine::Destroy(*object);
  std::erase_if(m_Alive, [](const auto& alive) { return !alive; });
}
