// Opens the real game window under a virtual X server, lets the scene run and checks the
// picture it writes: the right size, not one flat colour, and something drawn in the middle
// of the screen where the camera keeps the player.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <unistd.h>
#include <sys/wait.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool HaveProgram(const char* name) {
  const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

struct RunResult {
  int exitCode = -1;
  std::string output;
};

RunResult RunCommand(const std::string& command) {
  RunResult r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) r.output += buffer.data();
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The child may be built with sanitizers; the GL driver's own allocations are not ours to judge.
const char* kChildEnv = "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1";

// Runs the game under a fresh virtual X server. `xvfb-run -a` can lose the race for a display
// number to another server starting at the same moment; that is the machine, not the game, so
// such a start is retried.
// `screen` is the virtual screen's size, which must hold the window.
RunResult RunUnderXvfb(const std::string& gameArguments, const std::string& screen = "540x960") {
  RunResult run;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The game's own exit code is echoed from inside: xvfb-run's cleanup can fail on a busy
    // /tmp and would otherwise replace it.
    run = RunCommand(std::string("env ") + kChildEnv + " xvfb-run -a -s '-screen 0 " + screen + "x24' sh -c '" +
                     HAYSTACK_EXE + " " + gameArguments + "; echo game-exit=$?'");
    if (const auto at = run.output.rfind("game-exit="); at != std::string::npos) {
      run.exitCode = std::atoi(run.output.c_str() + at + 10);
    }
    const bool serverFailed = run.output.find("Xvfb failed to start") != std::string::npos ||
                              run.output.find("no display to open a window on") != std::string::npos;
    if (!serverFailed) break;
  }
  return run;
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  [[nodiscard]] std::array<int, 3> At(int x, int y) const {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Image Load(const fs::path& file) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 3);
  if (data != nullptr) {
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
  }
  return image;
}

int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class WindowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    folder_ = fs::temp_directory_path() / ("haystack-shot-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  // A few frames of a content folder's first level, on a save of the test's own, into `shot`.
  [[nodiscard]] RunResult Shoot(const fs::path& content, const fs::path& shot) const {
    return RunUnderXvfb("play --content " + content.string() + " --save " + (folder_ / "save.db").string() +
                        " --screenshot " + shot.string() + " --frames 3");
  }
  fs::path folder_;
};

TEST_F(WindowScreenshot, the_scene_is_drawn_with_the_player_in_the_middle) {
  const fs::path shot = folder_ / "shot.png";
  const RunResult run = RunUnderXvfb("play --save " + (folder_ / "save.db").string() + " --screenshot " + shot.string() + " --frames 20");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Image image = Load(shot);
  ASSERT_EQ(image.width, 540) << "no readable PNG at " << shot;
  ASSERT_EQ(image.height, 960);

  // The most common colour is the ground (or sky); a flat picture is all of it.
  std::map<std::array<int, 3>, int> counts;
  for (int y = 0; y < image.height; y += 4) {
    for (int x = 0; x < image.width; x += 4) ++counts[image.At(x, y)];
  }
  auto dominant = counts.begin();
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    if (it->second > dominant->second) dominant = it;
  }
  const int samples = (image.height / 4) * (image.width / 4);
  // A sparse yard is mostly ground; a broken draw is all of one colour.
  EXPECT_LT(dominant->second, samples * 995 / 1000) << "the picture is almost one flat colour";
  EXPECT_GT(counts.size(), 8u) << "too few colours for a lit scene";

  // The middle tenth of the screen holds the player: plenty of pixels unlike the ground.
  int unlike = 0;
  int total = 0;
  for (int y = image.height * 9 / 20; y < image.height * 11 / 20; ++y) {
    for (int x = image.width * 9 / 20; x < image.width * 11 / 20; ++x) {
      ++total;
      unlike += Distance(image.At(x, y), dominant->first) > 90;
    }
  }
  EXPECT_GT(unlike, total / 5) << "nothing drawn near the middle of the screen";
}

