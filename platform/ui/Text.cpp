/*
 * Holds a label's words and colour. Each setter marks the object changed only when its value
 * differs, so setting the same one every frame costs a comparison.
 */
#include "platform/ui/Text.h"

#include <utility>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace larivex {

const ComponentType& Text::StaticType() {
  static const ComponentType type =
      Describe<Text>("Text")
          .Widget()
          .Property<std::string>("text", &Text::text, &Text::SetText)
          .Property<Colour>("colour", &Text::colour, &Text::SetColour);
  return type;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  // The parameter is this call's own copy, so it can be moved from.
  text_ = std::move(text);
  object().MarkChanged(kChangeWidget);
}

void Text::SetColour(Colour colour) {
  if (colour == colour_) return;
  colour_ = colour;
  object().MarkChanged(kChangeWidget);
}

}  // namespace larivex
