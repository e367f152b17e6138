// What assistive technology (a screen reader, a switch) is told about an object's element
// beyond what it shows: a name for a control whose face has no words (an icon button, a bar),
// the Text on screen that names a control (a field's label), and the part of the page the
// element is (a heading, a named region, a status line that is read out as it changes). A back end
// without such technology ignores it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace larivex {

class Text;

class Accessible : public Component {
  LARIVEX_COMPONENT(Accessible)

 public:
  std::string label;     // said for the object's control (or element); empty: what it shows
  Ref<Text> labelledBy;  // a Text on screen whose words name the control, said instead of label
  int headingLevel = 0;  // 1..6: the element is a heading of that level; otherwise none
  bool region = false;   // the element is a region of the page, named by label or labelledBy
  // The element is a status line: what appears or changes inside it is said when the reader
  // is free. Keep the object shown and change what is inside it: one shown together with
  // its words is not heard.
  bool live = false;
};

}  // namespace larivex