TEST_F(WindowScreenshot, a_screenshot_that_cannot_be_written_is_reported_with_its_path) {
  const fs::path shot = folder_ / "missing" / "shot.png";
  const RunResult run = RunUnderXvfb("play --screenshot " + shot.string() + " --frames 1");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(shot.string() + ": cannot be written"), std::string::npos) << run.output;
}

// The shot is taken where the script ends or where --until first holds, and a condition the
// window cannot read ends the run before anything is played.
TEST_F(WindowScreenshot, a_scripted_farmer_plays_until_the_script_ends_or_the_condition_holds) {
  const fs::path script = folder_ / "walk.jsonl";
  std::ofstream(script) << "{\"waitUntil\": \"scene == Level1\", \"timeout\": 5}\n"
                           "{\"joystick\": [1, 0]}\n{\"wait\": 0.5}\n{\"log\": \"walked\"}\n{\"end\": true}\n";
  struct Case {
    std::string arguments;
    int exitCode;
    const char* says;
    bool shot;
  };
  const std::vector<Case> cases{
      {"--script " + script.string(), 0, " walked", true},
      {"--until \"frame >= 3\"", 0, "", true},
      {"--script " + script.string() + " --until \"frame >= 3\"", 1, "comes after the run ended", true},
      {"--until \"time >\"", 2, "play: --until: ", false},
  };
  for (const Case& c : cases) {
    const fs::path shot = folder_ / "scripted.png";
    std::error_code ec;
    fs::remove(shot, ec);
    const RunResult run = RunUnderXvfb("play --scene 1 --save " + (folder_ / "scripted.db").string() + " --screenshot " +
                                       shot.string() + " --frames 6000 " + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    EXPECT_EQ(Load(shot).width == 540, c.shot) << c.arguments;
  }
}

TEST_F(WindowScreenshot, without_a_display_it_says_so_in_one_line_and_points_to_the_headless_runner) {
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + kChildEnv + " " +
                              HAYSTACK_EXE + " play --frames 1";
  const RunResult run = RunCommand(command);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("haystack run"), std::string::npos) << run.output;
}

TEST_F(WindowScreenshot, without_a_display_the_fallback_driver_is_refused_with_the_no_display_exit_code) {
  // No driver named: SDL would pick its offscreen one and play where nobody sees it.
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + kChildEnv + " " +
                              HAYSTACK_EXE + " play --save " + (folder_ / "save.db").string() + " --frames 600";
  const RunResult run = RunCommand(command);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("haystack run"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(folder_ / "save.db")) << "nothing is played, so nothing is saved";
}

TEST_F(WindowScreenshot, a_level_the_loading_screen_opens_that_cannot_load_ends_the_run_with_its_problem) {
  const fs::path content = folder_ / "content";
  fs::create_directories(content / "scenes");
  std::ofstream(content / "build.json") << R"({"scenes": ["scenes/Start.json", "scenes/Broken.json"]})";
  std::ofstream(content / "scenes" / "Start.json")
      << R"({"objects": [{"name": "Loading", "components": [{"type": "LoadingControl"}]}]})";
  std::ofstream(content / "scenes" / "Broken.json")
      << R"({"objects": [{"name": "Pen", "components": [{"type": "NoSuchComponent"}]}]})";
  // Far more frames than the loading screen needs: the run must end on the problem, not on them.
  const RunResult run = RunUnderXvfb("play --content " + content.string() + " --save " +
                                     (folder_ / "save.db").string() + " --frames 1200");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("scenes/Broken.json /objects/0/components/0/type: unknown component type"),
            std::string::npos)
      << run.output;
}

