// The store's rows, edits, and their ImGui window.
#include "engine/debug/StorePanel.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <variant>

#include <imgui.h>
#include <imgui_stdlib.h>  // InputText over a std::string

#include "engine/store/PersistentStore.h"

namespace engine {
namespace {

// The whole of `text` as a number of type T, or false.
template <class T>
bool ReadWhole(std::string_view text, T& out) {
  // from_chars skips no leading spaces, takes no plus sign and ignores the locale. Empty text is
  // an error, as is a number too big for T.
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  // Without the stop check "12x" would read as 12, since parsing ends quietly at the first
  // character that doesn't fit.
  return error == std::errc() && stop == end;
}

}  // namespace

// Overwrites the rows in place and only grows the vector, so the strings keep their capacity.
// After a shrink from 5 keys to 3, slots 3 and 4 hold old text that m_Count hides.
void StorePanel::Refresh(const PersistentStore& store) {
  m_Count = 0;
  for (const auto& [key, value] : store.Values()) {
    if (m_Count == m_Rows.size()) m_Rows.emplace_back();
    StoreRow& row = m_Rows[m_Count++];
    row.key.assign(key);
    if (const int* i = std::get_if<int>(&value)) {
      row.type = "int";
      row.value.assign(std::to_string(*i));
    } else if (std::holds_alternative<float>(value)) {
      row.type = "float";
      row.value.assign(StoreValueToJson(value).dump());
    } else {
      row.type = "string";
      row.value.assign(std::get<std::string>(value));
    }
  }
}

// The type comes from the value held now, not from the row drawn, so a key deleted since the last
// Refresh is refused rather than created again.
bool StorePanel::ApplyEdit(PersistentStore& store, std::string_view key, std::string_view text) {
  const auto found = store.Values().find(key);
  if (found == store.Values().end()) return false;
  const StoreValue& current = found->second;
  if (std::holds_alternative<int>(current)) {
    int value = 0;
    if (!ReadWhole(text, value)) return false;
    store.SetInt(key, value);
  } else if (std::holds_alternative<float>(current)) {
    float value = 0.f;
    // from_chars also accepts "inf" and "nan" for a float, hence the separate finite test.
    if (!ReadWhole(text, value) || !std::isfinite(value)) return false;
    store.SetFloat(key, value);
  } else {
    store.SetString(key, text);
  }
  return true;
}

void StorePanel::Draw(PersistentStore& store, float screenHeight) {
  if (!ImGui::Begin("Store")) {
    // ImGui wants End after every Begin, even one that returns false for a collapsed window;
    // EndTable, by contrast, is only for a BeginTable that returned true.
    ImGui::End();
    return;
  }
  ImGui::Text("%zu keys, %s", m_Count,
              store.IsPersistent() ? store.FilePath().string().c_str() : "in memory only");
  ImGui::TextDisabled("Enter writes an edited value; x deletes the key");
  constexpr ImGuiTableFlags kTable =
      ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp;
  if (m_Count > 0 && ImGui::BeginTable("keys", 4, kTable)) {
    ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthStretch, 2.f);
    ImGui::TableSetupColumn("type", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 3.f);
    ImGui::TableSetupColumn("##delete", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableHeadersRow();
    for (std::size_t i = 0; i < m_Count; ++i) {
      StoreRow& row = m_Rows[i];
      // Cleared first so that a row scrolled out of view doesn't keep an old rectangle.
      row.valueRect = {};
      // Every row uses the same "##value" and "x" labels; the key keeps their ImGui ids apart.
      ImGui::PushID(row.key.c_str());
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(row.key.c_str());
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(row.type.data(), row.type.data() + row.type.size());
      ImGui::TableNextColumn();
      // While a box is being edited ImGui shows its own copy of the text; this buffer only
      // seeds it and receives the result on Enter.
      m_Edit.assign(row.value);
      ImGui::SetNextItemWidth(-FLT_MIN);
      constexpr ImGuiInputTextFlags kEdit =
          ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
      if (ImGui::InputText("##value", &m_Edit, kEdit)) ApplyEdit(store, row.key, m_Edit);
      if (ImGui::IsItemVisible()) {
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        // The bottom edge becomes the origin: with a height of 1920, a box from y 100 to 130 gets
        // y 1790 and height 30.
        row.valueRect = {min.x, screenHeight - max.y, max.x - min.x, max.y - min.y};
      }
      ImGui::TableNextColumn();
      // Deletes from the store only. m_Rows stays as it is, so the loop can go on, and the row
      // goes at the next Refresh.
      if (ImGui::SmallButton("x")) store.DeleteKey(row.key);
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::End();
}

}  // namespace engine
