// The level's leveling manager: the saved level number ("LEVEL_ID"), the per-level seed of the
// shared generator, the target frame rate, and values looked up by level from the variables asset.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/StoredNumber.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/tween/Curve.h"
#include "levels/IHasLevelingVars.h"
#include "levels/ILevelingManager.h"
#include "levels/LevelingContent.h"
#include "levels/LevelingVariablesBase.h"

// Turns the current level number into game values. Init settles the number, seeds the shared
// generator and sets the frame rate; the lookups then read m_Level directly, so Init has to come
// before them. A lookup over several steps first finds the step that covers the level, and
// FindArrayValue then takes one entry from that step's array. Empty arrays and levels that no step
// covers are logged and answered with a fallback value.
template <class TManager, class TLevelingVariables>
class LevelingManagerBase : public MonoSingleton<TManager>,
                            public ILevelingManager,
                            public IHasLevelingVars {
 public:
  bool m_IsRandomSeededOnLevels = true;
  std::shared_ptr<TLevelingVariables> m_LevelingVariables;
  // While set, GetLevel answers with m_ForcedLevelNumber, clamped, and does not consult the store.
  bool m_ForceLevel = false;
  int m_ForcedLevelNumber = 0;

  static constexpr const char* c_LevelIdentifier = kLevelNumberKey;

  std::shared_ptr<TLevelingVariables>& LevelingVars() { return m_LevelingVariables; }
  std::shared_ptr<LevelingVariablesBase> LevelingVarsObject() const override {
    return m_LevelingVariables;
  }

  void Init() override {
    m_Level = GetLevel();
    // Seeding with the level number lets a replayed level repeat its random draws, as long as they
    // are made in the same order.
    if (m_IsRandomSeededOnLevels)
      engine::Random::Shared().Seed(static_cast<std::uint32_t>(m_Level));
    if (m_LevelingVariables) {
      engine::Host::Current().Time().SetTargetFrameRate(m_LevelingVariables->TargetFrameRate);
    }
  }

  float GetCurveValue(const engine::Curve& curve) const override {
    return curve.Evaluate(static_cast<float>(m_Level));
  }

  template <class T>
  T GetStepValue(const LevelingContent<T>& step) const {
    return FindArrayValue(step.ContentArray, step.AccessMode, step.OrderingMode,
                          step.LowerStepLevel);
  }

  // The step that covers the current level among steps ordered by rising LowerStepLevel.
  template <class T>
  T GetStepValue(const std::vector<LevelingContent<T>>& steps) const {
    if (steps.empty()) {
      engine::Log::Error("The leveling content array is null or empty.");
      return T{};
    }
    // With steps starting at 0, 5 and 10, level 7 takes the second (7 >= 5 and 7 < 10) and level
    // 12 the last, which has no upper end.
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const bool last = i + 1 == steps.size();
      if (m_Level >= steps[i].LowerStepLevel && (last || m_Level < steps[i + 1].LowerStepLevel)) {
        return GetStepValue(steps[i]);
      }
    }
    engine::Log::Error("The leveling step for level " + std::to_string(m_Level) +
                       " could not be found. The scene has been loaded with values from the first "
                       "step.");
    return GetStepValue(steps.front());
  }

  // Clamped to [0, kMaxLevelNumber]: the number shows in texts and keys, and is counted up.
  void SaveLevel(int _Level) override {
    m_Level = ClampLevelNumber(_Level);
    engine::PersistentStore& store = engine::Store();
    store.SetInt(c_LevelIdentifier, m_Level);
    store.Flush();
  }

  int GetLevel() const override {
    if (m_ForceLevel) return ClampLevelNumber(m_ForcedLevelNumber);
    // A negative m_Level means the number has not been read yet; from Init on the cached one
    // answers, so changes made to the store elsewhere go unseen.
    if (m_Level < 0) return ReadLevelNumber(engine::Store());
    return m_Level;
  }

  const LevelPipelineScriptable& GetLevelPipeline() const override {
    // Static, so the returned reference stays valid when there is no variables asset.
    static const LevelPipelineScriptable none;
    return m_LevelingVariables ? m_LevelingVariables->LevelPipeline : none;
  }

 protected:
  template <class T>
  T FindArrayValue(const std::vector<T>& _Array, AccessMode _AccessMode, OrderingMode _OrderedMode,
                   int _LevelsToSubstract) const {
    if (_Array.empty()) {
      engine::Log::Error("The leveling variables array for level " + std::to_string(m_Level) +
                         " is null or empty.");
      return T{};
    }
    // Returned before the access mode is looked at, so a single value uses up no random draw.
    if (_Array.size() == 1) return _Array.front();
    const int length = static_cast<int>(_Array.size());
    int index = -1;
    if (_AccessMode == AccessMode::RANDOM) {
      index = engine::Random::Shared().Range(0, length);
    } else if (_AccessMode == AccessMode::ORDERED) {
      // For a step from level 5 with three values, level 7 gives offset 2 and the third value;
      // level 8 gives offset 3, which loops to the first value or keeps the third.
      const int offset = m_Level - _LevelsToSubstract;
      if (_OrderedMode == OrderingMode::LOOP) {
        index = offset % length;  // keeps the sign of the offset: below the step it is negative
      } else if (_OrderedMode == OrderingMode::KEEP_LAST_VALUE) {
        index = std::clamp(offset, 0, length - 1);
      }
    }
    if (index < 0) {
      engine::Log::Error("The leveling value could not be found.");
      return _Array.front();
    }
    return _Array[index];
  }

  int m_Level = -1;
};
