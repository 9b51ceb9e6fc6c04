// The hierarchy's rows and details, and their ImGui window.
#include "engine/debug/SceneHierarchyPanel.h"

#include <cxxabi.h>  // abi::__cxa_demangle

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include <imgui.h>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// "what  x, y, z" with `decimals` places; what rounds to zero reads 0, never -0.
void FormatVector(std::string& out, const char* what, glm::vec3 v, int decimals) {
  // Half a unit of the last shown place: at 1 decimal it is 0.05, so -0.04 becomes 0 and prints as
  // 0.0.
  const float half = 0.5f * std::pow(10.f, static_cast<float>(-decimals));
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(v[i]) < half) v[i] = 0.f;
  }
  // The largest float takes 44 characters at 3 decimals, so three of them with separators and a
  // 14-letter label come to 152 and fit.
  char text[160];
  std::snprintf(text, sizeof text, "%s  %.*f, %.*f, %.*f", what, decimals, v.x, decimals, v.y,
                decimals, v.z);
  out.assign(text);
}

}  // namespace

void SceneHierarchyPanel::Refresh(LoadedScenes& scenes) {
  // Only the count goes back to zero. Slots past it keep old contents, so readers must stop at
  // m_Count.
  m_Count = 0;
  if (const Scene* active = scenes.Active()) AddScene(*active, active->Path());
  AddScene(scenes.Survivors(), kSurvivorsLabel);

  m_DetailCount = 0;
  const SceneObject* selected = m_Selected.Get();
  if (!selected) return;
  const Transform& t = selected->GetTransform();
  NextDetail().assign(selected->Name());
  NextDetail().assign(std::string("active  self ") + (selected->ActiveSelf() ? "yes" : "no") +
                      ", in hierarchy " + (selected->ActiveInHierarchy() ? "yes" : "no"));
  FormatVector(NextDetail(), "local position", t.LocalPosition(), 3);
  FormatVector(NextDetail(), "local rotation", t.LocalEulerAngles(), 1);
  FormatVector(NextDetail(), "local scale", t.LocalScale(), 3);
  FormatVector(NextDetail(), "world position", t.Position(), 3);
  FormatVector(NextDetail(), "world rotation", t.EulerAngles(), 1);
  NextDetail().assign("layer  " + std::to_string(selected->Layer()));
}

const HierarchyRow* SceneHierarchyPanel::FindRow(std::string_view name) const {
  for (const HierarchyRow& row : Rows()) {
    // A scene's row is passed over even when its path equals the name.
    if (!row.isScene && row.label == name) return &row;
  }
  return nullptr;
}

void SceneHierarchyPanel::AddScene(const Scene& scene, std::string_view label) {
  HierarchyRow& row = NextRow();
  row.depth = 0;
  row.isScene = true;
  row.label.assign(label);
  row.components.clear();
  row.activeSelf = row.activeInHierarchy = true;
  row.hasChildren = !scene.RootObjects().empty();
  // The slot may have held an object last time; Draw tells the two kinds of node apart by this
  // reference.
  row.object.Reset();
  for (const SceneObject* root : scene.RootObjects())
    AddObject(*root, 1);
}

// Fills its row completely before going down to the children: their NextRow calls may grow m_Rows,
// which would leave `row` dangling.
void SceneHierarchyPanel::AddObject(const SceneObject& object, int depth) {
  HierarchyRow& row = NextRow();
  row.depth = depth;
  row.isScene = false;
  row.label.assign(object.Name());
  row.components.clear();
  for (const auto& component : object.Components()) {
    // A component waiting to be destroyed can still be in the list, so it is left out here.
    if (component->IsDestroyRequested()) continue;
    if (!row.components.empty()) row.components += ", ";
    row.components += TypeNameOf(*component);
  }
  row.activeSelf = object.ActiveSelf();
  row.activeInHierarchy = object.ActiveInHierarchy();
  row.hasChildren = !object.Children().empty();
  row.object = const_cast<SceneObject*>(&object);
  for (const SceneObject* child : object.Children())
    AddObject(*child, depth + 1);
}

HierarchyRow& SceneHierarchyPanel::NextRow() {
  if (m_Count == m_Rows.size()) m_Rows.emplace_back();
  HierarchyRow& row = m_Rows[m_Count++];
  // Draw sets this only for rows that are visible, so each refresh starts it empty.
  row.screenRect = {};
  return row;
}

// The reference is good only until the next call, which may grow the vector; Refresh fills each
// line at once.
std::string& SceneHierarchyPanel::NextDetail() {
  if (m_DetailCount == m_Details.size()) m_Details.emplace_back();
  return m_Details[m_DetailCount++];
}

