// The web back end finds what it shows through the scene's wiring, never by a name: the
// game's scenes built with every object renamed give the page the same elements and classes,
// and the world view the same boxes, looks, student and daylight, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/assets/ContentLibrary.h"
#include "platform/character/InputState.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/platform.h"
#include "platform/text/Format.h"
#include "platform/web/DomMirror.h"
#include "platform/web/WebMedia.h"
#include "platform/web/WorldView.h"
#include "scenes/GameScenes.h"
#include "systems/learning/DialogStage.h"
#include "tests/web/FakePage.h"

namespace larivex {
namespace {

constexpr int kFrames = 40;
constexpr int kWalkingFrames = 30;
constexpr float kFrameSeconds = 0.1f;
constexpr float kCameraYaw = 30.0f;  // degrees: the student walks off the z axis

const ContentLibrary& GameContent() {
  static ContentLibrary* content = [] {
    RegisterAllRecords();
    auto* library = new ContentLibrary();
    library->LoadFolder(std::string(LARIVEX_SOURCE_DIR) + "/content");
    return library;
  }();
  return *content;
}

void RenameTree(Object& object, int& next) {
  object.SetName("Renamed" + std::to_string(next++));
  for (const auto& child : object.children()) RenameTree(*child, next);
}

std::string ColourText(Colour c) {
  return FloatToText(c.r) + "," + FloatToText(c.g) + "," + FloatToText(c.b) + "," +
         FloatToText(c.a);
}

std::string VecText(Vec3 v) {
  return FloatToText(v.x) + "," + FloatToText(v.y) + "," + FloatToText(v.z);
}

// One line per element, depth first, with everything the page shows of it but its path.
void PageLines(FakePage& page, std::uint32_t id, int depth, std::vector<std::string>& out) {
  for (const std::uint32_t child : page.nodes[id].children) {
    const FakePage::Node& node = page.nodes[child];
    out.push_back(
        std::to_string(depth) + " widgets=" + std::to_string(node.widgets) + " class='" +
        node.styleClass + "' shown=" + std::to_string(node.shown) +
        " scale=" + FloatToText(node.scaleX) + "," + FloatToText(node.scaleY) + " text='" +
        node.text + "' colour=" + ColourText(node.textColour) + " picture='" + node.url +
        "' tint=" + ColourText(node.imageColour) + " value=" + FloatToText(node.value) +
        " input='" + node.input + "' limit=" + std::to_string(node.limit) +
        " interactable=" + std::to_string(node.interactable) + " media='" + node.mediaUrl + "'");
    PageLines(page, child, depth + 1, out);
  }
}

// The day stands while its opening talk is open: the student taps through it first, a tap a
// frame, as the talk's button does.
void ReadOpeningTalk(Engine& engine) {
  DialogStage* stage = nullptr;
  for (const auto& root : engine.roots())
    if (!stage) stage = root->GetComponentInChildren<DialogStage>();
  if (!stage || !stage->panel) return;
  for (int tap = 0; tap < 40 && stage->panel->activeSelf(); ++tap) {
    engine.RunFrame(kFrameSeconds);
    stage->OnNextButtonClicked();
  }
  engine.RunFrame(kFrameSeconds);
  EXPECT_FALSE(stage->panel->activeSelf()) << "the opening talk never ended";
}

// What a player sees of a scene over its first seconds, walking with the camera turned.
struct Seen {
  std::vector<std::string> page;    // at the end
  std::vector<std::string> world;   // each time the view is made again
  std::vector<std::string> frames;  // the view's state after every frame
  WorldView::State last;
  std::vector<std::string> paths;  // not compared: proof of the renaming
  std::vector<std::string> errors;
};

Seen Play(const char* scene, bool renamed) {
  CaptureLogSink log;
  // The page's media, as the web game has them: the opening line's voice plays at once.
  Platform services;
  services.media = &WebMedia::Make;
  ScopedPlatform platform{services};
  Engine engine;
  engine.SetContent(&GameContent());
  RegisterGameScenes(engine);
  engine.TrackChanges(true);
  EXPECT_TRUE(engine.LoadSceneNow(scene));
  if (renamed) {
    int next = 0;
    for (const auto& root : engine.roots()) RenameTree(*root, next);
  }
  FakePage page;
  DomMirror mirror(engine, page);
  WorldView view(engine);
  Seen seen;
  // As the web game runs a frame: the camera's heading in, the frame, then the page and the
  // world out.
  auto show = [&] {
    mirror.Sync();
    if (view.TakeSceneChange()) {
      seen.world.push_back("scene");
      for (const WorldView::Box& box : view.Boxes())
        seen.world.push_back(box.look + " " + VecText(box.center) + " " + VecText(box.size));
    }
    const WorldView::State state = view.Read();
    seen.last = state;
    seen.frames.push_back(std::to_string(state.hasPlayer) + " " + VecText(state.position) +
                          " yaw=" + FloatToText(state.yaw) + " speed=" + FloatToText(state.speed) +
                          " time=" + FloatToText(state.time01));
  };
  InputState& input = InputState::Current();
  input.ReleaseAll();
  ReadOpeningTalk(engine);
  show();
  for (int frame = 0; frame < kFrames; ++frame) {
    input.forward = frame < kWalkingFrames;
    view.SetCameraYaw(kCameraYaw);
    engine.RunFrame(kFrameSeconds);
    show();
  }
  input.ReleaseAll();
  PageLines(page, 0, 0, seen.page);
  for (const auto& [id, node] : page.nodes)
    if (id != 0) seen.paths.push_back(node.path);
  for (const LogEntry& entry : log.entries())
    if (entry.level == LogLevel::Error) seen.errors.push_back(entry.line);
  return seen;
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TEST(RenamedScene, TheMainSceneLooksTheSameWithEveryObjectRenamed) {
  ASSERT_TRUE(GameContent().errors().empty());
  const Seen named = Play("MainScene", false);
  const Seen renamed = Play("MainScene", true);

  EXPECT_EQ(renamed.page, named.page);
  EXPECT_EQ(renamed.world, named.world);
  EXPECT_EQ(renamed.frames, named.frames);
  EXPECT_EQ(renamed.errors, named.errors);

  // What was compared is the scene at play, not an empty page or a world never found.
  EXPECT_TRUE(named.errors.empty()) << named.errors.front();
  EXPECT_TRUE(AnyContains(named.paths, "Canvas/QuestPanel"));
  EXPECT_FALSE(AnyContains(renamed.paths, "Canvas"));
  const std::string collapsiblePanel =
      " widgets=" + std::to_string(kWidgetPanel | kWidgetCollapsible) + " class='quest-panel'";
  EXPECT_TRUE(AnyContains(named.page, collapsiblePanel));
  EXPECT_TRUE(AnyContains(named.page, "class='quest-row-title' shown=1 scale=1,1 text='Jalan"));
  for (const char* look :
       {"school ", "canteen ", "library ", "clinic ", "home ", "tree ", "fence "})
    EXPECT_TRUE(AnyContains(named.world, look)) << look;
  ASSERT_EQ(named.frames.size(), static_cast<std::size_t>(kFrames + 1));
  EXPECT_EQ(named.frames.front(), "1 0,0,-10 yaw=0 speed=0 time=0");
  // The student walked where the camera looks (off the z axis), and the day has gone on.
  EXPECT_GT(named.last.position.x, 1.0f);
  EXPECT_GT(named.last.position.z, -8.0f);
  EXPECT_GT(named.last.time01, 0.0f);
}

TEST(RenamedScene, TheStartSceneLooksTheSameWithEveryObjectRenamed) {
  const Seen named = Play("StartScene", false);
  const Seen renamed = Play("StartScene", true);
  EXPECT_EQ(renamed.page, named.page);
  EXPECT_EQ(renamed.frames, named.frames);
  EXPECT_TRUE(AnyContains(named.page, "class='start-button'"));
  EXPECT_TRUE(AnyContains(named.page, "text='Hari Sekolah Larivex'"));
  EXPECT_EQ(named.frames.back(), "0 0,0,0 yaw=0 speed=0 time=0");
}

}  // namespace
}  // namespace larivex
