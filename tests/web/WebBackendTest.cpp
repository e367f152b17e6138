// The portable parts of the web back end, natively: the DOM mirror against a recording page
// (with the page media it drives), the input latch, the localStorage preference store against a
// fake storage, the log ring, the world view and the record bundle reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/character/Animator.h"
#include "platform/character/BoxCollider.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/DayLight.h"
#include "platform/character/InputState.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/character/WorldSign.h"
#include "platform/character/WorldViewConfig.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaBackend.h"
#include "platform/media/VideoPlayer.h"
#include "platform/platform.h"
#include "platform/text/Format.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UiRoot.h"
#include "platform/web/DomMirror.h"
#include "platform/web/LocalStoragePreferenceStore.h"
#include "platform/web/RecordBundle.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebLogSink.h"
#include "platform/web/WebMedia.h"
#include "platform/web/WorldView.h"
#include "tests/web/FakePage.h"

namespace larivex {
namespace {

// The root of a screen's UI, as the scenes make it.
Object& UiCanvas(Engine& engine) {
  Object& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<UiRoot>();
  return canvas;
}

class DomMirrorTest : public ::testing::Test {
 protected:
  DomMirrorTest() { engine.TrackChanges(true); }

  void Frame() {
    engine.RunFrame(1.0f / 60.0f);
    mirror.Sync();
  }