// A content folder of its own: three interface images, one naming a good sprite (red on the
// left, blue on the right), one a damaged file and one a sprite that does not exist; and a
// world canvas showing the good sprite over a ground point the camera shows 300 pixels below
// the middle of the screen (60 pixels a metre). Its only font is damaged.
void WriteSpriteContent(const fs::path& root) {
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "sprites");
  fs::create_directories(root / "fonts");
  std::ofstream(root / "fonts" / "Broken.ttf") << "OTTO cut short after its tag";
  std::ofstream(root / "build.json") << R"({"scenes": ["scenes/Icons.json"]})";
  std::ofstream(root / "scenes" / "Icons.json") << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [45, 0, 0],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 8}]},
    {"name": "Ground", "components": [{"type": "MeshRenderer", "shape": "Plane",
                                       "materials": [{"color": [0.3, 0.6, 0.3, 1]}]}]},
    {"name": "Interface", "components": [{"type": "Canvas"}], "children": [
      {"name": "Good", "components": [{"type": "InterfaceRect", "anchoredPosition": [-150, 0], "sizeDelta": [120, 120]},
                                      {"type": "Image", "sprite": "halves"}]},
      {"name": "Broken", "components": [{"type": "InterfaceRect", "anchoredPosition": [0, 0], "sizeDelta": [120, 120]},
                                        {"type": "Image", "sprite": "broken.png", "color": [1, 1, 0, 1]}]},
      {"name": "Absent", "components": [{"type": "InterfaceRect", "anchoredPosition": [150, 0], "sizeDelta": [120, 120]},
                                        {"type": "Image", "sprite": "absent", "color": [1, 0, 1, 1]}]}
    ]},
    {"name": "Bubble", "position": [0, 0, -7.0711], "scale": [0.01, 0.01, 0.01],
     "components": [{"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "InterfaceRect", "sizeDelta": [200, 200]}],
     "children": [{"name": "Icon", "components": [{"type": "InterfaceRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                   "sizeDelta": [0, 0]},
                                                  {"type": "Image", "sprite": "halves"}]}]}
  ]})";
  std::vector<unsigned char> halves;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (x < 8) {
        halves.insert(halves.end(), {230, 20, 20, 255});
      } else {
        halves.insert(halves.end(), {20, 20, 230, 255});
      }
    }
  }
  stbi_write_png((root / "sprites" / "halves.png").string().c_str(), 16, 16, 4, halves.data(), 16 * 4);
  std::ofstream(root / "sprites" / "broken.png") << "this is not a picture";
}

TEST_F(WindowScreenshot, images_draw_their_sprites_and_unusable_sprites_and_fonts_are_named_and_drawn_plain) {
  const fs::path content = folder_ / "content";
  WriteSpriteContent(content);
  const fs::path shot = folder_ / "shot.png";
  const RunResult run = Shoot(content, shot);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("sprites/broken.png: not a readable PNG"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("fonts/Broken.ttf: not a TrueType or OpenType font; text will not be drawn"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\"absent\""), std::string::npos) << run.output;
  // Each problem is told once, not every frame.
  EXPECT_EQ(run.output.find("\"absent\""), run.output.rfind("\"absent\"")) << run.output;
  EXPECT_EQ(run.output.find("\"broken.png\""), std::string::npos) << run.output;

  const Image image = Load(shot);
  ASSERT_EQ(image.width, 540) << "no readable PNG at " << shot;
  const int y = 480;
  EXPECT_LT(Distance(image.At(120 - 30, y), {230, 20, 20}), 40) << "the sprite's left half is not red";
  EXPECT_LT(Distance(image.At(120 + 30, y), {20, 20, 230}), 40) << "the sprite's right half is not blue";
  EXPECT_LT(Distance(image.At(270, y), {255, 255, 0}), 40) << "the damaged sprite's image is not its plain colour";
  EXPECT_LT(Distance(image.At(420, y), {255, 0, 255}), 40) << "the missing sprite's image is not its plain colour";
  EXPECT_LT(Distance(image.At(270 - 30, 780), {230, 20, 20}), 40) << "the world canvas's sprite is not drawn";
  EXPECT_LT(Distance(image.At(270 + 30, 780), {20, 20, 230}), 40) << "the world canvas's sprite is not drawn";
}

