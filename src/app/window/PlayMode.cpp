/*
 * Registers the command line mode that plays a content folder in the window. AddPlayMode only
 * builds the hooks; the work happens when the mode runs and RunPlayMode receives them. SetUp fills
 * the engine and notes where the art lies, and the sprite and font hooks read that note, so they
 * depend on SetUp having succeeded first.
 */
#include "app/window/PlayMode.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/window/ContentArt.h"
#include "app/window/RunWindow.h"
#include "app/draw/SceneCollector.h"
#include "engine/content/ContentLoader.h"

namespace app {

namespace {

bool SetUp(const TypeSetup& setup, engine::Engine& engine, const WindowOptions& options, std::ostream& err,
           ContentArt& art) {
  // The program's own setup comes before the content is loaded; an empty function is allowed.
  if (setup) setup(engine);
  std::filesystem::path save = options.save.empty() ? std::filesystem::path("saves/haystack.db") : options.save;
  // Taking the error code keeps a folder that cannot be made from throwing; opening the store is
  // tried regardless.
  std::error_code ec;
  if (save.has_parent_path()) std::filesystem::create_directories(save.parent_path(), ec);
  // What went wrong opening it is among the store's notices, which the window shows.
  engine.SetStore(engine::SaveStore::Open(save).store);

  const std::filesystem::path content = options.content.empty() ? ShippedContent() : options.content;
  const auto loaded = engine::ContentLoader::LoadFolder(engine, content);
  if (!loaded.errors.Empty()) {
    err << loaded.errors.ToString() << "\n";
    return false;
  }
  // Set only once the content has loaded without errors; until then the art hooks would see an
  // empty ContentArt.
  art = {content, loaded.manifest.sprites, loaded.manifest.fonts};
  engine.types().RunStartupHooks(engine);
  // A negative scene counts as not chosen and means the first one.
  const int scene = options.scene < 0 ? 0 : options.scene;
  // Checked before loading, so a wrong number gets a message that says how many scenes there are.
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
  // The hooks are copied into the registered mode and outlive this call, so they capture by value.
  // The art is shared through a pointer so that all copies see what setUp writes.
  WindowHooks hooks;
  // Where the loaded content keeps its sprites and font, found while setting up.
  auto art = std::make_shared<ContentArt>();
  hooks.setUp = [setup, art](engine::Engine& engine, const WindowOptions& options, std::ostream& err) {
    return SetUp(setup, engine, options, err, *art);
  };
  hooks.sprites = [art](std::ostream& err) { return LoadSprites(*art, err); };
  hooks.font = [art](std::ostream& err) { return LoadInterfaceFont(*art, err); };
  hooks.collect = [](engine::Engine& engine, DrawList& list) { SceneCollector::Collect(engine, list); };
  commandLine.AddMode({"play", WindowOptions::kUsage, "open the game window (the default mode)",
                       [hooks](std::span<const std::string> args, std::ostream& out, std::ostream& err) {
                         return RunPlayMode(args, out, err, hooks);
                       }});
}

}  // namespace app
