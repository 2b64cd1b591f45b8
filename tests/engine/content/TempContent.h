// A throw-away content folder for tests: files written by content path, removed at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace contenttest {

class TempContent {
 public:
  TempContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "haystack-content-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer with a unique ending and creates the folder.
    // The root is stored only on success.
    if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
  }
  ~TempContent() {
    // The overload with an error code reports failure without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  // A copy would delete the same folder a second time, or while the other object still uses it.
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
  [[nodiscard]] std::filesystem::path Path(std::string_view relative) const { return root_ / relative; }

  void Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps bytes such as WAV data unchanged. The temporary stream closes at the end
    // of the statement, so the file is complete when Write returns.
    std::ofstream(p, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace contenttest
