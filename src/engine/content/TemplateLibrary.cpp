/*
 * Turns template files into engine templates in two passes. The first pass makes an empty root for
 * each accepted document, and the second fills the roots in. While one is being filled, the reader
 * gets this library as its template source, so ForPlacement can start a nested Build of a template
 * still waiting. The state of each entry keeps that recursion finite.
 */
#include "engine/content/TemplateLibrary.h"

#include <filesystem>

#include "engine/content/ObjectTreeReader.h"

namespace engine {

TemplateLibrary::TemplateLibrary(Engine& engine, const ContentFolder& folder, ContentErrors& errors)
    : engine_(engine), folder_(folder), errors_(errors) {}

void TemplateLibrary::Load(std::string_view templateFolder) {
  for (const std::string& file : folder_.ListFiles(templateFolder, ".json", errors_)) {
    auto doc = folder_.ReadJson(file, errors_);
    if (!doc) continue;
    Add(std::filesystem::path(file).stem().string(), file, std::move(*doc));
  }
  BuildAll();
}

// The root is made at once but left empty, so Find can hand it out before Build has run. A name
// that is empty or already taken is reported and the earlier template stays.
void TemplateLibrary::Add(std::string name, std::string file, nlohmann::json doc) {
  if (name.empty() || entries_.count(name) != 0 || engine_.FindTemplate(name) != nullptr) {
    errors_.Add(file, "", name.empty() ? "a template needs a file name"
                                       : "a template named \"" + name + "\" already exists");
    return;
  }
  Entry entry{std::move(file), std::move(doc)};
  entry.root = &engine_.CreateTemplate(name);
  entries_.emplace(std::move(name), std::move(entry));
}

void TemplateLibrary::BuildAll() {
  for (auto& [name, entry] : entries_) {
    if (entry.state == State::Waiting) Build(name, entry);
  }
}

void TemplateLibrary::Build(const std::string& name, Entry& entry) {
  entry.state = State::Building;
  building_.push_back(name);
  ObjectTreeReader reader(engine_, *this, entry.file, errors_);
  reader.ReadTemplate(entry.doc, *entry.root);
  building_.pop_back();
  entry.state = State::Built;
  entry.doc = nullptr;  // read once; the template object is the result
}

GameObject* TemplateLibrary::Find(std::string_view name) {
  auto it = entries_.find(name);
  if (it != entries_.end()) return it->second.root;
  return engine_.FindTemplate(name);
}

// Suppose A places B and B places A. Building A builds B, which asks for A while building_ holds A
// and B, so the refusal reads "A -> B -> A".
GameObject* TemplateLibrary::ForPlacement(std::string_view name, std::string& why) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    GameObject* made = engine_.FindTemplate(name);
    if (made == nullptr) why = "unknown template \"" + std::string(name) + "\"";
    return made;
  }
  Entry& entry = it->second;
  if (entry.state == State::Building) {
    std::string chain;
    for (const std::string& b : building_) chain += b + " -> ";
    why = "template placements form a cycle: " + chain + std::string(name);
    return nullptr;
  }
  if (entry.state == State::Waiting) Build(it->first, entry);
  return entry.root;
}

}  // namespace engine
