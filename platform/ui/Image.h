// A picture on the screen, tinted by a colour. The sprite is a picture path relative to the
// content folder (empty: no picture, only the colour). Showing or not is the component's
// enabled flag; a back end reads enabled() along with the rest.
#pragma once

#include <string>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"

namespace larivex {

class Image : public Component {
  LARIVEX_COMPONENT(Image)

 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite);

  Colour colour() const { return colour_; }
  void SetColour(Colour colour);

 private:
  std::string sprite_;
  Colour colour_;
};

}  // namespace larivex
