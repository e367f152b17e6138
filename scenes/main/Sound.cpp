/*
 * Builds the button that switches sound and the object that plays the day's effects.
 * BuildSoundSwitch works without the day's systems, while BuildSound calls it for the clock panel
 * with the day's events and then points DaySounds at the events, quizzes and quests it reacts to.
 * These are held by address, so they must outlive the components.
 */
#include "scenes/main/Sound.h"

#include <utility>

#include "platform/media/AudioSource.h"
#include "scenes/main/UiKit.h"
#include "systems/sound/DaySounds.h"
#include "systems/sound/SoundSwitch.h"

namespace larivex {

SoundSwitch& BuildSoundSwitch(Object& parent, std::string style, const SoundSwitchWords& words,
                              DayEvents* events) {
  Button& button = TextButton(parent, "SoundButton", words.onLabel, std::move(style));
  SoundSwitch& sound = button.object().AddComponent<SoundSwitch>();
  sound.events = events;
  // TextButton puts its text in a child object, so the search has to go below the button itself.
  sound.buttonText = button.object().GetComponentInChildren<Text>();
  // The spoken name is kept beside the visible text because the two have separate on and off
  // wordings.
  sound.buttonName = &NameAs(button.object(), words.onName);
  sound.onLabel = words.onLabel;
  sound.offLabel = words.offLabel;
  sound.onName = words.onName;
  sound.offName = words.offName;
  Ref<SoundSwitch> soundRef(sound);
  button.onClick.AddSceneListener(parent, [soundRef] {
    if (soundRef) soundRef->Toggle();
  });
  return sound;
}

void BuildSound(Object& canvas, Object& clockPanel, GameSystems& systems, QuizManager& quizzes,
                const MainSceneContent& content) {
  BuildSoundSwitch(
      clockPanel, "clock-sound",
      {content.soundOnLabel, content.soundOffLabel, content.soundOnName, content.soundOffName},
      &systems.events);

  // In the canvas, where the page keeps the sound's element.
  Object& effects = canvas.CreateChild("Sounds");
  DaySounds& sounds = effects.AddComponent<DaySounds>();
  sounds.events = &systems.events;
  sounds.quizzes = &quizzes;
  sounds.quests = &systems.quests;
  // The source sits on the same object as DaySounds, which plays through it.
  sounds.source = &effects.AddComponent<AudioSource>();
  sounds.clips = content.sounds;
}

}  // namespace larivex