// A floor whose top lies where the window's own ground does (as a farm's grass does), seen at a
// slant, and three wide slabs stacked on it like a character's limbs, each casting its oval.
// 240 pixels a metre; the camera looks at the stack's foot in the middle of the screen.
void WriteShadowContent(const fs::path& root) {
  fs::create_directories(root / "scenes");
  std::ofstream(root / "build.json") << R"({"scenes": ["scenes/Yard.json"]})";
  std::ofstream(root / "scenes" / "Yard.json") << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 8.6603, -5], "rotation": [60, 0, 0],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 2}]},
    {"name": "Floor", "position": [0, -0.05, 0], "scale": [40, 0.1, 40],
     "components": [{"type": "MeshRenderer", "shape": "Box", "materials": [{"color": [0.85, 0.75, 0.45, 1]}]}]},
    {"name": "Stack", "children": [
      {"name": "Low", "position": [0, 0.15, 0], "scale": [1, 0.3, 1],
       "components": [{"type": "MeshRenderer", "shape": "Box", "materials": [{"color": [0.8, 0.2, 0.2, 1]}]}]},
      {"name": "Middle", "position": [0, 0.45, 0], "scale": [1, 0.3, 1],
       "components": [{"type": "MeshRenderer", "shape": "Box", "materials": [{"color": [0.8, 0.2, 0.2, 1]}]}]},
      {"name": "High", "position": [0, 0.75, 0], "scale": [1, 0.3, 1],
       "components": [{"type": "MeshRenderer", "shape": "Box", "materials": [{"color": [0.8, 0.2, 0.2, 1]}]}]}
    ]}
  ]})";
}

int Brightness(const std::array<int, 3>& c) { return c[0] + c[1] + c[2]; }

TEST_F(WindowScreenshot, a_floor_on_the_ground_shows_one_even_colour_and_a_stack_casts_one_even_shadow_on_it) {
  const fs::path content = folder_ / "content";
  WriteShadowContent(content);
  const fs::path shot = folder_ / "shot.png";
  const RunResult run = Shoot(content, shot);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Image image = Load(shot);
  ASSERT_EQ(image.width, 540) << "no readable PNG at " << shot;

  // The bottom fifth of the screen is open floor: one colour, not bands of the window's own
  // ground fighting it.
  const std::array<int, 3> floor = image.At(270, 900);
  int off = 0;
  for (int y = 770; y < 960; y += 3) {
    for (int x = 0; x < 540; x += 3) off += Distance(image.At(x, y), floor) > 6;
  }
  EXPECT_EQ(off, 0) << "the floor is drawn in bands";
  EXPECT_GT(floor[0], floor[1]) << "the floor shows the window's green ground, not its own sand";

  // Beside the stack's foot (0.55 m left of its middle, where the slabs end at 0.5 m and the
  // ovals at 0.6 m) the floor lies in shadow: darkened once, though three ovals overlap there,
  // and evenly.
  const std::array<int, 3> shade = image.At(138, 480);
  const double ratio = static_cast<double>(Brightness(shade)) / Brightness(floor);
  EXPECT_GT(ratio, 0.70) << "the shadow is too dark: the three ovals stacked";
  EXPECT_LT(ratio, 0.86) << "no shadow beside the stack's foot";
  int uneven = 0;
  for (int y = 466; y <= 494; y += 2) {
    for (int x = 134; x <= 142; x += 2) uneven += Distance(image.At(x, y), shade) > 6;
  }
  EXPECT_EQ(uneven, 0) << "the shadow is striped";
}

// The shipped content with one interface panel of the first farm shown from the start.
void WriteFarmWithPanelOpen(const fs::path& root, const std::string& panelId) {
  fs::copy(HAYSTACK_CONTENT, root, fs::copy_options::recursive);
  const fs::path scene = root / "scenes" / "Level1.json";
  nlohmann::json farm = nlohmann::json::parse(std::ifstream(scene));
  const auto open = [&](auto& self, nlohmann::json& object) -> void {
    if (object.value("id", "") == panelId) object["active"] = true;
    if (!object.contains("children")) return;  // operator[] would add an empty member
    for (auto& child : object["children"]) self(self, child);
  };
  for (auto& object : farm["objects"]) open(open, object);
  std::ofstream(scene) << farm.dump();
}

