// The simulator's log checks: which lines a check reads, what a match consumes, that the level
// counts, and that a wrong expectation fails the run with the script line it is on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/SimRunner.h"
#include "platform/log/Log.h"
#include "platform/media/VideoPlayer.h"
#include "platform/platform.h"
#include "platform/ui/Button.h"

namespace larivex {
namespace {

// One row of the log table. The script text and the expected output belong together: adding or
// removing a script line shifts the line numbers inside the FAIL messages, and the output is
// compared as a whole.
struct LogCase {
  // Becomes the last part of the gtest test name, so it has to be unique within its table and hold
  // nothing but letters, digits and underscores.
  const char* name;
  const char* script;  // runs after "scene Logs"
  // In these tables 0 means every expectation held, 1 that at least one failed, and 2 that a
  // script line was refused.
  int exitCode;
  const char* output;  // what the runner prints, exactly
};

// The scene logs "built" when it is made; a press of A, B or E writes "line A", "line B" or
// the error "line E" in the next frame.
class SimRunnerLogTest : public ::testing::TestWithParam<LogCase> {
 protected:
  // Registering stores the builder only. The scene is made when the script reaches its "scene
  // Logs" line, which is why "built" falls inside the stretch of log that the first check reads.
  SimRunnerLogTest() {
    engine.RegisterScene("Logs", [](Engine& e) {
      Log::Info("built");
      for (const char* name : {"A", "B", "E"}) {
        Button& button = e.CreateObject(name).AddComponent<Button>();
        // The listener runs in a later frame, long after this loop has ended, so it captures its
        // own copy of the text. A reference to this local would dangle by then.
        const std::string line = std::string("line ") + name;
        if (name[0] == 'E') {
          // The error goes through the same kind of press as the log lines, so a case can put both
          // levels in one frame and tell them apart by level alone.
          button.onClick.AddSceneListener([line] { Log::Error(line); });
        } else {
          button.onClick.AddSceneListener([line] { Log::Info(line); });
        }
      }
    });
  }

  // Runs a case on the fixture's engine and leaves what was printed in out and err for the test
  // body to compare.
  int Run(const std::string& script) {
    SimRunner runner(engine, out, err);
    std::istringstream lines("scene Logs\n" + script);
    return runner.Run(lines, "t.sim");
  }