// Keyed by the object's dynamic type. The returned reference outlives later insertions, as an
// unordered_map does not move its elements when it rehashes.
const std::string& SceneHierarchyPanel::TypeNameOf(const Component& component) {
  const std::type_info& type = typeid(component);
  auto [it, added] = m_TypeNames.try_emplace(std::type_index(type));
  if (!added) return it->second;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string_view name = status == 0 && demangled ? demangled : type.name();
  // As TypeName<T>() spells it: no template arguments, then no namespaces or enclosing classes.
  if (const std::size_t angle = name.find('<'); angle != std::string_view::npos)
    name = name.substr(0, angle);
  // Done after the cut at '<', since arguments may hold "::" too: "a::B<c::D>" becomes "a::B" and
  // then "B", while the other order would give "D>".
  if (const std::size_t colon = name.rfind("::"); colon != std::string_view::npos)
    name.remove_prefix(colon + 2);
  // `name` may point into the demangled buffer, so it is copied before the free.
  it->second.assign(name);
  std::free(demangled);
  return it->second;
}

void SceneHierarchyPanel::Draw(float screenHeight) {
  // ImGui wants End after every Begin, even when Begin returns false for a collapsed window.
  if (!ImGui::Begin("Scene hierarchy")) {
    ImGui::End();
    return;
  }
  // The tree scrolls on its own; the selection's details stay below it.
  const float detailsHeight =
      static_cast<float>(m_DetailCount) * ImGui::GetTextLineHeightWithSpacing() +
      ImGui::GetStyle().ItemSpacing.y * 2.f;
  // A negative height leaves that much room below the child window; 0 takes all that is left.
  ImGui::BeginChild("tree", ImVec2(0.f, m_DetailCount > 0 ? -detailsHeight : 0.f));
  const ImVec4 inactive = ImGui::GetStyle().Colors[ImGuiCol_TextDisabled];
  int pushed = 0;           // tree levels open on ImGui's stack: equals the depth of a shown row
  int hideDeeperThan = -1;  // rows deeper than this are under a closed node; -1: none are
  for (std::size_t i = 0; i < m_Count; ++i) {
    HierarchyRow& row = m_Rows[i];
    if (hideDeeperThan >= 0 && row.depth > hideDeeperThan) continue;
    hideDeeperThan = -1;
    // Going from an open node's child at depth 3 to a row at depth 1 closes two levels.
    for (; pushed > row.depth; --pushed)
      ImGui::TreePop();

    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow;
    // A leaf pushes no tree level, which is why `pushed` grows only for rows with children.
    if (!row.hasChildren) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    if (row.isScene) flags |= ImGuiTreeNodeFlags_DefaultOpen;
    SceneObject* object = row.object.Get();
    if (object && object == m_Selected.Get()) flags |= ImGuiTreeNodeFlags_Selected;
    // The object (or the scene's path) is the node's id, so its open state follows it.
    if (!row.activeInHierarchy) ImGui::PushStyleColor(ImGuiCol_Text, inactive);
    const char* inactiveMark = row.isScene || row.activeSelf ? "" : "  (inactive)";
    const bool open =
        object ? ImGui::TreeNodeEx(object, flags, "%s%s", row.label.c_str(), inactiveMark)
               : ImGui::TreeNodeEx(row.label.c_str(), flags, "%s", row.label.c_str());
    if (!row.activeInHierarchy) ImGui::PopStyleColor();
    // A click on the arrow only opens or closes the node. The details follow a new selection at
    // the next Refresh.
    if (object && ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) m_Selected = object;
    if (ImGui::IsItemVisible()) {
      const ImVec2 min = ImGui::GetItemRectMin();
      const ImVec2 max = ImGui::GetItemRectMax();
      // Flips y to a bottom left origin: at height 1000, an item from 100 to 120 down gets y 880
      // and height 20.
      row.screenRect = {min.x, screenHeight - max.y, max.x - min.x, max.y - min.y};
    }
    // Drawn after the click and rectangle checks, because this text becomes the item ImGui's
    // queries refer to.
    if (!row.components.empty()) {
      ImGui::SameLine();
      ImGui::TextDisabled("%s", row.components.c_str());
    }
    if (row.hasChildren) {
      if (open) {
        ++pushed;
      } else {
        // With a closed node at depth 2, rows of depth 3 and more are skipped until one of depth 2
        // or less.
        hideDeeperThan = row.depth;
      }
    }
  }
  // Levels the last rows left open must be closed before the child window ends.
  for (; pushed > 0; --pushed)
    ImGui::TreePop();
  ImGui::EndChild();

  if (m_DetailCount > 0) {
    ImGui::Separator();
    // Unformatted, so a '%' in an object's name is shown as it is.
    for (std::size_t i = 0; i < m_DetailCount; ++i)
      ImGui::TextUnformatted(m_Details[i].c_str());
  }
  ImGui::End();
}

}  // namespace engine
