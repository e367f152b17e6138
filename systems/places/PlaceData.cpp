/*
 * Describes a place record field by field and states the rules its values must meet. Small structs
 * such as lessons, slides and food groups carry their own checks, which see just that struct;
 * rules that compare one part of a place with another sit in the final check on the whole
 * PlaceData. Each broken rule is reported through RecordCheck under the field an author would have
 * to change.
 */
#include "systems/places/PlaceData.h"

#include <algorithm>
#include <string>

#include "Scripts/Dialog/DialogData.h"
#include "Scripts/Player/PlayerVitals.h"
#include "platform/assets/DescribeRecord.h"
#include "platform/assets/DescribeStruct.h"

namespace larivex {

namespace {

// The letters are compared as plain ASCII ranges, so the result does not depend on locale and
// accented letters are refused. "Kantin_2" passes, while "Ruang UKS" fails on its space and an
// empty name fails at once.
bool IsObjectName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '_') return false;
  }
  return true;
}

// A level of a vital a condition compares with: 0 (no test) or within the vital's bounds.
void CheckLevel(RecordCheck& check, const char* field, float level, float lowest, float highest,
                const char* bounds) {
  // Written as a negated "within" test so that a value that is not a number fails too, since every
  // comparison with it is false. Zero is let through first, because it stands for no test even
  // where the bounds would not include it.
  if (level != 0.0f && !(level >= lowest && level <= highest))
    check.Fail(field, std::string("must be 0 (no test) or ") + bounds);
}

// A pair that no value can meet would be a branch that never plays.
void CheckRange(RecordCheck& check, const char* below, float atLeast, float under) {
  // The pair spans from atLeast up to but not including under, so equal levels leave nothing
  // between them: 100 with 140 passes, 100 with 100 or 90 fails. A zero on either side leaves that
  // side open, and there is nothing to compare.
  if (atLeast != 0.0f && under != 0.0f && atLeast >= under)
    check.Fail(below, "must be above the AtLeast level beside it, or no value meets both");
}

// Describes the condition apart from the record, and PlaceData attaches it to the 'when' of each
// talk. Its check first tests each level alone, then the two levels of a vital against each other.
DescribeStruct<TalkCondition> TalkConditionFields() {
  DescribeStruct<TalkCondition> fields;
  fields.Field("bloodSugarAtLeast", &TalkCondition::bloodSugarAtLeast)
      .Field("bloodSugarBelow", &TalkCondition::bloodSugarBelow)
      .Field("energyAtLeast", &TalkCondition::energyAtLeast)
      .Field("energyBelow", &TalkCondition::energyBelow)
      .Field("eaten", &TalkCondition::eaten)
      .Field("ateFromGroups", &TalkCondition::ateFromGroups)
      .Check([](const TalkCondition& when, RecordCheck& check) {
        // For blood sugar 0 and 50 pass and 45 fails. The bounds in words are typed by hand beside
        // the constants, so a change to the limits in PlayerVitals needs these strings changed
        // with it.
        CheckLevel(check, "bloodSugarAtLeast", when.bloodSugarAtLeast, PlayerVitals::kMinBloodSugar,
                   PlayerVitals::kMaxBloodSugar, "from 50 to 200 mg/dL");
        CheckLevel(check, "bloodSugarBelow", when.bloodSugarBelow, PlayerVitals::kMinBloodSugar,
                   PlayerVitals::kMaxBloodSugar, "from 50 to 200 mg/dL");
        CheckLevel(check, "energyAtLeast", when.energyAtLeast, PlayerVitals::kMinCalories,
                   PlayerVitals::kMaxCalories, "from 0 to 3000 kcal");
        CheckLevel(check, "energyBelow", when.energyBelow, PlayerVitals::kMinCalories,
                   PlayerVitals::kMaxCalories, "from 0 to 3000 kcal");
        // A pair that cannot be met is reported on the Below field alone, so one mistake gives one
        // message.
        CheckRange(check, "bloodSugarBelow", when.bloodSugarAtLeast, when.bloodSugarBelow);
        CheckRange(check, "energyBelow", when.energyAtLeast, when.energyBelow);
        // Only empty names are caught here; a name is not compared with the food groups of any
        // place.
        for (const std::string& group : when.ateFromGroups)
          if (group.empty()) check.Fail("ateFromGroups", "a group's name must not be empty");
      });
  return fields;
}

