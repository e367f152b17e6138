// The swipe menu: where each page counts as centred (strictly inside half a step of its
// position), the scrollbar and the page scales eased by a fixed tenth per frame whatever the
// frame time, the held pointer taking the scrollbar's value without moving the chosen page, and
// next and prev stopping at the ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Scripts/SwipeMenu.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Scrollbar.h"

namespace larivex {
namespace {

constexpr float kShortFrame = 1.0f / 240.0f;
constexpr float kTight = 1e-6f;

// What a frame does to a value eased a tenth of the way to target.
float Tenth(float value, float target) {
  return value + (target - value) * 0.1f;
}

class SwipeMenuTest : public ::testing::Test {
 protected:
  void Build(int pages) {
    bar = &engine.CreateObject("Scrollbar").AddComponent<Scrollbar>();
    Object& strip = engine.CreateObject("Pages");
    for (int i = 0; i < pages; ++i) strip.CreateChild("Page" + std::to_string(i));
    menu = &strip.AddComponent<SwipeMenu>();
    menu->scrollbar = bar;
  }
  void Frame(float dt = kShortFrame) { engine.RunFrame(dt); }
  std::string Read(const char* field) { return menu->type().FindField(field)->get(*menu); }
  float ScrollPos() { return std::stof(Read("scroll_pos")); }
  int Posisi() { return std::stoi(Read("posisi")); }
  Vec3 Scale(int page) { return menu->object().child(page)->localScale(); }
  // Drags the scrollbar to value with the pointer held, then lets go.
  void Drag(float value) {
    platform.input().pointerDown = true;
    bar->SetValue(value);
    Frame();
    platform.input().pointerDown = false;
  }

