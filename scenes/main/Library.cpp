/*
 * Builds a lesson corner in up to two independent parts, a video with its controls and a strip of
 * pages, each from its own list in the place's record. The play, pause and stop buttons, the seek
 * bar, the lesson buttons and the bookmark all work on one shared video player, so choosing a
 * lesson needs no second screen. The click and pointer handlers hold a Ref to their component and
 * test it before each call.
 */
#include "scenes/main/Library.h"

#include <string>

#include "Scripts/SwipeMenu.h"
#include "Scripts/VideoPlayerController.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Scrollbar.h"
#include "scenes/main/UiKit.h"
#include "systems/learning/LessonBookmark.h"
#include "systems/learning/LessonShelf.h"

namespace larivex {

namespace {

// The screen with the first lesson on it, its controls, and under them one button per lesson
// (low in the panel, clear of the dialogue panel at the top of the screen).
void BuildVideo(Object& panel, const PlaceData& place, PlaceServices& services) {
  Object& screen = panel.CreateChild("Video");
  screen.SetStyleClass("lesson-video");
  VideoPlayer& video = screen.AddComponent<VideoPlayer>();
  // Taking the front needs at least one lesson; BuildLessonCorner checks for that before it calls
  // here.
  video.url = place.lessons.front().video;

  Object& controls = panel.CreateChild("VideoControls");
  controls.SetStyleClass("lesson-controls");
  VideoPlayerController& player = controls.AddComponent<VideoPlayerController>();
  player.videoPlayer = &video;
  Button& play = TextButton(controls, "PlayButton", place.playLabel, "lesson-button");
  Button& pause = TextButton(controls, "PauseButton", place.pauseLabel, "lesson-button");
  Button& stop = TextButton(controls, "StopButton", place.stopLabel, "lesson-button");
  player.playObject = &play.object();
  player.pauseObject = &pause.object();
  player.currentTimeText = &Label(controls, "CurrentTime", "00:00", "lesson-time");
  Slider& bar = Bar(controls, "ProgressBar", "lesson-bar");
  NameAs(bar.object(), "Posisi video");
  bar.SetInteractable(true);
  player.progressSlider = &bar;
  player.durationText = &Label(controls, "Duration", "00:00", "lesson-time");

  Ref<VideoPlayerController> playerRef(player);
  play.onClick.AddSceneListener(controls, [playerRef] {
    if (playerRef) playerRef->Play();
  });
  pause.onClick.AddSceneListener(controls, [playerRef] {
    if (playerRef) playerRef->Pause();
  });
  stop.onClick.AddSceneListener(controls, [playerRef] {
    if (playerRef) playerRef->Stop();
  });
  // Press and release go to the controller as a pair, so it can tell when the student holds the
  // bar; both have to stay wired.
  bar.OnPointerDown.AddSceneListener(controls, [playerRef] {
    if (playerRef) playerRef->OnSliderDown();
  });
  bar.OnPointerUp.AddSceneListener(controls, [playerRef] {
    if (playerRef) playerRef->OnSliderUp();
  });

  Object& shelfObject = panel.CreateChild("Lessons");
  shelfObject.SetStyleClass("lesson-choices");
  LessonShelf& shelf = shelfObject.AddComponent<LessonShelf>();
  shelf.videoPlayer = &video;
  shelf.controls = &player;
  Ref<LessonShelf> shelfRef(shelf);
  // Each pass adds one video and one button, so the same position in both lists means the same
  // lesson. Object names count from 1 and positions from 0: with two lessons, "Lesson2" chooses
  // position 1.
  for (std::size_t i = 0; i < place.lessons.size(); ++i) {
    Button& choose = TextButton(shelfObject, "Lesson" + std::to_string(i + 1),
                                place.lessons[i].title, "lesson-button lesson-choice");
    shelf.videos.push_back(place.lessons[i].video);
    shelf.buttons.emplace_back(choose);
    // Copied into the handler by value, since the loop's counter has moved on by the time of a
    // click.
    const int index = static_cast<int>(i);
    choose.onClick.AddSceneListener(shelfObject, [shelfRef, index] {
      if (shelfRef) shelfRef->Choose(index);
    });
  }

  // Outside the panel, so it sees the student leave and come back.
  LessonBookmark& bookmark =
      services.catalogues.CreateChild(place.placeName + "Lesson").AddComponent<LessonBookmark>();
  bookmark.panel = &panel;
  bookmark.videoPlayer = &video;
  bookmark.controls = &player;
  bookmark.toast = services.toast;
  bookmark.pausedText = place.lessonPausedText;
}

// The pages are the strip's own children; its scrollbar stands beside it, not in it.
void BuildPages(Object& panel, const PlaceData& place) {
  Object& strip = panel.CreateChild("Pages");
  strip.SetStyleClass("lesson-pages");
  for (std::size_t i = 0; i < place.pages.size(); ++i)
    Label(strip, "Page" + std::to_string(i + 1), place.pages[i], "lesson-page");
  Object& barObject = panel.CreateChild("PageBar");
  barObject.SetStyleClass("lesson-page-bar");
  Scrollbar& scrollbar = barObject.AddComponent<Scrollbar>();
  NameAs(barObject, "Halaman pelajaran");
  SwipeMenu& menu = strip.AddComponent<SwipeMenu>();
  menu.scrollbar = &scrollbar;
  // The strip and the menu get the same scrollbar, so swiping, stepping and the bar share one
  // position.
  strip.AddComponent<ScrollStrip>().scrollbar = &scrollbar;

  // The step buttons get a row of their own beside the strip, as a child of the strip would stand
  // among the pages.
  Object& steps = panel.CreateChild("PageSteps");
  steps.SetStyleClass("lesson-steps");
  Button& prev = TextButton(steps, "PrevButton", "◀", "lesson-button");
  // The button's text is a bare arrow, so it needs a spoken name.
  NameAs(prev.object(), "Halaman sebelumnya");
  Button& next = TextButton(steps, "NextButton", "▶", "lesson-button");
  NameAs(next.object(), "Halaman berikutnya");
  Ref<SwipeMenu> menuRef(menu);
  prev.onClick.AddSceneListener(steps, [menuRef] {
    if (menuRef) menuRef->prev();
  });
  next.onClick.AddSceneListener(steps, [menuRef] {
    if (menuRef) menuRef->next();
  });
}

}  // namespace

void BuildLessonCorner(Object& panel, const PlaceData& place, PlaceServices& services) {
  // Either list may be empty: a place with pages but no lessons gets the strip alone, and one with
  // neither leaves the panel as it was.
  if (!place.lessons.empty()) BuildVideo(panel, place, services);
  if (!place.pages.empty()) BuildPages(panel, place);
}

}  // namespace larivex
