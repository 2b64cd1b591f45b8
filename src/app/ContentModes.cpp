/*
 * Turns the arguments of validate and run into calls on the content loader and the headless
 * runner, and their results into exit codes. AddContentModes wraps both functions in handlers, so
 * that a command line and a direct call take the same path.
 */
#include "app/ContentModes.h"

#include "engine/content/ContentLoader.h"

namespace app {

namespace {
constexpr const char* kValidateUsage = "CONTENT_DIR";
}

int ValidateContent(std::span<const std::string> args, const TypeSetup& setup, std::ostream& out, std::ostream& err,
                    const AssetCheck& assets) {
  // The rfind from position 0 tests for a leading "--", so an option is not mistaken for a folder
  // name.
  if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
    err << "haystack validate: expected one content folder\nusage: haystack validate " << kValidateUsage << "\n";
    return CommandLine::kUsage;
  }
  engine::Engine engine;
  if (setup) setup(engine);
  engine::ContentErrors errors = engine::ContentLoader::ValidateFolder(engine, args[0]);
  // Adds to the same list before it is tested, so folder and asset problems are printed and
  // counted together.
  if (assets) assets(args[0], errors);
  if (!errors.Empty()) {
    err << errors.ToString() << "\n" << errors.Count() << (errors.Count() == 1 ? " problem" : " problems") << " in "
        << args[0] << "\n";
    return CommandLine::kFailed;
  }
  out << args[0] << ": content is valid\n";
  return CommandLine::kOk;
}

int RunHeadless(std::span<const std::string> args, const TypeSetup& setup, std::ostream& out, std::ostream& err) {
  auto parsed = RunOptions::Parse(args);
  // Parse gives either the options or a text saying what is wrong with them.
  if (const std::string* why = std::get_if<std::string>(&parsed)) {
    err << "haystack run: " << *why << "\nusage: haystack run " << RunOptions::kUsage << "\n";
    return CommandLine::kUsage;
  }
  return HeadlessRunner::Run(std::get<RunOptions>(parsed), setup, out, err).exitCode;
}

void AddContentModes(CommandLine& commandLine, TypeSetup setup, AssetCheck assets) {
  // The handlers hold copies of setup and assets because they run after this function has
  // returned.
  commandLine.AddMode({"validate", kValidateUsage, "check a whole content folder and print every problem",
                       [setup, assets](std::span<const std::string> a, std::ostream& o, std::ostream& e) {
                         return ValidateContent(a, setup, o, e, assets);
                       }});
  commandLine.AddMode({"run", RunOptions::kUsage, "play a scene headless with an input script and dump the state",
                       [setup](std::span<const std::string> a, std::ostream& o, std::ostream& e) {
                         return RunHeadless(a, setup, o, e);
                       }});
}

}  // namespace app
