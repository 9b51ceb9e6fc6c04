// A computer opponent's difficulty ladder: an ordered list of profiles, easiest first, climbed
// and descended by the player's win rate; the rung is remembered in the persistent store under
// "IA_DIFFICULTY_" + the opponent's identifier, so it survives restarts.
//
//   call                         effect
//   RestoreDifficultyFromSave    the saved rung, else the default profile's (saved then)
//   UpdateRank                   win rate >= rank-up threshold: one rung up (saved);
//                                win rate <  rank-down threshold: one rung down (saved); else none
//   Next/PreviousDifficulty      one rung up / down, held at the ends of the ladder
//   SetDifficulty                a rung off the ladder throws IAError and changes nothing
//
// Until the first restore or Set... call there is no profile (Difficulty() is -1).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/IAError.h"
#include "ai/IAProfileBase.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"

// The parts of the ladder that do not depend on the profile type.
class IALadder {
 public:
  static inline const std::string SaveKeyPrefix = "IA_DIFFICULTY_";

  // The rung saved for any opponent id, or -1 when none is.
  static int GetSavedDifficulty(std::string_view identifier) {
    const std::string key = SaveKeyPrefix + std::string(identifier);
    engine::PersistentStore& store = engine::Store();
    return store.HasKey(key) ? store.GetInt(key, -1) : -1;
  }

  // The index of the first profile named `profileName`; throws IAError when none is.
  template <class TProfile>
  static int GetDefaultDifficultyFromProfile(const std::vector<TProfile>& profiles,
                                             std::string_view profileName) {
    const int index = IndexOf(profiles, profileName);
    if (index < 0) throw IAError("No profile name found with name " + std::string(profileName));
    return index;
  }

 protected:
  template <class TProfile>
  static int IndexOf(const std::vector<TProfile>& profiles, std::string_view profileName) {
    for (std::size_t i = 0; i < profiles.size(); ++i) {
      const IAProfileBase& profile = profiles[i];
      if (profile.profileName == profileName) return static_cast<int>(i);
    }
    return -1;
  }
};

template <class TProfile>
class IABase : public engine::Component, public IALadder {
 public:
  // What a concrete opponent supplies.
  virtual std::string Identifier() const = 0;
  virtual const std::vector<TProfile>& Profiles() const = 0;  // easiest first
  virtual std::string DefaultProfile() const = 0;             // used when nothing is saved
  virtual float RankUpWinRateThreshold() const = 0;
  virtual float RankDownWinRateThreshold() const = 0;
  virtual float WinRate() const = 0;

  int Difficulty() const { return m_Difficulty; }
  // None until a rung is set.
  const std::optional<TProfile>& Profile() const { return m_Profile; }
  std::string SaveKey() const { return SaveKeyPrefix + Identifier(); }

  virtual void UpdateRank() {
    const float winRate = WinRate();
    if (winRate >= RankUpWinRateThreshold()) {
      NextDifficulty(true);
    } else if (winRate < RankDownWinRateThreshold()) {
      PreviousDifficulty(true);
    }
  }

  void SetDifficulty(int difficulty, bool save) {
    const std::vector<TProfile>& profiles = Profiles();
    if (difficulty < 0 || difficulty >= static_cast<int>(profiles.size())) {
      throw IAError("Difficulty " + std::to_string(difficulty) +
                    " is not a valid difficulty for IA " + Identifier());
    }
    m_Difficulty = difficulty;
    m_Profile = profiles[static_cast<std::size_t>(difficulty)];
    engine::Log::Info("IA difficulty set to " + std::to_string(difficulty) +
                      " (profile: " + Name(*m_Profile) + ")");
    if (save) SaveDifficulty();
  }

  // Held at the top and bottom rungs. Before any rung is set, "up" goes to the first rung.
  void NextDifficulty(bool save) {
    const int top = static_cast<int>(Profiles().size()) - 1;
    SetDifficulty(std::min(m_Difficulty + 1, top), save);
  }
  void PreviousDifficulty(bool save) { SetDifficulty(std::max(m_Difficulty - 1, 0), save); }

  // An unknown name is an error in the log and changes nothing.
  void SetDifficultyFromProfileName(std::string_view profileName, bool save) {
    const int index = IndexOf(Profiles(), profileName);
    if (index < 0) {
      engine::Log::Error("No profile name found with name " + std::string(profileName));
      return;
    }
    SetDifficulty(index, save);
  }

  // Call once when the opponent is set up. A saved rung that is not on the ladder (a damaged
  // save, or a ladder shortened since) is a warning, and the default profile is taken instead:
  // saved data must never stop the game.
  void RestoreDifficultyFromSave() {
    const std::string key = SaveKey();
    if (engine::Store().HasKey(key)) {
      const int saved = engine::Store().GetInt(key, -1);
      if (saved >= 0 && saved < static_cast<int>(Profiles().size())) {
        SetDifficulty(saved, true);
        return;
      }
      engine::Log::Warning("The saved difficulty of the IA with id " + Identifier() +
                           " is not on its ladder; its default profile is used");
    } else {
      engine::Log::Warning("No difficulty has been saved for the IA with id " + Identifier() +
                           ". Maybe it's the first session of the game");
    }
    SetDifficultyFromProfileName(DefaultProfile(), true);
  }

 private:
  static const std::string& Name(const IAProfileBase& profile) { return profile.profileName; }

  void SaveDifficulty() {
    engine::Store().SetInt(SaveKey(), m_Difficulty);
    engine::Log::Info("Saved IA difficulty " + std::to_string(m_Difficulty) +
                      " (profile: " + Name(*m_Profile) + ") to player prefs");
  }

  int m_Difficulty = -1;
  std::optional<TProfile> m_Profile;
};