  Engine engine;
  FakePage page;
  DomMirror mirror{engine, page};
};

TEST_F(DomMirrorTest, MirrorsOnlyTreesUnderAUiRootNestedAsTheTree) {
  Object& world = engine.CreateObject("World");
  world.CreateChild("Tree").AddComponent<Text>().SetText("not UI");
  // A name makes no UI root; the component does.
  Object& named = engine.CreateObject("Canvas");
  named.CreateChild("Label").AddComponent<Text>().SetText("not UI either");
  Object& screen = engine.CreateObject("Screen");
  screen.AddComponent<UiRoot>();
  Object& panel = screen.CreateChild("Panel");
  panel.SetStyleClass("hud wide");
  panel.AddComponent<Panel>().collapsible = true;
  panel.CreateChild("Title").AddComponent<Text>().SetText("Halo");
  Object& go = panel.CreateChild("Go");
  go.AddComponent<Button>();
  go.AddComponent<Image>();
  // A UI root inside the world: its tree goes at the top of the page.
  Object& sign = world.CreateChild("Sign");
  sign.AddComponent<UiRoot>();
  sign.CreateChild("Text").AddComponent<Text>().SetText("Kantin");
  mirror.Sync();

  EXPECT_EQ(page.Tree(),
            (std::vector<std::string>{"Screen", "Screen/Panel", "Screen/Panel/Title",
                                      "Screen/Panel/Go", "World/Sign", "World/Sign/Text"}));
  EXPECT_FALSE(mirror.HasElement(world.id()));
  EXPECT_FALSE(mirror.HasElement(named.id()));
  EXPECT_EQ(page.At(go).widgets, kWidgetButton | kWidgetImage);
  EXPECT_EQ(page.At(panel).widgets, kWidgetPanel | kWidgetCollapsible);
  EXPECT_EQ(page.At(panel).styleClass, "hud wide");
  EXPECT_EQ(page.At(*panel.child(0)).text, "Halo");

  // A UI root given later brings its tree along.
  named.AddComponent<UiRoot>();
  Frame();
  EXPECT_EQ(page.Tree(named.id()), std::vector<std::string>{"Canvas/Label"});
  EXPECT_EQ(page.At(*named.child(0)).text, "not UI either");
}

TEST_F(DomMirrorTest, StyleClassesAndPanelsFollowTheScene) {
  Object& canvas = UiCanvas(engine);
  Object& plain = canvas.CreateChild("Plain");
  plain.AddComponent<Panel>();
  Object& row = engine.CreateTemplate("Row");
  row.SetStyleClass("quest-row");
  Frame();
  EXPECT_EQ(page.At(plain).widgets, kWidgetPanel);
  EXPECT_EQ(page.At(plain).styleClass, "");

  plain.SetStyleClass("place-panel");
  Object* copy = engine.Instantiate(row, canvas);
  ASSERT_NE(copy, nullptr);
  Frame();
  EXPECT_EQ(page.At(plain).styleClass, "place-panel");
  EXPECT_EQ(page.At(*copy).styleClass, "quest-row");

  // A widget added later makes the element again, with its classes.
  plain.AddComponent<Text>().SetText("Kantin");
  Frame();
  EXPECT_EQ(page.At(plain).creations, 2);
  EXPECT_EQ(page.At(plain).styleClass, "place-panel");
}

TEST_F(DomMirrorTest, SendsOnlyWhatChanged) {
  Object& canvas = UiCanvas(engine);
  Text& label = canvas.CreateChild("Label").AddComponent<Text>();
  label.SetText("Day 1");
  Frame();
  page.calls.clear();

  Frame();
  label.SetText("Day 1");
  Frame();
  EXPECT_TRUE(page.calls.empty());

  label.SetText("Day 2");
  label.SetColour(Colour{1.0f, 0.0f, 0.0f, 1.0f});
  Frame();
  EXPECT_EQ(page.calls, std::vector<std::string>{"text Day 2"});
  EXPECT_EQ(page.At(label.object()).textColour, (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
}

// A display bar creeps a little every frame: the page hears of it once the bar has moved by a
// step it shows (two thousandths of its range), of an end at once, and of an unchanged bar never.
TEST_F(DomMirrorTest, ABarSendsAValueOnlyWhenItShowsDifferently) {
  Object& canvas = UiCanvas(engine);
  Slider& bar = canvas.CreateChild("BloodSugar").AddComponent<Slider>();
  bar.minValue = 0.0f;
  bar.maxValue = 200.0f;
  bar.SetValue(100.0f);
  Frame();
  EXPECT_FLOAT_EQ(page.At(bar.object()).value, 100.0f);
  page.calls.clear();

  struct Step {
    float value;
    bool sent;
  };
  const Step steps[] = {
      {100.0f, false},   // unchanged
      {100.35f, false},  // under two thousandths of 200
      {100.45f, true},   // 0.45 from what the page has: over it
      {100.5f, false},   // 0.05 from the last one sent
      {100.1f, false},   // back by 0.35: still under
      {100.0f, true},    // back by 0.45
      {99.5f, true},     // 0.5 down
      {200.0f, true},    // the full end
      {199.7f, false},   // just short of it
      {0.05f, true},     // far away
      {0.0f, true},      // the empty end, however near
  };
  for (const Step& step : steps) {
    bar.SetValue(step.value);
    Frame();
    const bool sent = !page.calls.empty();
    EXPECT_EQ(sent, step.sent) << step.value;
    if (step.sent) {
      EXPECT_FLOAT_EQ(page.At(bar.object()).value, step.value) << step.value;
    }
    page.calls.clear();
  }

  // A creeping value never falls further behind than the step.
  for (int frame = 1; frame <= 40; ++frame) {
    bar.SetValue(0.03f * static_cast<float>(frame));
    Frame();
    EXPECT_LT(bar.value() - page.At(bar.object()).value, 0.4f) << frame;
  }
  // A new range arrives at once, even with the value unchanged.
  page.calls.clear();
  bar.maxValue = 100.0f;
  bar.object().MarkChanged(kChangeWidget);
  Frame();
  EXPECT_EQ(page.calls, std::vector<std::string>{"value"});
}

// The heart's icon pulses every frame: the page hears of a scale once it has moved by a step
// it can show, of a return to rest at once, and of a change in depth never.
TEST_F(DomMirrorTest, APulseSendsItsScaleOnlyWhenItShowsDifferently) {
  Object& canvas = UiCanvas(engine);
  Object& heart = canvas.CreateChild("Heart");
  Frame();
  struct Step {
    Vec3 scale;
    bool sent;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Step steps[] = {
      {{1.003f, 1.003f, 1.0f}, false},   // under the step
      {{1.005f, 1.005f, 1.0f}, true},    // over it, from 1
      {{1.008f, 1.005f, 1.0f}, false},   // 0.003 from what was sent
      {{1.0095f, 1.005f, 1.0f}, true},   // 0.0045 in x alone
      {{1.0095f, 1.005f, 2.0f}, false},  // depth: the page has none
      {{1.002f, 1.002f, 1.0f}, true},    // back near rest
      {{1.0f, 1.0f, 1.0f}, true},        // rest, however near
      {{0.002f, 0.002f, 1.0f}, true},    // far away
      {{0.0f, 0.0f, 1.0f}, true},        // gone, however near
      {{nan, 1.0f, 1.0f}, true},         // a broken scale
      {{nan, 1.0f, 1.0f}, false},        // still broken
      {{1.0f, 1.0f, 1.0f}, true},
  };
  for (const Step& step : steps) {
    page.calls.clear();
    heart.SetLocalScale(step.scale);
    Frame();
    EXPECT_EQ(!page.calls.empty(), step.sent) << step.scale.x << " " << step.scale.y;
    if (step.sent && !std::isnan(step.scale.x)) {
      EXPECT_FLOAT_EQ(page.At(heart).scaleX, step.scale.x);
      EXPECT_FLOAT_EQ(page.At(heart).scaleY, step.scale.y);
    }
  }
  // A pulse never lags behind by a step.
  for (int frame = 0; frame < 60; ++frame) {
    const float scale = 1.0f + 0.12f * std::sin(0.2f * static_cast<float>(frame));
    heart.SetLocalScale(Vec3{scale, scale, scale});
    Frame();
    EXPECT_LT(std::fabs(page.At(heart).scaleX - scale), 0.004f) << frame;
  }
}

// On the web the page follows every third sync while the player only walks: a text that
// changes every frame arrives as it is on those syncs, and a tap, a new scene or a page still
// being made are followed at once.
TEST_F(DomMirrorTest, QuietSyncsWriteEveryThirdAndInputAtOnce) {
  mirror.SetQuietSyncs(3);
  engine.RegisterScene("Next", [](Engine& e) {
    UiCanvas(e).CreateChild("Title").AddComponent<Text>().SetText("Baru");
  });
  Object& canvas = UiCanvas(engine);
  Text& clock = canvas.CreateChild("Clock").AddComponent<Text>();
  Button& button = canvas.CreateChild("Go").AddComponent<Button>();
  Frame();  // the first sync writes
  ASSERT_TRUE(mirror.HasElement(clock.object().id()));
  const struct {
    const char* step;
    std::function<void()> before;
    bool written;
  } steps[] = {
      {"a quiet sync waits", [] {}, false},
      {"so does the next", [] {}, false},
      {"the third writes", [] {}, true},
      {"quiet again", [] {}, false},
      {"a tap is followed at once", [&] { mirror.Click(button.object().id()); }, true},
      {"and the count starts again", [] {}, false},
      {"", [] {}, false},
      {"", [] {}, true},
      {"", [] {}, false},
  };
  int minute = 0;
  for (const auto& step : steps) {
    step.before();
    clock.SetText(Format("08:{0:00}", ++minute));
    page.calls.clear();
    Frame();
    EXPECT_EQ(!page.calls.empty(), step.written) << step.step << " " << minute;
    if (step.written) {
      EXPECT_EQ(page.At(clock.object()).text, Format("08:{0:00}", minute)) << step.step;
    }
  }
  engine.LoadScene("Next");
  page.calls.clear();
  Frame();
  EXPECT_NE(std::find(page.calls.begin(), page.calls.end(), "create Canvas/Title"),
            page.calls.end())
      << "a new scene at once";
}

TEST_F(DomMirrorTest, ATypewriterSendsItsTextOnceAndThenOnlyHowMuchShows) {
  Object& canvas = UiCanvas(engine);
  Object& box = canvas.CreateChild("DialogText");
  box.AddComponent<Text>();
  Typewriter& typewriter = box.AddComponent<Typewriter>();
  typewriter.charactersPerSecond = 60.0f;  // a letter a frame
  Frame();
  page.calls.clear();

  typewriter.ShowText("🍞 ok");
  Frame();  // the text, and its first letter: a surrogate pair in the page's units
  Frame();
  Frame();
  EXPECT_EQ(page.calls,
            (std::vector<std::string>{"text 🍞 ok", "visible 2", "visible 3", "visible 4"}));
  Frame();  // the last letter: all of it
  Frame();
  EXPECT_EQ(page.calls.back(), "visible -1");
  EXPECT_EQ(page.calls.size(), 5u);

  // A text written by someone else shows whole at once.
  typewriter.ShowText("lagi");
  Frame();
  page.calls.clear();
  box.GetComponent<Text>()->SetText("lain");
  Frame();
  EXPECT_EQ(page.calls, (std::vector<std::string>{"text lain", "visible -1"}));

  // A made-again element is told the length anew.
  typewriter.ShowText("baru");
  Frame();
  box.AddComponent<Image>();
  Frame();
  EXPECT_EQ(page.At(box).creations, 2);
  EXPECT_EQ(page.At(box).text, "baru");
  EXPECT_EQ(page.At(box).visibleLength, 2);
}

// A heart's colour eases a little every frame: the page hears of it once a channel shows
// differently in its 256 steps (the alpha in thousandths), measured from what it was sent.
TEST_F(DomMirrorTest, AColourReachesThePageOnlyWhenItShowsDifferently) {
  Object& canvas = UiCanvas(engine);
  Image& icon = canvas.CreateChild("Heart").AddComponent<Image>();
  icon.SetColour(Colour{0.4f, 0.4f, 0.4f, 0.5f});  // 102 of 255
  Frame();
  const float s = 1.0f / 255.0f;
  const struct {
    Colour colour;
    bool sent;
  } steps[] = {
      {{0.4f + 0.2f * s, 0.4f, 0.4f, 0.5f}, false},  // 102.2 still shows as 102
      {{0.4f + 0.4f * s, 0.4f, 0.4f, 0.5f}, false},
      {{0.4f + 0.6f * s, 0.4f, 0.4f, 0.5f}, true},  // 102.6: the next step up
      {{0.4f + 0.6f * s, 0.4f - 0.6f * s, 0.4f, 0.5f}, true},
      {{0.4f + 0.6f * s, 0.4f - 0.6f * s, 0.4f + 0.6f * s, 0.5f}, true},
      {{0.4f + 0.6f * s, 0.4f - 0.6f * s, 0.4f + 0.6f * s, 0.5004f}, false},
      {{0.4f + 0.6f * s, 0.4f - 0.6f * s, 0.4f + 0.6f * s, 0.5006f}, true},
  };
  Colour shown = icon.colour();
  for (const auto& step : steps) {
    icon.SetColour(step.colour);
    Frame();
    if (step.sent) shown = step.colour;
    EXPECT_EQ(page.At(icon.object()).imageColour, shown) << step.colour.r << " " << step.colour.a;
  }
}

TEST_F(DomMirrorTest, ColoursAreClampedOnlyForDisplay) {
  Object& canvas = UiCanvas(engine);
  Text& label = canvas.CreateChild("Label").AddComponent<Text>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  label.SetColour(Colour{2.5f, -0.5f, nan, 0.25f});
  mirror.Sync();
  EXPECT_EQ(page.At(label.object()).textColour, (Colour{1.0f, 0.0f, 0.0f, 0.25f}));
  EXPECT_FLOAT_EQ(label.colour().r, 2.5f);  // the widget keeps its own value
}

// A chart crosses whole when it is made and again only when what it draws changes.
TEST_F(DomMirrorTest, AChartCrossesWithItsNumbersAndLabelsOnlyWhenItChanges) {
  Object& canvas = UiCanvas(engine);
  LineChart& chart = canvas.CreateChild("Chart").AddComponent<LineChart>();
  chart.SetXRange(6.0f, 21.0f);
  chart.SetYRange(50.0f, 200.0f);
  chart.SetYUnit("mg/dL");
  chart.SetBand(50.0f, 140.0f, "Normal");
  chart.SetLine(140.0f, "Batas lonjakan");
  chart.SetPoints({{6.0f, 100.0f}, {6.25f, 160.0f}});
  chart.SetMarks({{6.0f, "06:00 <b>Apel</b>", ChartMarkKind::kMeal}});
  Frame();
  const FakePage::Node& node = page.At(chart.object());
  EXPECT_EQ(node.widgets & kWidgetChart, kWidgetChart);
  EXPECT_EQ(node.chartSends, 1);
  EXPECT_EQ(node.chart, chart.drawing());
  EXPECT_EQ(node.chart.points, (std::vector<ChartPoint>{{6.0f, 100.0f}, {6.25f, 160.0f}}));
  ASSERT_EQ(node.chart.marks.size(), 1u);
  EXPECT_EQ(node.chart.marks[0].label, "06:00 <b>Apel</b>");
  EXPECT_EQ(node.chart.marks[0].kind, ChartMarkKind::kMeal);
  EXPECT_EQ(node.chart.yUnit, "mg/dL");
  EXPECT_EQ(node.chart.band, (ChartBand{50.0f, 140.0f, "Normal"}));
  EXPECT_EQ(node.chart.line, (ChartLine{140.0f, "Batas lonjakan"}));
  EXPECT_EQ(node.chart.xMin, 6.0f);
  EXPECT_EQ(node.chart.xMax, 21.0f);
  EXPECT_EQ(node.chart.yMin, 50.0f);
  EXPECT_EQ(node.chart.yMax, 200.0f);

  chart.SetPoints({{6.0f, 100.0f}, {6.25f, 160.0f}});
  chart.SetBand(50.0f, 140.0f, "Normal");
  chart.object().MarkChanged(kChangeWidget);
  Frame();
  EXPECT_EQ(node.chartSends, 1);

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"points",
       [&] {
         chart.SetPoints({{6.0f, 100.0f}});
       }},
      {"a mark's kind",
       [&] {
         chart.SetMarks({{6.0f, "06:00 <b>Apel</b>"}});
       }},
      {"marks", [&] { chart.SetMarks({}); }},
      {"x range", [&] { chart.SetXRange(6.0f, 22.0f); }},
      {"y range", [&] { chart.SetYRange(40.0f, 200.0f); }},
      {"unit", [&] { chart.SetYUnit(""); }},
      {"band", [&] { chart.SetBand(70.0f, 140.0f, "Normal"); }},
      {"line's label", [&] { chart.SetLine(140.0f, "Lonjakan"); }},
      {"no line", [&] { chart.ClearLine(); }},
  };
  int sends = 1;
  for (const auto& [what, change] : changes) {
    change();
    Frame();
    EXPECT_EQ(node.chartSends, ++sends) << what;
    EXPECT_EQ(node.chart, chart.drawing()) << what;
  }
  EXPECT_EQ(node.chart.points.size(), 1u);
  EXPECT_TRUE(node.chart.marks.empty());
  EXPECT_EQ(node.chart.xMax, 22.0f);
  EXPECT_EQ(node.chart.yMin, 40.0f);
  EXPECT_FALSE(node.chart.line.has_value());
}

TEST(DomMirrorSpriteUrl, OnlyPlainPathsInsideTheContentFolder) {
  struct Case {
    const char* sprite;
    const char* url;
  };
  const Case cases[] = {
      {"images/foods/apel.png", "content/images/foods/apel.png"},
      {"images/nasi goreng.png", "content/images/nasi goreng.png"},
      {"images/kue_ulang-tahun.webp", "content/images/kue_ulang-tahun.webp"},
      {"gambar/\xC3\xA9"
       "clair.png",
       "content/gambar/\xC3\xA9"
       "clair.png"},
      {"", ""},
      {"../secret.png", ""},
      {"images/../../x.png", ""},
      {"./images/a.png", ""},
      {"images//a.png", ""},
      {"images/", ""},
      {"/etc/passwd", ""},
      {"https://example.invalid/a.png", ""},
      {"a.png\") ; background: url(\"x", ""},
      {"a'.png", ""},
      {"a(1).png", ""},
      {"a\\b.png", ""},
      {"a\nb.png", ""},
      {"a.png?x=1", ""},
      {"a.png#x", ""},
      {"a%2e%2e.png", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DomMirror::SpriteUrl(c.sprite), c.url) << c.sprite;
}

TEST_F(DomMirrorTest, ImagesShowTheirPictureUnlessDisabledOrUnsafe) {
  Object& canvas = UiCanvas(engine);
  Image& icon = canvas.CreateChild("Icon").AddComponent<Image>();
  icon.SetSprite("images/apel.png");
  Frame();
  EXPECT_EQ(page.At(icon.object()).url, "content/images/apel.png");

  icon.SetEnabled(false);
  Frame();
  EXPECT_EQ(page.At(icon.object()).url, "");
  EXPECT_EQ(page.At(icon.object()).imageColour.a, 0.0f);

  CaptureLogSink log;
  icon.SetEnabled(true);
  icon.SetSprite("../../x.png");
  Frame();
  EXPECT_EQ(page.At(icon.object()).url, "");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
}

TEST_F(DomMirrorTest, HiddenObjectsAndRemovedSubtrees) {
  Object& canvas = UiCanvas(engine);
  Object& panel = canvas.CreateChild("Panel");
  Object& inner = panel.CreateChild("Inner");
  inner.CreateChild("Deep");
  canvas.CreateChild("Other");
  Frame();
  const std::size_t before = mirror.elementCount();

  panel.SetActive(false);
  Frame();
  EXPECT_FALSE(page.At(panel).shown);
  EXPECT_TRUE(page.At(inner).shown);  // hidden by its parent on the page

  page.calls.clear();
  engine.Destroy(panel);
  Frame();
  EXPECT_EQ(page.calls, std::vector<std::string>{"remove Canvas/Panel"});
  EXPECT_EQ(mirror.elementCount(), before - 3);
  EXPECT_EQ(page.Tree(), (std::vector<std::string>{"Canvas", "Canvas/Other"}));
}

TEST_F(DomMirrorTest, ASceneLoadReplacesTheWholeTree) {
  engine.RegisterScene("A", [](Engine& e) { UiCanvas(e).CreateChild("Start"); });
  engine.RegisterScene("B", [](Engine& e) { UiCanvas(e).CreateChild("HUD"); });
  engine.LoadSceneNow("A");
  mirror.Sync();
  engine.LoadScene("B");
  Frame();
  EXPECT_EQ(page.Tree(), (std::vector<std::string>{"Canvas", "Canvas/HUD"}));
  EXPECT_EQ(mirror.elementCount(), 2u);
}

TEST_F(DomMirrorTest, CopiedRowsAreCreatedInTreeOrder) {
  Object& canvas = UiCanvas(engine);
  Object& list = canvas.CreateChild("List");
  Object& row = engine.CreateTemplate("Row");
  row.CreateChild("Title").AddComponent<Text>().SetText("row");
  Frame();
  Object* first = engine.Instantiate(row, list);
  Object* second = engine.Instantiate(row, list);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  second->SetName("Row2");
  Frame();
  EXPECT_EQ(page.Tree(list.id()),
            (std::vector<std::string>{"Canvas/List/Row", "Canvas/List/Row/Title",
                                      "Canvas/List/Row2", "Canvas/List/Row2/Title"}));
  EXPECT_EQ(page.At(*second->child(0)).text, "row");
}

// A new scene's page built a few elements a frame, as the browser game does on a slow phone.
class DomMirrorBuildTest : public DomMirrorTest {
 protected:
  // One frame that makes at most `elements` new elements.
  void BudgetedFrame(int elements) {
    engine.RunFrame(1.0f / 60.0f);
    const int before = page.made;
    mirror.Sync([&] { return page.made - before >= elements; });
  }
  // Frames until nothing waits; how many it took.
  int BuildOut(int elements) {
    int frames = 0;
    do {
      BudgetedFrame(elements);
      ++frames;
    } while (mirror.Building() && frames < 100);
    return frames;
  }
  std::vector<std::string> Created() const {
    std::vector<std::string> made;
    for (const std::string& call : page.calls)
      if (call.starts_with("create ")) made.push_back(call.substr(7));
    return made;
  }
};

TEST_F(DomMirrorBuildTest, ASceneBuiltOverFramesEndsAsTheTreeWithWhatShowsFirst) {
  Object& canvas = UiCanvas(engine);
  Object& places = canvas.CreateChild("Places");
  places.SetActive(false);
  for (const char* name : {"Kantin", "Kelas", "Lapangan"})
    places.CreateChild(name).AddComponent<Text>().SetText(name);
  Object& hud = canvas.CreateChild("HUD");
  hud.CreateChild("Name").AddComponent<Text>().SetText("Ana");
  hud.CreateChild("Clock").AddComponent<Text>().SetText("06:00");
  const std::vector<std::string> tree{"Canvas",
                                      "Canvas/Places",
                                      "Canvas/Places/Kantin",
                                      "Canvas/Places/Kelas",
                                      "Canvas/Places/Lapangan",
                                      "Canvas/HUD",
                                      "Canvas/HUD/Name",
                                      "Canvas/HUD/Clock"};

  BudgetedFrame(2);
  EXPECT_EQ(mirror.elementCount(), 2u);
  EXPECT_TRUE(mirror.Building());
  EXPECT_TRUE(mirror.BuildingShown());
  // What shows is whole once the HUD's two are made; the hidden places still wait.
  BudgetedFrame(2);
  EXPECT_FALSE(mirror.BuildingShown());
  EXPECT_TRUE(mirror.Building());
  EXPECT_EQ(BuildOut(2), 2);
  EXPECT_FALSE(mirror.Building());
  EXPECT_EQ(page.Tree(), tree);
  // The hidden places wait for the shown HUD, though they come first in the tree.
  EXPECT_EQ(Created(),
            (std::vector<std::string>{"Canvas", "Canvas/HUD", "Canvas/HUD/Name", "Canvas/HUD/Clock",
                                      "Canvas/Places", "Canvas/Places/Kantin",
                                      "Canvas/Places/Kelas", "Canvas/Places/Lapangan"}));
  EXPECT_EQ(page.At(*places.child(2)).text, "Lapangan");
  EXPECT_FALSE(page.At(places).shown);

  // Frames whose budget is spent before their sync still make an element every other frame.
  Object& later = canvas.CreateChild("Later");
  later.CreateChild("Inside");
  page.calls.clear();
  const auto spent = [] { return true; };
  mirror.Sync(spent);
  EXPECT_TRUE(Created().empty());
  mirror.Sync(spent);
  EXPECT_EQ(Created(), std::vector<std::string>{"Canvas/Later"});
  mirror.Sync(spent);
  mirror.Sync(spent);
  EXPECT_EQ(Created(), (std::vector<std::string>{"Canvas/Later", "Canvas/Later/Inside"}));
}

// The frame that loads a scene has spent its time: the old page stays for that frame, and
// goes in the next, when the new one begins.
TEST_F(DomMirrorBuildTest, ASceneLoadFrameLeavesThePageForTheNextFrame) {
  engine.RegisterScene("Start", [](Engine& e) { UiCanvas(e).CreateChild("Name"); });
  engine.RegisterScene("Day", [](Engine& e) {
    Object& hud = UiCanvas(e).CreateChild("HUD");
    hud.CreateChild("Clock");
  });
  engine.LoadSceneNow("Start");
  mirror.Sync();
  engine.LoadScene("Day");
  engine.RunFrame(1.0f / 60.0f);
  page.calls.clear();
  const auto spent = [] { return true; };
  mirror.Sync(spent);
  EXPECT_TRUE(page.calls.empty());
  EXPECT_EQ(page.Tree(), (std::vector<std::string>{"Canvas", "Canvas/Name"}));
  EXPECT_TRUE(mirror.Building());  // the page is not whole though nothing waits in a queue
  mirror.Sync(spent);
  EXPECT_EQ(page.Tree(), std::vector<std::string>{"Canvas"});
  EXPECT_EQ(page.calls, (std::vector<std::string>{"remove Canvas", "create Canvas"}));
  BuildOut(10);
  EXPECT_EQ(page.Tree(), (std::vector<std::string>{"Canvas", "Canvas/HUD", "Canvas/HUD/Clock"}));
}

TEST_F(DomMirrorBuildTest, WhatChangesWhileItWaitsArrivesAsItIsThen) {
  Object& canvas = UiCanvas(engine);
  Text& shown = canvas.CreateChild("Shown").AddComponent<Text>();
  shown.SetText("1");
  Object& list = canvas.CreateChild("List");
  Text& first = list.CreateChild("First").AddComponent<Text>();
  first.SetText("old");
  Object& gone = list.CreateChild("Gone");
  gone.CreateChild("Deep");
  list.CreateChild("Last");
  BudgetedFrame(3);  // Canvas, Shown, List
  ASSERT_EQ(mirror.elementCount(), 3u);

  // While the rows wait: a made element changes, a waiting one changes, one goes, one comes.
  shown.SetText("2");
  first.SetText("new");
  engine.Destroy(gone);
  list.CreateChild("Added");
  page.calls.clear();
  mirror.Sync([] { return true; });
  EXPECT_EQ(page.At(shown.object()).text, "2");  // sent though the budget was spent
  BuildOut(1);
  EXPECT_EQ(page.At(first.object()).text, "new");
  EXPECT_EQ(page.Tree(list.id()), (std::vector<std::string>{"Canvas/List/First", "Canvas/List/Last",
                                                            "Canvas/List/Added"}));
  for (const std::string& made : Created()) EXPECT_FALSE(made.starts_with("Canvas/List/Gone"));
  EXPECT_EQ(page.At(first.object()).creations, 1);
  // Under what once waited, a new object is made as soon as the build is done.
  Object& note = first.object().CreateChild("Note");
  Frame();
  EXPECT_TRUE(mirror.HasElement(note.id()));

  // A hidden row shown before its turn comes shown, and its siblings stay in order.
  Object& menu = canvas.CreateChild("Menu");
  Object& a = menu.CreateChild("A");
  a.SetActive(false);
  menu.CreateChild("B");
  BudgetedFrame(3);  // Menu, B
  EXPECT_FALSE(mirror.HasElement(a.id()));
  a.SetActive(true);
  BuildOut(3);
  EXPECT_TRUE(page.At(a).shown);
  EXPECT_EQ(page.Tree(menu.id()), (std::vector<std::string>{"Canvas/Menu/A", "Canvas/Menu/B"}));
}

TEST_F(DomMirrorTest, AWidgetAddedLaterMakesTheElementAgain) {
  Object& canvas = UiCanvas(engine);
  Object& box = canvas.CreateChild("Box");
  box.CreateChild("Inside");
  Frame();
  box.AddComponent<Text>().SetText("now a label");
  Frame();
  EXPECT_EQ(page.At(box).creations, 2);
  EXPECT_EQ(page.At(box).widgets, kWidgetText);
  EXPECT_EQ(page.At(box).text, "now a label");
  EXPECT_EQ(page.Tree(box.id()), std::vector<std::string>{"Canvas/Box/Inside"});
}

TEST_F(DomMirrorTest, ClicksWaitForTheNextFrameAndNeedAnInteractableButton) {
  Object& canvas = UiCanvas(engine);
  Button& button = canvas.CreateChild("Go").AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddSceneListener([&] { ++clicks; });
  Frame();

  mirror.Click(button.object().id());
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(false);
  Frame();
  EXPECT_FALSE(page.At(button.object()).interactable);
  mirror.Click(button.object().id());
  Frame();
  EXPECT_EQ(clicks, 1);

  // Elements whose object is gone, and ids that never had one.
  button.SetInteractable(true);
  const std::uint32_t id = button.object().id();
  engine.Destroy(button.object());
  Frame();
  mirror.Click(id);
  mirror.Click(12345);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(DomMirrorTest, TypedTextOverTheLimitIsCutAndSentBack) {
  Object& canvas = UiCanvas(engine);
  InputField& field = canvas.CreateChild("Name").AddComponent<InputField>();
  field.characterLimit = 4;
  Frame();
  EXPECT_EQ(page.At(field.object()).limit, 4);

  mirror.TypeText(field.object().id(), "Ana");
  Frame();
  EXPECT_EQ(field.text(), "Ana");
  page.calls.clear();
  Frame();
  EXPECT_TRUE(page.calls.empty());  // the page already shows it

  mirror.TypeText(field.object().id(), "Ana\xF0\x9F\x8D\x8E\xF0\x9F\x8D\x8E");  // two emoji
  Frame();
  EXPECT_EQ(field.text(), "Ana\xF0\x9F\x8D\x8E");
  EXPECT_EQ(page.At(field.object()).input, "Ana\xF0\x9F\x8D\x8E");

  field.SetInteractable(false);
  mirror.TypeText(field.object().id(), "Budi");
  Frame();
  Frame();
  EXPECT_EQ(field.text(), "Ana\xF0\x9F\x8D\x8E");
  EXPECT_EQ(page.At(field.object()).input, "Ana\xF0\x9F\x8D\x8E");
}

// Enter in the field reaches the game after the text typed before it, so what it submits is
// what the player sees; a field that takes no input hears no Enter.
TEST_F(DomMirrorTest, EnterSubmitsTheTextTypedBeforeIt) {
  Object& canvas = UiCanvas(engine);
  InputField& field = canvas.CreateChild("Name").AddComponent<InputField>();
  std::vector<std::string> submitted;
  field.OnSubmit.AddSceneListener([&] { submitted.push_back(field.text()); });
  Frame();

  mirror.TypeText(field.object().id(), "Sari");
  mirror.Submit(field.object().id());
  EXPECT_TRUE(submitted.empty()) << "heard in the next frame, as a tap is";
  Frame();
  EXPECT_EQ(submitted, (std::vector<std::string>{"Sari"}));

  field.SetInteractable(false);
  mirror.Submit(field.object().id());
  Frame();
  EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(DomMirrorTest, SliderDragsAndPresses) {
  Object& canvas = UiCanvas(engine);
  Slider& slider = canvas.CreateChild("Seek").AddComponent<Slider>();
  int downs = 0, ups = 0;
  slider.OnPointerDown.AddSceneListener([&] { ++downs; });
  slider.OnPointerUp.AddSceneListener([&] { ++ups; });
  Frame();

  mirror.SlidePointer(slider.object().id(), true);
  mirror.SlideValue(slider.object().id(), 0.75f);
  mirror.SlidePointer(slider.object().id(), false);
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.75f);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  // Refused: the page's handle goes back to the slider's value.
  slider.SetInteractable(false);
  mirror.SlideValue(slider.object().id(), 0.1f);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.75f);
  EXPECT_FLOAT_EQ(page.At(slider.object()).value, 0.75f);
}

TEST_F(DomMirrorTest, ABarsFillImageColoursItsFill) {
  Object& canvas = UiCanvas(engine);
  Object& object = canvas.CreateChild("StaminaBar");
  object.AddComponent<Slider>();
  Frame();
  EXPECT_FALSE(page.At(object).hasFill);  // a bar without a fill image keeps the page's look

  Image& fill = object.AddComponent<Image>();
  fill.SetColour(Colour{0.27f, 0.945f, 0.405f, 1.35f});
  Frame();
  ASSERT_TRUE(page.At(object).hasFill);
  EXPECT_EQ(page.At(object).fillColour, (Colour{0.27f, 0.945f, 0.405f, 1.0f}));
  EXPECT_EQ(page.At(object).imageColour, Colour{});  // not a block behind the bar
  EXPECT_FLOAT_EQ(fill.colour().a, 1.35f);           // clamped for the page only

  fill.SetColour(Colour{0.2f, 0.7f, 0.3f, 1.0f});
  Frame();
  EXPECT_EQ(page.At(object).fillColour, (Colour{0.2f, 0.7f, 0.3f, 1.0f}));
  page.calls.clear();
  page.At(object).hasFill = false;
  Frame();
  EXPECT_FALSE(page.At(object).hasFill);  // unchanged: not sent again

  fill.SetEnabled(false);
  Frame();
  EXPECT_EQ(page.At(object).fillColour, (Colour{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(DomMirrorTest, AFieldsPlaceholderReachesThePageAndFollowsItsChanges) {
  Object& canvas = UiCanvas(engine);
  InputField& field = canvas.CreateChild("Name").AddComponent<InputField>();
  field.placeholder = "Tulis namamu di sini";
  InputField& bare = canvas.CreateChild("Other").AddComponent<InputField>();
  Frame();
  EXPECT_EQ(page.At(field.object()).placeholder, "Tulis namamu di sini");
  EXPECT_EQ(page.At(bare.object()).placeholder, "");

  field.placeholder = "Nama";
  field.SetText("A");  // the field's next change carries the new hint along
  Frame();
  EXPECT_EQ(page.At(field.object()).placeholder, "Nama");
}

TEST_F(DomMirrorTest, AnAccessibleNamesTheElementByWordsOrByTheTextOnScreen) {
  Object& canvas = UiCanvas(engine);
  Text& question = canvas.CreateChild("Question").AddComponent<Text>();
  Accessible& heading = question.object().AddComponent<Accessible>();
  heading.headingLevel = 1;
  Object& fieldObject = canvas.CreateChild("Name");
  fieldObject.AddComponent<InputField>();
  fieldObject.AddComponent<Accessible>().labelledBy = &question;
  Object& jump = canvas.CreateChild("Jump");
  jump.AddComponent<Button>();
  Accessible& named = jump.AddComponent<Accessible>();
  named.label = "Lompat";
  Object& panel = canvas.CreateChild("Panel");
  Accessible& region = panel.AddComponent<Accessible>();
  region.region = true;
  region.headingLevel = 7;  // no such heading: none
  Object& plain = canvas.CreateChild("Plain");
  plain.AddComponent<Button>();
  Frame();

  const FakePage::Node& label = page.At(question.object());
  EXPECT_EQ(label.headingLevel, 1);
  EXPECT_EQ(page.At(fieldObject).labelledBy, question.object().id());
  EXPECT_EQ(page.At(fieldObject).accessibleLabel, "");
  EXPECT_EQ(page.At(jump).accessibleLabel, "Lompat");
  EXPECT_EQ(page.At(jump).labelledBy, 0u);
  EXPECT_TRUE(page.At(panel).region);
  EXPECT_EQ(page.At(panel).headingLevel, 0);
  EXPECT_FALSE(page.At(jump).region);
  EXPECT_EQ(page.At(plain).accessibleSends, 0);  // nothing to tell: nothing sent

  // Sent again only when it changes, and then as it is now.
  const int sends = page.At(jump).accessibleSends;
  jump.MarkChanged(kChangeWidget);
  Frame();
  EXPECT_EQ(page.At(jump).accessibleSends, sends);
  named.label = "Lompat tinggi";
  jump.MarkChanged(kChangeWidget);
  Frame();
  EXPECT_EQ(page.At(jump).accessibleLabel, "Lompat tinggi");
  EXPECT_EQ(page.At(jump).accessibleSends, sends + 1);
}

TEST_F(DomMirrorTest, ALabelOutsideTheUiNamesNothingAndIsSaidOnce) {
  CaptureLogSink log;
  Text& stray = engine.CreateObject("Stray").AddComponent<Text>();
  Object& canvas = UiCanvas(engine);
  Object& field = canvas.CreateChild("Name");
  field.AddComponent<InputField>();
  field.AddComponent<Accessible>().labelledBy = &stray;
  Frame();
  EXPECT_EQ(page.At(field).labelledBy, 0u);
  const std::string said =
      "web: the label Stray of Canvas/Name is outside any UI root, where the page has no "
      "element to name it by";
  EXPECT_EQ(log.Count(said), 1);
  field.MarkChanged(kChangeWidget);
  Frame();
  EXPECT_EQ(log.Count(said), 1);
}

// The page's media as the web game has them: every player and source gets a WebMedia.
class DomMirrorMediaTest : public DomMirrorTest {
 protected:
  static Platform PageMedia() {
    Platform services;
    services.media = &WebMedia::Make;
    return services;
  }
  ScopedPlatform platform{PageMedia()};

  VideoPlayer& MakeVideo() {
    Object& canvas = UiCanvas(engine);
    VideoPlayer& player = canvas.CreateChild("Lesson").AddComponent<VideoPlayer>();
    player.url = "videos/gula-darah.mp4";
    player.prepareCompleted.Subscribe([this](VideoPlayer&) { events.push_back("prepared"); });
    player.loopPointReached.Subscribe([this](VideoPlayer&) { events.push_back("end"); });
    Frame();
    return player;
  }
  // What the page reports for the element of component's object.
  void Report(const Component& component, MediaReportKind kind, double seconds = 0.0,
              std::uint32_t seek = 0) {
    mirror.MediaReport(component.object().id(), kind, seconds, seek);
  }

  std::vector<std::string> events;
};

TEST_F(DomMirrorMediaTest, AVideoElementLoadsOnPrepareAndFollowsTheRequests) {
  VideoPlayer& player = MakeVideo();
  FakePage::Node& node = page.At(player.object());
  EXPECT_EQ(node.widgets, kWidgetVideo);
  EXPECT_EQ(node.mediaUrl, "");  // nothing loads before it is asked to

  page.calls.clear();
  player.Play();  // before prepared: the page may start as soon as it can
  Frame();
  EXPECT_EQ(page.calls, std::vector<std::string>{"media content/videos/gula-darah.mp4 playing"});
  Frame();
  EXPECT_EQ(page.calls.size(), 1u);

  Report(player, DomMirror::kMediaPrepared, 95.4);
  EXPECT_FALSE(player.isPrepared());  // a UI event: the next frame
  Frame();
  EXPECT_EQ(events, std::vector<std::string>{"prepared"});
  EXPECT_EQ(player.length(), 95.4);
  Report(player, DomMirror::kMediaTime, 12.5);
  Frame();
  EXPECT_EQ(player.time(), 12.5);

  page.calls.clear();
  player.SetTime(30.0);
  player.SetTime(200.0);  // two seeks in a frame: the page gets the last
  Frame();
  EXPECT_EQ(page.calls, std::vector<std::string>{"seek 95.4"});
  EXPECT_EQ(node.seek, 2u);
  player.SetTime(30.0);
  Frame();
  // A position the page read before the newest seek is dropped; one after it is taken.
  Report(player, DomMirror::kMediaTime, 12.75, 2);
  Frame();
  EXPECT_EQ(player.time(), 30.0);
  Report(player, DomMirror::kMediaTime, 30.25, 3);
  Frame();
  EXPECT_EQ(player.time(), 30.25);

  page.calls.clear();
  player.Pause();
  Frame();
  EXPECT_EQ(page.calls, std::vector<std::string>{"media content/videos/gula-darah.mp4 paused"});
  player.Play();
  player.Stop();
  Frame();
  EXPECT_EQ(page.calls.back(), "seek 0");
  EXPECT_FALSE(node.mediaPlaying);
}

TEST_F(DomMirrorMediaTest, TheEndAndFailuresReportedByThePage) {
  VideoPlayer& player = MakeVideo();
  player.Play();
  Frame();
  Report(player, DomMirror::kMediaPrepared, 10.0);
  Frame();
  Report(player, DomMirror::kMediaEnded);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "end"}));
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.time(), 10.0);
  Frame();
  EXPECT_FALSE(page.At(player.object()).mediaPlaying);

  // Looping: the page went on from the start, and so does the player.
  player.isLooping = true;
  player.Play();
  Frame();
  EXPECT_TRUE(page.At(player.object()).mediaLooping);
  Report(player, DomMirror::kMediaEnded);
  Frame();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.time(), 0.0);

  CaptureLogSink log;
  Report(player, DomMirror::kMediaFailed);
  Frame();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_NE(log.entries()[0].line.find("cannot play 'videos/gula-darah.mp4'"), std::string::npos);
}

TEST_F(DomMirrorMediaTest, BadReportsFromThePageChangeNothing) {
  VideoPlayer& player = MakeVideo();
  Object& canvas = *player.object().parent();
  Text& label = canvas.CreateChild("Label").AddComponent<Text>();
  player.Prepare();
  Frame();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  Report(player, DomMirror::kMediaTime, 5.0);  // not prepared yet
  Report(player, DomMirror::kMediaEnded);
  Report(player, DomMirror::kMediaPrepared, nan);  // an unknown length reads as 0
  Report(player, DomMirror::kMediaPrepared, 7.0);  // one load is prepared once
  mirror.MediaReport(player.object().id(), 7, 1.0, 0);
  mirror.MediaReport(player.object().id(), -1, 1.0, 0);
  mirror.MediaReport(12345, DomMirror::kMediaPrepared, 1.0, 0);
  Report(label, DomMirror::kMediaPrepared, 1.0);  // an element without a medium
  Frame();
  EXPECT_EQ(events, std::vector<std::string>{"prepared"});
  EXPECT_EQ(player.length(), 0.0);
  EXPECT_EQ(player.time(), 0.0);
  for (const double seconds : {nan, -3.0, infinity}) {
    Report(player, DomMirror::kMediaTime, seconds);
    Frame();
    EXPECT_EQ(player.time(), 0.0) << seconds;
  }

  // Reports for an element whose object is gone.
  const std::uint32_t id = player.object().id();
  engine.Destroy(player.object());
  Frame();
  mirror.MediaReport(id, DomMirror::kMediaEnded, 0.0, 0);
  Frame();
  EXPECT_EQ(events, std::vector<std::string>{"prepared"});
}

TEST_F(DomMirrorMediaTest, UnsafeMediaPathsAreNotSentAndSaidOnce) {
  VideoPlayer& player = MakeVideo();
  CaptureLogSink log;
  player.url = "../../secret.mp4";
  player.Play();
  Frame();
  player.Pause();
  Frame();
  EXPECT_EQ(page.At(player.object()).mediaUrl, "");
  EXPECT_FALSE(page.At(player.object()).mediaPlaying);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_NE(log.entries()[0].line.find("'../../secret.mp4'"), std::string::npos);
}

TEST_F(DomMirrorMediaTest, AnAudioSourcePlaysItsClipAtASafeVolume) {
  Object& canvas = UiCanvas(engine);
  AudioSource& voice = canvas.CreateChild("Voice").AddComponent<AudioSource>();
  Frame();
  EXPECT_EQ(page.At(voice.object()).widgets, kWidgetAudio);

  voice.SetClip("audio/budi-01.mp3");
  voice.volume = 2.5f;
  voice.Play();
  Frame();
  FakePage::Node& node = page.At(voice.object());
  EXPECT_EQ(node.mediaUrl, "content/audio/budi-01.mp3");
  EXPECT_TRUE(node.mediaPlaying);
  EXPECT_EQ(node.mediaVolume, 1.0f);
  voice.volume = std::numeric_limits<float>::quiet_NaN();
  Frame();
  EXPECT_EQ(node.mediaVolume, 0.0f);

  Report(voice, DomMirror::kMediaPrepared, 1.5);
  Frame();
  Report(voice, DomMirror::kMediaEnded, 0.0, node.seek);
  Frame();
  EXPECT_FALSE(voice.isPlaying());

  // Another clip: the page drops the one before.
  voice.SetClip("audio/budi-02.mp3");
  Frame();
  EXPECT_EQ(node.mediaUrl, "content/audio/budi-02.mp3");
  EXPECT_FALSE(node.mediaPlaying);
}

TEST_F(DomMirrorMediaTest, TheListenersVolumeSilencesEverySourceAndGivesItsVolumeBack) {
  struct Heard {
    ~Heard() { AudioListener::SetVolume(1.0f); }
  } heard;
  Object& canvas = UiCanvas(engine);
  AudioSource& voice = canvas.CreateChild("Voice").AddComponent<AudioSource>();
  voice.SetClip("audio/budi-01.mp3");
  voice.volume = 0.5f;
  voice.Play();
  Frame();
  FakePage::Node& node = page.At(voice.object());
  EXPECT_EQ(node.mediaVolume, 0.5f);
  // Switched off while it plays: silent in the next frame, still playing, so a line read on
  // goes on with its voice when the sound comes back.
  AudioListener::SetVolume(0.0f);
  Frame();
  EXPECT_EQ(node.mediaVolume, 0.0f);
  EXPECT_TRUE(node.mediaPlaying);
  AudioListener::SetVolume(1.0f);
  Frame();
  EXPECT_EQ(node.mediaVolume, 0.5f);

  // One started while the sound is off starts silent; the listener keeps within 0..1.
  AudioSource& effect = canvas.CreateChild("Effect").AddComponent<AudioSource>();
  effect.SetClip("sounds/makan.m4a");
  AudioListener::SetVolume(std::numeric_limits<float>::quiet_NaN());
  effect.Play();
  Frame();
  EXPECT_EQ(page.At(effect.object()).mediaVolume, 0.0f);
  AudioListener::SetVolume(3.0f);
  Frame();
  EXPECT_EQ(page.At(effect.object()).mediaVolume, 1.0f);
  EXPECT_EQ(node.mediaVolume, 0.5f);

  // A lesson's video talks too: the switch silences it, playing or started while off.
  VideoPlayer& lesson = MakeVideo();
  AudioListener::SetVolume(0.0f);
  lesson.Play();
  Frame();
  EXPECT_EQ(page.At(lesson.object()).mediaVolume, 0.0f);
  EXPECT_TRUE(page.At(lesson.object()).mediaPlaying);
  AudioListener::SetVolume(1.0f);
  Frame();
  EXPECT_EQ(page.At(lesson.object()).mediaVolume, 1.0f);
  AudioListener::SetVolume(0.0f);
  Frame();
  EXPECT_EQ(page.At(lesson.object()).mediaVolume, 0.0f);
}

TEST_F(DomMirrorMediaTest, AMadeAgainElementGetsItsMediumBack) {
  VideoPlayer& player = MakeVideo();
  player.Play();
  Frame();
  Report(player, DomMirror::kMediaPrepared, 60.0);
  Frame();
  player.SetTime(42.0);
  Frame();
  page.calls.clear();
  player.object().AddComponent<Text>().SetText("Video 1");
  Frame();
  FakePage::Node& node = page.At(player.object());
  EXPECT_EQ(node.creations, 2);
  EXPECT_EQ(node.mediaUrl, "content/videos/gula-darah.mp4");
  EXPECT_TRUE(node.mediaPlaying);
  EXPECT_EQ(page.calls.back(), "seek 42");
  EXPECT_EQ(node.seek, 1u);
}

TEST_F(DomMirrorMediaTest, MediaOutsideAnyUiRootAreSaidToNeverPlay) {
  CaptureLogSink log;
  engine.CreateObject("GameSystems").AddComponent<AudioSource>();
  engine.CreateObject("World").CreateChild("Tree");
  Frame();
  Frame();
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_NE(log.entries()[0].line.find("GameSystems has a VideoPlayer or AudioSource outside"),
            std::string::npos);
}

TEST(WebInput, ATapShorterThanAFrameStillReachesOneFrame) {
  InputState state;
  WebInput input(state);
  input.Set(kActionJump, true);
  input.Set(kActionJump, false);
  EXPECT_TRUE(state.jump);  // the frame to come sees it
  input.FrameDone();
  EXPECT_FALSE(state.jump);

  input.Set(kActionForward, true);
  input.FrameDone();
  EXPECT_TRUE(state.forward);  // still held
  input.Set(kActionForward, false);
  EXPECT_FALSE(state.forward);  // already seen: released at once

  input.Set(kActionPointer, true);
  input.Set(kActionSprint, true);
  input.SetStick(0.5f, 1.0f);
  input.ReleaseAll();
  EXPECT_FALSE(state.pointerDown);
  EXPECT_FALSE(state.sprint);
  EXPECT_EQ(state.stickY, 0.0f);
  input.FrameDone();
  EXPECT_FALSE(state.sprint);

  input.Set(-1, true);
  input.Set(kActionCount, true);
  input.SetStick(3.0f, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(state.stickX, 1.0f);
  EXPECT_EQ(state.stickY, 0.0f);
}

class FakeStorage : public BrowserStorage {
 public:
  bool List(std::string_view prefix, std::vector<Entry>& out) override {
    if (broken) return false;
    for (const auto& [key, value] : entries)
      if (key.rfind(prefix, 0) == 0) out.emplace_back(key.substr(prefix.size()), value);
    return true;
  }
  bool Set(std::string_view key, std::string_view value) override {
    if (broken) return false;
    entries[std::string(key)] = std::string(value);
    return true;
  }
  bool RemoveAll(std::string_view prefix) override {
    if (broken) return false;
    std::erase_if(entries, [&](const auto& e) { return e.first.rfind(prefix, 0) == 0; });
    return true;
  }
  std::string lastError() const override { return "QuotaExceededError"; }

  std::map<std::string, std::string> entries;
  bool broken = false;
};

TEST(LocalStoragePreferenceStore, ReadsItsOwnKeysAndWritesThrough) {
  FakeStorage storage;
  storage.entries = {{"larivex:FOOD_SELECTED_apel", "1"},
                     {"larivex:negative", "-2147483648"},
                     {"larivex:junk", "1.5"},
                     {"larivex:huge", "2147483648"},
                     {"larivex:empty", ""},
                     {"other-app:FOOD_SELECTED_apel", "7"}};
  CaptureLogSink log;
  LocalStoragePreferenceStore store(storage);
  EXPECT_EQ(store.GetInt("FOOD_SELECTED_apel", 0), 1);
  EXPECT_EQ(store.GetInt("negative", 0), INT32_MIN);
  for (const char* bad : {"junk", "huge", "empty"}) {
    EXPECT_FALSE(store.HasKey(bad)) << bad;
    EXPECT_EQ(store.GetInt(bad, 9), 9) << bad;
  }
  EXPECT_EQ(log.entries().size(), 3u);
  EXPECT_EQ(storage.entries.at("larivex:junk"), "1.5");  // left as it was

  store.SetInt("FOOD_SELECTED_pisang", 1);
  EXPECT_EQ(storage.entries.at("larivex:FOOD_SELECTED_pisang"), "1");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("FOOD_SELECTED_apel"));
  EXPECT_EQ(storage.entries,
            (std::map<std::string, std::string>{{"other-app:FOOD_SELECTED_apel", "7"}}));
  EXPECT_FALSE(store.storageFailed());
}

TEST(LocalStoragePreferenceStore, ABrokenStorageIsReportedOnceAndPlayGoesOn) {
  FakeStorage storage;
  storage.broken = true;
  CaptureLogSink log;
  LocalStoragePreferenceStore store(storage);
  store.SetInt("FOOD_SELECTED_apel", 1);
  store.SetInt("FOOD_SELECTED_apel", 0);
  store.DeleteAll();
  store.SetInt("FOOD_SELECTED_tahu", 1);
  EXPECT_EQ(store.GetInt("FOOD_SELECTED_tahu", 0), 1);
  EXPECT_TRUE(store.storageFailed());
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_NE(log.entries()[0].line.find("QuotaExceededError"), std::string::npos);
}

TEST(WebLogSink, KeepsTheLastLinesAndHandsOnErrors) {
  std::vector<std::string> errors;
  WebLogSink sink([&](std::string_view line) { errors.emplace_back(line); });
  for (int i = 0; i < 3; ++i) sink.Write(LogLevel::Info, "line " + std::to_string(i));
  EXPECT_EQ(sink.TakeNew(), "line 0\nline 1\nline 2");
  EXPECT_EQ(sink.TakeNew(), "");
  sink.Write(LogLevel::Error, "bad record");
  EXPECT_EQ(sink.TakeNew(), "error: bad record");
  EXPECT_EQ(errors, std::vector<std::string>{"bad record"});

  for (std::size_t i = 0; i < WebLogSink::kKeptLines + 20; ++i)
    sink.Write(LogLevel::Info, "walk " + std::to_string(i));
  EXPECT_EQ(sink.size(), WebLogSink::kKeptLines);
  const std::string fresh = sink.TakeNew();
  EXPECT_EQ(fresh.substr(0, 8), "walk 20\n");  // the unread lines that are still kept
  EXPECT_EQ(fresh, sink.Text());
  EXPECT_EQ(errors.size(), 1u);

  // A page that asked for no info lines keeps only the errors, and says so before lines are built.
  WebLogSink quiet([&](std::string_view line) { errors.emplace_back(line); }, false);
  EXPECT_FALSE(quiet.Wants(LogLevel::Info));
  EXPECT_TRUE(quiet.Wants(LogLevel::Error));
  quiet.Write(LogLevel::Info, "walk");
  quiet.Write(LogLevel::Error, "bad quiz");
  EXPECT_EQ(quiet.Text(), "error: bad quiz");
  EXPECT_EQ(errors.back(), "bad quiz");
}

// Stands in for the game's clock: any component that tells the time of day.
class FixedDayLight : public DayLight {
  LARIVEX_COMPONENT(FixedDayLight)
 public:
  float time01 = 0.0f;
  float TimeOfDay01() const override { return time01; }
};
const ComponentType& FixedDayLight::StaticType() {
  static const ComponentType type = Describe<FixedDayLight>("FixedDayLight");
  return type;
}

// A yard with one building, a student and a clock, wired (or not) to the view.
void BuildYard(Engine& e, bool wired) {
  Object& world = e.CreateObject("World");
  BoxCollider& school = world.CreateChild("Gedung").AddComponent<BoxCollider>();
  school.center = Vec3{0.0f, 3.0f, 16.0f};
  school.size = Vec3{18.0f, 6.0f, 8.0f};
  school.look = "school";
  world.CreateChild("Batu").AddComponent<BoxCollider>();
  Object& student = e.CreateObject("Siswa");
  CharacterBody& body = student.AddComponent<CharacterBody>();
  body.position = Vec3{1.0f, 0.0f, -10.0f};
  body.yaw = 90.0f;
  student.AddComponent<CharacterInput>();
  student.AddComponent<Animator>().SetFloat("Speed", 2.0f);
  ThirdPersonController& controller = student.AddComponent<ThirdPersonController>();
  FixedDayLight& light = e.CreateObject("Jam").AddComponent<FixedDayLight>();
  light.time01 = 0.25f;
  if (!wired) return;
  WorldViewConfig& view = world.AddComponent<WorldViewConfig>();
  view.body = &body;
  view.cameraTarget = &controller;
  view.dayLight = &light;
}

TEST(WorldView, ReadsWhatTheSceneWiredAndNoticesSceneLoads) {
  Engine engine;
  engine.RegisterScene("Empty", [](Engine& e) { UiCanvas(e); });
  engine.RegisterScene("Unwired", [](Engine& e) { BuildYard(e, false); });
  engine.RegisterScene("Yard", [](Engine& e) { BuildYard(e, true); });
  WorldView view(engine);
  engine.LoadSceneNow("Empty");
  EXPECT_TRUE(view.TakeSceneChange());
  EXPECT_FALSE(view.TakeSceneChange());
  EXPECT_TRUE(view.Boxes().empty());
  EXPECT_FALSE(view.Read().hasPlayer);
  view.SetCameraYaw(30.0f);  // no camera target: nothing to turn

  // A student and a clock nobody wired to the view are not drawn, whatever their names.
  engine.LoadSceneNow("Unwired");
  EXPECT_TRUE(view.TakeSceneChange());
  EXPECT_EQ(view.Boxes().size(), 2u);
  EXPECT_FALSE(view.Read().hasPlayer);
  EXPECT_EQ(view.Read().time01, 0.0f);

  engine.LoadSceneNow("Yard");
  EXPECT_TRUE(view.TakeSceneChange());
  const std::vector<WorldView::Box> boxes = view.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].look, "school");
  EXPECT_EQ(boxes[0].center, (Vec3{0.0f, 3.0f, 16.0f}));
  EXPECT_EQ(boxes[0].size, (Vec3{18.0f, 6.0f, 8.0f}));
  EXPECT_EQ(boxes[1].look, "");
  WorldView::State state = view.Read();
  EXPECT_TRUE(state.hasPlayer);
  EXPECT_EQ(state.position, (Vec3{1.0f, 0.0f, -10.0f}));
  EXPECT_EQ(state.yaw, 90.0f);
  EXPECT_EQ(state.speed, 2.0f);
  EXPECT_EQ(state.time01, 0.25f);

