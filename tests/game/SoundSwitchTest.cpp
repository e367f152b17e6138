// The sound's one switch: on unless the device says it was turned off, off and on by its
// button, kept on the device at once and read back by the next scene, written again when the
// new day clears the preferences; its face and its spoken name follow it, and every sound of
// the game is silent while it is off.
#include "systems/sound/SoundSwitch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/media/AudioListener.h"
#include "platform/store/PreferenceStore.h"

namespace larivex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SoundSwitchTest : public ::testing::Test {
 protected:
  ~SoundSwitchTest() override { AudioListener::SetVolume(1.0f); }

  // The switch of a newly built day, after its first frame.
  SoundSwitch& Build() {
    Object& button = engine.CreateObject("SoundButton");
    SoundSwitch& sound = button.AddComponent<SoundSwitch>();
    sound.events = &events;
    sound.buttonText = &button.CreateChild("Label").AddComponent<Text>();
    sound.buttonName = &button.AddComponent<Accessible>();
    engine.RunFrame(kFrame);
    return sound;
  }
  // The face, the spoken name and what the game is heard at.
  static std::string Shown(const SoundSwitch& sound) {
    return sound.buttonText->text() + " " + sound.buttonName->label + " " +
           std::to_string(AudioListener::volume()).substr(0, 3);
  }
  PreferenceStore& saved() { return platform.preferences(); }

  HeadlessPlatform platform;
  Engine engine;
  DayEvents& events = engine.CreateObject("Day").AddComponent<DayEvents>();
};

TEST_F(SoundSwitchTest, ADayStartsAsTheDeviceKeptTheSwitchAndOnWhenItKeptNothingSound) {
  struct Case {
    const char* what;
    int saved;  // -100: nothing saved
    bool muted;
  } const cases[] = {
      {"nothing saved", -100, false}, {"turned off", 1, true}, {"turned on", 0, false},
      {"a damaged value", 7, false},  {"below 0", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saved().DeleteAll();
    if (c.saved != -100) saved().SetInt("SOUND_MUTED", c.saved);
    SoundSwitch& sound = Build();
    EXPECT_EQ(sound.muted(), c.muted);
    EXPECT_EQ(Shown(sound), c.muted ? "🔇 Nyalakan suara 0.0" : "🔊 Matikan suara 1.0");
    engine.Destroy(sound.object());
    engine.RunFrame(kFrame);
    EXPECT_EQ(AudioListener::volume(), 1.0f) << "a scene without the switch is heard";
  }
}

TEST_F(SoundSwitchTest, TheButtonTurnsItOffAndOnAndTheDeviceKeepsItForTheNextDay) {
  SoundSwitch& sound = Build();
  sound.Toggle();
  EXPECT_EQ(Shown(sound), "🔇 Nyalakan suara 0.0");
  EXPECT_EQ(saved().GetInt("SOUND_MUTED", -1), 1);
  engine.Destroy(sound.object());
  engine.RunFrame(kFrame);

  SoundSwitch& next = Build();
  EXPECT_TRUE(next.muted());
  EXPECT_EQ(Shown(next), "🔇 Nyalakan suara 0.0");
  next.Toggle();
  EXPECT_EQ(Shown(next), "🔊 Matikan suara 1.0");
  EXPECT_EQ(saved().GetInt("SOUND_MUTED", -1), 0);
}

TEST_F(SoundSwitchTest, TheNewDayClearingThePreferencesKeepsTheSwitch) {
  SoundSwitch& sound = Build();
  sound.Toggle();
  saved().DeleteAll();
  events.OnPreferencesCleared.Invoke();
  EXPECT_EQ(saved().GetInt("SOUND_MUTED", -1), 1);
  EXPECT_TRUE(sound.muted());
}

TEST_F(SoundSwitchTest, ItsWordsComeFromTheScene) {
  SoundSwitch& sound = Build();
  sound.offLabel = "OFF";
  sound.offName = "Suara: mati";
  sound.Toggle();
  EXPECT_EQ(Shown(sound), "OFF Suara: mati 0.0");
}

}  // namespace
}  // namespace larivex
