// The yard's places come from their records: what a place record accepts, and how the main
// scene builds the places its content lists, leaving out (and reporting) the ones it cannot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Time/GameTimeController.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/character/TriggerZone.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/MainSceneContent.h"
#include "systems/day/DayIntake.h"
#include "systems/learning/DialogStage.h"
#include "systems/places/PlaceData.h"

namespace larivex {
namespace {

// A place record, one field group a line, so zoneSize (a JSON object) is on line 4.
std::string PlaceText(const std::string& name,
                      const std::string& zoneSize = R"({"x": 1, "y": 2, "z": 3})",
                      const std::string& title = "Kolam") {
  return R"({"kind": "Larivex/Place", "placeName": ")" + name + R"(", "title": ")" + title +
         "\",\n" + R"("description": "Air jernih.", "closeLabel": "Kembali",)" + "\n" +
         R"("zoneCenter": {"x": 4, "y": 1, "z": -2.5},)" + "\n" + R"("zoneSize": )" + zoneSize +
         "}";
}

TEST(PlaceDataTest, ReadsEveryField) {
  // The record kinds are registered before a text naming one is loaded. Some tests call this again
  // for each case in one process, so a repeated call has to be harmless.
  RegisterAllRecords();
  ContentLibrary library;
  ASSERT_TRUE(library.LoadText("places/kolam.json", PlaceText("Pond")));
  const PlaceData* place = library.Get<PlaceData>("places/kolam.json");
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->placeName, "Pond");
  EXPECT_EQ(place->panel, PlacePanel::Info);
  EXPECT_EQ(place->title, "Kolam");
  EXPECT_EQ(place->description, "Air jernih.");
  EXPECT_EQ(place->closeLabel, "Kembali");
  EXPECT_EQ(place->zoneCenter, (Vec3{4.0f, 1.0f, -2.5f}));
  EXPECT_EQ(place->zoneSize, (Vec3{1.0f, 2.0f, 3.0f}));
}

TEST(PlaceDataTest, ReadsALessonsSlidesInOrder) {
  RegisterAllRecords();
  ContentLibrary library;
  // The \n inside the raw string is two characters, a JSON escape that the loader turns into a
  // newline; the \n in the check on the body is already a newline in C++.
  ASSERT_TRUE(library.LoadText("places/p.json", R"({"kind": "Larivex/Place", "panel": "Library",
      "lessons": [{"title": "A", "video": "videos/a.mp4", "slides": [
        {"title": "Satu", "body": "baris\nkedua", "narration": "Halo."},
        {"narration": "Dua."}]},
        {"title": "B", "video": "videos/b.mp4"}]})"));
  const PlaceData* place = library.Get<PlaceData>("places/p.json");
  ASSERT_NE(place, nullptr);
  ASSERT_EQ(place->lessons.size(), 2u);
  const std::vector<LessonSlide>& slides = place->lessons[0].slides;
  ASSERT_EQ(slides.size(), 2u);
  EXPECT_EQ(slides[0].title, "Satu");
  EXPECT_EQ(slides[0].body, "baris\nkedua");
  EXPECT_EQ(slides[0].narration, "Halo.");
  EXPECT_EQ(slides[1].title, "");
  EXPECT_EQ(slides[1].narration, "Dua.");
  EXPECT_TRUE(place->lessons[1].slides.empty());
}

