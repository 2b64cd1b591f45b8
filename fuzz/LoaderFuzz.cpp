// Feeds arbitrary bytes to the content loader as a scene and as a template, then runs a frame
// and dumps the state: none of it may crash, leak or trip a sanitizer, whatever the input.
//   build/fuzz/fuzz/loader_fuzz -max_total_time=20 corpus/ content/samples/
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentTestTypes.h"
#include "engine/content/StateDump.h"
#include "engine/run/DebugCounter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Engine e;
  contenttest::RegisterTestTypes(e);
  engine::RegisterDebugComponents(e.types());
  (void)engine::ContentLoader::ReadTemplateText(
      e, "Crate", R"({"components": [{"type": "Gadget", "buddy": {"ref": "Crate/Lid"}}], "children": [{"name": "Lid"}]})");
  (void)engine::ContentLoader::ReadTemplateText(e, "Fuzz", text);
  (void)engine::ContentLoader::ReadSceneText(e, text, "scenes/Fuzz.json");
  e.RunFrame(1.0 / 60.0);
  (void)engine::StateDump::Capture(e).dump();
  return 0;
}
