// A place of the school yard as the authors write it: its name, what its panel says and
// holds, and the zone at its door where the panel opens. The scene only reads it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/Vec3.h"
#include "platform/text/EnumNames.h"
#include "systems/places/PlaceLesson.h"
#include "systems/places/PlaceTalk.h"

namespace larivex {

// A named share of a panel's foods, which a button above the cards shows alone.
struct PlaceFoodGroup {
  std::string name;                // on the group's button ("Minuman"); not empty
  std::vector<std::string> foods;  // content paths, each one of the panel's `foods`
};

// What a place's panel holds besides its title and description.
enum class PlacePanel : std::int32_t {
  Info = 0,        // nothing more: a sign with a close button
  Canteen = 1,     // the food cards of `foods`: pick a food, eat it
  Activities = 2,  // the activity cards of `activities`: start one
  Home = 3,        // a button that ends the day and shows its evaluation, and one that quits
  Library = 4,     // the lessons to choose, their video with its controls, and pages to swipe
};

inline std::span<const EnumMember<PlacePanel>> EnumMembers(PlacePanel) {
  static constexpr EnumMember<PlacePanel> kMembers[] = {{PlacePanel::Info, "Info"},
                                                        {PlacePanel::Canteen, "Canteen"},
                                                        {PlacePanel::Activities, "Activities"},
                                                        {PlacePanel::Home, "Home"},
                                                        {PlacePanel::Library, "Library"}};
  return kMembers;
}

class PlaceData : public Record {
 public:
  static const RecordKind& StaticKind();

  // Names the place's objects ("Canteen": World/Zones/CanteenZone, Canvas/Places/CanteenPanel);
  // letters, digits and '_' only, one name per place of a scene.
  std::string placeName = "NewPlace";

  // Panel
  PlacePanel panel = PlacePanel::Info;
  std::string title = "Tempat Baru";  // the panel's heading; not empty
  std::string description;            // under the heading
  std::string closeLabel = "Tutup";   // on the button that closes the panel
  // On each card's button (Canteen: eat the food; Activities: start it) or on the Home
  // panel's button that ends the day; empty for an Info panel.
  std::string actionLabel;
  // Content paths of the foods a Canteen or Home panel offers and the activities an Activities
  // panel offers, in display order ("foods/apel.json"); a path that names no such record is left
  // out.
  std::vector<std::string> foods;
  std::vector<std::string> activities;
  // Canteen or Home: the foods in groups, one button each above the cards, which shows the
  // group's cards alone; empty: no buttons, every card shown. A food may sit in no group.
  std::vector<PlaceFoodGroup> foodGroups;
  std::string allFoodsLabel = "Semua";  // on the button that shows every card again
  // Home: on each food card's button, for the meals eaten at home.
  std::string eatLabel = "Makan";
  // Content paths of the quizzes a panel's quiz button asks, one after the other, from the
  // first again after the last; empty: no quiz button.
  std::vector<std::string> quizzes;
  std::string quizLabel = "Kuis";  // on the quiz button
  // Home: on the button that leaves the game.
  std::string quitLabel = "Keluar";
  // Library: the lessons to choose from, one button each, the first on the screen at the
  // start; the video's buttons; and the lesson's pages in order.
  std::vector<PlaceLesson> lessons;
  std::string playLabel = "▶ Putar";
  std::string pauseLabel = "⏸ Jeda";
  std::string stopLabel = "⏹ Ulang";
  // Told when the student leaves while a lesson plays; "{0}" the time it waits at ("0:12").
  std::string lessonPausedText =
      "⏸ Video dijeda di {0}. Kembali ke perpustakaan untuk melanjutkan.";
  std::vector<std::string> pages;

  // A conversation the panel's talk button plays (a content path of a dialogue,
  // "dialogs/uks.json"); empty: no talk button.
  std::string dialogue;
  // Instead of one dialogue, a conversation for each state of the student: the talk button plays
  // the first branch whose condition holds; the last has none. Empty: `dialogue` plays.
  std::vector<PlaceTalk> talks;
  std::string talkLabel = "Bicara";  // on the talk button

  // Zone, in world units: a box the student's feet stand in while at the door
  Vec3 zoneCenter{0.0f, 1.0f, 0.0f};
  Vec3 zoneSize{3.0f, 2.0f, 3.0f};  // full extents; each above 0
};

}  // namespace larivex
