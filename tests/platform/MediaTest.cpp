// The media components on the headless back end: a video is prepared on the frame after it was
// asked for, runs by the frames' dt, holds when paused, rewinds when stopped, seeks within its
// length, ends once (or wraps when looping); a sound plays its clip for the clip's length; the
// playing flag answers the request at once; and a destroyed component is never heard from.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"

namespace larivex {
namespace {

constexpr float kDt = 0.25f;  // exact in binary, so positions compare exactly
constexpr const char* kLesson = "videos/gula-darah.mp4";

// Lengths set on HeadlessMedia are static and would carry over into the next test, so they are
// cleared both before and after each one.
class MediaTest : public ::testing::Test {
 protected:
  MediaTest() { HeadlessMedia::ClearLengths(); }
  ~MediaTest() override { HeadlessMedia::ClearLengths(); }

  // Declared before engine, so it is constructed first and destroyed last; the engine and its
  // components live entirely within the platform's lifetime.
  HeadlessPlatform platform;
  VideoPlayer& MakePlayer(const std::string& url = kLesson, const std::string& name = "Video") {
    VideoPlayer& player = engine.CreateObject(name).AddComponent<VideoPlayer>();
    player.url = url;
    // Every event the player raises, with the player it names.
    player.prepareCompleted.Subscribe([this](VideoPlayer& p) {
      // The pointer is kept only to compare identity, so it may outlast the player as long as
      // nobody follows it.
      events.push_back({"prepared", &p});
    });
    player.loopPointReached.Subscribe([this](VideoPlayer& p) { events.push_back({"end", &p}); });
    return player;
  }
  // A player whose video is ready, its events forgotten.
  VideoPlayer& MakePrepared(double lengthSeconds) {
    // The length is set before the video is asked for, so it is known by the time the player
    // becomes ready.
    HeadlessMedia::SetLength(kLesson, lengthSeconds);
    VideoPlayer& player = MakePlayer();
    player.Prepare();
    Frame();
    events.clear();
    return player;
  }
  void Frame(float dt = kDt) { engine.RunFrame(dt); }
  void Frames(int count, float dt = kDt) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.name);
    return names;
  }

  struct Raised {
    std::string name;
    VideoPlayer* player;
  };
  Engine engine;
  std::vector<Raised> events;
};

TEST_F(MediaTest, APlayerIsPreparedOnTheFrameAfterItAsked) {
  HeadlessMedia::SetLength(kLesson, 95.4);
  VideoPlayer& player = MakePlayer();
  VideoPlayer& other = MakePlayer("videos/other.mp4", "Other");
  Frame();
  // Asked inside a frame, before the players' Update: still not ready in that frame.
  engine.PostUiEvent([&] {
    player.Prepare();
    other.Prepare();
  });
  // This frame runs the posted requests, which makes it the frame of asking; readiness may only
  // show in the next one.
  Frame();
  EXPECT_FALSE(player.isPrepared());
  EXPECT_EQ(player.length(), 0.0);
  EXPECT_TRUE(events.empty());

  Frame();
  EXPECT_TRUE(player.isPrepared());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "prepared");
  EXPECT_EQ(events[0].player, &player);
  // Both players become ready in the same frame, and their events come in the order in which they
  // were made and asked.
  EXPECT_EQ(events[1].player, &other);
  EXPECT_EQ(player.length(), 95.4);
  // No length was set for this url, so the back end falls back to its default.
  EXPECT_EQ(other.length(), HeadlessMedia::kDefaultVideoSeconds);
  EXPECT_EQ(player.time(), 0.0);

  // Asking again for the same video changes nothing.
  player.Prepare();
  Frames(2);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(player.isPrepared());
}

