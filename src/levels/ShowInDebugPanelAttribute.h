// What the level-variables panel is told about one field: the tab it goes in, and the caption of
// its row (the field's own name when none is given).
#pragma once

#include <string>
#include <utility>

class ShowInDebugPanelAttribute {
 public:
  ShowInDebugPanelAttribute(std::string category) : m_Category(std::move(category)) {}
  ShowInDebugPanelAttribute(std::string category, std::string displayName)
      : m_Category(std::move(category)), m_DisplayName(std::move(displayName)) {}
  ShowInDebugPanelAttribute(const char* category) : m_Category(category) {}

  const std::string& Category() const { return m_Category; }
  const std::string& DisplayName() const { return m_DisplayName; }

 private:
  std::string m_Category;
  std::string m_DisplayName;
};
