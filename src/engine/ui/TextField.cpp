/*
 * Edits the text of a field from key names or from UTF-8 input, and tells listeners once per call
 * if its length changed. Neither typing method checks focus or interactability; UiEvents does that
 * before calling them.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool TextField::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupAlpha::InteractableAt(Object());
}

bool TextField::TypeKey(std::string_view key) {
  if (key == "Return") {
    OnSubmit.Notify(text);
    return true;
  }
  const std::size_t before = text.size();
  // The keys below add one byte each, so being under the limit is enough; TypeText has to count
  // whole sequences.
  const bool roomLeft = characterLimit == 0 || text.size() < characterLimit;
  if (key.size() == 1 && IsLetterOrDigit(key[0])) {
    if (roomLeft) text.push_back(key[0]);
  } else if (key == "Space") {
    if (roomLeft) text.push_back(' ');
  } else if (key == "Backspace") {
    // Continuation bytes first, then the lead byte: one whole character.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
      text.pop_back();
    if (!text.empty()) text.pop_back();
  }
  if (text.size() != before) OnValueChanged.Notify(text);
  return false;
}

void TextField::TypeText(std::string_view utf8) {
  const std::size_t before = text.size();
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t c = NextCodepoint(utf8, i);
    if (c < 0x20 || c == 0x7F || c == kReplacementCharacter) continue;
    // Stops rather than skips, so no shorter character further on slips in. With limit 5, "caf"
    // takes a two-byte accented letter and then nothing more.
    if (characterLimit != 0 && text.size() + (i - start) > characterLimit) break;
    text.append(utf8.substr(start, i - start));
  }
  if (text.size() != before) OnValueChanged.Notify(text);
}

}  // namespace engine
