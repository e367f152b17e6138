// The game's own content pack as shipped: each food's calories follow from its nutrients, its
// added sugar and fibre fit in its carbohydrate, its glycemic impact is on the 0..100 scale, its
// picture is there and the canteen offers it; the school schedule points at the day's places. A
// copy of the pack broken one way at a time shows that `larivex check` names the file, the line and
// the field of the fault, so an author can find it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/FoodData.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/assets/ContentCommands.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/assets/Files.h"
#include "scenes/GameScenes.h"
#include "scenes/MainSceneContent.h"
#include "systems/guide/SchoolSchedule.h"
#include "systems/places/PlaceData.h"

namespace larivex {
namespace {

namespace fs = std::filesystem;

const std::string kContent = LARIVEX_SOURCE_DIR "/content";

class ContentPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllRecords();
    library.LoadFolder(kContent);
    for (const ContentError& error : library.errors()) ADD_FAILURE() << error.ToString();
  }

  ContentLibrary library;
};

TEST_F(ContentPackTest, EveryFoodsCaloriesFollowFromItsNutrientsAndItsPictureIsThere) {
  const std::vector<const FoodData*> foods = library.All<FoodData>();
  ASSERT_FALSE(foods.empty());
  for (const FoodData* food : foods) {
    SCOPED_TRACE(food->path());
    // Atwater's factors: 4 kcal per gram of carbohydrate or protein, 9 per gram of fat. Tables
    // measure energy on their own, so a food may stray from them, but not by a third.
    const float fromNutrients =
        4.0f * food->carbohydrates + 4.0f * food->protein + 9.0f * food->fat;
    if (fromNutrients == 0.0f) {
      EXPECT_EQ(food->calories, 0.0f) << "a food without nutrients has no energy";
    } else {
      EXPECT_NEAR(food->calories, fromNutrients, 0.3f * fromNutrients);
    }
    // Added sugar is weighed as sold, and TKPI counts 94 % of table sugar as carbohydrate
    // (teh manis: 25 g of sugar, 23.5 g of carbohydrate). TKPI's carbohydrate holds the fibre.
    EXPECT_LE(0.94f * food->sugar, food->carbohydrates + 0.05f);
    EXPECT_LE(food->fibre, food->carbohydrates);
    EXPECT_GE(food->glycemicImpact, 0.0f);
    EXPECT_LE(food->glycemicImpact, 100.0f);
    // The check lets a new record's empty picture pass; a food the canteen shows needs one.
    EXPECT_FALSE(food->foodName.empty());
    EXPECT_FALSE(food->foodImage.empty());
    EXPECT_TRUE(IsFile(kContent + "/" + food->foodImage)) << food->foodImage;
  }
}

// A place's foods are plain paths, which the check does not follow: a misspelt one only drops
// its card when the day starts.
TEST_F(ContentPackTest, TheCanteenOffersEveryFoodAndNothingElse) {
  std::set<std::string> offered;
  for (const PlaceData* place : library.All<PlaceData>()) {
    for (const std::string& path : place->foods) {
      EXPECT_NE(library.Get<FoodData>(path), nullptr)
          << place->path() << " offers " << path << ", which is no food";
      offered.insert(path);
    }
  }
  for (const FoodData* food : library.All<FoodData>()) {
    EXPECT_EQ(offered.count(food->path()), 1u) << food->path() << " is offered nowhere";
  }
}

// The schedule names its places by placeName, which the check cannot follow either: each period
// points at a place of the day and lies within the day's hours, and the periods the school day
// is told by are all there.
TEST_F(ContentPackTest, TheScheduleTellsTheSchoolDayAtItsPlaces) {
  const MainSceneContent* day = library.Get<MainSceneContent>(MainSceneContent::kPath);
  ASSERT_NE(day, nullptr);
  const SchoolSchedule* schedule = library.Get<SchoolSchedule>(day->schedule);
  ASSERT_NE(schedule, nullptr) << day->schedule;
  std::set<std::string> places;
  for (const std::string& path : day->places)
    if (const PlaceData* place = library.Get<PlaceData>(path)) places.insert(place->placeName);
  const GameTimeController clock;
  std::set<std::string> names;
  for (const SchoolPeriod& period : schedule->periods) {
    SCOPED_TRACE(period.name);
    EXPECT_EQ(places.count(period.place), 1u) << period.place << " is no place of the day";
    EXPECT_GE(ClockMinutes(period.start), clock.startHour * 60);
    EXPECT_LE(ClockMinutes(period.end), day->dayEndHour * 60);
    names.insert(period.name);
  }
  for (const char* name : {"🍳 Sarapan", "🔔 Masuk", "📖 Pelajaran", "☕ Istirahat", "🍱 Makan siang",
                           "⚽ Olahraga", "🎒 Pulang", "🍽️ Makan malam"})
    EXPECT_EQ(names.count(name), 1u) << name;
}

