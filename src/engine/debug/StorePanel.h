// The store panel of the debug overlay: every key of the persistent store with its type and value,
// each value editable in place (a tap selects it all, Enter writes it as the type the key holds)
// and each key deletable. Rows() is what the panel draws, rebuilt by Refresh without ImGui.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/DebugGui.h"

namespace engine {

class PersistentStore;

struct StoreRow {
  std::string key;
  std::string_view type;  // "int", "float" or "string"
  std::string value;      // floats in their shortest exact form, strings as stored
  // Where the last Draw showed the value's text box (screen pixels, origin bottom left);
  // zero-sized when it was not on screen.
  GuiRect valueRect;
};

class StorePanel {
 public:
  // Every key in byte order.
  void Refresh(const PersistentStore& store);
  std::span<const StoreRow> Rows() const { return {m_Rows.data(), m_Count}; }

  // Writes `text` under `key` as the type the key holds now: "12" to an int, "0.5" to a float,
  // any text to a string. False, writing nothing, when the key is absent or the whole text does
  // not read as that type (a float must be finite).
  static bool ApplyEdit(PersistentStore& store, std::string_view key, std::string_view text);

  // The panel's ImGui window, from the last Refresh; call inside an ImGui frame. Edits and
  // deletions go to `store` at once. `screenHeight` turns ImGui's y-down rectangles into screen
  // pixels.
  void Draw(PersistentStore& store, float screenHeight);

 private:
  std::vector<StoreRow> m_Rows;  // slots reused frame to frame
  std::size_t m_Count = 0;
  std::string m_Edit;  // the text box's buffer for one row at a time
};

}  // namespace engine
