// The scene hierarchy panel of the debug overlay: the loaded scenes, their root objects and their
// children, each object with its active flag and the type names of its components; selecting an
// object shows its transform. Rows() and Details() are what the panel draws, rebuilt by Refresh
// without ImGui, so tests read them headless.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DebugGui.h"

namespace engine {

class LoadedScenes;
class Scene;

struct HierarchyRow {
  int depth = 0;  // 0: a scene; 1: its root objects; 2: their children; ...
  bool isScene = false;
  std::string label;       // the scene's path (or kSurvivorsLabel), or the object's name
  std::string components;  // the object's component types in order: "Camera, CameraBrain"
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool hasChildren = false;
  Ref<SceneObject> object;  // null on a scene's row
  // Where the last Draw showed it (screen pixels, origin bottom left); zero-sized when it was
  // not on screen (under a closed node, or scrolled away).
  GuiRect screenRect;
};

class SceneHierarchyPanel {
 public:
  // The row of the scene whose objects survive scene loads (it has no path of its own).
  static constexpr std::string_view kSurvivorsLabel = "(kept across scene loads)";

  // Rebuilds the rows, depth first, from the active scene and then the survivors' scene, and the
  // details of the selection (dropped once its object is gone).
  void Refresh(LoadedScenes& scenes);
  std::span<const HierarchyRow> Rows() const { return {m_Rows.data(), m_Count}; }
  // The first object row with that name, or null.
  const HierarchyRow* FindRow(std::string_view name) const;

  void Select(SceneObject* object) { m_Selected = object; }
  SceneObject* Selected() const { return m_Selected.Get(); }
  // The selected object's name, flags and transform, a line each; empty with no selection.
  std::span<const std::string> Details() const { return {m_Details.data(), m_DetailCount}; }

  // The panel's ImGui window, from the last Refresh; call inside an ImGui frame. ImGui counts y
  // down from the top: `screenHeight` turns its rectangles into screen pixels.
  void Draw(float screenHeight);

 private:
  void AddScene(const Scene& scene, std::string_view label);
  void AddObject(const SceneObject& object, int depth);
  HierarchyRow& NextRow();
  std::string& NextDetail();
  // A component's class name without namespaces or template arguments, cached per type, since
  // demangling allocates.
  const std::string& TypeNameOf(const Component& component);

  std::vector<HierarchyRow> m_Rows;  // slots reused frame to frame; strings keep their memory
  std::size_t m_Count = 0;
  std::vector<std::string> m_Details;
  std::size_t m_DetailCount = 0;
  Ref<SceneObject> m_Selected;
  std::unordered_map<std::type_index, std::string> m_TypeNames;
};

}  // namespace engine
