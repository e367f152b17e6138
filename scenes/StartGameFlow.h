// Moves the game from the start screen into the day: the start button (or Enter in the name
// field) runs the name form, and once the form has made a new player record the follow-up
// scene is loaded. An empty name makes no record, so the start screen stays and says why
// beside the field until the student types again. A name of spaces only is refused as well
// before the form sees it: the day's header would show no name.
#pragma once

#include <string>

#include "Scripts/PlayerNameUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

class StartGameFlow : public Component {
  LARIVEX_COMPONENT(StartGameFlow)

 public:
  Ref<PlayerNameUI> nameUI;
  Ref<Text> reminder;  // where a refused name is told; optional
  std::string reminderText = "Nama belum diisi!";
  bool refuseBlankName = true;  // a name of spaces (or tabs, line breaks) only is refused too

  // Runs the form; true when it accepted the name, and then the follow-up scene is asked for.
  // A refused name leaves the earlier record as it was.
  bool OnStartPressed();

 protected:
  void Start() override;

 private:
  void Remind(bool refused);
};

}  // namespace larivex