// Shared by the zone's centre and its size. It carries no check of its own, because a centre may
// lie at zero or below while a size may not; the size is tested with the whole place.
DescribeStruct<Vec3> Vec3Fields() {
  DescribeStruct<Vec3> fields;
  fields.Field("x", &Vec3::x).Field("y", &Vec3::y).Field("z", &Vec3::z);
  return fields;
}

}  // namespace

// The description is built on the first call and kept for the rest of the run, so callers may hold
// the reference. The names given as strings are the ones failures are reported under, so a name in
// a Fail call should match its Field entry.
const RecordKind& PlaceData::StaticKind() {
  static const RecordKind kind =
      DescribeRecord<PlaceData>("Larivex/Place", "PlaceData")
          .Field("placeName", &PlaceData::placeName)
          .Field("panel", &PlaceData::panel)
          .Field("title", &PlaceData::title)
          .Field("description", &PlaceData::description)
          .Field("closeLabel", &PlaceData::closeLabel)
          .Field("actionLabel", &PlaceData::actionLabel)
          .Field("foods", &PlaceData::foods)
          .Field("activities", &PlaceData::activities)
          .Field("foodGroups", &PlaceData::foodGroups,
                 DescribeStruct<PlaceFoodGroup>()
                     .Field("name", &PlaceFoodGroup::name)
                     .Field("foods", &PlaceFoodGroup::foods)
                     .Check([](const PlaceFoodGroup& group, RecordCheck& check) {
                       // A group is judged here by itself. Whether its foods are among the panel's
                       // needs the whole place, so that is tested further down.
                       if (group.name.empty()) check.Fail("name", "must not be empty");
                       if (group.foods.empty()) check.Fail("foods", "must not be empty");
                     }))
          .Field("allFoodsLabel", &PlaceData::allFoodsLabel)
          .Field("eatLabel", &PlaceData::eatLabel)
          .Field("quizzes", &PlaceData::quizzes)
          .Field("quizLabel", &PlaceData::quizLabel)
          .Field("quitLabel", &PlaceData::quitLabel)
          .Field("lessons", &PlaceData::lessons,
                 DescribeStruct<PlaceLesson>()
                     .Field("title", &PlaceLesson::title)
                     .Media("video", &PlaceLesson::video)
                     .Field("slides", &PlaceLesson::slides,
                            DescribeStruct<LessonSlide>()
                                .Field("title", &LessonSlide::title)
                                .Field("body", &LessonSlide::body)
                                .Field("narration", &LessonSlide::narration)
                                .Check([](const LessonSlide& slide, RecordCheck& check) {
                                  // A silent slide would flash by: it lasts as its words do.
                                  if (slide.narration.empty())
                                    check.Fail("narration", "must not be empty");
                                }))
                     .Check([](const PlaceLesson& lesson, RecordCheck& check) {
                       // A lesson button without either could be seen but never teach.
                       if (lesson.title.empty()) check.Fail("title", "must not be empty");
                       if (lesson.video.empty()) check.Fail("video", "must not be empty");
                     }))
          .Field("playLabel", &PlaceData::playLabel)
          .Field("pauseLabel", &PlaceData::pauseLabel)
          .Field("stopLabel", &PlaceData::stopLabel)
          .Field("lessonPausedText", &PlaceData::lessonPausedText)
          .Field("pages", &PlaceData::pages)
          .Field("dialogue", &PlaceData::dialogue)
          .Field("talks", &PlaceData::talks,
                 DescribeStruct<PlaceTalk>()
                     .Field("when", &PlaceTalk::when, TalkConditionFields())
                     .Field("dialogue", &PlaceTalk::dialogue))
          .Field("talkLabel", &PlaceData::talkLabel)
          .Field("zoneCenter", &PlaceData::zoneCenter, Vec3Fields())
          .Field("zoneSize", &PlaceData::zoneSize, Vec3Fields())
          .Check([](const PlaceData& place, RecordCheck& check) {
            // The name becomes part of object paths, which '/' and spaces would break.
            if (!IsObjectName(place.placeName))
              check.Fail("placeName", "must be letters, digits or '_' only, and not empty");
            // Each rule is tested on its own with no early return, so one pass can report several
            // mistakes in the same place.
            if (place.title.empty()) check.Fail("title", "must not be empty");
            // What a panel holds must be what its kind shows, or an author's list goes unseen.
            if (!place.foods.empty() && place.panel != PlacePanel::Canteen &&
                place.panel != PlacePanel::Home)
              check.Fail("foods", "only a Canteen or Home panel shows foods");
            // A group's food the panel does not offer would be a button that shows nothing.
            for (const PlaceFoodGroup& group : place.foodGroups) {
              for (const std::string& food : group.foods) {
                // Paths are compared as exact text. If foods holds just "foods/apel.json", a group
                // that lists "foods/teh.json" is reported with both the path and the group's name,
                // once for each stray food.
                if (std::find(place.foods.begin(), place.foods.end(), food) == place.foods.end())
                  check.Fail("foodGroups",
                             "'" + food + "' of the group '" + group.name + "' is not in foods");
              }
            }
            // The button that shows every card again exists only beside groups, so its label may
            // stay empty without them.
            if (!place.foodGroups.empty() && place.allFoodsLabel.empty())
              check.Fail("allFoodsLabel", "must not be empty when the foods are in groups");
            if (!place.activities.empty() && place.panel != PlacePanel::Activities)
              check.Fail("activities", "only an Activities panel shows activities");
            // One message covers both lists: it names lessons when there are any, even if pages
            // are filled too, and pages otherwise.
            if ((!place.lessons.empty() || !place.pages.empty()) &&
                place.panel != PlacePanel::Library)
              check.Fail(place.lessons.empty() ? "pages" : "lessons",
                         "only a Library panel shows lessons and lesson pages");
            // Leaving both empty is allowed and simply gives the panel no talk button.
            if (!place.dialogue.empty() && !place.talks.empty())
              check.Fail("talks", "a panel plays either its dialogue or its talks; remove one");
            // The first branch that fits plays: one that always fits hides every branch after
            // it, and without one at the end some students would hear nothing.
            for (std::size_t i = 0; i + 1 < place.talks.size(); ++i) {
              // The loop stops before the last talk, which is meant to be without a condition: of
              // three talks it tests the first two. The bound adds 1 to i instead of subtracting
              // from the size, which is unsigned and would wrap round on an empty list. The
              // message counts from 1, so index 0 is "talk 1".
              if (place.talks[i].when.Always())
                check.Fail("talks", "talk " + std::to_string(i + 1) +
                                        " has no 'when', so the talks after it never play; "
                                        "only the last talk goes without one");
            }
            // The test for an empty list has to come first, since back() on an empty vector is
            // undefined.
            if (!place.talks.empty() && !place.talks.back().when.Always())
              check.Fail("talks", "the last talk must have no 'when': it plays when no other fits");
            // A label is required only when something gives the panel that button; the quiz label
            // below follows the same rule.
            if ((!place.dialogue.empty() || !place.talks.empty()) && place.talkLabel.empty())
              check.Fail("talkLabel", "must not be empty when the panel has a dialogue");
            if (!place.quizzes.empty() && place.quizLabel.empty())
              check.Fail("quizLabel", "must not be empty when the panel asks quizzes");
            // Canteen, Activities and Home panels are held to this. Info and Library panels may
            // leave the label empty.
            if (place.panel != PlacePanel::Info && place.panel != PlacePanel::Library &&
                place.actionLabel.empty())
              check.Fail("actionLabel", "must not be empty on a panel with buttons");
            // A zone of no size is never entered: the panel would never open.
            if (!(place.zoneSize.x > 0.0f && place.zoneSize.y > 0.0f && place.zoneSize.z > 0.0f))
              check.Fail("zoneSize", "x, y and z must each be above 0");
          });
  return kind;
}

}  // namespace larivex
