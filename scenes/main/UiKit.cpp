/*
 * Makes the styled child objects that the scene's panels are put together from, and attaches their
 * accessibility data. The widget makers go through StyledChild and then add their own component.
 * The naming helpers go through AccessibleOf, so several calls on one object add to the same
 * component.
 */
#include "scenes/main/UiKit.h"

#include <utility>

#include "platform/ui/Panel.h"

namespace larivex {

namespace {

Object& StyledChild(Object& parent, std::string name, std::string style) {
  Object& object = parent.CreateChild(std::move(name));
  object.SetStyleClass(std::move(style));
  return object;
}

}  // namespace

Object& MakePanel(Object& parent, std::string name, std::string style, bool collapsible) {
  Object& object = StyledChild(parent, std::move(name), std::move(style));
  object.AddComponent<Panel>().collapsible = collapsible;
  return object;
}

Text& Label(Object& parent, std::string name, std::string text, std::string style) {
  Text& label = StyledChild(parent, std::move(name), std::move(style)).AddComponent<Text>();
  label.SetText(std::move(text));
  return label;
}

Slider& Bar(Object& parent, std::string name, std::string style) {
  Slider& bar = StyledChild(parent, std::move(name), std::move(style)).AddComponent<Slider>();
  bar.minValue = 0.0f;
  bar.maxValue = 1.0f;
  // Players can't move the bar; code sets its value, as a fraction from 0 to 1.
  bar.SetInteractable(false);
  return bar;
}

Button& TextButton(Object& parent, std::string name, std::string text, std::string style) {
  Object& object = StyledChild(parent, std::move(name), std::move(style));
  Button& button = object.AddComponent<Button>();
  // The food card and the quiz options fetch this text with GetComponentInChildren, so it has to
  // stay beneath the button's object.
  Label(object, "Label", std::move(text));
  return button;
}

namespace {

// Reuses the component if there is one, so a later call keeps what an earlier one set.
Accessible& AccessibleOf(Object& object) {
  if (auto* accessible = object.GetComponent<Accessible>()) return *accessible;
  return object.AddComponent<Accessible>();
}

}  // namespace

Accessible& NameAs(Object& object, std::string label) {
  Accessible& accessible = AccessibleOf(object);
  accessible.label = std::move(label);
  return accessible;
}

Accessible& NameBy(Object& object, Text& label) {
  Accessible& accessible = AccessibleOf(object);
  accessible.labelledBy = &label;
  return accessible;
}

void TitledRegion(Object& object, Text& title, int headingLevel) {
  // Two objects are marked: the region takes its name from the title, and the title's own object
  // becomes the heading.
  NameBy(object, title).region = true;
  AccessibleOf(title.object()).headingLevel = headingLevel;
}

}  // namespace larivex
