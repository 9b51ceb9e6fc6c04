// The pictures of the result screens, drawn by our code onto the UI's sprite sheet: the word art
// of the success and failure screens (big rounded capitals with a dark rim) and the halo behind the
// score. They are added to the sheet when the program starts.
#pragma once

#include <string>
#include <vector>

namespace content::ui {

struct ResultArt {
  // The congratulation words by tier of stars: none, one, two, three.
  static const std::vector<std::string>& NiceWords(int tier);
  // The fail words, one of which the failure screen shows by level number.
  static const std::vector<std::string>& FailWords();
  static constexpr const char* kHalo = "halo";
};

}  // namespace content::ui
