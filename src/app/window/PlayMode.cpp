#include "app/window/PlayMode.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/window/RunWindow.h"
#include "app/draw/SceneCollector.h"
#include "engine/content/ContentLoader.h"

namespace app {

namespace {

// The shipped content: beside the working directory when run from the checkout, else the
// folder the binary was built from.
std::filesystem::path ShippedContent() {
  if (std::filesystem::exists("content/build.json")) return "content";
  return HAYSTACK_SHIPPED_CONTENT;
}

// Where the loaded content keeps its sprites, found while setting up and read afterwards.
struct SpriteSource {
  std::filesystem::path content;
  std::string folder;
};

SpriteSheet LoadSprites(const SpriteSource& source, std::ostream& err) {
  engine::ContentErrors problems;
  SpriteSheet sheet = SpriteSheet::LoadFolder(engine::ContentFolder(source.content), source.folder, problems);
  for (const engine::ContentProblem& problem : problems.Entries()) {
    err << "haystack: " << problem.ToString() << "; images naming it are drawn as plain rectangles\n";
  }
  return sheet;
}

bool SetUp(const TypeSetup& setup, engine::Engine& engine, const WindowOptions& options, std::ostream& err,
           SpriteSource& sprites) {
  if (setup) setup(engine);
  std::filesystem::path save = options.save.empty() ? std::filesystem::path("saves/haystack.db") : options.save;
  std::error_code ec;
  if (save.has_parent_path()) std::filesystem::create_directories(save.parent_path(), ec);
  auto opened = engine::SaveStore::Open(save);
  if (!opened.message.empty()) err << opened.message << "\n";
  engine.SetStore(std::move(opened.store));

  const std::filesystem::path content = options.content.empty() ? ShippedContent() : options.content;
  const auto loaded = engine::ContentLoader::LoadFolder(engine, content);
  if (!loaded.errors.Empty()) {
    err << loaded.errors.ToString() << "\n";
    return false;
  }
  sprites = {content, loaded.manifest.sprites};
  engine.types().RunStartupHooks(engine);
  const int scene = options.scene < 0 ? 0 : options.scene;
  if (engine.scenes().Entry(scene) == nullptr) {
    err << "no scene " << scene << " in the build list of " << content.string() << " ("
        << engine.scenes().SceneCount() << " scenes)\n";
    return false;
  }
  if (!engine.scenes().LoadSceneImmediately(scene)) {
    err << engine.scenes().LastError() << "\n";
    return false;
  }
  return true;
}

}  // namespace

void AddPlayMode(CommandLine& commandLine, TypeSetup setup) {
  WindowHooks hooks;
  auto sprites = std::make_shared<SpriteSource>();
  hooks.setUp = [setup, sprites](engine::Engine& engine, const WindowOptions& options, std::ostream& err) {
    return SetUp(setup, engine, options, err, *sprites);
  };
  hooks.sprites = [sprites](std::ostream& err) { return LoadSprites(*sprites, err); };
  hooks.collect = [](engine::Engine& engine, DrawList& list) { SceneCollector::Collect(engine, list); };
  commandLine.AddMode({"play", WindowOptions::kUsage, "open the game window (the default mode)",
                       [hooks](std::span<const std::string> args, std::ostream& out, std::ostream& err) {
                         return RunPlayMode(args, out, err, hooks);
                       }});
}

}  // namespace app
