// A text label on the screen: what it says and in which colour. It only holds the state;
// a back end shows it, always as plain text, never as markup.
#pragma once

#include <string>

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

}  // namespace larivex
