/*
 * Collects content problems in the order they are added and formats them as text. Both the full
 * listing and the search go through ContentProblem::ToString, so they see the same wording.
 */
#include "engine/content/ContentErrors.h"

namespace engine {

std::string ContentProblem::ToString() const {
  // Other readers' messages already start with the file; those come with no file of their own.
  if (file.empty() && path.empty()) return message;
  // A problem with a path but no file still needs something in front, hence the placeholder.
  std::string out = file.empty() ? std::string("<content>") : file;
  if (!path.empty()) out += " " + path;
  out += ": " + message;
  return out;
}

void ContentErrors::Add(std::string file, std::string path, std::string message) {
  entries_.push_back({std::move(file), std::move(path), std::move(message)});
}

void ContentErrors::Append(const ContentErrors& other) {
  entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
}

std::string ContentErrors::ToString() const {
  std::string out;
  for (const ContentProblem& e : entries_) {
    if (!out.empty()) out += '\n';
    out += e.ToString();
  }
  return out;
}

bool ContentErrors::Mentions(std::string_view fragment) const {
  for (const ContentProblem& e : entries_) {
    // Searches the formatted line, so a fragment may span file and path, as in "Farm.json
    // /objects".
    if (e.ToString().find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
