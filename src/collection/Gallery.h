// The level gallery: every level as a tile, in titled theme blocks on world pages that the player
// turns with a swipe or the arrows. A tile opens its level as a replay; a bonus level first wants
// a watched rewarded video.
//
//   when                  what happens
//   first frame           the pages, headers and tiles are built once from the saved progress:
//                         completion, stars ("LevelScore" + n), padlocks, video badges; the page
//                         of the saved level is shown; after a finished theme (the app up > 5 s)
//                         the new-theme (or new-world) notice
//   swipe past the ratio  one page turn (the next only after the pointer is released)
//   arrow                 SwitchWorld(+1 / -1); a turn in progress is finished first
//   tile tap              a normal or unlocked bonus level: LaunchedLevel, then its scene
//                         a locked bonus level: a video ("GalleryUnlockLevel"); watched to its end
//                         the tile's badge goes and "BonusLevelUnlocked_" + n becomes 1; the next
//                         tap opens it
//   while an ad plays     taps on tiles do nothing
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "collection/GalleryLevel.h"
#include "collection/GalleryLevelScriptable.h"
#include "core/MonoSingleton.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "engine/ui/ScrollView.h"

class Gallery : public MonoSingleton<Gallery> {
 public:
  static constexpr const char* kUnlockPlacement = "GalleryUnlockLevel";
  static constexpr const char* kBonusUnlockedKey = "BonusLevelUnlocked_";
  // Notices and the tiles' "appear" wait this long after the application started, so a cold
  // start greets no one with old news.
  static constexpr double kNewsAfterSeconds = 5.0;

  GalleryLevels _levels;
  int _levelAmountToSkip = 0;
  bool _isLevelLockable = false;
  bool _showTheme = true;
  bool _isLastThemeLevelBonus = true;
  bool _showStars = true;
  int _galleryWorldAmount = 0;
  int _galleryLevelAmountPerTheme = 0;
  int _galleryLevelAmountPerWorld = 0;
  engine::Ref<engine::Label> _galleryTitle;
  std::string _galleryTitleLabel = "GALLERY ";
  engine::Ref<engine::SceneObject> _galleryWorldArrowRight;
  engine::Ref<engine::SceneObject> _galleryWorldArrowLeft;
  float _galleryWorldSwitchSwipeScreenRatio = 0.2f;
  float _galleryWorldSwitchDuration = 0.35f;
  engine::Ease _galleryWorldSwitchCurve = engine::Ease::InOutQuad;
  engine::Ref<engine::LayoutRectangle> _galleryScrollViewHolder;
  std::shared_ptr<const engine::ObjectTemplate> _galleryScrollViewTemplate;
  std::shared_ptr<const engine::ObjectTemplate> _galleryScrollViewSeparationTemplate;
  std::shared_ptr<const engine::ObjectTemplate> _galleryGridTemplate;
  std::shared_ptr<const engine::ObjectTemplate> _galleryLevelTemplate;
  engine::Ref<engine::SceneObject> _galleryNewThemeUnlocked;
  engine::Ref<engine::SceneObject> _galleryNewWorldUnlocked;

  // How the blocks sit on a page, in reference units: tiles in rows of `_columns`.
  int _columns = 3;
  glm::vec2 _tileSpacing{30.f, 30.f};
  float _blockSpacing = 50.f;
  float _pageTopPadding = 30.f;

  void SwitchWorld(int p_dir);
  void LevelClicked(int p_level, bool p_isBonus);
  void FillLevels(const GalleryLevels& p_levels, int p_level);

  int CurrentWorld() const { return _currentWorld; }
  int WorldSwitching() const { return _worldSwitching; }
  int PageCount() const { return static_cast<int>(_scrolls.size()); }
  const std::vector<engine::Ref<GalleryLevel>>& Tiles() const { return _instantiatedLevels; }
  // The page of a level (0 for a level the gallery does not have).
  int WorldOf(int level) const;
  static bool IsBonusLevelUnlocked(int level);
  // Unlocked here, or already played from the bonus-level offer after a win (its video watched
  // then): either way the tile opens without a video.
  bool IsBonusLevelOpen(int level) const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void MakeWorldPage();
  void MakeThemeBlock();
  void CloseThemeBlock();
  void SetPageAnchors(float shift);
  void ShowWorldHeading(int world);
  void ShowNotices(int p, int levelEnded);
  void LayOutPage(engine::SceneObject& content) const;
  static engine::SceneObject* ContentOf(engine::SceneObject& page);

  int _currentWorld = 0;
  std::string _currentTheme;
  int _levelIndex = 0;
  int _completedLevel = 0;
  int _levelCount = 0;
  engine::Ref<engine::SceneObject> _currentScroll;
  engine::Ref<engine::SceneObject> _currentSeparation;
  engine::Ref<engine::SceneObject> _currentGrid;
  bool _isLastLevelCompleted = false;
  std::vector<engine::Ref<engine::SceneObject>> _scrolls;
  std::vector<engine::Ref<GalleryLevel>> _instantiatedLevels;
  glm::vec2 _touchedPosition{0.f};
  bool _worldSwitchAllowed = false;
  int _worldSwitching = 0;
  float _worldSwitchTimer = 0.f;
  int _clickedLevel = -1;
};