  // gtest builds a new fixture for each case, so no scene, log position or printed text carries
  // over from one row to the next.
  Engine engine;
  std::ostringstream out, err;
};

// The exact comparison of the output also proves that an expectation that holds prints nothing:
// the rows with exit code 0 expect an empty string.
TEST_P(SimRunnerLogTest, ChecksTheLinesWrittenSinceTheLastCheck) {
  const LogCase& c = GetParam();
  EXPECT_EQ(Run(c.script), c.exitCode);
  EXPECT_EQ(out.str(), c.output);
  // A failed expectation is a result of the run and goes to out. The error stream is for scripts
  // that can't be run, so it stays empty even in the rows that exit with 1.
  EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimRunnerLogTest,
    ::testing::Values(
        LogCase{"scene_build_counts", "expect log built\n", 0, ""},
        LogCase{"whole_line_exactly",
                "click A\nframes 1\nexpect log line\nexpect log line A!\nexpect log line A\n", 1,
                "FAIL t.sim:4: log: expected the line \"line\" since the start, found none; the "
                "last log line: \"line A\"\n"
                "FAIL t.sim:5: log: expected the line \"line A!\" since the start, found none; "
                "the last log line: \"line A\"\n"},
        LogCase{"quoted_text", "click A\nframes 1\nexpect log \"line A\"\n", 0, ""},
        LogCase{"error_level_only_for_expect_error",
                "click E\nclick A\nframes 1\nexpect log line E\nexpect error line A\n"
                "expect error line E\n",
                1,
                "FAIL t.sim:5: log: expected the line \"line E\" since the start, found none (it "
                "was written as an error)\n"
                "FAIL t.sim:6: error: expected the line \"line A\" since the start, found none "
                "(it was written as a log line)\n"},
        LogCase{"a_match_consumes_its_line",
                "click A\nframes 1\nexpect log line A\nexpect log line A\n", 1,
                "FAIL t.sim:5: log: expected the line \"line A\" since the start, found none "
                "after \"line A\" (1 came before it)\n"},
        LogCase{"two_lines_for_two_matches",
                "click A\nclick A\nframes 1\nexpect log line A\nexpect log line A\n", 0, ""},
        LogCase{"a_check_reads_in_order",
                "click A\nclick B\nframes 1\nexpect log line B\nexpect log line A\n", 1,
                "FAIL t.sim:6: log: expected the line \"line A\" since the start, found none "
                "after \"line B\" (1 came before it)\n"},
        LogCase{"comments_and_expects_keep_the_check",
                "click A\nclick B\nframes 1\nexpect log line A\n# same check\n"
                "expect A shown true\nexpect log line B\n",
                0, ""},
        LogCase{"the_next_check_reads_only_newer_lines",
                "click A\nclick A\nframes 1\nexpect log line A\nframes 1\nexpect log line A\n", 1,
                "FAIL t.sim:7: log: expected the line \"line A\" since line 5, found none\n"},
        LogCase{"any_other_command_ends_the_check",
                "click A\nclick A\nframes 1\nexpect log line A\nscene Logs\nexpect log built\n"
                "expect log line A\n",
                1, "FAIL t.sim:8: log: expected the line \"line A\" since line 5, found none\n"},
        LogCase{"no_log_after_the_last_match",
                "click A\nframes 1\nexpect no log line B\nexpect log line A\n"
                "expect no log line A\n",
                0, ""},
        LogCase{"no_log_finds_a_second_line",
                "click A\nclick A\nclick A\nframes 1\nexpect no log line A\n"
                "expect log line A\nexpect no log line A\n",
                1,
                "FAIL t.sim:6: log: expected no line \"line A\" since the start, found it 3 "
                "times\n"
                "FAIL t.sim:8: log: expected no line \"line A\" since the start, found it 2 "
                "times\n"},
        LogCase{"no_log_and_no_error_keep_to_their_level",
                "click E\nframes 1\nexpect no log line E\nexpect no error line E\n", 1,
                "FAIL t.sim:5: error: expected no line \"line E\" since the start, found it\n"},
        LogCase{"a_failure_lets_the_run_go_on",
                "expect log built\nexpect log line A\nclick A\nframes 1\nexpect log line A\n", 1,
                "FAIL t.sim:3: log: expected the line \"line A\" since the start, found none\n"}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

TEST(SimRunnerLogScript, AMalformedLogExpectationIsABadScript) {
  // Three of these give no text to look for, one of them with trailing spaces only, and the last
  // has "lines" where a level should stand.
  for (const char* line : {"expect log", "expect error   ", "expect no log", "expect no lines x"}) {
    // A new engine and new streams for each text keep an earlier message out of the prefix test
    // below.
    Engine engine;
    std::ostringstream out, err;
    SimRunner runner(engine, out, err);
    std::istringstream script(std::string("# a log check\n") + line + "\n");
    EXPECT_EQ(runner.Run(script, "t.sim"), SimRunner::kBadScript) << line;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It pins the script name and line but leaves the wording free.
    EXPECT_EQ(err.str().rfind("t.sim:2: ", 0), 0u) << err.str();
  }
}

// Unlike the log rows, these also state the error text, because a media command can be refused as
// well as lead to a failed expectation.
struct MediaCase {
  const char* name;
  const char* script;
  int exitCode;
  const char* output;  // what the runner prints
  const char* error;   // the script error, exactly
};

// A scene whose video, "videos/a.mp4", is asked to prepare as the scene is made.
class SimRunnerMediaTest : public ::testing::TestWithParam<MediaCase> {
 protected:
  SimRunnerMediaTest() {
    // The lengths are kept outside the fixture's own objects, so they are cleared before and after
    // each case. Otherwise the 1.5 set by one row could reach another_path_keeps_its_length, which
    // relies on the 60 seconds a video has when none was set.
    HeadlessMedia::ClearLengths();
    engine.RegisterScene("Lesson", [](Engine& e) {
      VideoPlayer& video = e.CreateObject("Video").AddComponent<VideoPlayer>();
      video.url = "videos/a.mp4";
      // Preparing here makes the order of the "scene" and "media length" lines matter: a length
      // set first is known when the video is prepared, and one set later has to reach a video
      // already asked to prepare.
      video.Prepare();
    });
  }
  ~SimRunnerMediaTest() override { HeadlessMedia::ClearLengths(); }

  // Declared ahead of the engine, so it is constructed first and destroyed last.
  HeadlessPlatform platform;
  Engine engine;
  std::ostringstream out, err;
};

// The script is used as it stands, with no scene line added, so a case can set a length before the
// scene exists and its line numbers start at 1.
TEST_P(SimRunnerMediaTest, SetsHowLongAVideoLasts) {
  const MediaCase& c = GetParam();
  SimRunner runner(engine, out, err);
  std::istringstream script(c.script);
  EXPECT_EQ(runner.Run(script, "t.sim"), c.exitCode);
  EXPECT_EQ(out.str(), c.output);
  EXPECT_EQ(err.str(), c.error);
}

// In while_playing_past_the_new_end the video plays for 2 seconds and is then cut to 1. Its time
// must read 1 at once, while playing is checked only after one more frame. Zero is a valid length,
// but -1 is refused, and so is 1e999, which overflows a double. In stops_the_script the exact
// error text shows that the line after the refused one is never reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimRunnerMediaTest,
    ::testing::Values(
        MediaCase{"before_the_scene",
                  "media length videos/a.mp4 1.5\nscene Lesson\nframes 1\n"
                  "expect Video VideoPlayer.length 1.5\ncall Video VideoPlayer.Play\n"
                  "seconds 2 0.25\nexpect Video VideoPlayer.playing false\n"
                  "expect Video VideoPlayer.time 1.5\n",
                  0, "", ""},
        // The scene prepared its video before the script could say how long it is.
        MediaCase{"after_the_video_loaded",
                  "scene Lesson\nmedia length videos/a.mp4 0.5\nframes 1\n"
                  "expect Video VideoPlayer.length 0.5\n",
                  0, "", ""},
        MediaCase{"while_playing_past_the_new_end",
                  "scene Lesson\nframes 1\ncall Video VideoPlayer.Play\nseconds 2 0.25\n"
                  "media length videos/a.mp4 1\nexpect Video VideoPlayer.time 1\n"
                  "frames 1 0.25\nexpect Video VideoPlayer.playing false\n",
                  0, "", ""},
        MediaCase{"another_path_keeps_its_length",
                  "scene Lesson\nmedia length \"videos/b c.mp4\" 3\nframes 1\n"
                  "expect Video VideoPlayer.length 60\n",
                  0, "", ""},
        MediaCase{"zero_is_a_length",
                  "media length videos/a.mp4 0\nscene Lesson\nframes 1\n"
                  "expect Video VideoPlayer.length 0\n",
                  0, "", ""},
        MediaCase{"a_wrong_expectation_fails",
                  "media length videos/a.mp4 2\nscene Lesson\nframes 1\n"
                  "expect Video VideoPlayer.length 60\n",
                  1, "FAIL t.sim:4: Video VideoPlayer.length: expected \"60\", found \"2\"\n", ""},
        MediaCase{"negative", "# a script\nmedia length videos/a.mp4 -1\n", 2, "",
                  "t.sim:2: expected a length in seconds (0 or more), found '-1'\n"},
        MediaCase{"not_a_number", "media length videos/a.mp4 long\n", 2, "",
                  "t.sim:1: expected a length in seconds (0 or more), found 'long'\n"},
        MediaCase{"not_finite", "media length videos/a.mp4 1e999\n", 2, "",
                  "t.sim:1: expected a length in seconds (0 or more), found '1e999'\n"},
        MediaCase{"no_seconds", "media length videos/a.mp4\n", 2, "",
                  "t.sim:1: expected 'media length PATH SECONDS'\n"},
        MediaCase{"too_many", "media length videos/a.mp4 1 2\n", 2, "",
                  "t.sim:1: expected 'media length PATH SECONDS'\n"},
        MediaCase{"unknown_word", "media size videos/a.mp4 1\n", 2, "",
                  "t.sim:1: expected 'media length PATH SECONDS'\n"},
        MediaCase{"empty_path", "media length \"\" 1\n", 2, "",
                  "t.sim:1: expected 'media length PATH SECONDS'\n"},
        MediaCase{"stops_the_script", "media length videos/a.mp4 x\nscene Nowhere\n", 2, "",
                  "t.sim:1: expected a length in seconds (0 or more), found 'x'\n"}),
    [](const ::testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });
// A quit ends the run after the command in which the game quit: its frames all run, later lines
// do not (a failing expectation, a bad command), and the exit code is the one the run had.
struct QuitCase {
  const char* name;
  const char* script;  // runs after "scene Quit"; the button Quit quits in the next frame
  int exitCode;
  int counted;  // presses of Counter handled
  const char* output;
};

// Empty because TEST_P needs a fixture type that carries the parameter; the test body makes its
// objects itself.
class SimRunnerQuitTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(SimRunnerQuitTest, TheRunEndsAfterTheCommandThatQuit) {
  const QuitCase& c = GetParam();
  HeadlessPlatform platform;
  Engine engine;
  // Counts handled presses of Counter, not engine frames. The listener holds a reference to it, so
  // it has to stay alive while the script runs.
  int frames = 0;
  engine.RegisterScene("Quit", [&frames](Engine& e) {
    e.CreateObject("Quit").AddComponent<Button>().onClick.AddSceneListener(
        [] { Platform::Quit(); });
    e.CreateObject("Counter").AddComponent<Button>().onClick.AddSceneListener(
        [&frames] { ++frames; });
  });
  std::ostringstream out, err;
  SimRunner runner(engine, out, err);
  // Has to come before Run. Without this call a quit doesn't end the script, as the last quit test
  // shows.
  runner.EndOnQuit(&platform);
  std::istringstream lines(std::string("scene Quit\n") + c.script);
  EXPECT_EQ(runner.Run(lines, "q.sim"), c.exitCode);
  EXPECT_EQ(out.str(), c.output);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(frames, c.counted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimRunnerQuitTest,
    ::testing::Values(
        QuitCase{"later_lines_are_not_run",
                 "click Quit\nclick Counter\nframes 1\nclick Counter\nframes 1\nexpect Quit shown "
                 "false\nno such command\n",
                 0, 1, "quit: the game quit at q.sim:4; the lines after it are not run\n"},
        QuitCase{"an_earlier_failure_still_fails",
                 "expect Quit shown false\nclick Quit\nframes 3\nexpect Quit shown true\n", 1, 0,
                 "FAIL q.sim:2: Quit shown: expected \"false\", found \"true\"\n"
                 "quit: the game quit at q.sim:4; the lines after it are not run\n"},
        QuitCase{"without_a_quit_every_line_runs",
                 "click Counter\nframes 1\nclick Counter\nframes 1\n", 0, 2, ""}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST(SimRunnerQuitScript, AQuitIsNotWatchedUnlessAsked) {
  HeadlessPlatform platform;
  Engine engine;
  engine.RegisterScene("Quit", [](Engine& e) {
    e.CreateObject("Quit").AddComponent<Button>().onClick.AddSceneListener(
        [] { Platform::Quit(); });
  });
  std::ostringstream out, err;
  SimRunner runner(engine, out, err);
  std::istringstream lines("scene Quit\nclick Quit\nframes 1\nexpect Quit shown false\n");
  EXPECT_EQ(runner.Run(lines, "q.sim"), SimRunner::kExpectationFailed);
  // Confirms that the quit really happened, so the result above can't come from a press that was
  // never handled.
  EXPECT_TRUE(platform.quitRequested());
}

}  // namespace
}  // namespace larivex

namespace larivex {
namespace {

// There is no field for printed output, because these rows check only how the run ends and what is
// reported as a script error.
struct FrameCase {
  const char* name;
  const char* line;
  int exitCode;
  const char* error;  // the script error, exactly ("" when none)
};

// Every frame command either runs to its end or is refused with its line; none runs for ever.
class SimRunnerFrameTest : public ::testing::TestWithParam<FrameCase> {
 protected:
  Engine engine;
  std::ostringstream out, err;
};

TEST_P(SimRunnerFrameTest, DegenerateFramesFinishOrAreRefused) {
  const FrameCase& c = GetParam();
  // An empty scene is enough, since only the frame command's own arithmetic is under test.
  engine.RegisterScene("Empty", [](Engine&) {});
  SimRunner runner(engine, out, err);
  std::istringstream script(std::string("scene Empty\n") + c.line + "\n");
  EXPECT_EQ(runner.Run(script, "t.sim"), c.exitCode);
  EXPECT_EQ(err.str(), c.error);
}

// The smallest positive 32-bit float is about 1.4e-45, so 1e-46 rounds to 0 and adding it would
// never reach the end of a "seconds" command, though 1e-40 / 1e-46 is only a million in doubles.
// 1e-40 survives as a float, but one second would take about 1e40 frames. "frames 3 1e-46" is
// accepted because its count ends it whatever the frame time, and the last row is about 1000
// ordinary frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimRunnerFrameTest,
    ::testing::Values(FrameCase{"dt_zero_as_a_float", "seconds 1e-40 1e-46", 2,
                                "t.sim:2: the frame time '1e-46' is 0 in the game's 32-bit time\n"},
                      FrameCase{"dt_tiny_as_a_float", "seconds 1 1e-40", 2,
                                "t.sim:2: that is more frames than a script may run\n"},
                      FrameCase{"dt_zero", "seconds 1 0", 2,
                                "t.sim:2: expected a frame time in seconds, found '0'\n"},
                      FrameCase{"no_time_at_all", "seconds 0 1e-46", 2,
                                "t.sim:2: the frame time '1e-46' is 0 in the game's 32-bit time\n"},
                      FrameCase{"frames_of_no_time_end", "frames 3 1e-46", 0, ""},
                      FrameCase{"a_small_real_frame", "seconds 0.001 1e-6", 0, ""}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace larivex
