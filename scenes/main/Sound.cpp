#include "scenes/main/Sound.h"

#include "platform/media/AudioSource.h"
#include "scenes/main/UiKit.h"
#include "systems/sound/DaySounds.h"
#include "systems/sound/SoundSwitch.h"

namespace larivex {

void BuildSound(Object& canvas, Object& clockPanel, GameSystems& systems, QuizManager& quizzes,
                const MainSceneContent& content) {
  Button& button = TextButton(clockPanel, "SoundButton", content.soundOnLabel, "clock-sound");
  SoundSwitch& sound = button.object().AddComponent<SoundSwitch>();
  sound.events = &systems.events;
  sound.buttonText = button.object().GetComponentInChildren<Text>();
  sound.buttonName = &NameAs(button.object(), content.soundOnName);
  sound.onLabel = content.soundOnLabel;
  sound.offLabel = content.soundOffLabel;
  sound.onName = content.soundOnName;
  sound.offName = content.soundOffName;
  Ref<SoundSwitch> soundRef(sound);
  button.onClick.AddSceneListener(clockPanel, [soundRef] {
    if (soundRef) soundRef->Toggle();
  });

  // In the canvas, where the page keeps the sound's element.
  Object& effects = canvas.CreateChild("Sounds");
  DaySounds& sounds = effects.AddComponent<DaySounds>();
  sounds.events = &systems.events;
  sounds.quizzes = &quizzes;
  sounds.quests = &systems.quests;
  sounds.source = &effects.AddComponent<AudioSource>();
  sounds.clips = content.sounds;
}

}  // namespace larivex
