#include "platform/web/WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/platform.h"
#include "platform/web/RecordBundle.h"
#include "platform/web/WebMedia.h"

// clang-format off
EM_JS(void, lx_console_error, (const char* text, int length),
      { console.error(UTF8ToString(text, length)); });
EM_JS(int, lx_debug_requested, (), { return LarivexOverlay.requested() ? 1 : 0; });
EM_JS(int, lx_log_requested, (), { return LarivexOverlay.logRequested() ? 1 : 0; });
EM_JS(void, lx_debug_append, (const char* text, int length),
      { LarivexOverlay.append(UTF8ToString(text, length)); });
EM_JS(void, lx_ready, (), { LarivexScreens.ready(); });
// The record bundle the loading page fetched (web/shell.js), copied into the game's memory
// once: its length (-1 when there is none), then its bytes.
EM_JS(int, lx_records_length, (), {
  var records = Module['larivexRecords'];
  return records instanceof Uint8Array ? records.length : -1;
});
EM_JS(void, lx_records_take, (char* bytes), {
  HEAPU8.set(Module['larivexRecords'], bytes);
  Module['larivexRecords'] = null;
});
EM_JS(void, lx_goodbye, (), { LarivexScreens.goodbye(); });
// Whether the system asks for less motion now; tells the game again whenever that changes.
EM_JS(int, lx_watch_reduced_motion, (), {
  if (typeof window.matchMedia !== 'function') return 0;
  var query = window.matchMedia('(prefers-reduced-motion: reduce)');
  var changed = function () { LarivexGame.call('lx_set_reduced_motion', query.matches ? 1 : 0); };
  if (typeof query.addEventListener === 'function') {
    query.addEventListener('change', changed);
  } else if (typeof query.addListener === 'function') {
    query.addListener(changed);
  }
  return query.matches ? 1 : 0;
});
EM_JS(void, lx_player_shown, (int shown), { LarivexInput.setPlayerShown(shown != 0); });
// The world renderer of web/world/, called directly. Boxes cross as six floats each (centre,
// size) and their looks as one text, a line per box.
EM_JS(double, lx_camera_yaw, (), {
  var world = window.LarivexWorld;
  var yaw = world ? Number(world.cameraYaw) : NaN;
  return isFinite(yaw) ? yaw : NaN;
});
// 0 while world.js has not arrived (it loads after the start screen): shown again later;
// -1 when the browser cannot draw it, which the page then says.
EM_JS(int, lx_world_show, (const float* numbers, int count, const char* looks, int length), {
  var world = window.LarivexWorld;
  if (!world || typeof world.init !== 'function') return 0;
  var names = UTF8ToString(looks, length).split('\n');
  var boxes = [];
  for (var i = 0, at = numbers >> 2; i < count; i++, at += 6) {
    boxes.push({look: names[i] || "", cx: HEAPF32[at], cy: HEAPF32[at + 1], cz: HEAPF32[at + 2],
                sx: HEAPF32[at + 3], sy: HEAPF32[at + 4], sz: HEAPF32[at + 5]});
  }
  if (world.init(document.getElementById('world'), boxes)) return 1;
  LarivexScreens.unsupported();
  return -1;
});
// Signs cross as three floats each (where) and their texts, a line per sign.
EM_JS(void, lx_world_signs, (const float* numbers, int count, const char* texts, int length), {
  var world = window.LarivexWorld;
  if (!world || typeof world.setSigns !== 'function') return;
  var words = UTF8ToString(texts, length).split('\n');
  var signs = [];
  for (var i = 0, at = numbers >> 2; i < count; i++, at += 3)
    signs.push({text: words[i] || "", x: HEAPF32[at], y: HEAPF32[at + 1], z: HEAPF32[at + 2]});
  world.setSigns(signs);
});
EM_JS(void, lx_world_frame, (float px, float py, float pz, float yaw, float speed, float time01), {
  var world = window.LarivexWorld;
  if (world && typeof world.frame === 'function')
    world.frame({px: px, py: py, pz: pz, yaw: yaw, speed: speed, time01: time01});
});
// clang-format on

