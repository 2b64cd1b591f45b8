// Reads every template file of a content folder into engine templates. Each file holds one
// object and names the template after itself (templates/Egg.json is "Egg"). All template
// roots are made first, so references between templates work in any order; a template is
// filled in before the first placement copies it, and placements that loop back are refused.
//
//   TemplateLibrary library(engine, folder, errors);
//   library.Load("templates");
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/TemplateSource.h"

namespace engine {

class TemplateLibrary final : public TemplateSource {
 public:
  TemplateLibrary(Engine& engine, const ContentFolder& folder, ContentErrors& errors);

  // Every *.json file in the folder (a content path).
  void Load(std::string_view templateFolder);
  // One template from a document already in memory (tests, fuzzing); call Build afterwards.
  void Add(std::string name, std::string file, nlohmann::json doc);
  // Fills in every template not yet filled.
  void BuildAll();

  [[nodiscard]] GameObject* Find(std::string_view name) override;
  [[nodiscard]] GameObject* ForPlacement(std::string_view name, std::string& why) override;

 private:
  enum class State { Waiting, Building, Built };
  struct Entry {
    std::string file;
    nlohmann::json doc;
    GameObject* root = nullptr;
    State state = State::Waiting;
  };
  void Build(const std::string& name, Entry& entry);

  Engine& engine_;
  const ContentFolder& folder_;
  ContentErrors& errors_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::string> building_;  // the chain of placements being filled, for cycle messages
};

}  // namespace engine