  Object* student = engine.Find("Siswa");
  ASSERT_NE(student, nullptr);
  view.SetCameraYaw(45.0f);
  view.SetCameraYaw(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(student->GetComponent<ThirdPersonController>()->cameraYaw, 45.0f);

  // The view reads its wiring every frame; a light gone reads as the first light.
  FixedDayLight* light = engine.Find("Jam")->GetComponent<FixedDayLight>();
  light->time01 = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(view.Read().time01, 0.0f);
  light->time01 = 0.5f;
  EXPECT_EQ(view.Read().time01, 0.5f);
  engine.Destroy(*engine.Find("Jam"));
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(view.Read().time01, 0.0f);
  EXPECT_TRUE(view.Read().hasPlayer);

  // The same scene again is a new world.
  engine.LoadSceneNow("Yard");
  EXPECT_TRUE(view.TakeSceneChange());
  EXPECT_FALSE(view.TakeSceneChange());
}

// Signs come after the boxes as a scene builds over several frames, and are set anew then.
TEST(WorldView, HandsOnTheSignsThatSaySomethingWhenTheyChange) {
  Engine engine;
  engine.RegisterScene("Yard", [](Engine& e) {
    BuildYard(e, true);
    WorldSign& school = e.CreateObject("Papan").AddComponent<WorldSign>();
    school.position = Vec3{0.0f, 3.0f, 11.4f};
    school.text = "Gedung Sekolah";
    e.CreateObject("Kosong").AddComponent<WorldSign>();  // says nothing
  });
  WorldView view(engine);
  engine.LoadSceneNow("Yard");
  EXPECT_TRUE(view.TakeSceneChange());
  EXPECT_TRUE(view.TakeSignChange());
  EXPECT_FALSE(view.TakeSignChange());
  std::vector<WorldView::Sign> signs = view.Signs();
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0].text, "Gedung Sekolah");
  EXPECT_EQ(signs[0].position, (Vec3{0.0f, 3.0f, 11.4f}));

