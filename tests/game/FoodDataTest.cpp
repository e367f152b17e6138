// The food and activity records: every field read, and what `larivex check` refuses in them: a
// glycemic impact outside 0..100, a picture that is not there, and a foodId another food holds.
#include <ftw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "Scripts/FoodData.h"
#include "Scripts/GameRecords.h"
#include "Scripts/StudentActivityData.h"
#include "platform/assets/ContentLibrary.h"

namespace larivex {
namespace {

// A content folder for one test, with the pictures the records below name.
class ContentFolder {
 public:
  // mkdtemp writes the folder's real name over the X's, so the pattern must be an array that can
  // be changed. If it fails, path_ stays empty, which SetUp and the destructor look for.
  ContentFolder() {
    char name[] = "/tmp/larivex-food-XXXXXX";
    path_ = mkdtemp(name) != nullptr ? name : "";
    Write("images/apel.png", "png");
  }
  // An empty path means that no folder was made, so there is nothing to remove.
  ~ContentFolder() {
    if (path_.empty()) return;
    // FTW_DEPTH visits a folder's contents before the folder, which is needed because remove
    // refuses a folder that is not empty. FTW_PHYS keeps the walk from following links out of the
    // folder.
    nftw(
        path_.c_str(),
        [](const char* file, const struct stat*, int, struct FTW*) { return remove(file); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }
  const std::string& path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const {
    // Makes the parent folders from the outside in, as opening a file for writing does not create
    // them: "a/b/c.json" makes "a", then "a/b". A folder that is already there makes mkdir fail,
    // which does no harm, so its result is not read.
    for (std::size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
      mkdir((path_ + "/" + relative.substr(0, slash)).c_str(), 0755);
    }
    std::ofstream(path_ + "/" + relative, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

// A food on three lines: kind, then foodId and foodImage, then the figures.
std::string FoodText(const std::string& id, const std::string& figures = R"("calories": 52)",
                     const std::string& image = "images/apel.png") {
  return "{\"kind\": \"Larivex/Food\",\n\"foodId\": \"" + id + "\", \"foodImage\": \"" + image +
         "\",\n" + figures + "}";
}

// Each error as its full text with file, line and field, in the order the library reports them, so
// a comparison also catches an extra error or a changed order.
std::vector<std::string> ErrorLines(const ContentLibrary& library) {
  std::vector<std::string> lines;
  for (const ContentError& error : library.errors()) lines.push_back(error.ToString());
  return lines;
}

class FoodDataTest : public ::testing::Test {
 protected:
  // The record kinds are registered before anything is loaded. This is SetUp and not a constructor
  // because a fatal assertion cannot be used in a constructor; when it fails here, the test body
  // is skipped.
  void SetUp() override {
    RegisterGameRecords();
    ASSERT_FALSE(folder.path().empty());
    library.SetMediaFolder(folder.path());
  }

  // Declared before the library, so the folder is removed only after the library is gone.
  ContentFolder folder;
  ContentLibrary library;
};

TEST_F(FoodDataTest, ReadsEveryFieldOfAFoodAndAnActivity) {
  ASSERT_TRUE(
      library.LoadTexts({{"foods/apel.json", FoodText("apel", R"("foodName": "Apel", "calories": 52,
          "carbohydrates": 14, "protein": 0.3, "fat": 0.2, "glycemicImpact": 36,
          "metabolicLoad": 5, "portion": 100, "sugar": 2.5, "fibre": 2.4, "drink": true)")},
                         {"activities/belajar.json", R"({"kind": "Larivex/Student Activity",
          "activityId": "belajar", "activityName": "Belajar", "activityIcon": "images/apel.png",
          "calorieBurn": 50, "timeCost": 30, "description": "Belajar di kelas.\nBersama teman."})"}}));
  const FoodData* food = library.Get<FoodData>("foods/apel.json");
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->foodId, "apel");
  EXPECT_EQ(food->foodName, "Apel");
  EXPECT_EQ(food->foodImage, "images/apel.png");
  EXPECT_EQ(food->calories, 52.0f);
  EXPECT_EQ(food->carbohydrates, 14.0f);
  // Compared exactly, against float literals: 0.3f and the double 0.3 are different numbers, so
  // without the suffix this would fail.
  EXPECT_EQ(food->protein, 0.3f);
  EXPECT_EQ(food->fat, 0.2f);
  EXPECT_EQ(food->glycemicImpact, 36.0f);
  EXPECT_EQ(food->metabolicLoad, 5.0f);
  EXPECT_EQ(food->portion, 100.0f);
  EXPECT_EQ(food->sugar, 2.5f);
  EXPECT_EQ(food->fibre, 2.4f);
  EXPECT_TRUE(food->drink);
  const StudentActivityData* activity = library.Get<StudentActivityData>("activities/belajar.json");
  ASSERT_NE(activity, nullptr);
  EXPECT_EQ(activity->activityId, "belajar");
  EXPECT_EQ(activity->activityName, "Belajar");
  EXPECT_EQ(activity->activityIcon, "images/apel.png");
  EXPECT_EQ(activity->calorieBurn, 50.0f);
  EXPECT_EQ(activity->timeCost, 30.0f);
  // In the raw string above, the break is a backslash and an n, which is JSON's escape. Here it is
  // a real line break, so the match shows that the escape was decoded.
  EXPECT_EQ(activity->description, "Belajar di kelas.\nBersama teman.");
}

TEST_F(FoodDataTest, GlycemicImpactFromZeroToAHundredIsKeptAsAuthored) {
  // Both limits belong to the range. These values are exact in binary and to_string writes six
  // decimals, so the text carries them without loss and the comparison below can be exact.
  for (const float impact : {0.0f, 0.5f, 70.0f, 99.5f, 100.0f}) {
    SCOPED_TRACE(impact);
    ContentLibrary fresh;
    const std::string path = "foods/" + std::to_string(impact) + ".json";
    ASSERT_TRUE(
        fresh.LoadText(path, FoodText("x", "\"glycemicImpact\": " + std::to_string(impact), "")));
    EXPECT_EQ(fresh.Get<FoodData>(path)->glycemicImpact, impact);
  }
}

// Each text has one fault, and the whole list of errors is compared, so a second message about the
// same record also fails. The figures -0.5 and 100.5 lie just outside the limits that the test
// above accepts.
TEST_F(FoodDataTest, RefusesWhatAnAuthorMustMend) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // ContentError::ToString of the only error
  } const cases[] = {
      {"impact below 0", FoodText("a", R"("glycemicImpact": -0.5)"),
       "f/r.json:3: glycemicImpact: must be from 0 to 100"},
      {"impact above 100", FoodText("a", R"("glycemicImpact": 100.5)"),
       "f/r.json:3: glycemicImpact: must be from 0 to 100"},
      {"impact far above 100", FoodText("a", R"("glycemicImpact": 250)"),
       "f/r.json:3: glycemicImpact: must be from 0 to 100"},
      {"food picture not there", FoodText("a", R"("calories": 1)", "images/pisang.png"),
       "f/r.json:2: foodImage: no media file 'images/pisang.png' in the content folder"},
      {"food picture outside the folder", FoodText("a", R"("calories": 1)", "../apel.png"),
       "f/r.json:2: foodImage: media path '../apel.png' must be relative to the content folder, "
       "with '/' between folders"},
      {"activity picture not there",
       "{\"kind\": \"Larivex/Student Activity\",\n\"activityIcon\": \"images/lari.png\"}",
       "f/r.json:2: activityIcon: no media file 'images/lari.png' in the content folder"},
      {"portion below 0", FoodText("a", R"("portion": -5)"),
       "f/r.json:3: portion: must be 0 or more"},
      {"added sugar below 0", FoodText("a", R"("sugar": -1)"),
       "f/r.json:3: sugar: must be 0 or more"},
      {"fibre below 0", FoodText("a", R"("fibre": -0.1)"), "f/r.json:3: fibre: must be 0 or more"},
      {"impact as text", FoodText("a", R"("glycemicImpact": "36")"),
       "f/r.json:3: glycemicImpact: expected a number, found a string"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // A new library for each case, so that the errors of one are not counted in the next.
    ContentLibrary fresh;
    // Set before loading, since the pictures are looked up in this folder as the record loads.
    fresh.SetMediaFolder(folder.path());
    EXPECT_FALSE(fresh.LoadText("f/r.json", test.text));
    // A refused record is not kept in part: its path finds nothing.
    EXPECT_EQ(fresh.Find("f/r.json"), nullptr);
    EXPECT_EQ(ErrorLines(fresh), (std::vector<std::string>{test.error}));
  }
}

// The holder of an id is settled by path and not by the order of the list: b_apel is given first,
// yet a_apel keeps the id and both of the others are reported against it. Capital letters count,
// so "Apel" is a different id from "apel".
TEST_F(FoodDataTest, AFoodIdHeldByAnotherFoodIsRefusedNamingBothFiles) {
  EXPECT_FALSE(library.LoadTexts({
      {"foods/b_apel.json", FoodText("apel")},
      {"foods/a_apel.json", FoodText("apel")},
      {"foods/c_apel.json", FoodText("apel")},
      {"foods/kapital.json", FoodText("Apel")},
      // Activities are another kind: the same id is theirs to use, twice over.
      {"activities/a.json", R"({"kind": "Larivex/Student Activity", "activityId": "apel"})"},
      {"activities/b.json", R"({"kind": "Larivex/Student Activity", "activityId": "apel"})"},
  }));
  EXPECT_EQ(ErrorLines(library),
            (std::vector<std::string>{
                "foods/b_apel.json:2: foodId: \"apel\" is also the foodId of foods/a_apel.json:2; "
                "no two Larivex/Food records may share it",
                "foods/c_apel.json:2: foodId: \"apel\" is also the foodId of foods/a_apel.json:2; "
                "no two Larivex/Food records may share it",
            }));
  // LoadTexts returned false, but only the refused records are left out; the ones without a fault
  // can still be used.
  std::vector<std::string> foods;
  for (const FoodData* food : library.All<FoodData>()) foods.push_back(food->path());
  EXPECT_EQ(foods, (std::vector<std::string>{"foods/a_apel.json", "foods/kapital.json"}));
  // Both activities stay, although they share an activityId with each other and with a food.
  EXPECT_EQ(library.All<StudentActivityData>().size(), 2u);
}

TEST_F(FoodDataTest, TheCheckOfAFolderReportsAFoodIdTakenAndAPictureMissing) {
  // What `larivex check content` runs.
  folder.Write("foods/apel.json", FoodText("apel"));
  // In the order of paths, "apel.json" comes before "apel_hijau.json" because '.' sorts before
  // '_', so this is the file that is refused.
  folder.Write("foods/apel_hijau.json", FoodText("apel"));
  folder.Write("foods/pisang.json", FoodText("pisang", R"("calories": 89)", "images/pisang.png"));
  folder.Write("foods/sehat.json", FoodText("sehat", R"("glycemicImpact": 100)"));
  // No media folder is set here. The missing picture is still found, so LoadFolder looks for media
  // in the folder it loads.
  ContentLibrary checked;
  EXPECT_FALSE(checked.LoadFolder(folder.path()));
  EXPECT_EQ(ErrorLines(checked),
            (std::vector<std::string>{
                "foods/apel_hijau.json:2: foodId: \"apel\" is also the foodId of "
                "foods/apel.json:2; no two Larivex/Food records may share it",
                "foods/pisang.json:2: foodImage: no media file 'images/pisang.png' in the "
                "content folder",
            }));
  // Of the four foods, apel and sehat are kept. The picture in the images folder is not counted as
  // a record.
  EXPECT_EQ(checked.size(), 2u);
}

}  // namespace
}  // namespace larivex