// How many different colours a screen box holds, sampled every other pixel.
std::size_t ColoursIn(const Image& image, int left, int top, int right, int bottom) {
  std::set<std::array<int, 3>> colours;
  for (int y = top; y < bottom; y += 2) {
    for (int x = left; x < right; x += 2) colours.insert(image.At(x, y));
  }
  return colours.size();
}

Image ShotOfFarmWithPanelOpen(const fs::path& folder, const std::string& panelId) {
  const fs::path content = folder / "content";
  WriteFarmWithPanelOpen(content, panelId);
  const fs::path shot = folder / (panelId + ".png");
  const RunResult run = RunUnderXvfb("play --content " + content.string() + " --scene 1 --save " +
                                     (folder / "save.db").string() + " --screenshot " + shot.string() + " --frames 5");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return Load(shot);
}

// The panel is 432x540 in the middle of a 540x960 screen: rows of 400x82 at 126, 34, -58 and
// -150 from its middle, each with an icon on the left, its name and level, and a buy button on
// the right; the OK button below them.
TEST_F(WindowScreenshot, the_upgrade_menu_draws_its_rows_labels_and_buttons_in_colour) {
  const Image image = ShotOfFarmWithPanelOpen(folder_, "upgradePanel");
  ASSERT_EQ(image.width, 540);
  const int middleY = 480;
  struct Area {
    const char* what;
    int x;
    int y;  // up from the panel's middle
    int halfWidth;
    int halfHeight;
  };
  const Area areas[] = {
      {"the title", 270, 204, 90, 18},
      {"the speed row's icon", 270 - 158, 126, 28, 28},
      {"the speed row's name and level", 270 - 48, 126, 60, 30},
      {"the speed row's buy button", 270 + 122, 126, 64, 28},
      {"the chickens row's name and level", 270 - 48, 34, 60, 30},
      {"the eggs row's buy button", 270 + 122, -58, 64, 28},
      {"the equipment row's icon", 270 - 158, -150, 28, 28},
      {"the equipment row's buy button", 270 + 122, -150, 64, 28},
      {"the OK button", 270, -226, 80, 26},
  };
  for (const Area& a : areas) {
    const int top = middleY - a.y - a.halfHeight;
    EXPECT_GT(ColoursIn(image, a.x - a.halfWidth, top, a.x + a.halfWidth, top + 2 * a.halfHeight), 6u)
        << a.what << " is one flat colour";
  }
  // Not the old blank white card: the panel's own face is coloured.
  const std::array<int, 3> face = image.At(270 - 200, middleY - 250);
  EXPECT_GT(Distance(face, {255, 255, 255}), 120) << "the panel is drawn white";
  // With no money every buy button is greyed: its face is not the affordable green.
  // (The face's right end, clear of the coin and the price.)
  const std::array<int, 3> buy = image.At(270 + 122 + 50, middleY - 126);
  EXPECT_LT(buy[1], 150) << "an unaffordable buy button is drawn in its full green";
}

TEST_F(WindowScreenshot, the_settings_panel_draws_its_toggles_and_resume_button) {
  const Image image = ShotOfFarmWithPanelOpen(folder_, "settingPanel");
  ASSERT_EQ(image.width, 540);
  const int middleY = 480;
  EXPECT_GT(ColoursIn(image, 270 + 90 - 38, middleY - 55 - 38, 270 + 90 + 38, middleY - 55 + 38), 6u) << "sound toggle";
  EXPECT_GT(ColoursIn(image, 270 + 90 - 38, middleY + 45 - 38, 270 + 90 + 38, middleY + 45 + 38), 6u) << "haptics toggle";
  EXPECT_GT(ColoursIn(image, 270 - 90, middleY + 145 - 25, 270 + 90, middleY + 145 + 25), 6u) << "resume button";
}

// A box of the picture, in pixels.
struct Box {
  int left = 0;
  int top = 0;
  int right = -1;  // inclusive; below `left` while nothing was found
  int bottom = -1;
  [[nodiscard]] bool Found() const { return right >= left; }
};

