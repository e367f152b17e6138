// A text label on the screen: what it says and in which colour. It only holds the state;
// a back end shows it, always as plain text, never as markup.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"

namespace larivex {

class Text : public Component {
  LARIVEX_COMPONENT(Text)

 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);

  Colour colour() const { return colour_; }
  void SetColour(Colour colour);

 private:
  std::string text_;
  Colour colour_;
};

// What a display writes into a text every frame from a few whole numbers: the words are built
// again only when the numbers change, or when something else changed the text meanwhile, so a
// frame that changes nothing formats nothing.
class NumbersShown {
 public:
  template <class Words>
  void Show(Text& text, std::initializer_list<long long> numbers, Words words) {
    if (valid_ && std::equal(numbers.begin(), numbers.end(), numbers_.begin(), numbers_.end()) &&
        text.text() == shown_)
      return;
    numbers_.assign(numbers);
    shown_ = words();
    valid_ = true;
    text.SetText(shown_);
  }

 private:
  bool valid_ = false;
  std::vector<long long> numbers_;
  std::string shown_;
};

}  // namespace larivex
