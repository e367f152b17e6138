// The few widgets every panel of the school day is made of: a panel, a line of text, a bar
// that only shows a fraction, and a button with a text on it. Each makes a child of parent
// with the style classes the page styles it by (web/style/).
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace larivex {

// A child named name that the page draws as one box, placed by its style; collapsible: the
// player may fold it to its first child.
Object& MakePanel(Object& parent, std::string name, std::string style, bool collapsible = false);
// A child named name showing text.
Text& Label(Object& parent, std::string name, std::string text, std::string style = "");
// A child named name with a bar from 0 to 1 that the player cannot drag.
Slider& Bar(Object& parent, std::string name, std::string style = "");
// A child named name with a button, and its text in a child "Label".
Button& TextButton(Object& parent, std::string name, std::string text, std::string style = "");

// What assistive technology says for object's control: words of its own, for a control whose
// face has none (an icon, a bar), or the text on screen that names it.
Accessible& NameAs(Object& object, std::string label);
Accessible& NameBy(Object& object, Text& label);
// Object is a region of the page named by its title, which is a heading of the given level.
void TitledRegion(Object& object, Text& title, int headingLevel);

}  // namespace larivex
