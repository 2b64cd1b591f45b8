// The problems found while reading content. Each one names the file (relative to the content
// folder), the JSON path inside it (`/objects/3/components/0/speed`, empty for the file as a
// whole) and what was expected. Readers keep going after a problem, so one pass reports all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ContentProblem {
  std::string file;
  std::string path;
  std::string message;

  // "scenes/Farm.json /objects/3/components/0/speed: expected a number"
  [[nodiscard]] std::string ToString() const;
};

class ContentErrors {
 public:
  void Add(std::string file, std::string path, std::string message);
  void Append(const ContentErrors& other);

  [[nodiscard]] bool Empty() const { return entries_.empty(); }
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }
  [[nodiscard]] const std::vector<ContentProblem>& Entries() const { return entries_; }
  // Every problem, one a line.
  [[nodiscard]] std::string ToString() const;
  // True when some entry's text contains `fragment` (tests and tools).
  [[nodiscard]] bool Mentions(std::string_view fragment) const;

 private:
  std::vector<ContentProblem> entries_;
};

}  // namespace engine
