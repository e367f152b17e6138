// A swipe menu on the page: its pages' element is a strip bound to the scrollbar the scene
// names (never to whichever scrollbar sits beside it), a swipe on the strip reaches the game as
// the scrollbar's value with the pointer held, and once the finger is up the eased value and the
// grown page come back to the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Scripts/SwipeMenu.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/platform.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiRoot.h"
#include "platform/web/DomMirror.h"
#include "platform/web/WebInput.h"
#include "tests/web/FakePage.h"

namespace larivex {
namespace {

class SwipeStripTest : public ::testing::Test {
 protected:
  SwipeStripTest() {
    engine.TrackChanges(true);
    Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<UiRoot>();
    Object& lesson = canvas.CreateChild("Lesson");
    // A scrollbar beside the pages that the menu does not use comes first.
    lesson.CreateChild("Volume").AddComponent<Scrollbar>();
    strip = &lesson.CreateChild("Pages");
    for (const char* name : {"Page1", "Page2", "Page3"}) strip->CreateChild(name);
    bar = &lesson.CreateChild("PageBar").AddComponent<Scrollbar>();
    menu = &strip->AddComponent<SwipeMenu>();
    menu->scrollbar = bar;
    strip->AddComponent<ScrollStrip>().scrollbar = bar;
  }

  void Frame() {
    engine.RunFrame(1.0f / 60.0f);
    input.FrameDone();
    mirror.Sync();
  }
  std::uint32_t BarId() const { return bar->object().id(); }
  float ScrollPos() const { return std::stof(menu->type().FindField("scroll_pos")->get(*menu)); }

  InputState held;
  static Platform WithInput(InputState& input) {
    Platform services;
    services.input = &input;
    return services;
  }
  ScopedPlatform installed{WithInput(held)};
  WebInput input{held};
  Engine engine;
  FakePage page;
  DomMirror mirror{engine, page};
  Object* strip = nullptr;
  Scrollbar* bar = nullptr;
  SwipeMenu* menu = nullptr;
};

TEST_F(SwipeStripTest, TheStripIsBoundToTheScrollbarTheSceneNames) {
  Frame();
  EXPECT_EQ(page.At(*strip).stripBar, BarId());
  EXPECT_EQ(std::count(page.calls.begin(), page.calls.end(), "strip " + std::to_string(BarId())),
            1);
  // The pages are the strip's own elements, in order.
  EXPECT_EQ(page.At(*strip).children.size(), 3u);
  EXPECT_EQ(page.nodes[page.At(*strip).children[0]].path, "Canvas/Lesson/Pages/Page1");
  // Unchanged, it is not bound again.
  Frame();
  EXPECT_EQ(std::count(page.calls.begin(), page.calls.end(), "strip " + std::to_string(BarId())),
            1);
}

TEST_F(SwipeStripTest, ASwipeMovesTheMenuAndTheReleasedStripSettlesOnAPage) {
  Frame();
  // The finger goes down on the strip and drags it most of the way to the last page.
  input.Set(kActionPointer, true);
  mirror.SlideValue(BarId(), 0.8f);
  Frame();
  EXPECT_FLOAT_EQ(bar->value(), 0.8f);
  EXPECT_FLOAT_EQ(ScrollPos(), 0.8f);
  // While the finger leads, the game sends the strip nothing back.
  page.calls.clear();
  mirror.SlideValue(BarId(), 0.85f);
  Frame();
  EXPECT_FLOAT_EQ(ScrollPos(), 0.85f);
  EXPECT_EQ(std::count(page.calls.begin(), page.calls.end(), "value"), 0);

  // Let go: the scrollbar glides to the last page, and the strip with it.
  input.Set(kActionPointer, false);
  Frame();
  EXPECT_NEAR(page.At(bar->object()).value, 0.85f + (1.0f - 0.85f) * 0.1f, 1e-6f);
  Frame();
  EXPECT_NEAR(page.At(bar->object()).value, 0.865f + (1.0f - 0.865f) * 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(ScrollPos(), 0.85f);
  const FakePage::Node& last = page.At(*strip->child(2));
  EXPECT_GT(last.scaleX, 1.0f);
  EXPECT_LT(page.At(*strip->child(0)).scaleX, 1.0f);
}

TEST_F(SwipeStripTest, ATapShorterThanAFrameStillHoldsThePointerForOne) {
  Frame();
  input.Set(kActionPointer, true);
  mirror.SlideValue(BarId(), 0.5f);
  input.Set(kActionPointer, false);
  Frame();
  EXPECT_FLOAT_EQ(ScrollPos(), 0.5f);
}

TEST_F(SwipeStripTest, AScrollbarOutsideTheUiLeavesTheStripUnboundAndSaysSo) {
  Scrollbar& elsewhere = engine.CreateObject("World").AddComponent<Scrollbar>();
  Object& other = engine.roots()[0]->CreateChild("Other");
  other.CreateChild("Page");
  other.AddComponent<ScrollStrip>().scrollbar = &elsewhere;
  CaptureLogSink log;
  Frame();
  EXPECT_EQ(page.At(other).stripBar, 0u);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.entries()[0].line,
            "web: the scrollbar World of the strip Canvas/Other is outside any UI root, where the "
            "page has no element to swipe with; move it under an object with a UiRoot");
}

}  // namespace
}  // namespace larivex