TEST(PlaceDataTest, ReadsTalksWithTheirConditionsAndDialogues) {
  RegisterAllRecords();
  ContentLibrary library;
  // The place comes before the two dialogues it names, yet both links resolve: LoadTexts gets the
  // texts in one call, so a record may name one that comes later. Loaded alone, the place would be
  // refused, as the last refusal case below shows for a talk whose dialogue is absent.
  ASSERT_TRUE(library.LoadTexts({{"places/p.json", R"({"kind": "Larivex/Place", "talks": [
          {"when": {"bloodSugarAtLeast": 140, "bloodSugarBelow": 200, "energyAtLeast": 400,
                    "energyBelow": 900, "eaten": "SugaryOrHighGlycemic",
                    "ateFromGroups": ["Nasi & Mi", "Lauk"]}, "dialogue": "dialogs/a.json"},
          {"dialogue": "dialogs/b.json"}]})"},
                                 {"dialogs/a.json", R"({"kind": "Dialog/DialogData"})"},
                                 {"dialogs/b.json", R"({"kind": "Dialog/DialogData"})"}}));
  const PlaceData* place = library.Get<PlaceData>("places/p.json");
  ASSERT_NE(place, nullptr);
  ASSERT_EQ(place->talks.size(), 2u);
  const TalkCondition& when = place->talks[0].when;
  EXPECT_EQ(when.bloodSugarAtLeast, 140.0f);
  EXPECT_EQ(when.bloodSugarBelow, 200.0f);
  EXPECT_EQ(when.energyAtLeast, 400.0f);
  EXPECT_EQ(when.energyBelow, 900.0f);
  EXPECT_EQ(when.eaten, TalkMeal::SugaryOrHighGlycemic);
  EXPECT_EQ(when.ateFromGroups, (std::vector<std::string>{"Nasi & Mi", "Lauk"}));
  // Always() tells whether a talk's condition tests nothing. It is false with the six tests set
  // here and true for the second talk, whose record has no 'when' at all.
  EXPECT_FALSE(when.Always());
  EXPECT_EQ(place->talks[0].dialogue, library.Get<DialogData>("dialogs/a.json"));
  EXPECT_TRUE(place->talks[1].when.Always());
  EXPECT_EQ(place->talks[1].dialogue, library.Get<DialogData>("dialogs/b.json"));
}