  HeadlessPlatform platform;
  Engine engine;
  Scrollbar* bar = nullptr;
  SwipeMenu* menu = nullptr;
};

// One released frame from a scroll position and a scrollbar value: which page grows, where
// the scrollbar goes.
struct CentreCase {
  const char* name;
  int pages;
  float scrollPos;  // set by a drag before the frame
  float barValue;   // the scrollbar's value at the frame
  int centred;      // -1: none
};

class SwipeMenuCentreTest : public SwipeMenuTest,
                            public ::testing::WithParamInterface<CentreCase> {};

TEST_P(SwipeMenuCentreTest, OnlyAPageStrictlyWithinHalfAStepIsCentred) {
  const CentreCase& c = GetParam();
  Build(c.pages);
  if (c.scrollPos != 0.0f) Drag(c.scrollPos);
  // The drag's own frame scaled already; measure from plain pages.
  for (int i = 0; i < c.pages; ++i) menu->object().child(i)->SetLocalScale({1.0f, 1.0f, 1.0f});
  bar->SetValue(c.barValue);
  ASSERT_FLOAT_EQ(ScrollPos(), c.scrollPos);
  Frame();
  EXPECT_FLOAT_EQ(ScrollPos(), c.scrollPos);  // easing moves the scrollbar, not the target
  if (c.centred < 0) {
    EXPECT_EQ(bar->value(), c.barValue);
    for (int i = 0; i < c.pages; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Scale(i), (Vec3{1.0f, 1.0f, 1.0f}));
    }
    return;
  }
  const float target = static_cast<float>(c.centred) / static_cast<float>(c.pages - 1);
  EXPECT_NEAR(bar->value(), Tenth(c.barValue, target), kTight);
  for (int i = 0; i < c.pages; ++i) {
    SCOPED_TRACE(i);
    const float size = i == c.centred ? 1.02f : 0.98f;
    EXPECT_NEAR(Scale(i).x, size, kTight);
    EXPECT_NEAR(Scale(i).y, size, kTight);
    EXPECT_EQ(Scale(i).z, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeMenuCentreTest,
    ::testing::Values(CentreCase{"start_first_page", 5, 0.0f, 0.3f, 0},
                      CentreCase{"five_pages_middle", 5, 0.5f, 0.0f, 2},
                      CentreCase{"five_pages_just_below_boundary", 5, 0.3749f, 0.9f, 1},
                      CentreCase{"five_pages_just_above_boundary", 5, 0.3751f, 0.0f, 2},
                      CentreCase{"five_pages_on_boundary", 5, 0.375f, 0.375f, -1},
                      CentreCase{"three_pages_on_boundary", 3, 0.25f, 0.6f, -1},
                      CentreCase{"two_pages_at_half", 2, 0.5f, 0.5f, -1},
                      CentreCase{"two_pages_just_below_half", 2, 0.4999f, 0.4f, 0},
                      CentreCase{"two_pages_just_above_half", 2, 0.5001f, 0.6f, 1},
                      CentreCase{"two_pages_at_end", 2, 1.0f, 0.2f, 1},
                      CentreCase{"single_page", 1, 0.0f, 0.4f, -1},
                      CentreCase{"single_page_dragged", 1, 0.7f, 0.4f, -1},
                      CentreCase{"no_pages", 0, 0.0f, 0.4f, -1}),
    [](const ::testing::TestParamInfo<CentreCase>& info) { return info.param.name; });

TEST_F(SwipeMenuTest, EasesATenthPerFrameWhateverTheFrameTime) {
  Build(3);
  menu->object().child(1)->SetLocalScale({2.0f, 0.5f, 7.0f});
  bar->SetValue(0.9f);
  float value = 0.9f;
  Vec3 first{1.0f, 1.0f, 1.0f}, second{2.0f, 0.5f, 7.0f};
  // Frames of very different lengths take the same steps.
  const float frames[] = {kShortFrame, 1.0f / 30.0f, 0.5f, 0.0f, kShortFrame};
  for (const float dt : frames) {
    SCOPED_TRACE(dt);
    Frame(dt);
    value = Tenth(value, 0.0f);
    first = {Tenth(first.x, 1.2f), Tenth(first.y, 1.2f), 0.0f};
    second = {Tenth(second.x, 0.8f), Tenth(second.y, 0.8f), 0.0f};
    EXPECT_NEAR(bar->value(), value, kTight);
    EXPECT_NEAR(Scale(0).x, first.x, kTight);
    EXPECT_NEAR(Scale(0).y, first.y, kTight);
    EXPECT_NEAR(Scale(1).x, second.x, kTight);
    EXPECT_NEAR(Scale(1).y, second.y, kTight);
    EXPECT_EQ(Scale(1).z, 0.0f);
  }
}

TEST_F(SwipeMenuTest, LessThanOnePercentRemainsAfter44FramesNotBefore) {
  Build(2);
  menu->next();  // before the first frame there are no positions yet
  EXPECT_EQ(Posisi(), 0);
  bar->SetValue(1.0f);
  for (int i = 0; i < 43; ++i) Frame();
  EXPECT_GT(bar->value(), 0.01f);
  Frame();
  EXPECT_LT(bar->value(), 0.01f);
  EXPECT_GT(bar->value(), 0.0f);
}

TEST_F(SwipeMenuTest, DraggingLeavesTheChosenPageSoNextStepsFromIt) {
  Build(5);
  Frame();
  platform.input().pointerDown = true;
  bar->UserSetValue(0.5f);
  Frame();
  // Held: the menu follows and nothing eases the scrollbar, but the page under it grows.
  EXPECT_FLOAT_EQ(ScrollPos(), 0.5f);
  EXPECT_EQ(bar->value(), 0.5f);
  EXPECT_GT(Scale(2).x, Scale(0).x);
  platform.input().pointerDown = false;
  Frame();
  EXPECT_EQ(Posisi(), 0);
  menu->next();
  EXPECT_EQ(Posisi(), 1);
  EXPECT_FLOAT_EQ(ScrollPos(), 0.25f);
  Frame();
  // The second page, back from the third; it grows from the first frame on.
  EXPECT_NEAR(bar->value(), Tenth(0.5f, 0.25f), kTight);
  const float before = Scale(1).x;
  Frame();
  EXPECT_GT(Scale(1).x, before);
}

TEST_F(SwipeMenuTest, AChoiceMadeWhileThePointerIsHeldIsOverwritten) {
  Build(5);
  Frame();
  platform.input().pointerDown = true;
  menu->next();
  EXPECT_FLOAT_EQ(ScrollPos(), 0.25f);
  Frame();
  EXPECT_FLOAT_EQ(ScrollPos(), 0.0f);
  EXPECT_EQ(Posisi(), 1);
}

TEST_F(SwipeMenuTest, NextAndPrevStopAtTheEnds) {
  Build(3);
  Frame();
  struct Step {
    bool forward;
    int posisi;
    float scrollPos;
  };
  const Step steps[] = {{false, 0, 0.0f}, {true, 1, 0.5f},  {true, 2, 1.0f},  {true, 2, 1.0f},
                        {false, 1, 0.5f}, {false, 0, 0.0f}, {false, 0, 0.0f}, {true, 1, 0.5f}};
  for (const Step& step : steps) {
    if (step.forward) {
      menu->next();
    } else {
      menu->prev();
    }
    EXPECT_EQ(Posisi(), step.posisi);
    EXPECT_FLOAT_EQ(ScrollPos(), step.scrollPos);
  }
}

// Pages taken away behind the chosen one: stepping back reads no page that is gone, and the
// menu stays where it was until a step lands on a page again.
TEST_F(SwipeMenuTest, PrevFromAPageThatIsGoneStaysPut) {
  Build(5);
  Frame();
  for (int i = 0; i < 4; ++i) menu->next();
  ASSERT_EQ(Posisi(), 4);
  for (int page = 4; page >= 2; --page) engine.Destroy(*menu->object().child(page));
  Frame();
  Frame();
  ASSERT_EQ(menu->object().childCount(), 2);
  const std::pair<int, float> steps[] = {{3, 1.0f}, {2, 1.0f}, {1, 1.0f}, {0, 0.0f}, {0, 0.0f}};
  for (const auto& [posisi, scrollPos] : steps) {
    menu->prev();
    EXPECT_EQ(Posisi(), posisi);
    EXPECT_FLOAT_EQ(ScrollPos(), scrollPos) << posisi;
  }
}

TEST_F(SwipeMenuTest, NextAndPrevDoNothingWithOnePage) {
  Build(1);
  Frame();
  menu->next();
  menu->prev();
  EXPECT_EQ(Posisi(), 0);
  EXPECT_FLOAT_EQ(ScrollPos(), 0.0f);
}

TEST_F(SwipeMenuTest, TheToolsCallNextAndPrevAndOnlyReadTheState) {
  Build(3);
  Frame();
  const ComponentType& type = menu->type();
  std::string result, error;
  bool hasResult = false, isText = false;
  ASSERT_NE(type.FindOperation("next"), nullptr);
  ASSERT_NE(type.FindOperation("prev"), nullptr);
  EXPECT_TRUE(type.FindOperation("next")->invoke(*menu, {}, result, hasResult, isText, error));
  EXPECT_EQ(Read("posisi"), "1");
  EXPECT_EQ(Read("scroll_pos"), "0.5");
  EXPECT_FALSE(type.FindField("posisi")->set(*menu, "2", error));
  EXPECT_EQ(error, "posisi is read-only; call next or prev");
  EXPECT_FALSE(type.FindField("scroll_pos")->set(*menu, "1", error));
  EXPECT_EQ(Read("posisi"), "1");
  EXPECT_EQ(Read("scroll_pos"), "0.5");
}

}  // namespace
}  // namespace larivex
