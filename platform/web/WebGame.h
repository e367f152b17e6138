// The game in the browser: the engine driven by the page's animation frames, its UI mirrored
// into the DOM, its world handed to the renderer of web/world/ (window.LarivexWorld), the
// player's input from keys, touch controls and pointer, preferences in localStorage and the
// log in a ring shown by the developer overlay (?debug).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/ContentLibrary.h"
#include "platform/character/InputState.h"
#include "platform/core/Engine.h"
#include "platform/web/DomMirror.h"
#include "platform/web/FrameTimeRing.h"
#include "platform/web/JsBrowserStorage.h"
#include "platform/web/JsDom.h"
#include "platform/web/LocalStoragePreferenceStore.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebLogSink.h"
#include "platform/web/WorldView.h"

namespace larivex {

class WebGame {
 public:
  struct Setup {
    std::function<void()> registerRecords;        // record kinds, before content loads
    std::function<void(Engine&)> registerScenes;  // the game's scenes
    std::string firstScene;
    // The records the first scene shows, read before it; the rest are read over its first
    // frames, so that it comes up sooner.
    std::vector<std::string> firstRecords;
  };

  // The one game of the page, reached by the page's event handlers; nullptr before Start.
  static WebGame* Instance() { return instance_; }
  // Makes the game, loads its first scene and runs it on animation frames until it quits.
  static void Start(const Setup& setup);

  // The page hidden (another tab, the phone locked) or shown again: the frames stop while it
  // is hidden, and the first one after it counts as one frame, so the day does not jump.
  void PageShown(bool shown);

  DomMirror& ui() { return mirror_; }
  // Whether a new scene still starts or its page is still being made (over a few frames).
  bool Building() const { return sceneWaiting_ || engine_.Starting() || mirror_.Building(); }
  WebInput& input() { return input_; }
  const WebLogSink& log() const { return log_; }
  // The system's wish for less motion, as the page last saw it.
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }

  // How long each of the last frames' work took (ms): all of it (part 0), the engine frame with
  // the DOM sync (1), the world's hand-over, update and drawing (2). Three clock reads a frame.
  const FrameTimeRing& frameTimes(int part) const {
    return part == 1 ? gameTimes_ : part == 2 ? worldTimes_ : frameTimes_;
  }

 private:
  explicit WebGame(const Setup& setup);
  // The records the page fetched (see RecordBundle.h): the first scene's at once, the rest
  // between frames.
  void LoadContent(const std::vector<std::string>& firstRecords);
  // Reads on in the records between frames; logs their errors once they are read.
  void ContinueContent(const std::function<bool()>& spent);
  // One animation frame at page time now (ms); false once the game has quit.
  bool Frame(double now);
  void RequestFrames();
  void ShowWorld();

  static WebGame* instance_;

  WebLogSink log_;
  JsBrowserStorage storage_;
  LocalStoragePreferenceStore preferences_;
  InputState inputState_;
  ContentLibrary content_;
  Engine engine_;
  JsDom dom_;
  DomMirror mirror_;
  WorldView world_;
  WebInput input_;
  bool debugOverlay_ = false;
  bool quitRequested_ = false;
  std::uint32_t shownSceneLoads_ = 0;  // the scene load the page follows
  bool sceneWaiting_ = false;          // a new scene waits to have started before it is shown
  bool worldPending_ = false;          // the scene's world is not yet with the renderer
  bool reducedMotion_ = false;
  bool ended_ = false;  // the game has quit, or cannot show its world: no more frames
  bool pageHidden_ = false;
  bool framesRequested_ = false;  // the animation frame loop is running
  double lastFrame_ = -1.0;
  bool firstFrameRun_ = false;  // the first scene's first frame has run
  bool contentRead_ = false;    // every record is read and its errors logged
  FrameTimeRing frameTimes_;
  FrameTimeRing gameTimes_;
  FrameTimeRing worldTimes_;
};

}  // namespace larivex