TEST(PlaceDataTest, RefusesWhatWouldMakeAPlaceThatCannotBeFoundOrOpened) {
  RegisterAllRecords();
  // Each text breaks exactly one rule, since the loop expects a single error. A new case must
  // therefore obey all the other rules: the cases about a condition close with an empty talk, for
  // instance, because the last talk must have no 'when'.
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // ContentError::ToString of the only error
  } const cases[] = {
      {"zone of no width", PlaceText("Pond", R"({"x": 0, "y": 2, "z": 3})"),
       "places/p.json:4: zoneSize: x, y and z must each be above 0"},
      {"zone of negative height", PlaceText("Pond", R"({"x": 1, "y": -2, "z": 3})"),
       "places/p.json:4: zoneSize: x, y and z must each be above 0"},
      {"zone of no depth", PlaceText("Pond", R"({"x": 1, "y": 2, "z": 0})"),
       "places/p.json:4: zoneSize: x, y and z must each be above 0"},
      {"empty title", PlaceText("Pond", R"({"x": 1, "y": 2, "z": 3})", ""),
       "places/p.json:1: title: must not be empty"},
      {"empty name", PlaceText(""),
       "places/p.json:1: placeName: must be letters, digits or '_' only, and not empty"},
      {"name that splits a path", PlaceText("Pond/Deep"),
       "places/p.json:1: placeName: must be letters, digits or '_' only, and not empty"},
      {"unknown panel", R"({"kind": "Larivex/Place", "panel": "Shop"})",
       "places/p.json:1: panel: expected one of Info, Canteen, Activities, Home, Library, found "
       "'Shop'"},
      {"lessons outside a library",
       R"({"kind": "Larivex/Place", "lessons": [{"title": "A", "video": "videos/a.mp4"}]})",
       "places/p.json:1: lessons: only a Library panel shows lessons and lesson pages"},
      {"lesson without a title",
       R"({"kind": "Larivex/Place", "panel": "Library", "lessons": [
           {"title": "A", "video": "videos/a.mp4"}, {"video": "videos/b.mp4"}]})",
       "places/p.json:2: lessons[1].title: must not be empty"},
      {"lesson without a video",
       R"({"kind": "Larivex/Place", "panel": "Library", "lessons": [{"title": "A"}]})",
       "places/p.json:1: lessons[0].video: must not be empty"},
      {"slide without a narration",
       R"({"kind": "Larivex/Place", "panel": "Library", "lessons": [{"title": "A",
           "video": "videos/a.mp4", "slides": [{"narration": "Ya."}, {"title": "Diam"}]}]})",
       "places/p.json:2: lessons[0].slides[1].narration: must not be empty"},
      {"group with a food the panel does not offer",
       R"({"kind": "Larivex/Place", "panel": "Canteen", "actionLabel": "Makan",
           "foods": ["foods/a.json"], "foodGroups": [{"name": "Buah", "foods": ["foods/a.json",
           "foods/b.json"]}]})",
       "places/p.json:2: foodGroups: 'foods/b.json' of the group 'Buah' is not in foods"},
      {"group without a name",
       R"({"kind": "Larivex/Place", "panel": "Canteen", "actionLabel": "Makan",
           "foods": ["foods/a.json"], "foodGroups": [{"foods": ["foods/a.json"]}]})",
       "places/p.json:2: foodGroups[0].name: must not be empty"},
      {"group of no foods",
       R"({"kind": "Larivex/Place", "panel": "Canteen", "actionLabel": "Makan",
           "foods": ["foods/a.json"], "foodGroups": [{"name": "Buah", "foods": []}]})",
       "places/p.json:2: foodGroups[0].foods: must not be empty"},
      {"groups without the button that shows them all",
       R"({"kind": "Larivex/Place", "panel": "Canteen", "actionLabel": "Makan",
           "foods": ["foods/a.json"], "allFoodsLabel": "",
           "foodGroups": [{"name": "Buah", "foods": ["foods/a.json"]}]})",
       "places/p.json:2: allFoodsLabel: must not be empty when the foods are in groups"},
      {"talk without a label",
       R"({"kind": "Larivex/Place", "dialogue": "dialogs/d.json", "talkLabel": ""})",
       "places/p.json:1: talkLabel: must not be empty when the panel has a dialogue"},
      {"talks without a label", R"({"kind": "Larivex/Place", "talks": [{}], "talkLabel": ""})",
       "places/p.json:1: talkLabel: must not be empty when the panel has a dialogue"},
      {"a dialogue and talks",
       R"({"kind": "Larivex/Place", "dialogue": "dialogs/d.json", "talks": [{}]})",
       "places/p.json:1: talks: a panel plays either its dialogue or its talks; remove one"},
      {"no talk for when none fits",
       R"({"kind": "Larivex/Place", "talks": [{"when": {"eaten": "Nothing"}},
           {"when": {"energyBelow": 400}}]})",
       "places/p.json:1: talks: the last talk must have no 'when': it plays when no other fits"},
      {"a talk for always before the last",
       R"({"kind": "Larivex/Place", "talks": [{"when": {}}, {"when": {"eaten": "Nothing"}}, {}]})",
       "places/p.json:1: talks: talk 1 has no 'when', so the talks after it never play; only the "
       "last talk goes without one"},
      {"a test the conditions do not know",
       R"({"kind": "Larivex/Place", "talks": [{"when": {"energyBellow": 400}}, {}]})",
       "places/p.json:1: talks[0].when.energyBellow: unknown field; did you mean "
       "'energyBelow'?"},
      {"a meal the conditions do not know",
       R"({"kind": "Larivex/Place", "talks": [{"when": {"eaten": "Sweet"}}, {}]})",
       "places/p.json:1: talks[0].when.eaten: expected one of Any, Nothing, OnlySweetDrinks, "
       "SugaryOrHighGlycemic, found 'Sweet'"},
      {"a level as text",
       R"({"kind": "Larivex/Place", "talks": [{"when": {"energyBelow": "400"}}, {}]})",
       "places/p.json:1: talks[0].when.energyBelow: expected a number, found a string"},
      {"blood sugar over the vital's top",
       R"({"kind": "Larivex/Place", "talks": [{"when": {"bloodSugarAtLeast": 250}}, {}]})",
       "places/p.json:1: talks[0].when.bloodSugarAtLeast: must be 0 (no test) or from 50 to 200 "
       "mg/dL"},
      {"blood sugar under the vital's bottom",
       R"({"kind": "Larivex/Place", "talks": [{"when": {"bloodSugarBelow": 40}}, {}]})",
       "places/p.json:1: talks[0].when.bloodSugarBelow: must be 0 (no test) or from 50 to 200 "
       "mg/dL"},
      {"negative energy",
       R"({"kind": "Larivex/Place", "talks": [{"when": {"energyAtLeast": -1}}, {}]})",
       "places/p.json:1: talks[0].when.energyAtLeast: must be 0 (no test) or from 0 to 3000 kcal"},
      {"energy over the vital's top",
       R"({"kind": "Larivex/Place", "talks": [{"when": {"energyBelow": 3001}}, {}]})",
       "places/p.json:1: talks[0].when.energyBelow: must be 0 (no test) or from 0 to 3000 kcal"},
      {"a blood sugar range no value meets",
       R"({"kind": "Larivex/Place", "talks": [
           {"when": {"bloodSugarAtLeast": 140, "bloodSugarBelow": 140}}, {}]})",
       "places/p.json:2: talks[0].when.bloodSugarBelow: must be above the AtLeast level beside "
       "it, or no value meets both"},
      {"an energy range no value meets",
       R"({"kind": "Larivex/Place", "talks": [
           {"when": {"energyAtLeast": 500, "energyBelow": 400}}, {}]})",
       "places/p.json:2: talks[0].when.energyBelow: must be above the AtLeast level beside "
       "it, or no value meets both"},
      {"a group without a name",
       R"({"kind": "Larivex/Place", "talks": [{"when": {"ateFromGroups": ["Lauk", ""]}}, {}]})",
       "places/p.json:1: talks[0].when.ateFromGroups: a group's name must not be empty"},
      {"a talk whose dialogue is not there",
       R"({"kind": "Larivex/Place", "talks": [{"dialogue": "dialogs/hilang.json"}]})",
       "places/p.json:1: talks[0].dialogue: no record 'dialogs/hilang.json'"},
  };
  // AtLeast lets its own value in and Below keeps its own out, so 140 with 140 is an empty range,
  // as is 500 with 400, and both are refused. A level of 0 means no test, so the lowest blood
  // sugar that can be tested is 50 and a level of 40 is an error.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ContentLibrary library;
    // The empty talks in these texts bring no error of their own although they have no dialogue;
    // the main scene reports and drops such talks later. A talk that names an absent dialogue is
    // refused here, while the place's own dialogue field may name one without an error at this
    // stage.
    EXPECT_FALSE(library.LoadText("places/p.json", test.text));
    EXPECT_EQ(library.Find("places/p.json"), nullptr);
    ASSERT_EQ(library.errors().size(), 1u);
    EXPECT_EQ(library.errors()[0].ToString(), test.error);
  }
}