// The bounding box of the pixels of `area` that `match` picks.
template <class Match>
Box BoxOf(const Image& image, Box area, Match match) {
  Box found{area.right, area.bottom, area.left - 1, area.top - 1};
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      if (!match(image.At(x, y))) continue;
      found.left = std::min(found.left, x);
      found.top = std::min(found.top, y);
      found.right = std::max(found.right, x);
      found.bottom = std::max(found.bottom, y);
    }
  }
  return found;
}

// The farm's money counter (its dark backing, middle of the top) and settings button (the
// gear's grey, top right), as fractions of the screen's width from the top-left corner.
struct TopBarLayout {
  std::array<float, 4> money{};
  std::array<float, 4> gear{};
};

TopBarLayout TopBarOf(const Image& image) {
  const int w = image.width;
  const int band = image.height / 8;
  const Box money = BoxOf(image, {w / 5, 0, w * 4 / 5, band},
                          [](const std::array<int, 3>& c) { return Distance(c, {67, 64, 56}) < 24; });
  const Box gear = BoxOf(image, {w * 4 / 5, 0, w - 1, band}, [](const std::array<int, 3>& c) {
    return Distance(c, {158, 168, 184}) < 30;
  });
  EXPECT_TRUE(money.Found()) << "no money counter backing at the top of a " << w << " wide screen";
  EXPECT_TRUE(gear.Found()) << "no settings button at the top right of a " << w << " wide screen";
  const auto relative = [w](const Box& b) {
    return std::array<float, 4>{static_cast<float>(b.left) / w, static_cast<float>(b.top) / w,
                                static_cast<float>(b.right + 1) / w, static_cast<float>(b.bottom + 1) / w};
  };
  return {relative(money), relative(gear)};
}

TEST_F(WindowScreenshot, the_money_counter_and_settings_button_keep_their_relative_place_and_size_on_a_large_phone) {
  struct Shot {
    const char* size;
    const char* screen;
    int width;
  };
  const Shot shots[] = {{"540x960", "540x960", 540}, {"1080x1920", "1200x2000", 1080}};
  std::vector<TopBarLayout> layouts;
  for (const Shot& s : shots) {
    const fs::path shot = folder_ / (std::string(s.size) + ".png");
    const RunResult run = RunUnderXvfb("play --scene 1 --save " + (folder_ / (std::string(s.size) + ".db")).string() +
                                           " --screenshot " + shot.string() + " --frames 5 --size " + s.size,
                                       s.screen);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image image = Load(shot);
    ASSERT_EQ(image.width, s.width) << "no readable PNG at " << shot;
    layouts.push_back(TopBarOf(image));
  }
  for (int i = 0; i < 4; ++i) {
    // Within a percent of the width: a pixel or two of edge smoothing at the small size.
    EXPECT_NEAR(layouts[1].money[i], layouts[0].money[i], 0.01f) << "money counter edge " << i;
    EXPECT_NEAR(layouts[1].gear[i], layouts[0].gear[i], 0.01f) << "settings button edge " << i;
  }
  // Readable: the counter spans over a third of the width, the button over a tenth.
  EXPECT_GT(layouts[1].money[2] - layouts[1].money[0], 0.33f);
  EXPECT_GT(layouts[1].gear[2] - layouts[1].gear[0], 0.1f);
}