TEST_F(MediaTest, PlayRunsByDtPauseHoldsStopRewinds) {
  VideoPlayer& player = MakePrepared(60.0);
  player.Play();
  Frames(3);
  // Three frames of 0.25 s make 0.75 s, and the longer frame of 0.5 s below takes it to 1.25 s.
  // The position follows dt, not the number of frames.
  EXPECT_EQ(player.time(), 0.75);
  Frame(0.5f);
  EXPECT_EQ(player.time(), 1.25);

  player.Pause();
  Frames(4);
  EXPECT_EQ(player.time(), 1.25);
  EXPECT_FALSE(player.isPlaying());

  player.Play();
  Frame();
  // Resumes from the held 1.25 s; the four paused frames added nothing.
  EXPECT_EQ(player.time(), 1.5);

  player.Stop();
  EXPECT_EQ(player.time(), 0.0);
  Frames(2);
  EXPECT_EQ(player.time(), 0.0);
  EXPECT_FALSE(player.isPlaying());
  // Stopping rewinds without counting as reaching the end, so no event is raised.
  EXPECT_TRUE(events.empty());
}

TEST_F(MediaTest, PlayBeforePreparedPreparesAndStartsWhenReady) {
  HeadlessMedia::SetLength(kLesson, 10.0);
  VideoPlayer& player = MakePlayer();
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
  // The frame that makes the video ready does not move it. The two frames after it do: 2 x 0.25 =
  // 0.5 s.
  Frame();
  EXPECT_EQ(EventNames(), std::vector<std::string>{"prepared"});
  EXPECT_EQ(player.time(), 0.0);  // its first picture
  Frames(2);
  EXPECT_EQ(player.time(), 0.5);
  EXPECT_TRUE(player.isPlaying());
}

TEST_F(MediaTest, ThePlayingFlagAnswersTheRequestAtOnce) {
  struct Case {
    const char* steps;  // P play, A pause, S stop
    // Whether the video is made ready before the steps run; the flag has to answer the same way in
    // both cases.
    bool prepared;
    bool playing;
  };
  const Case cases[] = {
      {"P", true, true},   {"P", false, true},   {"PA", true, false}, {"PA", false, false},
      {"PS", true, false}, {"PS", false, false}, {"SP", true, true},  {"APAP", false, true},
  };
  for (const Case& c : cases) {
    // A separate engine for each case keeps the players of earlier cases from running along.
    Engine fresh;
    VideoPlayer& player = fresh.CreateObject("Video").AddComponent<VideoPlayer>();
    player.url = kLesson;
    if (c.prepared) {
      player.Prepare();
      fresh.RunFrame(kDt);
    }
    for (const char* step = c.steps; *step != '\0'; ++step) {
      if (*step == 'P') player.Play();
      if (*step == 'A') player.Pause();
      if (*step == 'S') player.Stop();
    }
    EXPECT_EQ(player.isPlaying(), c.playing) << c.steps << (c.prepared ? " prepared" : "");
    // And the request holds: a paused or stopped video does not move, a playing one does.
    fresh.RunFrame(kDt);
    // The second frame is needed for the unprepared cases: their first frame only makes the video
    // ready and leaves the time at 0.
    fresh.RunFrame(kDt);
    EXPECT_EQ(player.time() > 0.0, c.playing) << c.steps << (c.prepared ? " prepared" : "");
  }
}

TEST_F(MediaTest, SeekingStaysWithinTheVideo) {
  VideoPlayer& player = MakePlayer();
  player.SetTime(10.0);
  EXPECT_EQ(player.time(), 0.0);  // no length before it is prepared
  Frame();

  VideoPlayer& prepared = MakePrepared(95.4);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double asked;
    double kept;
  };
  // Requests are clamped to 0 and the length of 95.4 s. NaN fits neither side of a comparison and
  // is expected to land at the end, like 200 and infinity.
  const Case cases[] = {{30.0, 30.0}, {-5.0, 0.0},      {95.4, 95.4},    {200.0, 95.4},
                        {nan, 95.4},  {-infinity, 0.0}, {infinity, 95.4}};
  for (const Case& c : cases) {
    prepared.SetTime(c.asked);
    EXPECT_EQ(prepared.time(), c.kept) << c.asked;
  }
  // A seek while playing goes on from there.
  prepared.SetTime(30.0);
  prepared.Play();
  Frame();
  EXPECT_EQ(prepared.time(), 30.25);
}