namespace larivex {

WebGame* WebGame::instance_ = nullptr;

namespace {

constexpr double kMaxFrameSeconds = 0.1;  // a stalled frame must not jump the day
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
// A frame's work after which a new scene's remaining Starts and page elements wait for the next
// frame, so that with what the browser then styles and lays out, a frame on a slow phone stays
// short of a long task (50 ms).
constexpr double kBuildBudgetMs = 5.0;

}  // namespace

WebGame::WebGame(const Setup& setup)
    : log_(
          [](std::string_view line) {
            lx_console_error(line.data(), static_cast<int>(line.size()));
          },
          lx_log_requested() != 0),
      preferences_(storage_),
      mirror_(engine_, dom_),
      world_(engine_),
      input_(inputState_) {
  // Once, before content or a scene exists: everything the game reaches of the page.
  Platform services;
  services.log = &log_;
  services.preferences = &preferences_;
  services.media = &WebMedia::Make;
  services.input = &inputState_;
  services.quit = [this] { quitRequested_ = true; };
  reducedMotion_ = lx_watch_reduced_motion() != 0;
  services.reducedMotion = [this] { return reducedMotion_; };
  Platform::Install(std::move(services));
  // At 60 frames a second the page follows the game 20 times a second while the player only
  // walks, and at once when they tap, type or drag on it.
  mirror_.SetQuietSyncs(3);
  debugOverlay_ = lx_debug_requested() != 0;
  if (setup.registerRecords) setup.registerRecords();
  LoadContent(setup.firstRecords);
  engine_.SetContent(&content_);
  if (setup.registerScenes) setup.registerScenes(engine_);
  engine_.TrackChanges(true);
  if (!engine_.LoadSceneNow(setup.firstScene))
    Log::Error("web: the first scene '" + setup.firstScene + "' is not registered");
}

void WebGame::LoadContent(const std::vector<std::string>& firstRecords) {
  std::string bundle;
  const int length = lx_records_length();
  if (length >= 0) {
    bundle.resize(static_cast<std::size_t>(length));
    lx_records_take(bundle.data());
  }
  std::vector<std::string> problems;
  std::vector<ContentLibrary::Source> sources = RecordBundle::Read(bundle, problems);
  for (const std::string& problem : problems) Log::Error("content: " + problem);
  // Media are fetched by URL, not bundled; `larivex check` validates them.
  std::vector<ContentLibrary::Source> first;
  std::vector<ContentLibrary::Source> rest;
  for (ContentLibrary::Source& source : sources) {
    const bool shownFirst =
        std::find(firstRecords.begin(), firstRecords.end(), source.path) != firstRecords.end();
    (shownFirst ? first : rest).push_back(std::move(source));
  }
  content_.LoadTexts(std::move(first));
  content_.LoadTextsLater(std::move(rest));
}

void WebGame::ContinueContent(const std::function<bool()>& spent) {
  if (contentRead_ || !content_.ContinueLoading(spent)) return;
  contentRead_ = true;
  for (const ContentError& error : content_.errors()) Log::Error("content: " + error.ToString());
}

void WebGame::Start(const Setup& setup) {
  if (instance_ != nullptr) return;
  // Lives as long as the page.
  instance_ = new WebGame(setup);
  // The world waits for the first frame: the start screen is shown without it.
  instance_->mirror_.Sync();
  instance_->shownSceneLoads_ = instance_->engine_.sceneLoads();
  if (instance_->debugOverlay_) {
    const std::string lines = instance_->log_.Text();
    if (!lines.empty()) lx_debug_append(lines.data(), static_cast<int>(lines.size()));
    instance_->log_.TakeNew();
  }
  lx_ready();
  instance_->RequestFrames();
}

void WebGame::RequestFrames() {
  if (framesRequested_) return;
  framesRequested_ = true;
  emscripten_request_animation_frame_loop(
      [](double now, void* game) -> EM_BOOL {
        return static_cast<WebGame*>(game)->Frame(now) ? EM_TRUE : EM_FALSE;
      },
      this);
}

void WebGame::PageShown(bool shown) {
  pageHidden_ = !shown;
  if (!shown || ended_) return;
  lastFrame_ = -1.0;
  RequestFrames();
}

bool WebGame::Frame(double now) {
  if (pageHidden_) {
    framesRequested_ = false;
    return false;
  }
  double dt = kFirstFrameSeconds;
  if (lastFrame_ >= 0.0) dt = (now - lastFrame_) / 1000.0;
  lastFrame_ = now;
  if (!(dt >= 0.0)) dt = 0.0;
  if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;

  const double workStart = emscripten_get_now();
  const std::function<bool()> spent = [workStart] {
    return emscripten_get_now() - workStart > kBuildBudgetMs;
  };
  world_.SetCameraYaw(static_cast<float>(lx_camera_yaw()));
  engine_.RunFrame(static_cast<float>(dt), spent);
  // A new scene is shown once it has started: until then the page keeps what it shows, so
  // nothing half set up is seen, and input held meanwhile reaches the first frame that runs.
  if (engine_.sceneLoads() != shownSceneLoads_) {
    shownSceneLoads_ = engine_.sceneLoads();
    sceneWaiting_ = true;
  } else if (!engine_.Starting()) {
    sceneWaiting_ = false;
  }
  const bool shown = !sceneWaiting_ && !engine_.Starting();
  if (shown) {
    input_.FrameDone();
    mirror_.Sync(spent);
  }
  const double gameDone = emscripten_get_now();
  // The world waits for the page's shown elements: drawn by a software renderer beside their
  // first layout it made long tasks; a few frames without it are not seen behind the new page.
  if (shown && !mirror_.BuildingShown()) ShowWorld();
  const double worldDone = emscripten_get_now();
  // The rest of the records, in what time the frame has left; not in the first frame, where
  // the page lays out the first scene. A scene that reads them sooner reads them whole.
  if (firstFrameRun_) ContinueContent(spent);
  firstFrameRun_ = true;
  frameTimes_.Add(emscripten_get_now() - workStart);
  gameTimes_.Add(gameDone - workStart);
  worldTimes_.Add(worldDone - gameDone);
  if (debugOverlay_) {
    const std::string lines = log_.TakeNew();
    if (!lines.empty()) lx_debug_append(lines.data(), static_cast<int>(lines.size()));
  }
  if (quitRequested_) {
    input_.ReleaseAll();
    lx_goodbye();
    ended_ = true;
  }
  if (ended_) framesRequested_ = false;
  return !ended_;
}

void WebGame::ShowWorld() {
  if (world_.TakeSceneChange()) worldPending_ = true;
  if (worldPending_) {
    std::vector<float> numbers;
    std::string looks;
    for (const WorldView::Box& box : world_.Boxes()) {
      if (!numbers.empty()) looks += '\n';
      numbers.insert(numbers.end(), {box.center.x, box.center.y, box.center.z, box.size.x,
                                     box.size.y, box.size.z});
      // A line break would split the look in two; the world draws an unknown look plainly.
      for (const char c : box.look) looks += c == '\n' ? ' ' : c;
    }
    const int handed = lx_world_show(numbers.data(), static_cast<int>(numbers.size() / 6),
                                     looks.data(), static_cast<int>(looks.size()));
    worldPending_ = handed == 0;
    if (handed < 0) {
      // The page says the browser cannot run the game; nothing it does is seen any more.
      Log::Error("web: this browser cannot draw the world (no WebGL2 context)");
      input_.ReleaseAll();
      ended_ = true;
    }
    lx_player_shown(world_.Read().hasPlayer ? 1 : 0);
  }
  if (!worldPending_ && world_.TakeSignChange()) {
    std::vector<float> numbers;
    std::string texts;
    for (const WorldView::Sign& sign : world_.Signs()) {
      if (!numbers.empty()) texts += '\n';
      numbers.insert(numbers.end(), {sign.position.x, sign.position.y, sign.position.z});
      for (const char c : sign.text) texts += c == '\n' ? ' ' : c;
    }
    lx_world_signs(numbers.data(), static_cast<int>(numbers.size() / 3), texts.data(),
                   static_cast<int>(texts.size()));
  }
  const WorldView::State state = world_.Read();
  lx_world_frame(state.position.x, state.position.y, state.position.z, state.yaw, state.speed,
                 state.time01);
}

}  // namespace larivex