// The main scene built over content of its own.
class MainScenePlacesTest : public ::testing::Test {
 protected:
  // Brings the scene up in the order it needs: kinds registered, texts loaded, content handed to
  // the engine, scenes registered, then MainScene loaded. The ASSERT at the end leaves just this
  // method when it fails, so the test body goes on to its own checks, where a Find may then give
  // null.
  void Build(std::vector<ContentLibrary::Source> sources) {
    RegisterAllRecords();
    // The result is left unread because some tests put a broken record in on purpose and check
    // what the scene makes of the rest.
    library.LoadTexts(std::move(sources));
    engine.SetContent(&library);
    RegisterGameScenes(engine);
    // Cleared right before the load, so SceneErrors() sees what building the scene logs and
    // nothing from the steps above.
    log.Clear();
    ASSERT_TRUE(engine.LoadSceneNow("MainScene"));
  }
  // Names come in child order, which lets the tests check the order of panels, zones and buttons
  // as well as their presence. The path must exist, since the found object is used without a null
  // check.
  std::vector<std::string> ChildNames(const char* path) {
    std::vector<std::string> names;
    for (const auto& child : engine.Find(path)->children()) names.push_back(child->name());
    return names;
  }
  std::vector<std::string> SceneErrors() {
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines())
      if (line.rfind("MainScene:", 0) == 0) lines.push_back(line);
    return lines;
  }
  std::string TextAt(const std::string& path) {
    return engine.Find(path)->GetComponent<Text>()->text();
  }
  // Asks about the whole chain of parents: an object whose own flag is on still counts as hidden
  // under a closed parent.
  bool Shown(const std::string& path) { return engine.Find(path)->activeInHierarchy(); }
  bool Click(const std::string& path) { return engine.Find(path)->GetComponent<Button>()->Click(); }

  // Members are destroyed in reverse order, so the engine goes first, while the library it was
  // given by pointer and the log are still alive. Moving the engine above them would break that.
  CaptureLogSink log;
  ContentLibrary library;
  Engine engine;
};