// A top bar 200 pixels high over a ground the camera shows at 60 pixels a metre, a white
// label standing in the bar, and the two-coloured sprite on a world canvas half in it.
void WriteTopBarContent(const fs::path& root) {
  WriteSpriteContent(root);
  // A font that draws, so a label in the bar would show.
  fs::remove(root / "fonts" / "Broken.ttf");
  fs::copy(fs::path(HAYSTACK_CONTENT) / "fonts", root / "fonts", fs::copy_options::recursive);
  std::ofstream(root / "scenes" / "Icons.json") << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [45, 0, 0],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 8}]},
    {"name": "Ground", "components": [{"type": "MeshRenderer", "shape": "Plane",
                                       "materials": [{"color": [0.3, 0.6, 0.3, 1]}]}]},
    {"name": "Interface", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [{"type": "InterfaceRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                      "sizeDelta": [0, 200]}, {"type": "TopBar"}]}]},
    {"name": "Label", "position": [0, 4.2, 4.2], "components": [{"type": "WorldText", "text": "WWWW", "fontSize": 1}]},
    {"name": "Bubble", "position": [0, 3.3, 3.3], "scale": [0.01, 0.01, 0.01],
     "components": [{"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "InterfaceRect", "sizeDelta": [200, 200]},
                    {"type": "Image", "sprite": "halves"}]}
  ]})";
}

TEST_F(WindowScreenshot, world_labels_and_bubbles_are_cut_off_below_the_top_bar) {
  const fs::path content = folder_ / "content";
  WriteTopBarContent(content);
  const fs::path shot = folder_ / "shot.png";
  const RunResult run = Shoot(content, shot);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Image image = Load(shot);
  ASSERT_EQ(image.width, 540) << "no readable PNG at " << shot;
  // The sprite's middle is 280 pixels above the screen's, 60 each way: cut at 200.
  const std::array<int, 3> ground = image.At(20, 100);
  const Box drawnInBar = BoxOf(image, {120, 0, 420, 196}, [&](const std::array<int, 3>& c) {
    return Distance(c, ground) > 60;
  });
  EXPECT_FALSE(drawnInBar.Found()) << "something of the world is drawn over the bar, down to y " << drawnInBar.bottom;
  EXPECT_LT(Distance(image.At(270 - 30, 230), {230, 20, 20}), 40) << "the bubble's part below the bar is not drawn";
  EXPECT_LT(Distance(image.At(270 + 30, 230), {20, 20, 230}), 40) << "the bubble's part below the bar is not drawn";
}

}  // namespace

// The studio's shipped player leads two students onto the blue room's spots; the shot is
// taken the moment both dance, with the tutor in front of them.
TEST_F(WindowScreenshot, the_studio_is_drawn_with_its_dancers_on_their_spots) {
  const fs::path shot = folder_ / "studio.png";
  const fs::path script = fs::path(HAYSTACK_CONTENT) / "scripts" / "Studio.jsonl";
  const RunResult run = RunUnderXvfb("play --content " + std::string(HAYSTACK_CONTENT) + " --scene 4 --save " +
                                     (folder_ / "studio.db").string() + " --script " + script.string() +
                                     " --until \"#roomBlue:DancingRoom.dancingCount >= 2\" --screenshot " +
                                     shot.string() + " --frames 12000");
  // The condition held and the window stopped there, in the middle of the script's round.
  EXPECT_NE(run.output.find("was still waiting when the run ended"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("did not"), std::string::npos) << run.output;
  const Image image = Load(shot);
  ASSERT_EQ(image.width, 540) << "no readable PNG at " << shot;
  std::map<std::array<int, 3>, int> counts;
  for (int y = 0; y < image.height; y += 4) {
    for (int x = 0; x < image.width; x += 4) ++counts[image.At(x, y)];
  }
  EXPECT_GT(counts.size(), 8u) << "too few colours for a lit studio";
  // The room's floor is blue; the dancers standing on it are not.
  int floor = 0;
  int onFloor = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto c = image.At(x, y);
      const bool blueFloor = c[2] > 200 && c[0] < 130 && c[1] > 110 && c[1] < 190;
      floor += blueFloor;
      if (blueFloor) continue;
      // Any pixel with blue floor just left and right of it stands on the room.
      if (x > 20 && x + 20 < image.width) {
        const auto l = image.At(x - 20, y);
        const auto r = image.At(x + 20, y);
        onFloor += l[2] > 200 && l[0] < 130 && r[2] > 200 && r[0] < 130;
      }
    }
  }
  EXPECT_GT(floor, 5000) << "the blue room's floor is in view";
  EXPECT_GT(onFloor, 300) << "figures stand on the room's floor";
}