  // A sign built later is handed on with the first.
  WorldSign& canteen = engine.CreateObject("Papan2").AddComponent<WorldSign>();
  canteen.text = "Kantin";
  EXPECT_FALSE(view.TakeSceneChange());
  EXPECT_TRUE(view.TakeSignChange());
  signs = view.Signs();
  ASSERT_EQ(signs.size(), 2u);
  EXPECT_EQ(signs[1].text, "Kantin");
  engine.Destroy(*engine.Find("Papan2"));
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(view.TakeSignChange());
  EXPECT_EQ(view.Signs().size(), 1u);

  // The same scene again, with as many signs: a new view, whose signs are set again.
  engine.LoadSceneNow("Yard");
  EXPECT_TRUE(view.TakeSceneChange());
  EXPECT_TRUE(view.TakeSignChange());
}

TEST(RecordBundle, ReadsEachRecordByItsLength) {
  // Lengths count bytes: a record may hold line breaks and UTF-8.
  const std::string bundle = std::string(RecordBundle::kFirstLine) +
                             "7 foods/apel.json\n{\"a\":1}\n" + "0 empty.json\n\n" +
                             "12 main.json\n{\"x\":\n\"\xC3\xA9\"}\n\n";
  std::vector<std::string> problems;
  const auto sources = RecordBundle::Read(bundle, problems);
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources[0].path, "foods/apel.json");
  EXPECT_EQ(sources[0].text, "{\"a\":1}");
  EXPECT_EQ(sources[1].path, "empty.json");
  EXPECT_EQ(sources[1].text, "");
  EXPECT_EQ(sources[2].path, "main.json");
  EXPECT_EQ(sources[2].text, "{\"x\":\n\"\xC3\xA9\"}\n");
  EXPECT_TRUE(problems.empty());
}

