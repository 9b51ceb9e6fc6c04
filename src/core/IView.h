// The view contract: every full-screen view can be initialised, shown and hidden; the four marker
// interfaces say which game state a view serves.
#pragma once

class IView {
 public:
  virtual ~IView() = default;
  virtual void Init() = 0;
  virtual void Show(bool isInstant) = 0;
  virtual void Hide(bool isInstant) = 0;
};

// Virtual bases: a view implements IView once through View<T> and its marker through these.
class IMainMenuView : public virtual IView {};
class IGameView : public virtual IView {};
class ISuccessView : public virtual IView {};
class IFailureView : public virtual IView {};
