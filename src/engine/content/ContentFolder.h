// A content folder on disk and the only way content files are reached. Every path a content
// file names is relative to the folder; absolute paths, ".." steps and symlinks that lead
// outside the folder are refused, so content can never read files elsewhere on the device.
//
//   ContentFolder folder("/path/to/content");
//   ContentErrors errors;
//   if (auto doc = folder.ReadJson("scenes/Farm.json", errors)) { ... }
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"

namespace engine {

class ContentFolder {
 public:
  explicit ContentFolder(std::filesystem::path root);

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
  // False (with a reason) when the folder itself is missing or not a directory.
  [[nodiscard]] bool Exists(std::string& whyNot) const;

  // The file a content path names, or nothing with `whyNot` saying what is wrong.
  [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view relative,
                                                             std::string& whyNot) const;
  // Reads a whole file; problems go to `errors` under the file's name.
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view relative, ContentErrors& errors) const;
  // Reads and parses a JSON file; problems go to `errors` under the file's name.
  [[nodiscard]] std::optional<nlohmann::json> ReadJson(std::string_view relative,
                                                       ContentErrors& errors) const;
  // Content paths of the regular files in a sub-folder with the extension (".json"), sorted.
  [[nodiscard]] std::vector<std::string> ListFiles(std::string_view folder, std::string_view extension,
                                                   ContentErrors& errors) const;

  // Files larger than this are refused rather than read.
  static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

 private:
  std::filesystem::path root_;
};

// Parses JSON text; on failure returns nothing and says where in `why`.
[[nodiscard]] std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& why);

}  // namespace engine
