#include "systems/places/PlaceData.h"

#include <algorithm>

#include "platform/assets/DescribeRecord.h"
#include "platform/assets/DescribeStruct.h"

namespace larivex {

namespace {

bool IsObjectName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '_') return false;
  }
  return true;
}

DescribeStruct<Vec3> Vec3Fields() {
  DescribeStruct<Vec3> fields;
  fields.Field("x", &Vec3::x).Field("y", &Vec3::y).Field("z", &Vec3::z);
  return fields;
}

}  // namespace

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
          .Field("talkLabel", &PlaceData::talkLabel)
          .Field("zoneCenter", &PlaceData::zoneCenter, Vec3Fields())
          .Field("zoneSize", &PlaceData::zoneSize, Vec3Fields())
          .Check([](const PlaceData& place, RecordCheck& check) {
            // The name becomes part of object paths, which '/' and spaces would break.
            if (!IsObjectName(place.placeName))
              check.Fail("placeName", "must be letters, digits or '_' only, and not empty");
            if (place.title.empty()) check.Fail("title", "must not be empty");
            // What a panel holds must be what its kind shows, or an author's list goes unseen.
            if (!place.foods.empty() && place.panel != PlacePanel::Canteen &&
                place.panel != PlacePanel::Home)
              check.Fail("foods", "only a Canteen or Home panel shows foods");
            // A group's food the panel does not offer would be a button that shows nothing.
            for (const PlaceFoodGroup& group : place.foodGroups) {
              for (const std::string& food : group.foods) {
                if (std::find(place.foods.begin(), place.foods.end(), food) == place.foods.end())
                  check.Fail("foodGroups",
                             "'" + food + "' of the group '" + group.name + "' is not in foods");
              }
            }
            if (!place.foodGroups.empty() && place.allFoodsLabel.empty())
              check.Fail("allFoodsLabel", "must not be empty when the foods are in groups");
            if (!place.activities.empty() && place.panel != PlacePanel::Activities)
              check.Fail("activities", "only an Activities panel shows activities");
            if ((!place.lessons.empty() || !place.pages.empty()) &&
                place.panel != PlacePanel::Library)
              check.Fail(place.lessons.empty() ? "pages" : "lessons",
                         "only a Library panel shows lessons and lesson pages");
            if (!place.dialogue.empty() && place.talkLabel.empty())
              check.Fail("talkLabel", "must not be empty when the panel has a dialogue");
            if (!place.quizzes.empty() && place.quizLabel.empty())
              check.Fail("quizLabel", "must not be empty when the panel asks quizzes");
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
