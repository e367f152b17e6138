#include "scenes/main/UiKit.h"

#include <utility>

namespace larivex {

Text& Label(Object& parent, std::string name, std::string text) {
  Text& label = parent.CreateChild(std::move(name)).AddComponent<Text>();
  label.SetText(std::move(text));
  return label;
}

Slider& Bar(Object& parent, std::string name) {
  Slider& bar = parent.CreateChild(std::move(name)).AddComponent<Slider>();
  bar.minValue = 0.0f;
  bar.maxValue = 1.0f;
  bar.SetInteractable(false);
  return bar;
}

Button& TextButton(Object& parent, std::string name, std::string text) {
  Object& object = parent.CreateChild(std::move(name));
  Button& button = object.AddComponent<Button>();
  Label(object, "Label", std::move(text));
  return button;
}

}  // namespace larivex
