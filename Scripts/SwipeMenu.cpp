#include "Scripts/SwipeMenu.h"

#include <limits>

#include "platform/character/InputState.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace larivex {

namespace {

// Fixed fractions of the remaining distance per frame, not scaled by dt: the menu settles
// faster at higher frame rates.
constexpr float kEasePerFrame = 0.1f;
constexpr float kCentredScale = 1.2f;
constexpr float kOtherScale = 0.8f;

// Only width and height ease; depth is written as 0.
Vec3 EaseScale(Vec3 scale, float target) {
  // Covers a tenth of the gap per call: 1.0 heading for 1.2 becomes 1.02, then 1.038.
  return Vec3{scale.x + (target - scale.x) * kEasePerFrame,
              scale.y + (target - scale.y) * kEasePerFrame, 0.0f};
}

}  // namespace

const ComponentType& SwipeMenu::StaticType() {
  static const ComponentType type =
      Describe<SwipeMenu>("SwipeMenu")
          .Field("scrollbar", &SwipeMenu::scrollbar)
          .ReadOnly("scroll_pos", &SwipeMenu::scroll_pos,
                    "it takes the scrollbar's value while the pointer is held, or next and prev")
          .ReadOnly("posisi", &SwipeMenu::posisi, "call next or prev")
          .Operation("next", &SwipeMenu::next)
          .Operation("prev", &SwipeMenu::prev);
  return type;
}

void SwipeMenu::Update(float) {
  Object& menu = object();
  const int pages = menu.childCount();
  pos.clear();
  float half = 0.0f;
  if (pages >= 2) {
    // Spreads the pages evenly over 0 to 1: three pages give 0, 0.5 and 1, with half = 0.25. A
    // single page would divide by zero here.
    const float step = 1.0f / static_cast<float>(pages - 1);
    for (int i = 0; i < pages; ++i) pos.push_back(step * static_cast<float>(i));
    half = step * 0.5f;
  } else if (pages == 1) {
    // The step between pages is undefined: an entry no scroll position lies near.
    pos.push_back(std::numeric_limits<float>::quiet_NaN());
    half = std::numeric_limits<float>::infinity();
  }
  if (pos.empty()) return;
  if (!scrollbar) {
    ReportWiringOnce("no scrollbar is set; set SwipeMenu.scrollbar to the Scrollbar of the pages");
    return;
  }
  const auto centred = [&](int page) {
    const float p = pos[static_cast<size_t>(page)];
    // Both bounds are strict, so a position exactly midway, such as 0.25 with three pages, centres
    // no page and nothing moves. NaN fails too, which leaves a lone page untouched.
    return p - half < scroll_pos && scroll_pos < p + half;
  };

  if (InputState::Current().pointerDown) {
    scroll_pos = scrollbar->value();
  } else {
    for (int i = 0; i < pages; ++i) {
      if (!centred(i)) continue;
      const float v = scrollbar->value();
      // scroll_pos stays put while the scrollbar glides, so the target page does not change on the
      // way.
      scrollbar->SetValue(v + (pos[static_cast<size_t>(i)] - v) * kEasePerFrame);
    }
  }

  for (int i = 0; i < pages; ++i) {
    if (!centred(i)) continue;
    Object* chosen = menu.child(i);
    chosen->SetLocalScale(EaseScale(chosen->localScale(), kCentredScale));
    for (int j = 0; j < pages; ++j) {
      if (j == i) continue;
      Object* other = menu.child(j);
      other->SetLocalScale(EaseScale(other->localScale(), kOtherScale));
    }
  }
}

void SwipeMenu::next() {
  // The cast comes before the subtraction, so an empty list gives -1 instead of wrapping around.
  if (posisi < static_cast<int>(pos.size()) - 1) {
    ++posisi;
    scroll_pos = pos[static_cast<size_t>(posisi)];
  }
}

void SwipeMenu::prev() {
  if (posisi >= 1) {
    --posisi;
    // Pages taken away behind the chosen one leave nothing to read there: stay put.
    if (static_cast<size_t>(posisi) < pos.size()) scroll_pos = pos[static_cast<size_t>(posisi)];
  }
}

}  // namespace larivex