TEST_F(MediaTest, TheEndIsReachedOnceAndPlayStartsOver) {
  VideoPlayer& player = MakePrepared(1.0);
  player.Play();
  // Three frames reach 0.75 s of 1 s. The 0.5 s frame that follows would lead to 1.25 s, so the
  // position is held at the length, 1.0.
  Frames(3);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(events.empty());
  Frame(0.5f);  // past the end
  EXPECT_EQ(EventNames(), std::vector<std::string>{"end"});
  EXPECT_EQ(events[0].player, &player);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.time(), 1.0);
  // Further frames at the end must not raise the event again.
  Frames(3);
  EXPECT_EQ(events.size(), 1u);

  // Play at the end begins from 0, so one frame gives 0.25 s instead of ending again at once.
  player.Play();
  Frame();
  EXPECT_EQ(player.time(), 0.25);
  EXPECT_TRUE(player.isPlaying());
}

TEST_F(MediaTest, ALoopingVideoWrapsAndGoesOn) {
  VideoPlayer& player = MakePrepared(1.0);
  player.isLooping = true;
  player.Play();
  // 3 x 0.375 = 1.125 s in a video of 1 s: the surplus of 0.125 s is carried into the next round.
  // Three more frames give 0.125 + 1.125 = 1.25, hence 0.25 s after the second end.
  Frames(3, 0.375f);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"end"});
  EXPECT_EQ(player.time(), 0.125);
  EXPECT_TRUE(player.isPlaying());
  Frames(3, 0.375f);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(player.time(), 0.25);

  // Looping switched off while playing: the next end stops it.
  player.isLooping = false;
  // 0.25 + 1.125 = 1.375 s passes the end once more, but without looping the surplus is dropped
  // and the time stays at 1.0.
  Frames(3, 0.375f);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.time(), 1.0);
}

TEST_F(MediaTest, ADestroyedPlayerIsNeverHeardFrom) {
  HeadlessMedia::SetLength(kLesson, 0.5);
  VideoPlayer& waiting = MakePlayer(kLesson, "Waiting");
  // This runs a frame and clears the events, so it has to come before waiting.Prepare(); otherwise
  // waiting would become ready here.
  VideoPlayer& ending = MakePrepared(0.5);
  waiting.Prepare();
  ending.Play();
  engine.Destroy(waiting.object());
  Frame();  // ending is half way
  engine.Destroy(ending.object());
  // Enough frames for waiting to become ready and for ending to pass its 0.5 s, had either of them
  // survived.
  Frames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(engine.roots().size(), 0u);
}

TEST_F(MediaTest, AHiddenPlayerPausesAndPlayOnAwakeStartsItAgain) {
  HeadlessMedia::SetLength(kLesson, 10.0);
  Object& panel = engine.CreateObject("Lesson");
  VideoPlayer* player = nullptr;
  {
    // url and playOnAwake are filled in while the batch is open, so they are in place when the
    // player starts; right after the block it already reports playing.
    Engine::Batch batch(engine);
    player = &panel.CreateChild("Video").AddComponent<VideoPlayer>();
    player->url = kLesson;
    player->playOnAwake = true;
  }
  EXPECT_TRUE(player->isPlaying());
  Frames(3);
  // The first of the three frames makes the video ready, the other two move it by 0.25 s each.
  EXPECT_EQ(player->time(), 0.5);

  panel.SetActive(false);
  EXPECT_FALSE(player->isPlaying());
  Frames(2);
  panel.SetActive(true);
  EXPECT_TRUE(player->isPlaying());
  Frame();
  // Hiding kept both the position and the readiness: the two hidden frames add nothing, and one
  // visible frame moves 0.5 s to 0.75 s.
  EXPECT_EQ(player->time(), 0.75);
}

TEST_F(MediaTest, APlayerWithoutAUrlSaysSoAndDoesNotPlay) {
  CaptureLogSink log;
  VideoPlayer& player = MakePlayer("");
  player.Play();
  Frames(2);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
  // One error for two frames: the complaint belongs to the request and is not repeated with each
  // frame.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_NE(log.entries()[0].line.find("Video: the VideoPlayer has no url"), std::string::npos);
}

