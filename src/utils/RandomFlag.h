// A random flag: a sprite of the folder FlagFolder, that is every sprite of the sheet whose name
// starts with "flags/" (the game's content draws them). The list is read once, on the first Get.
#pragma once

#include <string>
#include <vector>

class RandomFlag {
 public:
  static inline std::string FlagFolder = "flags";

  // A flag's sprite name drawn uniformly with the shared generator; "" (with an error in the
  // log) when the folder holds none.
  static std::string Get();
  static const std::vector<std::string>& Flags();

 private:
  static std::vector<std::string> _flags;
  static bool s_Loaded;
};
