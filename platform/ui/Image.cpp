/*
 * Describes a picture and its tint, and marks the widget changed only when a setter brings a
 * different value.
 */
#include "platform/ui/Image.h"

#include <utility>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace larivex {

const ComponentType& Image::StaticType() {
  static const ComponentType type =
      Describe<Image>("Image")
          .Widget()
          .Property<std::string>("sprite", &Image::sprite, &Image::SetSprite)
          .Property<Colour>("colour", &Image::colour, &Image::SetColour);
  return type;
}

void Image::SetSprite(std::string sprite) {
  if (sprite == sprite_) return;
  // The parameter is already the setter's own string, so moving it avoids a second copy of the
  // path.
  sprite_ = std::move(sprite);
  object().MarkChanged(kChangeWidget);
}

void Image::SetColour(Colour colour) {
  if (colour == colour_) return;
  colour_ = colour;
  object().MarkChanged(kChangeWidget);
}

}  // namespace larivex
