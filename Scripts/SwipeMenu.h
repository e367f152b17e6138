// A row of lesson pages that snaps like a carousel: while the player holds the pointer the menu
// follows its scrollbar, once released the scrollbar glides to the page nearest to where it was
// left, and that page grows while the others shrink. Two buttons step a page forward or back.
// The pages are the direct children of the menu's object, in child order.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Scrollbar.h"

namespace larivex {

class SwipeMenu : public Component {
  LARIVEX_COMPONENT(SwipeMenu)

 public:
  Ref<Scrollbar> scrollbar;  // scrolls the pages: 0 shows the first, 1 the last

  // The following and the preceding page; nothing at either end.
  void next();
  void prev();

 protected:
  void Update(float dt) override;

 private:
  float scroll_pos = 0.0f;  // where the menu settles: the held scrollbar, or the last choice
  std::vector<float> pos;   // the scrollbar value at which each page is centred
  int posisi = 0;           // the page last chosen by next or prev; a drag leaves it
};

}  // namespace larivex
