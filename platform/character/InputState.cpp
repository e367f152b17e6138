/*
 * Maps key names to the state's flags and picks the state that the game reads.
 */
#include "platform/character/InputState.h"

#include "platform/platform.h"

namespace larivex {

bool InputState::SetKey(std::string_view key, bool held) {
  bool* target = key == "forward"  ? &forward
                 : key == "back"   ? &back
                 : key == "left"   ? &left
                 : key == "right"  ? &right
                 : key == "sprint" ? &sprint
                 : key == "jump"   ? &jump
                                   : nullptr;
  // An unknown name changes nothing.
  if (target == nullptr) return false;
  *target = held;
  return true;
}

InputState& InputState::Current() {
  // Checked on every call, so an input state installed later replaces the built-in one from then
  // on.
  if (InputState* installed = Platform::Installed().input) return *installed;
  static InputState builtIn;
  return builtIn;
}

}  // namespace larivex