// What the page reports, by the element's object id or the input action's number.
extern "C" {

EMSCRIPTEN_KEEPALIVE void lx_ui_click(unsigned id) {
  if (auto* game = larivex::WebGame::Instance()) game->ui().Click(id);
}

EMSCRIPTEN_KEEPALIVE void lx_ui_text(unsigned id, const char* text) {
  if (auto* game = larivex::WebGame::Instance())
    game->ui().TypeText(id, text != nullptr ? text : "");
}

EMSCRIPTEN_KEEPALIVE void lx_ui_submit(unsigned id) {
  if (auto* game = larivex::WebGame::Instance()) game->ui().Submit(id);
}

EMSCRIPTEN_KEEPALIVE void lx_ui_value(unsigned id, float value) {
  if (auto* game = larivex::WebGame::Instance()) game->ui().SlideValue(id, value);
}

EMSCRIPTEN_KEEPALIVE void lx_ui_pointer(unsigned id, int down) {
  if (auto* game = larivex::WebGame::Instance()) game->ui().SlidePointer(id, down != 0);
}

EMSCRIPTEN_KEEPALIVE void lx_media_report(unsigned id, int kind, double seconds, unsigned seek) {
  if (auto* game = larivex::WebGame::Instance()) game->ui().MediaReport(id, kind, seconds, seek);
}

EMSCRIPTEN_KEEPALIVE void lx_input_action(int action, int held) {
  if (auto* game = larivex::WebGame::Instance()) game->input().Set(action, held != 0);
}

EMSCRIPTEN_KEEPALIVE void lx_input_stick(float x, float y) {
  if (auto* game = larivex::WebGame::Instance()) game->input().SetStick(x, y);
}

EMSCRIPTEN_KEEPALIVE void lx_set_reduced_motion(int reduced) {
  if (auto* game = larivex::WebGame::Instance()) game->SetReducedMotion(reduced != 0);
}

EMSCRIPTEN_KEEPALIVE void lx_page_shown(int shown) {
  if (auto* game = larivex::WebGame::Instance()) game->PageShown(shown != 0);
}

EMSCRIPTEN_KEEPALIVE void lx_input_release_all() {
  if (auto* game = larivex::WebGame::Instance()) game->input().ReleaseAll();
}

// The kept log lines, for the overlay and for browser tests; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lx_log_text() {
  static std::string text;
  auto* game = larivex::WebGame::Instance();
  text = game != nullptr ? game->log().Text() : std::string();
  return text.c_str();
}

// 1 while a new scene still starts or its page is still being made, for the browser tests and
// the benchmarks.
EMSCRIPTEN_KEEPALIVE int lx_ui_building() {
  auto* game = larivex::WebGame::Instance();
  return game != nullptr && game->Building() ? 1 : 0;
}

// The frame times for the benchmarks, oldest first, copied into a buffer of the page: of the
// whole frame's work (part 0), of the engine frame and DOM sync (1), of the world's (2).
EMSCRIPTEN_KEEPALIVE int lx_frame_time_count() {
  auto* game = larivex::WebGame::Instance();
  return game != nullptr ? static_cast<int>(game->frameTimes(0).size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int lx_frame_times(double* out, int capacity, int part) {
  auto* game = larivex::WebGame::Instance();
  if (game == nullptr || out == nullptr || capacity <= 0 || part < 0 || part > 2) return 0;
  return static_cast<int>(
      game->frameTimes(part).CopyNewest(out, static_cast<std::size_t>(capacity)));
}

}  // extern "C"
