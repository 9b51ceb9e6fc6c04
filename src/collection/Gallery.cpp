/*
 * Builds the gallery's pages from the level list and the stored progress, then turns pages and
 * answers taps. OnFirstFrame calls FillLevels, which walks the levels in order and makes a page
 * per world, a header and grid per theme and a tile per level. Members such as _currentScroll,
 * _levelIndex and _completedLevel carry the walk's state between the Make and Close helpers, so
 * their order matters. Later OnFrame moves the pages through _worldSwitching, and LevelClicked
 * loads a scene or asks for a video.
 */
#include "collection/Gallery.h"

#include <algorithm>
#include <cctype>

#include "core/GameManager.h"
#include "engine/anim/AnimationController.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "monetisation/AdsManagerBase.h"
#include "ui/ButtonSounds.h"

namespace {

// Accepts null, so optional parts can be passed without a check, and leaves an object alone that
// already has the wanted state.
void SetActive(engine::SceneObject* object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  SetActive(object.Get(), active);
}

std::string Upper(std::string text) {
  // The cast is needed because std::toupper has undefined behaviour for negative values, which a
  // char outside ASCII can be.
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void ResetPose(engine::SceneObject& object) {
  object.GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
  object.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  object.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
}

bool AppUpLongEnough() {
  return engine::Time().UnscaledTime() > Gallery::kNewsAfterSeconds;
}

}  // namespace

bool Gallery::IsBonusLevelUnlocked(int level) {
  return engine::Store().GetInt(kBonusUnlockedKey + std::to_string(level), 0) == 1;
}

bool Gallery::IsBonusLevelOpen(int level) const {
  if (IsBonusLevelUnlocked(level)) return true;
  // The unlock flag was read first, so it counts even for a number outside _levels; the played
  // flag needs a valid index.
  if (level < 0 || level >= static_cast<int>(_levels.size())) return false;
  const std::string& scene = _levels[static_cast<std::size_t>(level)]->scene;
  // Without the empty test, levels with no scene name would share the key "_played".
  return !scene.empty() && engine::Store().GetInt(scene + "_played", 0) == 1;
}

int Gallery::WorldOf(int level) const {
  if (level < 0 || level >= static_cast<int>(_levels.size())) return 0;
  return _levels[static_cast<std::size_t>(level)]->worldIndex;
}

void Gallery::OnFirstFrame() {
  if (_levels.empty()) return;
  const int count = static_cast<int>(_levels.size());
  if (_galleryWorldAmount == 0) _galleryWorldAmount = 1;
  // A zero amount puts the whole list in one theme or world. FillLevels divides by the amount per
  // world, so it must not be zero by then.
  if (_galleryLevelAmountPerTheme == 0) _galleryLevelAmountPerTheme = count;
  if (_galleryLevelAmountPerWorld == 0) _galleryLevelAmountPerWorld = count;
  const GameManager* game = GameManager::Instance();
  FillLevels(_levels, game ? game->CurrentLevel() : 0);
}

// Expects the viewport as the page's first child and the content as the viewport's first;
// otherwise it gives null and the callers skip the page.
engine::SceneObject* Gallery::ContentOf(engine::SceneObject& page) {
  if (page.Children().size() == 0) return nullptr;
  engine::SceneObject& viewport = (*page.Children()[0]);
  return viewport.Children().size() > 0 ? &(*viewport.Children()[0]) : nullptr;
}

// Appends to _scrolls, so a page's index there matches its world only while worlds ascend one at a
// time from 0. Without a holder or template nothing is added.
void Gallery::MakeWorldPage() {
  engine::LayoutRectangle* holder = _galleryScrollViewHolder.Get();
  if (!holder || !_galleryScrollViewTemplate) return;
  engine::SceneObject& page = _galleryScrollViewTemplate->Instantiate(&holder->Object());
  ResetPose(page);
  if (auto* rect = page.GetComponent<engine::LayoutRectangle>()) rect->anchoredPosition = {0, 0};
  _currentScroll = &page;
  _scrolls.emplace_back(&page);
}

// The header goes in before the grid because LayOutPage stacks the children in order. The block
// lands on _currentScroll, so a new world's page must exist first.
void Gallery::MakeThemeBlock() {
  engine::SceneObject* page = _currentScroll.Get();
  engine::SceneObject* content = page ? ContentOf(*page) : nullptr;
  if (!content) return;
  if (_showTheme && _galleryScrollViewSeparationTemplate) {
    _currentSeparation = &_galleryScrollViewSeparationTemplate->Instantiate(content);
  }
  if (_galleryGridTemplate) {
    engine::SceneObject& grid = _galleryGridTemplate->Instantiate(content);
    ResetPose(grid);
    _currentGrid = &grid;
  }
}

// Writes the header of the block just filled, then takes its tiles off _completedLevel, leaving
// the rest for the next block. With level 7 reached and blocks of 5, the first header reads 5/5
// and leaves 2, the second reads 2/5 and leaves -3, which the third clamps to 0.
void Gallery::CloseThemeBlock() {
  if (_showTheme) {
    const int c = _completedLevel > _levelIndex ? _levelIndex : std::max(0, _completedLevel);
    const GameManager* game = GameManager::Instance();
    const int current = game ? game->CurrentLevel() : 0;
    engine::SceneObject* header = _currentSeparation.Get();
    engine::Label* label = header ? header->GetComponentInChildren<engine::Label>() : nullptr;
    // _levelCount is the number of tiles up to the end of this block. With 5 levels per theme the
    // third block ends at 15, so its locks show while the current level is below 9; from 9 on it
    // reads 0/5.
    if (c <= 0 && current < _levelCount - _galleryLevelAmountPerTheme - 1) {
      if (label) label->text = Upper(_currentTheme);
      if (header) SetActive(header->FindChild("Locks"), true);
    } else if (label) {
      label->text =
          Upper(_currentTheme) + " " + std::to_string(c) + "/" + std::to_string(_levelIndex);
    }
  }
  _completedLevel -= _levelIndex;
  _levelIndex = 0;
}

// Starts from nothing: old pages are destroyed and the walk's state is reset first. p_level
// decides padlocks, header counts and the page shown.
void Gallery::FillLevels(const GalleryLevels& p_levels, int p_level) {
  const int p = p_level;
  for (const engine::Ref<engine::SceneObject>& page : _scrolls) {
    if (engine::SceneObject* object = page.Get()) engine::Destroy(*object);
  }
  _currentTheme.clear();
  _scrolls.clear();
  _instantiatedLevels.clear();
  _currentWorld = 0;
  _levelIndex = 0;
  _levelCount = 0;
  _isLastLevelCompleted = false;
  _worldSwitching = 0;
  _completedLevel = p;
  MakeWorldPage();
  MakeThemeBlock();

  const GameManager* game = GameManager::Instance();
  const int levelEnded = game ? game->LevelEnded() : -1;
  ButtonSounds* sounds = engine::Host::Current().Scenes().FindFirst<ButtonSounds>();
  for (std::size_t i = 0; i < p_levels.size(); ++i) {
    const GalleryLevelScriptable& level = *p_levels[i];
    // The page must come before the theme check, so that the new theme's block lands on it. A
    // world that began without a new theme would keep filling the old page's grid;
    // LoadGalleryLevels rejects such a list.
    if (level.worldIndex != _currentWorld) {
      MakeWorldPage();
      _currentWorld = level.worldIndex;
    }
    if (_currentTheme.empty()) _currentTheme = level.theme;
    if (level.theme != _currentTheme && _levelIndex > 0) {
      CloseThemeBlock();
      MakeThemeBlock();
      _currentTheme = level.theme;
    }
    engine::SceneObject* grid = _currentGrid.Get();
    if (!grid || !_galleryLevelTemplate) break;
    engine::SceneObject& object = _galleryLevelTemplate->Instantiate(grid);
    ResetPose(object);
    GalleryLevel* tile = object.GetComponent<GalleryLevel>();
    const int index = _levelCount;

    // _isLastLevelCompleted still describes the previous tile here, so the level after a completed
    // one opens even when its number is above p.
    const bool tappable = !_isLevelLockable || index <= p || _isLastLevelCompleted;
    if (tappable) {
      object.AddComponent<engine::Button>().OnClick.Subscribe(
          [gallery = engine::Ref<Gallery>(*this), index, bonus = level.isBonus] {
            if (gallery) gallery->LevelClicked(index, bonus);
          });
      if (sounds) sounds->Hear(object);  // after the button is on it
    }
    // Our level numbers loop through the pipeline's scenes for ever, so a bonus tile's number is
    // also the number of a later normal level: a bonus level counts only once it was unlocked.
    const bool completed =
        level.isBonus
            ? IsBonusLevelOpen(index) && ((game && game->IsLevelCompleted(index)) || index == p)
            : game && game->IsLevelCompleted(index);

    if (tile) {
      SetActive(tile->openHolder, !completed);
      SetActive(tile->completedHolder, completed);
      if (engine::Label* number = tile->numText.Get()) number->text = std::to_string(i + 1);
      engine::Image* picture = tile->levelSprite.Get();
      engine::Image* lock = tile->lockSprite.Get();
      if (level.isBonus) {
        if (picture) picture->sprite = completed ? level.thumbnailUnlocked : level.thumbnailLocked;
        if (lock) lock->SetEnabled(!completed && _isLevelLockable);
      } else {
        if (picture) picture->sprite = level.thumbnailLocked;
        if (lock) lock->SetEnabled(_isLevelLockable && index > p && !_isLastLevelCompleted);
      }
      const std::string& stateSprite = completed ? level.thumbnailUnlocked : level.thumbnailLocked;
      // With no picture for its state, the tile falls back to showing its number.
      if (stateSprite.empty()) {
        if (picture) picture->SetEnabled(false);
        if (engine::Label* number = tile->numText.Get()) SetActive(&number->Object(), true);
      }

      if (completed) {
        if (_showStars && (!level.isBonus || IsBonusLevelOpen(index))) {
          SetActive(tile->stars, true);
          const int s = game ? game->GetLevelScore(index) : 0;
          const engine::Ref<engine::SceneObject>* empty[3] = {&tile->star1, &tile->star2,
                                                              &tile->star3};
          const engine::Ref<engine::SceneObject>* full[3] = {&tile->star1Full, &tile->star2Full,
                                                             &tile->star3Full};
          // A score of 2 fills stars 1 and 2 and leaves star 3 empty.
          for (int k = 1; k <= 3; ++k) {
            SetActive(*empty[k - 1], s < k);
            SetActive(*full[k - 1], s >= k);
          }
        }
        if (level.isBonus) {
          SetActive(tile->completedBackground, false);
          SetActive(tile->completedBackgroundBonus, true);
          SetActive(tile->rv, false);
        } else if (index == levelEnded && AppUpLongEnough()) {
          if (auto* animator = object.GetComponent<engine::AnimationController>())
            animator->SetTrigger("appear");
        }
      } else if (level.isBonus && (!_isLevelLockable || tappable)) {
        // A locked gallery shows the video badge too, on the bonus tiles a tap reaches.
        SetActive(tile->rv, !IsBonusLevelOpen(index));
      }
      SetActive(tile->playHint,
                tappable && !completed && (!level.isBonus || IsBonusLevelOpen(index)));
    }
    _instantiatedLevels.emplace_back(tile);
    _isLastLevelCompleted = completed;
    ++_levelIndex;
    ++_levelCount;
  }
  if (_levelIndex > 0) CloseThemeBlock();

  const int pages = PageCount();
  // Until here _currentWorld was the walk's cursor; now it is the page on show. Level 12 with 10
  // per world gives page 1. The inner max keeps clamp's bounds in order when there is no page.
  _currentWorld = std::clamp(p / _galleryLevelAmountPerWorld, 0, std::max(0, pages - 1));
  _currentScroll = pages > 0 ? _scrolls[static_cast<std::size_t>(_currentWorld)] : nullptr;

  const int T = _galleryLevelAmountPerTheme;
  const int W = _galleryLevelAmountPerWorld;
  for (int j = 0; j < pages; ++j) {
    engine::SceneObject* page = _scrolls[static_cast<std::size_t>(j)].Get();
    if (!page) continue;
    if (engine::SceneObject* content = ContentOf(*page)) LayOutPage(*content);
    float v = 0.f;
    // One or two levels per theme need their own formula, as the other divides by T - 2. With T =
    // 2, W = 10 and p = 6, page 0 gets v = 4 / 5 = 0.8.
    if (T < 3) {
      v = static_cast<float>((p - 2) - j * W) / (static_cast<float>(W) * 0.5f);
    } else {
      v = static_cast<float>(((p - j * W) / T) / (T - 2));
      if (p >= 2) {
        const int r = p % T;
        if (r == T - 1) {
          v += static_cast<float>(r / W);
        } else if (r == 0 || r == 1) {
          v -= (static_cast<float>(T) * 0.5f - 0.5f) / static_cast<float>(W);
        }
      }
    }
    if (auto* scroll = page->GetComponent<engine::ScrollView>())
      scroll->SetVerticalNormalizedPosition(1.f - v);
  }
  SetPageAnchors(0.f);
  ShowWorldHeading(_currentWorld);
  ShowNotices(p, levelEnded);
}

void Gallery::ShowNotices(int p, int levelEnded) {
  if (!AppUpLongEnough()) return;
  // Tells whether the level just ended completed a group of n. With n = 5 that is level 4 ended
  // and p at 5; with a bonus level last in the group, level 3 ended and p at 4, the bonus itself.
  const auto finished = [&](int n) {
    if (n <= 0) return false;
    return _isLastThemeLevelBonus ? p % n == n - 1 && levelEnded % n == n - 2
                                  : p % n == 0 && levelEnded % n == n - 1;
  };
  if (_galleryNewThemeUnlocked && p >= 1 && _showTheme) {
    if (finished(_galleryLevelAmountPerTheme)) SetActive(_galleryNewThemeUnlocked, true);
    return;
  }
  if (_galleryNewWorldUnlocked && p >= 1 && !_showTheme && finished(_galleryLevelAmountPerWorld)) {
    SetActive(_galleryNewWorldUnlocked, true);
  }
}

// Headers and grids top to bottom, each grid's tiles in rows of _columns; the content grows to
// hold them so that the page scrolls over all of it.
void Gallery::LayOutPage(engine::SceneObject& content) const {
  float y = _pageTopPadding;
  for (std::size_t b = 0; b < content.Children().size(); ++b) {
    engine::SceneObject& block = (*content.Children()[b]);
    auto* rect = block.GetComponent<engine::LayoutRectangle>();
    if (!rect) continue;
    // A grid is recognised by its first child being a tile; a header or an empty grid is stacked
    // at its own height.
    const bool isGrid = block.GetComponent<GalleryLevel>() == nullptr &&
                        block.Children().size() > 0 &&
                        (*block.Children()[0]).GetComponent<GalleryLevel>() != nullptr;
    float height = rect->size.y;
    if (isGrid) {
      const int columns = std::max(1, _columns);
      glm::vec2 tile{0.f};
      if (auto* first = (*block.Children()[0]).GetComponent<engine::LayoutRectangle>())
        tile = first->size;
      const int count = static_cast<int>(block.Children().size());
      const int rows = (count + columns - 1) / columns;
      for (int k = 0; k < count; ++k) {
        auto* t = (*block.Children()[static_cast<std::size_t>(k)])
                      .GetComponent<engine::LayoutRectangle>();
        if (!t) continue;
        const int row = k / columns;
        const int col = k % columns;
        t->anchorMin = t->anchorMax = {0.5f, 1.f};
        t->pivot = {0.5f, 1.f};
        // Centres the row: 3 columns of tiles 200 wide with spacing 30 sit at -230, 0 and 230. The
        // first tile's size is used for the whole grid.
        t->anchoredPosition = {(static_cast<float>(col) - 0.5f * static_cast<float>(columns - 1)) *
                                   (tile.x + _tileSpacing.x),
                               -static_cast<float>(row) * (tile.y + _tileSpacing.y)};
      }
      height = static_cast<float>(rows) * tile.y + static_cast<float>(rows - 1) * _tileSpacing.y;
      rect->size.y = height;
    }
    rect->anchorMin = rect->anchorMax = {0.5f, 1.f};
    rect->pivot = {0.5f, 1.f};
    rect->anchoredPosition = {0.f, -y};
    y += height + (isGrid ? _blockSpacing : _tileSpacing.y);
  }
  if (auto* rect = content.GetComponent<engine::LayoutRectangle>()) {
    rect->anchorMin = {0.f, 1.f};
    rect->anchorMax = {1.f, 1.f};
    rect->pivot = {0.5f, 1.f};
    // y still holds the spacing added after the last block, which becomes the bottom margin.
    rect->size.y = y;
  }
}

// Sets the pages side by side through anchors, in widths of their parent: the current page at 0.5,
// its neighbours at -0.5 and 1.5. A shift going from 0 to 1 brings the right neighbour to the
// centre, and one going to -1 the left.
void Gallery::SetPageAnchors(float shift) {
  for (std::size_t j = 0; j < _scrolls.size(); ++j) {
    engine::SceneObject* page = _scrolls[j].Get();
    auto* rect = page ? page->GetComponent<engine::LayoutRectangle>() : nullptr;
    if (!rect) continue;
    const float x = static_cast<float>(j) - static_cast<float>(_currentWorld) + 0.5f - shift;
    rect->anchorMin = {x, 0.f};
    rect->anchorMax = {x, 1.f};
    rect->anchoredPosition = {0.f, 0.f};
  }
}

void Gallery::ShowWorldHeading(int world) {
  if (engine::Label* title = _galleryTitle.Get())
    title->text = _galleryTitleLabel + std::to_string(world + 1);
  SetActive(_galleryWorldArrowRight, world < PageCount() - 1);
  SetActive(_galleryWorldArrowLeft, world > 0);
}

void Gallery::SwitchWorld(int p_dir) {
  // Finishing the running turn first makes the bounds checks below use the page it was heading
  // for.
  if (_worldSwitching != 0) {
    _currentWorld += _worldSwitching;
    _worldSwitching = 0;
    SetPageAnchors(0.f);
  }
  if (p_dir < 0 && _currentWorld <= 0) return;
  if (p_dir > 0 && _currentWorld >= PageCount() - 1) return;
  if (p_dir == 0) return;
  // Stops further swipe turns until OnFrame sees a release; otherwise one long swipe would start a
  // new turn every frame.
  _worldSwitchAllowed = false;
  _worldSwitching = p_dir > 0 ? 1 : -1;
  _worldSwitchTimer = 0.f;
  ShowWorldHeading(_currentWorld + _worldSwitching);
}

void Gallery::OnFrame() {
  if (_levels.empty()) return;
  const engine::InputState& input = engine::Input();
  if (input.PointerPressedThisFrame()) _touchedPosition = input.PointerPosition();
  // The turn starts while the pointer is still down. At a ratio of 0.2 on a screen 1000 wide, it
  // takes a move of more than 200.
  if (input.PointerHeld() && _worldSwitchAllowed) {
    const float threshold = _galleryWorldSwitchSwipeScreenRatio *
                            static_cast<float>(engine::Host::Current().ScreenSize().x);
    const float x = input.PointerPosition().x;
    if (_touchedPosition.x - x > threshold) {
      SwitchWorld(+1);
    } else if (x - _touchedPosition.x > threshold) {
      SwitchWorld(-1);
    }
  }
  if (input.PointerReleasedThisFrame()) _worldSwitchAllowed = true;

  if (_worldSwitching == 0) return;
  _worldSwitchTimer += engine::Time().DeltaTime();
  // The floor avoids dividing by zero; a duration of 0 then completes the turn in one frame.
  const float duration = std::max(_galleryWorldSwitchDuration, 1e-6f);
  const float e =
      engine::Evaluate(_galleryWorldSwitchCurve, std::min(1.f, _worldSwitchTimer / duration));
  SetPageAnchors(e * static_cast<float>(_worldSwitching));
  // _currentWorld changes only at the end, together with the shift: page 1 shifted by 1 and page 2
  // unshifted give the same anchors, so nothing jumps.
  if (_worldSwitchTimer >= _galleryWorldSwitchDuration) {
    _currentWorld += _worldSwitching;
    _worldSwitching = 0;
    SetPageAnchors(0.f);
  }
}

// An open level loads the scene at its number plus _levelAmountToSkip. A locked bonus level only
// asks for a video, and the open state is read again on the next tap.
void Gallery::LevelClicked(int p_level, bool p_isBonus) {
  AdsManagerBase* ads = AdsManagerBase::Instance();
  if (ads && ads->isPlayingAd) return;
  if (!p_isBonus || IsBonusLevelOpen(p_level)) {
    if (GameManager* game = GameManager::Instance()) game->SetLaunchedLevel(p_level);
    GameManager::HandOverLaunchedLevel(p_level);
    engine::Host::Current().Scenes().Load(p_level + _levelAmountToSkip);
    return;
  }
  if (!ads) {
    engine::Log::Warning("Gallery : no ads manager to unlock level " + std::to_string(p_level));
    return;
  }
  _clickedLevel = p_level;
  ads->ShowRV(
      [gallery = engine::Ref<Gallery>(*this)](bool watched) {
        // The gallery may be gone by the time the video ends.
        if (!gallery) return;
        const int level = gallery->_clickedLevel;
        if (!watched) {
          engine::Host::Current().Services().Analytics().Design(
              "Gallery:Unlock:" + std::to_string(level), 1.f);
          return;
        }
        // The tile was drawn from the old state, so it is changed by hand here; the flag stored
        // below is what opens the level later.
        if (level >= 0 && level < static_cast<int>(gallery->_instantiatedLevels.size())) {
          if (GalleryLevel* tile =
                  gallery->_instantiatedLevels[static_cast<std::size_t>(level)].Get()) {
            SetActive(tile->rv, false);
            SetActive(tile->playHint, true);
            // Its padlock goes too: the next tap opens it.
            if (engine::Image* lock = tile->lockSprite.Get()) lock->SetEnabled(false);
          }
        }
        engine::Store().SetInt(kBonusUnlockedKey + std::to_string(level), 1);
      },
      kUnlockPlacement);
}
