// The dialogue player: plays a conversation between two characters one line at a time. Each
// line shows its speaker's figure on their side with the line's face (or the side's default),
// may play a recording, and is typed out by a typewriter; "next" first completes the typing,
// then moves on. After the last line it says so in the log, tells its listeners and, when a
// scene is named, loads it. It plays its conversation once: nothing rewinds it.
#pragma once

#include <string>

#include "Scripts/Dialog/DialogData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Typewriter.h"

namespace larivex {

class DialogSystem : public Component {
  LARIVEX_COMPONENT(DialogSystem)

 public:
  Ref<Object> characterLeftObject;         // the left speaker's figure, shown while they speak
  Ref<Object> characterRightObject;        // the right speaker's figure
  Ref<Image> characterLeftImage;           // shows the left speaker's face
  Ref<Image> characterRightImage;          // shows the right speaker's face
  Ref<Text> nameText;                      // the speaker's name
  Ref<Text> dialogText;                    // the line's label; only the typewriter writes it
  Ref<AudioSource> voiceSource;            // plays the lines' recordings
  std::string SceneName;                   // scene loaded after the last line; empty: none
  std::string leftDefaultSprite;           // left face for a line without its own; a content path
  std::string rightDefaultSprite;          // right face for a line without its own
  const DialogData* dialogData = nullptr;  // the conversation; shared, never changed
  Ref<Typewriter> typewriter;              // types the line's text (on dialogText's object)

  Event<> OnDialogFinished;  // each time "next" runs past the last line

  // Shows the line at the current index, or, when none is left, finishes again.
  void ShowDialogLine();
  // Bound to the "next" button: completes the typing, or shows the next line.
  void OnNextButtonClicked();

  int lineIndex() const { return currentLineIndex; }
  bool typing() const { return isTyping; }

 protected:
  void Start() override;

 private:
  void Finish();

  int currentLineIndex = 0;  // the next line to show; only grows, up to the number of lines
  bool isTyping = false;     // from a line's start until the typewriter has shown all of it
};

}  // namespace larivex