TEST_F(MainScenePlacesTest, BuildsTheListedPlacesInOrderAndLeavesOutTheOnesItCannot) {
  // Of the six listed places two are built. The hilang record does not exist, rusak has a zone of
  // width 0 and was refused at load, jalan is a quest, and kolam_lagi repeats the name Pond, which
  // the earlier kolam already took. Gudang comes after all four and is still built, so one bad
  // entry does not stop the rest.
  Build(
      {{"scenes/main.json", R"({"kind": "Larivex/Scene/Main", "questPanelTitle": "Tugas",
            "places": ["places/kolam.json", "places/hilang.json", "places/rusak.json",
                       "quests/jalan.json", "places/kolam_lagi.json", "places/gudang.json"]})"},
       {"places/kolam.json", PlaceText("Pond")},
       {"places/rusak.json", PlaceText("Broken", R"({"x": 0, "y": 2, "z": 3})")},
       {"places/kolam_lagi.json", PlaceText("Pond", R"({"x": 1, "y": 2, "z": 3})", "Kolam Kedua")},
       {"places/gudang.json", PlaceText("Shed", R"({"x": 2, "y": 2, "z": 2})", "Gudang")},
       {"quests/jalan.json", R"({"kind": "Larivex/Quest", "targetValue": 1})"}});

  // Objects are named after placeName, not after the file or the title, with Panel or Zone added.
  // Two places with one placeName would therefore end up with the same paths.
  EXPECT_EQ(ChildNames("Canvas/Places"), (std::vector<std::string>{"PondPanel", "ShedPanel"}));
  EXPECT_EQ(ChildNames("World/Zones"), (std::vector<std::string>{"PondZone", "ShedZone"}));
  // The errors follow the order of the places list. An absent record and one refused at load get
  // different texts, so the scene has to tell them apart although neither can be fetched from the
  // library.
  EXPECT_EQ(SceneErrors(),
            (std::vector<std::string>{
                "MainScene: scenes/main.json lists the place 'places/hilang.json', but there is "
                "no such record; the place is left out",
                "MainScene: scenes/main.json lists the place 'places/rusak.json', but it has "
                "errors and was not loaded; the place is left out",
                "MainScene: scenes/main.json lists the place 'quests/jalan.json', but it is a "
                "Larivex/Quest; the place is left out",
                "MainScene: places/kolam_lagi.json is a second place named 'Pond'; the place is "
                "left out"}));

  // Every text and the zone come from the record.
  EXPECT_EQ(TextAt("Canvas/Places/PondPanel/Title"), "Kolam");
  EXPECT_EQ(TextAt("Canvas/Places/PondPanel/Description"), "Air jernih.");
  EXPECT_EQ(TextAt("Canvas/Places/PondPanel/CloseButton/Label"), "Kembali");
  EXPECT_EQ(TextAt("Canvas/Places/ShedPanel/Title"), "Gudang");
  EXPECT_EQ(TextAt("Canvas/QuestPanel/QuestTitle"), "Tugas");
  const TriggerZone* zone = engine.Find("World/Zones/ShedZone")->GetComponent<TriggerZone>();
  EXPECT_EQ(zone->center, (Vec3{4.0f, 1.0f, -2.5f}));
  EXPECT_EQ(zone->size, (Vec3{2.0f, 2.0f, 2.0f}));
  EXPECT_FALSE(engine.Find("Canvas/Places/ShedPanel")->activeSelf());
}

// A talk button only for a dialogue that is there; the others are reported and left out.
TEST_F(MainScenePlacesTest, APlaceTalksOnlyWithADialogueThatIsThere) {
  const std::string dialog = R"({"kind": "Dialog/DialogData", "dialogLines": [
      {"speakerSide": "Right", "characterName": "Bu Sari", "dialogText": "Halo."}]})";
  // Three ways to name a dialogue: a real one, a path with no record, and a record of another
  // kind. A bad link in this field costs the place its talk button but not its panel, unlike an
  // absent dialogue inside talks, for which the library refuses the whole place.
  Build({{"scenes/main.json", R"({"kind": "Larivex/Scene/Main",
            "places": ["places/a.json", "places/b.json", "places/c.json"]})"},
         {"places/a.json", R"({"kind": "Larivex/Place", "placeName": "Clinic",
            "dialogue": "dialogs/d.json", "talkLabel": "Tanya"})"},
         {"places/b.json", R"({"kind": "Larivex/Place", "placeName": "Lost",
            "dialogue": "dialogs/hilang.json"})"},
         {"places/c.json", R"({"kind": "Larivex/Place", "placeName": "Wrong",
            "dialogue": "places/a.json"})"},
         {"dialogs/d.json", dialog}});
  EXPECT_EQ(TextAt("Canvas/Places/ClinicPanel/TalkButton/Label"), "Tanya");
  EXPECT_EQ(engine.Find("Canvas/Places/LostPanel/TalkButton"), nullptr);
  EXPECT_EQ(engine.Find("Canvas/Places/WrongPanel/TalkButton"), nullptr);
  EXPECT_EQ(SceneErrors(),
            (std::vector<std::string>{
                "MainScene: places/b.json lists the dialogue 'dialogs/hilang.json', but there is "
                "no such record; the dialogue is left out",
                "MainScene: places/c.json lists the dialogue 'places/a.json', but it is a "
                "Larivex/Place; the dialogue is left out"}));
}

