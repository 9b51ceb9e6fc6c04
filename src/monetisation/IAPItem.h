// One store product, as the game names it and as each platform's store does. The three ids come
// from the catalogue asset (assets/iap/IAPItems.json); the rest is filled in at run time by the
// store and lives in memory only.
#pragma once

#include <string>

class IAPItem {
 public:
  std::string ItemName;
  std::string AndroidID;
  std::string AppleID;
  // Bought once and kept (the removal of ads, an item); the desktop store records these so that
  // a restore finds them. A consumable (a pack of coins) is never owned.
  bool Consumable = false;
  // What the desktop store shows, where a phone's store would give its own formatted texts.
  std::string DesktopTitle;
  std::string DesktopPrice;

  const std::string& LocalizedPrice() const { return _localizedPrice; }
  const std::string& StoreTitle() const { return _storeTitle; }
  bool Initialized() const { return _initialized; }

  // Owned when the store says so or the game granted it.
  bool Owned() const { return _forcedOwnership || _owned; }
  void SetOwned(bool owned) { _owned = owned; }

  void Initialize(std::string title, std::string localizedPrice, bool owned);
  void ForceOwnership() { _forcedOwnership = true; }
  // The id of the store the game runs against: the Android one (the desktop store uses it too).
  const std::string& GetPlatformID() const { return AndroidID; }

 private:
  std::string _localizedPrice;
  std::string _storeTitle;
  bool _owned = false;
  bool _forcedOwnership = false;
  bool _initialized = false;
};