TEST(RecordBundle, NamesAFaultAndKeepsTheRecordsBeforeIt) {
  const std::string first = std::string(RecordBundle::kFirstLine) + "2 a.json\n{}\n";
  struct Case {
    std::string bundle;
    std::size_t kept;
    std::string problem;
  } cases[] = {
      {"", 0, "the records file is not a record bundle"},
      {"larivex-records 2\n2 a.json\n{}\n", 0, "the records file is not a record bundle"},
      {first, 1, ""},
      {first + "3 b.json\n{}\n", 1, "the records file, record 2 (b.json): cut short"},
      {first + "2 b.json\n{}", 1, "the records file, record 2 (b.json): cut short"},
      {first + "1 b.json\n{}\n", 1, "the records file, record 2 (b.json): cut short"},
      {first + "2 b.json", 1, "the records file, record 2: cut short"},
      {first + "x b.json\n{}\n", 1,
       "the records file, record 2: expected '<length> <path>', found 'x b.json'"},
      {first + "2\n{}\n", 1, "the records file, record 2: expected '<length> <path>', found '2'"},
      {first + "2 \n{}\n", 1, "the records file, record 2: expected '<length> <path>', found '2 '"},
      {first + "99999999999999999999 b.json\n", 1,
       "the records file, record 2: expected '<length> <path>', found '99999999999999999999 "
       "b.json'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const auto sources = RecordBundle::Read(c.bundle, problems);
    EXPECT_EQ(sources.size(), c.kept) << c.bundle;
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << c.bundle;
    } else {
      EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.bundle;
    }
  }
}

}  // namespace
}  // namespace larivex