// A place with talks plays the one that fits the student when the button is pressed; a talk
// without its dialogue, or naming a food group no place of the day has, is reported and left
// out (a place left with none has no talk button), and the groups may be another place's.
TEST_F(MainScenePlacesTest, APlacesTalkIsTheOneThatFitsTheStudentNow) {
  const auto dialog = [](const char* line) {
    return std::string(R"({"kind": "Dialog/DialogData", "dialogLines": [
        {"speakerSide": "Left", "characterName": "Kamu", "dialogText": ")") +
           line + "\"}]}";
  };
  // The Clinic keeps two of its four talks. 'Kue' is a group of no place, and the second talk has
  // no dialogue. 'Buah' stays although it belongs to the canteen, which is listed after the
  // Clinic, so a talk cannot be judged by just the places that come before its own.
  Build({{"scenes/main.json", R"({"kind": "Larivex/Scene/Main",
            "places": ["places/uks.json", "places/kantin.json", "places/sepi.json"]})"},
         {"places/sepi.json", R"({"kind": "Larivex/Place", "placeName": "Quiet",
            "talks": [{}]})"},
         {"places/uks.json", R"({"kind": "Larivex/Place", "placeName": "Clinic", "talks": [
            {"when": {"ateFromGroups": ["Kue"]}, "dialogue": "dialogs/kue.json"},
            {"when": {"eaten": "Nothing"}},
            {"when": {"ateFromGroups": ["Buah"]}, "dialogue": "dialogs/buah.json"},
            {"dialogue": "dialogs/lain.json"}]})"},
         {"places/kantin.json", R"({"kind": "Larivex/Place", "placeName": "Canteen",
            "panel": "Canteen", "actionLabel": "Makan", "foods": ["foods/apel.json"],
            "foodGroups": [{"name": "Buah", "foods": ["foods/apel.json"]}]})"},
         {"foods/apel.json", R"({"kind": "Larivex/Food", "foodId": "apel", "calories": 58,
            "carbohydrates": 14.9, "protein": 0.3, "fat": 0.4, "glycemicImpact": 36})"},
         {"dialogs/kue.json", dialog("Kue.")},
         {"dialogs/buah.json", dialog("Buah.")},
         {"dialogs/lain.json", dialog("Lain.")}});
  // Talks are counted from 1 by their position in the record, and leaving the first out does not
  // renumber the next: the one without a dialogue is still talk 2.
  EXPECT_EQ(SceneErrors(),
            (std::vector<std::string>{
                "MainScene: places/uks.json talk 1 names the food group 'Kue', which no place of "
                "the day has; the talk is left out",
                "MainScene: places/uks.json talk 2 has no dialogue; the talk is left out",
                "MainScene: places/sepi.json talk 1 has no dialogue; the talk is left out"}));
  // With every talk left out there is nothing to ask.
  EXPECT_EQ(engine.Find("Canvas/Places/QuietPanel/TalkButton"), nullptr);
  const DialogStage* stage = engine.Find("Conversations")->GetComponent<DialogStage>();
  // Gives the dialogue of the stage's current player, or null while there is no player. The player
  // is asked for anew at each call, so nothing is held over from the first conversation to the
  // second.
  const auto heard = [&] { return stage->player() ? stage->player()->dialogData : nullptr; };
  engine.Find("Canvas/Places/ClinicPanel")->SetActive(true);
  ASSERT_TRUE(Click("Canvas/Places/ClinicPanel/TalkButton"));
  engine.RunFrame(1.0f / 60.0f);
  // Nothing has been eaten, so the 'Buah' talk does not fit and the choice falls to the last one,
  // which has no condition. The talk for 'Nothing' would have fitted, but it was left out for want
  // of a dialogue.
  EXPECT_EQ(heard(), library.Get<DialogData>("dialogs/lain.json"));

  // The apple goes straight to DayIntake, without the canteen's panel. It is in the canteen's
  // group 'Buah', so the same button now picks that talk: the choice is made at the press, not
  // when the scene is built. The unconditional talk fits too but comes later, so the first fit
  // wins.
  engine.Find("GameSystems")
      ->GetComponent<DayIntake>()
      ->FoodEaten(*library.Get<FoodData>("foods/apel.json"));
  ASSERT_TRUE(Click("Canvas/Places/ClinicPanel/TalkButton"));
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(heard(), library.Get<DialogData>("dialogs/buah.json"));
}