TEST_F(MediaTest, AClipPlaysForItsLengthThenStops) {
  HeadlessMedia::SetLength("audio/short.mp3", 0.5);
  struct Case {
    const char* clip;
    int framesPlaying;  // after the frame that loads it
  };
  // After the loading frame, the 0.5 s clip still plays at 0.25 s and stops at 0.5 s. The unlisted
  // one still plays after 7 frames, 1.75 s, and has stopped by 2 s, which pins the default length
  // between the two.
  const Case cases[] = {{"audio/short.mp3", 1}, {"audio/unlisted.mp3", 7}};
  for (const Case& c : cases) {
    Engine fresh;
    AudioSource& voice = fresh.CreateObject("Voice").AddComponent<AudioSource>();
    voice.SetClip(c.clip);
    voice.Play();
    EXPECT_TRUE(voice.isPlaying()) << c.clip;
    fresh.RunFrame(kDt);  // loaded
    for (int i = 0; i < c.framesPlaying; ++i) fresh.RunFrame(kDt);
    EXPECT_TRUE(voice.isPlaying()) << c.clip;
    fresh.RunFrame(kDt);
    EXPECT_FALSE(voice.isPlaying()) << c.clip;
  }
}

TEST_F(MediaTest, ANewClipStopsThePreviousAndPlayStartsOver) {
  HeadlessMedia::SetLength("audio/a.mp3", 2.0);
  HeadlessMedia::SetLength("audio/b.mp3", 0.5);
  AudioSource& voice = engine.CreateObject("Voice").AddComponent<AudioSource>();
  voice.SetClip("audio/a.mp3");
  voice.Play();
  Frames(5);     // 1 s into a
  // One frame loaded the clip and four played it. Had this call not restarted it, the remaining 1
  // s would be over after 4 of the next 7 frames; restarted, it stands at 1.75 s of 2 s.
  voice.Play();  // again: from its beginning, so 2 s more
  Frames(7);
  EXPECT_TRUE(voice.isPlaying());

  voice.SetClip("audio/b.mp3");
  EXPECT_FALSE(voice.isPlaying());
  // These frames also give the new clip time to load, so after Play the first frame already
  // counts: 0.25 s, then the end at 0.5 s.
  Frames(3);
  EXPECT_FALSE(voice.isPlaying());  // a does not go on
  voice.Play();
  Frame();
  EXPECT_TRUE(voice.isPlaying());
  Frame();
  EXPECT_FALSE(voice.isPlaying());  // b's length, not a's

  // No clip: nothing to play, quietly.
  CaptureLogSink log;
  // Unlike a video player without a url, an empty clip is no error, so the log has to stay empty.
  voice.SetClip("");
  voice.Play();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(MediaTest, TheToolsReachTheStateByName) {
  VideoPlayer& player = MakePrepared(95.4);
  const ComponentType& type = player.type();
  std::string error;
  ASSERT_NE(type.FindField("time"), nullptr);
  // Text written by name takes the same path as SetTime: 200 is accepted and cut to the length.
  EXPECT_TRUE(type.FindField("time")->set(player, "200", error));
  EXPECT_EQ(player.time(), 95.4);  // set seeks, clamped
  EXPECT_EQ(type.FindField("length")->get(player), "95.4");
  EXPECT_EQ(type.FindField("prepared")->get(player), "true");

  std::string result;
  bool hasResult = false, isText = false;
  ASSERT_NE(type.FindOperation("Play"), nullptr);
  EXPECT_TRUE(type.FindOperation("Play")->invoke(player, {}, result, hasResult, isText, error));
  EXPECT_EQ(type.FindField("playing")->get(player), "true");
  // A refused write reports false, fills in error with the calls to use instead, and leaves the
  // player running.
  EXPECT_FALSE(type.FindField("playing")->set(player, "false", error));
  EXPECT_EQ(error, "playing is read-only; call Play, Pause or Stop");
  EXPECT_TRUE(player.isPlaying());

  AudioSource& voice = engine.CreateObject("Voice").AddComponent<AudioSource>();
  EXPECT_TRUE(voice.type().FindField("clip")->set(voice, "audio/a.mp3", error));
  EXPECT_EQ(voice.clip(), "audio/a.mp3");
  EXPECT_TRUE(
      voice.type().FindOperation("Play")->invoke(voice, {}, result, hasResult, isText, error));
  EXPECT_EQ(voice.type().FindField("playing")->get(voice), "true");
}

}  // namespace
}  // namespace larivex
