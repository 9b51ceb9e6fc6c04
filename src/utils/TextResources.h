// The game's text resources by name: "namelist" is the file resources/namelist.txt of the
// shipped assets. Names are plain words (letters, digits, '_' and '-'), so a name can never
// reach outside that folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class TextResources {
 public:
  // The folder the resources are read from: the override when one is set, else resources/ in
  // the shipped assets.
  static std::filesystem::path Folder();
  // The whole text, or none (with an error in the log) when the name is not a plain word or the
  // file cannot be read.
  static std::optional<std::string> Load(std::string_view name);

  // Reads from another folder while it lives (tests, tools); scopes nest.
  class FolderScope {
   public:
    explicit FolderScope(std::filesystem::path folder);
    ~FolderScope();
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;

   private:
    std::optional<std::filesystem::path> m_Previous;
  };
};