TEST_F(MainScenePlacesTest, WithoutItsContentTheDayHasNoPlacesAndSaysSo) {
  // There is no record at all, yet the scene still loads, as Build asserts; the result is an empty
  // day with a single error line, not a failed load.
  Build({});
  EXPECT_TRUE(ChildNames("Canvas/Places").empty());
  EXPECT_TRUE(ChildNames("World/Zones").empty());
  EXPECT_FALSE(Shown("Canvas/PlacesMenu"));
  EXPECT_EQ(SceneErrors(), (std::vector<std::string>{
                               "MainScene: no scenes/main.json in the content folder; the day "
                               "has no quests and no places"}));
  EXPECT_EQ(TextAt("Canvas/QuestPanel/QuestTitle"), "Misi Hari Ini");
}

// The day's length is the content's; one shorter than a minute is refused with the file,
// and the day keeps its own length.
TEST(MainSceneDayTest, TheDayLastsAsLongAsTheContentSaysWithinReason) {
  const struct {
    const char* dayDuration;
    float seconds;
    bool refused;
  } cases[] = {{"300", 300.0f, false},
               {"60", 60.0f, false},
               {"59.5", 1200.0f, true},
               {"0", 1200.0f, true},
               {"-600", 1200.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dayDuration);
    CaptureLogSink log;
    RegisterAllRecords();
    ContentLibrary library;
    library.LoadTexts(
        {{"scenes/main.json",
          std::string(R"({"kind": "Larivex/Scene/Main", "dayDuration": )") + c.dayDuration + "}"}});
    // Sixty itself passes and 59.5 does not. Zero and -600 are caught by the same lower limit,
    // with the same message.
    ASSERT_EQ(library.errors().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(library.errors()[0].ToString(),
                "scenes/main.json:1: dayDuration: must be at least 60 seconds");
    }
    Engine engine;
    engine.SetContent(&library);
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene"));
    const GameTimeController* clock =
        engine.Find("GameSystems")->GetComponent<GameTimeController>();
    ASSERT_NE(clock, nullptr);
    // 1200 seconds is the length the day has when no length from the content was accepted; a
    // refused number is not raised to 60.
    EXPECT_EQ(clock->dayDuration, c.seconds);
  }
}

// A text the scene writes around a number, with no place for the number, shows the words alone:
// the check warns, naming the field, and the record is still used.
TEST(MainSceneDayTest, WarnsOfATextWithNoPlaceForItsNumber) {
  const struct {
    const char* field;
    const char* text;
    const char* warning;  // empty: none
  } cases[] = {
      {"timeLeftText", "Sisa {0} menit", ""},
      {"timeLeftText", "Sisa {0:000} menit", ""},
      {"timeLeftText", "Sisa {O} menit", "has no {0}, so the minutes left never shows"},
      {"timeLeftText", "Sisa {1} detik", "has no {0}, so the minutes left never shows"},
      {"dayLabel", "Hari {0}", ""},
      {"dayLabel", "Hari", "has no {0}, so the day's number never shows"},
      {"quizConsistencyText", "+{0} Konsistensi", ""},
      {"quizConsistencyText", "+ Konsistensi", "has no {0}, so the consistency earned never shows"},
  };
  // A format after the index, as in {0:000}, still counts as a place for the number. The letter O
  // in {O} and the other index in {1} do not, and both give the same warning.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + ": " + c.text);
    RegisterAllRecords();
    ContentLibrary library;
    ASSERT_TRUE(
        library.LoadText("scenes/main.json", std::string("{\"kind\": \"Larivex/Scene/Main\",\n\"") +
                                                 c.field + "\": \"" + c.text + "\"}"));
    EXPECT_NE(library.Get<MainSceneContent>("scenes/main.json"), nullptr);
    std::vector<std::string> warnings;
    for (const ContentError& warning : library.warnings()) warnings.push_back(warning.ToString());
    // An empty warning stands for an empty list. The whole list is compared, so the fields this
    // text leaves out must give no warning either.
    const std::vector<std::string> expected =
        *c.warning == '\0' ? std::vector<std::string>{}
                           : std::vector<std::string>{std::string("scenes/main.json:2: ") +
                                                      c.field + ": " + c.warning};
    EXPECT_EQ(warnings, expected);
  }
}

