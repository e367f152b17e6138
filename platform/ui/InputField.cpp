#include "platform/ui/InputField.h"

#include <cstddef>
#include <utility>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace larivex {

namespace {

// Bytes of the UTF-8 sequence starting at text[at]. A byte that does not start a complete
// sequence counts alone, so text that is not valid UTF-8 is still cut somewhere safe.
std::size_t SequenceLength(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = lead <= 0xEF ? 3 : 1;
  } else if (lead >= 0xC2) {
    length = 2;
  }
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace

const ComponentType& InputField::StaticType() {
  static const ComponentType type =
      Describe<InputField>("InputField")
          .Widget()
          .Property<std::string>("text", &InputField::text, &InputField::SetText)
          .Property<bool>("interactable", &InputField::interactable, &InputField::SetInteractable)
          .Field("characterLimit", &InputField::characterLimit)
          .Field("placeholder", &InputField::placeholder)
          .Operation("UserSetText", &InputField::UserSetText)
          .Operation("UserSubmit", &InputField::UserSubmit);
  return type;
}

bool InputField::Limit(std::string& text) const {
  if (characterLimit <= 0) return false;
  std::size_t end = 0;
  for (int kept = 0; kept < characterLimit && end < text.size(); ++kept)
    end += SequenceLength(text, end);
  if (end >= text.size()) return false;
  text.resize(end);
  return true;
}

bool InputField::Store(std::string text) {
  if (text == text_) return false;
  text_ = std::move(text);
  object().MarkChanged(kChangeWidget);
  return true;
}

void InputField::Announce() {
  // A listener may set the text again; each listener gets the text this change made.
  const std::string changed = text_;
  OnValueChanged.Invoke(changed);
}

void InputField::SetText(std::string text) {
  Limit(text);
  if (Store(std::move(text))) Announce();
}

void InputField::SetTextWithoutNotify(std::string text) {
  Limit(text);
  Store(std::move(text));
}

void InputField::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  object().MarkChanged(kChangeWidget);
}

bool InputField::UserSetText(std::string typed) {
  if (!interactable_ || !isActiveAndEnabled()) {
    // The player's box shows what was typed; have the back end put the held text back.
    if (typed != text_) object().MarkChanged(kChangeWidget);
    return false;
  }
  const bool cut = Limit(typed);
  if (Store(std::move(typed))) {
    Announce();
  } else if (cut) {
    object().MarkChanged(kChangeWidget);
  }
  return true;
}

bool InputField::UserSubmit() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  OnSubmit.Invoke();
  return true;
}

}  // namespace larivex
