// A box the player types text into, such as the student's name on the start screen. The
// text may hold any UTF-8 (emoji included); a limit counts code points and never splits one.
// As with the other widgets, every real change of the text announces itself, whether typed or
// set by code (SetTextWithoutNotify is the quiet way); only typing is refused when the field
// is not interactable.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace larivex {

class InputField : public Component {
  LARIVEX_COMPONENT(InputField)

 public:
  int characterLimit = 0;   // most code points the text keeps, applied when it is set; 0: none
  std::string placeholder;  // shown faintly while the text is empty, as a hint of what to type

  Event<const std::string&> OnValueChanged;  // the new text, after every real change
  Event<> OnSubmit;  // the player pressed Enter (a phone keyboard's "done") in the field

  const std::string& text() const { return text_; }
  // Cut to characterLimit; announces a real change.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  // The whole text after the player typed, from a back end or the simulator. Cut to the
  // limit; false when refused (not interactable, not live).
  bool UserSetText(std::string typed);
  // The player pressed Enter in the field, from a back end or the simulator; false when
  // refused (not interactable, not live).
  bool UserSubmit();

 private:
  // Cuts text to characterLimit code points; true when something was cut.
  bool Limit(std::string& text) const;
  bool Store(std::string text);
  void Announce();

  std::string text_;
  bool interactable_ = true;
};

}  // namespace larivex