// The places menu lists the places that were built, not the ones the content names, so a
// place left out in between shifts no choice onto the wrong panel.
TEST_F(MainScenePlacesTest, TheMenuListsTheBuiltPlacesAndOpensTheOneChosen) {
  // Counted from 0, the content has Pond 0, the absent hilang 1, Shed 2 and Garden 3, while the
  // built places are Pond 0, Shed 1 and Garden 2. A menu that kept the content's numbers would
  // send Shed's 2 to Garden.
  Build({{"scenes/main.json", R"({"kind": "Larivex/Scene/Main", "placesMenuLabel": "Peta",
            "places": ["places/kolam.json", "places/hilang.json", "places/gudang.json",
                       "places/kebun.json"]})"},
         {"places/kolam.json", PlaceText("Pond")},
         {"places/gudang.json", PlaceText("Shed", R"({"x": 2, "y": 2, "z": 2})", "Gudang")},
         {"places/kebun.json", PlaceText("Garden", R"({"x": 2, "y": 2, "z": 2})", "Kebun")}});

  EXPECT_TRUE(Shown("Canvas/PlacesMenu"));
  EXPECT_EQ(TextAt("Canvas/PlacesMenu/MenuButton/Label"), "Peta");
  EXPECT_EQ(ChildNames("Canvas/PlacesMenu/List"),
            (std::vector<std::string>{"PondButton", "ShedButton", "GardenButton"}));
  EXPECT_EQ(TextAt("Canvas/PlacesMenu/List/ShedButton/Label"), "Gudang");
  EXPECT_FALSE(Shown("Canvas/PlacesMenu/List"));

  // The button folds the list out and back.
  ASSERT_TRUE(Click("Canvas/PlacesMenu/MenuButton"));
  EXPECT_TRUE(Shown("Canvas/PlacesMenu/List"));
  ASSERT_TRUE(Click("Canvas/PlacesMenu/MenuButton"));
  EXPECT_FALSE(Shown("Canvas/PlacesMenu/List"));

  ASSERT_TRUE(Click("Canvas/PlacesMenu/MenuButton"));
  ASSERT_TRUE(Click("Canvas/PlacesMenu/List/ShedButton"));
  // Choosing a place also folds the list, which is why the menu button is pressed again before the
  // next choice.
  EXPECT_FALSE(Shown("Canvas/PlacesMenu/List"));
  EXPECT_EQ(std::vector<bool>({Shown("Canvas/Places/PondPanel"), Shown("Canvas/Places/ShedPanel"),
                               Shown("Canvas/Places/GardenPanel")}),
            std::vector<bool>({false, true, false}));

  // Another choice takes the place of the first; the last place is reachable too.
  ASSERT_TRUE(Click("Canvas/PlacesMenu/MenuButton"));
  // Garden is chosen while Shed is still open and nothing here closes Shed, so the choice itself
  // has to.
  ASSERT_TRUE(Click("Canvas/PlacesMenu/List/GardenButton"));
  EXPECT_EQ(std::vector<bool>({Shown("Canvas/Places/PondPanel"), Shown("Canvas/Places/ShedPanel"),
                               Shown("Canvas/Places/GardenPanel")}),
            std::vector<bool>({false, false, true}));
}

}  // namespace
}  // namespace larivex