// A copy of the pack in a folder of its own, to break.
class PackCopy {
 public:
  PackCopy() {
    char name[] = "/tmp/larivex-pack-XXXXXX";
    if (mkdtemp(name) == nullptr) return;
    path_ = name;
    fs::copy(kContent, path_, fs::copy_options::recursive);
  }
  ~PackCopy() {
    if (!path_.empty()) fs::remove_all(path_);
  }
  const std::string& path() const { return path_; }

  // Replaces the first `from` in the record at file with `to`; the line `from` stood on, or 0
  // when the record does not hold it.
  int Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::ifstream in(path_ + "/" + file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return 0;
    text.replace(at, from.size(), to);
    std::ofstream(path_ + "/" + file, std::ios::binary | std::ios::trunc) << text;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
  }

 private:
  std::string path_;
};

// What `larivex check DIR` prints on its error stream, line by line, and its exit code.
struct CheckRun {
  int exitCode = 0;
  std::vector<std::string> errors;
};

CheckRun RunCheck(const std::string& dir) {
  RegisterAllRecords();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  CheckRun run;
  run.exitCode = CheckContentCommand(dir);
  std::istringstream lines(testing::internal::GetCapturedStderr());
  testing::internal::GetCapturedStdout();
  for (std::string line; std::getline(lines, line);) run.errors.push_back(line);
  return run;
}

TEST(ContentPackCheckTest, ACopyOfThePackChecksCleanUntilBroken) {
  PackCopy copy;
  ASSERT_FALSE(copy.path().empty());
  const CheckRun run = RunCheck(copy.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, std::vector<std::string>{});
}

TEST(ContentPackCheckTest, EachFaultIsNamedByItsFileLineAndField) {
  struct Case {
    const char* what;
    const char* file;  // the record broken, and the file the error must name
    const char* from;  // replaced in it by `to`; its line is the line the error must name
    const char* to;
    const char* field;
    const char* removed;  // a file deleted from the copy, or empty
  } const cases[] = {
      {"unknown field", "foods/pisang_ambon.json", R"("foodName")", R"("foodNama")", "foodNama",
       ""},
      {"foodId another food holds", "foods/teh_manis.json", R"("foodId": "teh_manis")",
       R"("foodId": "apel")", "foodId", ""},
      {"glycemic impact above 100", "foods/nasi_uduk.json", R"("glycemicImpact": 74)",
       R"("glycemicImpact": 120)", "glycemicImpact", ""},
      {"picture missing", "foods/jeruk_manis.json", R"("foodImage")", R"("foodImage")", "foodImage",
       "images/foods/jeruk_manis.svg"},
      {"answer past the last of three options", "quizzes/olahraga_gula_darah.json",
       R"("correctIndex": 0)", R"("correctIndex": 3)", "correctIndex", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    PackCopy copy;
    ASSERT_FALSE(copy.path().empty());
    const int line = copy.Replace(test.file, test.from, test.to);
    ASSERT_GT(line, 0) << test.file << " no longer holds " << test.from;
    if (*test.removed != '\0') {
      ASSERT_TRUE(fs::remove(copy.path() + "/" + test.removed));
    }

    const CheckRun run = RunCheck(copy.path());
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_FALSE(run.errors.empty());
    const std::string named =
        std::string(test.file) + ":" + std::to_string(line) + ": " + test.field + ": ";
    EXPECT_EQ(run.errors[0].rfind(named, 0), 0u) << run.errors[0] << "\n  expected: " << named;
    // Only the broken record is reported: the fault does not spill into the records around it.
    for (const std::string& error : run.errors) {
      EXPECT_EQ(error.rfind(std::string(test.file) + ":", 0), 0u) << error;
    }
  }
}

}  // namespace
}  // namespace larivex
