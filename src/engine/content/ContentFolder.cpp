/*
 * Maps content paths to files under one root and reads them as text or JSON. Resolve is the gate:
 * ReadText and ListFiles pass each path through it, and ReadJson goes through ReadText. Failures
 * come back as an empty result, with the reason in a string or in the caller's error list, so
 * callers need only test the result.
 */
#include "engine/content/ContentFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

ContentFolder::ContentFolder(fs::path root) : root_(std::move(root)) {}

bool ContentFolder::Exists(std::string& whyNot) const {
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    whyNot = "content folder " + root_.string() + " does not exist or is not a folder";
    return false;
  }
  return true;
}

// Works in two stages: the text of the path is checked first, then the path is resolved on disk
// and compared with the resolved root. The target need not exist, so callers test for a file or
// folder themselves.
std::optional<fs::path> ContentFolder::Resolve(std::string_view relative, std::string& whyNot) const {
  if (relative.empty()) {
    whyNot = "expected a path inside the content folder, got an empty one";
    return std::nullopt;
  }
  // Backslashes and colons are refused on every platform, which keeps out Windows separators and
  // drive letters and makes a path valid on one system valid on the others.
  if (relative.front() == '/' || relative.find('\\') != std::string_view::npos ||
      relative.find(':') != std::string_view::npos || relative.find('\0') != std::string_view::npos) {
    whyNot = "expected a relative path with '/' separators inside the content folder, got \"" +
             std::string(relative) + "\"";
    return std::nullopt;
  }
  const fs::path rel{std::string(relative)};
  for (const auto& part : rel) {
    // Refuses any ".." step, even one like "a/../b" that would stay inside.
    if (part == "..") {
      whyNot = "path \"" + std::string(relative) + "\" leaves the content folder (\"..\")";
      return std::nullopt;
    }
  }
  std::error_code ec;
  // The root is resolved too; if it were itself reached through a symlink, the comparison below
  // would otherwise fail for every file.
  const fs::path base = fs::weakly_canonical(root_, ec);
  if (ec) {
    whyNot = "content folder " + root_.string() + " cannot be read: " + ec.message();
    return std::nullopt;
  }
  const fs::path full = fs::weakly_canonical(base / rel, ec);
  if (ec) {
    whyNot = "path \"" + std::string(relative) + "\" cannot be resolved: " + ec.message();
    return std::nullopt;
  }
  // A symlink inside the folder may still point elsewhere: compare the resolved paths.
  auto b = base.begin();
  auto f = full.begin();
  // Compares whole components rather than characters: with a root of /data/content, the path
  // /data/content2/x shares the leading text but differs at the second component.
  for (; b != base.end(); ++b, ++f) {
    if (f == full.end() || *f != *b) {
      whyNot = "path \"" + std::string(relative) + "\" resolves outside the content folder";
      return std::nullopt;
    }
  }
  return full;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& why) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    why = std::string("not valid JSON: ") + e.what();
  } catch (const std::exception& e) {
    why = std::string("cannot be read: ") + e.what();
  }
  return std::nullopt;
}

std::optional<std::string> ContentFolder::ReadText(std::string_view relative, ContentErrors& errors) const {
  std::string why;
  const auto full = Resolve(relative, why);
  const std::string file(relative);
  if (!full) {
    errors.Add(file, "", why);
    return std::nullopt;
  }
  std::error_code ec;
  if (!fs::is_regular_file(*full, ec)) {
    errors.Add(file, "", "expected a file, found none");
    return std::nullopt;
  }
  const auto size = fs::file_size(*full, ec);
  // file_size returns the largest possible value on error, so ec decides which message is given. A
  // file of exactly kMaxFileBytes is still read.
  if (ec || size > kMaxFileBytes) {
    errors.Add(file, "", ec ? "cannot be read: " + ec.message() : "file is too large");
    return std::nullopt;
  }
  std::ifstream in(*full, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream, not the string stream. Copying an empty file sets the fail bit on the
  // string stream only, so an empty file gives an empty string rather than an error.
  if (!in) {
    errors.Add(file, "", "cannot be read");
    return std::nullopt;
  }
  return text.str();
}

std::optional<nlohmann::json> ContentFolder::ReadJson(std::string_view relative,
                                                      ContentErrors& errors) const {
  const auto text = ReadText(relative, errors);
  if (!text) return std::nullopt;
  std::string why;
  auto doc = ParseJsonText(*text, why);
  // Only parse failures are added here; ReadText has already reported its own.
  if (!doc) errors.Add(std::string(relative), "", why);
  return doc;
}

std::vector<std::string> ContentFolder::ListFiles(std::string_view folder, std::string_view extension,
                                                  ContentErrors& errors) const {
  std::vector<std::string> out;
  std::string why;
  const auto dir = Resolve(folder, why);
  if (!dir) {
    // Reported against build.json because that is where the folder paths are set.
    errors.Add("build.json", "", why);
    return out;
  }
  std::error_code ec;
  if (!fs::is_directory(*dir, ec)) {
    errors.Add(std::string(folder), "", "expected a folder, found none");
    return out;
  }
  // The error_code forms do not throw. A failure part way ends the loop, is reported below, and
  // the files found so far are still returned.
  for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != extension) continue;
    const std::string rel = std::string(folder) + "/" + p.filename().string();
    // A listed file must pass the same checks as a named one (a symlink may escape).
    if (!Resolve(rel, why)) {
      errors.Add(rel, "", why);
      continue;
    }
    out.push_back(rel);
  }
  if (ec) errors.Add(std::string(folder), "", "cannot be listed: " + ec.message());
  // Directory order is unspecified, so sorting makes load order, and with it the order of errors,
  // the same on each machine.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
