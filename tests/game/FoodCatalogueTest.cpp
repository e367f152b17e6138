// The food catalogue: the saved pick of each food and its key, the card's texts, the picks a
// card restores into the player record (each food counted once), the toggle, a scene wired
// short, and picks that survive a restart, or a corrupted file, of the saved preferences.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/FoodCardUI.h"
#include "Scripts/FoodData.h"
#include "Scripts/FoodListUI.h"
#include "Scripts/FoodPrefHelper.h"
#include "Scripts/GameRecords.h"
#include "Scripts/PlayerManager.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/headless/FilePreferenceStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace larivex {
namespace {

namespace fs = std::filesystem;

// Sprites are compared as path strings, so no image file is opened by these checks. MakeCard gives
// both paths to each card it wires.
constexpr const char* kPickedIcon = "images/ui/dipilih.png";
constexpr const char* kUnpickedIcon = "images/ui/belum.png";

// The display name and the picture path are derived from the id: "roti" gives "Makanan roti" and
// "images/foods/roti.png". The name is built before id is moved away, and the path reads
// food.foodId because id is no longer usable by then.
FoodData Food(std::string id, float calories, float carbohydrates = 0.0f, float protein = 0.0f,
              float fat = 0.0f) {
  FoodData food;
  food.foodName = "Makanan " + id;
  food.foodId = std::move(id);
  food.foodImage = "images/foods/" + food.foodId + ".png";
  food.calories = calories;
  food.carbohydrates = carbohydrates;
  food.protein = protein;
  food.fat = fat;
  return food;
}

// A card as a scene authors its template: widgets below, wired to the card's FoodCardUI.
Object& MakeCard(Object& card, bool withToggleWidgets = true) {
  FoodCardUI& ui = card.AddComponent<FoodCardUI>();
  ui.foodImage = &card.CreateChild("Picture").AddComponent<Image>();
  ui.foodNameText = &card.CreateChild("Name").AddComponent<Text>();
  ui.caloriesText = &card.CreateChild("Calories").AddComponent<Text>();
  ui.carbText = &card.CreateChild("Carbohydrates").AddComponent<Text>();
  ui.proteinText = &card.CreateChild("Protein").AddComponent<Text>();
  ui.fatText = &card.CreateChild("Fat").AddComponent<Text>();
  Object& button = card.CreateChild("Select");
  ui.selectButton = &button.AddComponent<Button>();
  // Without these two widgets buttonText and iconImage stay null, so Canteen's button() and icon()
  // must not be called on such a card.
  if (withToggleWidgets) {
    // The label hangs below the button, not directly below the card, so its grandparent is the
    // card. The test on card order relies on this depth.
    ui.buttonText = &button.CreateChild("Label").AddComponent<Text>();
    ui.iconImage = &card.CreateChild("Icon").AddComponent<Image>();
  }
  ui.enabledSprite = kPickedIcon;
  ui.disabledSprite = kUnpickedIcon;
  return card;
}

// A scene with a player manager and, when asked, food catalogues; the saved preferences are
// whatever store the platform of the moment holds.
class Canteen {
 public:
  // Clears the static Instance first, because one test may build several canteens and a manager
  // from an earlier one must not be found. Without a manager players stays null, and record() may
  // not be called.
  explicit Canteen(bool withPlayerManager = true) {
    PlayerManager::Instance = nullptr;
    if (withPlayerManager) {
      players = &engine.CreateObject("PlayerManager").AddComponent<PlayerManager>();
      players->InitPlayer("Ana", 480.0f);
    }
  }

  // A catalogue of foods; its cards are made in the next frame.
  FoodListUI& AddCatalogue(std::vector<const FoodData*> foods, bool withToggleWidgets = true) {
    // The batch lasts until the function returns, so it spans the creation of the panel and the
    // wiring of all three list fields.
    Engine::Batch batch(engine);
    // The number comes from the catalogues added so far, giving Canteen1, Canteen2 and so on. The
    // expected log lines contain these names, so the order of AddCatalogue calls matters.
    Object& panel = engine.CreateObject("Canteen" + std::to_string(lists.size() + 1));
    FoodListUI& list = panel.AddComponent<FoodListUI>();
    list.foodList = std::move(foods);
    list.contentParent = &panel.CreateChild("Cards");
    list.foodCardTemplate =
        MakeCard(engine.CreateTemplate("FoodCard"), withToggleWidgets).GetComponent<FoodCardUI>();
    lists.push_back(&list);
    return list;
  }
  // Runs one frame, so the cards exist when this returns. Use AddCatalogue alone when the wiring
  // has to be altered before the cards are made.
  FoodListUI& ShowCatalogue(std::vector<const FoodData*> foods) {
    FoodListUI& list = AddCatalogue(std::move(foods));
    engine.RunFrame(0.1f);
    return list;
  }

  // The index-th card of the last catalogue; a stand-in, and a failure, when it has none.
  FoodCardUI& card(int index) {
    const Object* found = lists.back()->contentParent->child(index);
    if (found != nullptr && found->GetComponent<FoodCardUI>() != nullptr)
      return *found->GetComponent<FoodCardUI>();
    ADD_FAILURE() << "the catalogue has no card " << index;
    // Made once and kept, so that a test with a wrong index reports a failure and goes on instead
    // of dereferencing null.
    if (standIn == nullptr)
      standIn = MakeCard(engine.CreateTemplate("StandIn")).GetComponent<FoodCardUI>();
    return *standIn;
  }
  std::string button(int index) { return card(index).buttonText->text(); }
  std::string icon(int index) { return card(index).iconImage->sprite(); }
  PlayerData& record() const { return *players->playerData; }

  Engine engine;
  PlayerManager* players = nullptr;
  std::vector<FoodListUI*> lists;
  FoodCardUI* standIn = nullptr;
};

// Members are built in order, so the platform with its preferences and the log sink are in place
// before the canteen makes its scene, and they outlast it on the way down.
class FoodCatalogueTest : public ::testing::Test {
 protected:
  PreferenceStore& store() { return platform.preferences(); }
  // The default of -1 tells a missing key apart from a stored 0, which is a cancelled pick.
  int Stored(const std::string& key) { return store().GetInt(key, -1); }

  HeadlessPlatform platform;
  CaptureLogSink log;
  Canteen canteen;
};

// Picked means exactly 1, not merely non-zero, so 2 and -1 are refused. 257 is 256 + 1 and would
// turn into 1 if the value were ever narrowed to a byte.
TEST_F(FoodCatalogueTest, OnlyAStoredOneReadsAsPicked) {
  struct Case {
    const char* what;
    bool stored;
    int value;
    bool picked;
  } const cases[] = {
      {"absent", false, 0, false}, {"1", true, 1, true},    {"0", true, 0, false},
      {"2", true, 2, false},       {"-1", true, -1, false}, {"257", true, 257, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each row, so that the value stored by the row before cannot answer for this one.
    store().DeleteAll();
    if (c.stored) store().SetInt("FOOD_SELECTED_apel", c.value);
    EXPECT_EQ(FoodPrefHelper::IsSelected("apel"), c.picked);
  }
}

TEST_F(FoodCatalogueTest, KeysAreThePrefixAndTheIdAndClearAllEmptiesTheWholeStore) {
  EXPECT_EQ(FoodPrefHelper::GetKey("apel"), "FOOD_SELECTED_apel");
  EXPECT_EQ(FoodPrefHelper::GetKey("nasi goreng"), "FOOD_SELECTED_nasi goreng");
  EXPECT_EQ(FoodPrefHelper::GetKey(""), "FOOD_SELECTED_");

  FoodPrefHelper::SetSelected("apel", true);
  FoodPrefHelper::SetSelected("", true);
  FoodPrefHelper::SetSelected("roti", false);
  EXPECT_EQ(Stored("FOOD_SELECTED_apel"), 1);
  EXPECT_EQ(Stored("FOOD_SELECTED_"), 1);
  EXPECT_EQ(Stored("FOOD_SELECTED_roti"), 0) << "a cancelled pick is stored as 0, not deleted";
  FoodPrefHelper::SetSelected("apel", false);
  EXPECT_EQ(Stored("FOOD_SELECTED_apel"), 0);

  // This key has nothing to do with foods, yet ClearAll removes it too: whatever else is kept in
  // the same store is lost with the picks.
  store().SetInt("volume", 7);
  FoodPrefHelper::ClearAll();
  for (const char* key : {"FOOD_SELECTED_", "FOOD_SELECTED_roti", "volume"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store().HasKey(key));
  }
}

TEST_F(FoodCatalogueTest, ACardShowsItsFoodsFiguresAsTheCardTextsSay) {
  const FoodData roti = Food("roti", 95.0f, 12.5f, 3.0f, 1.0f);
  // A third is shown as 0.3333333 and 0.05 without padding: the texts use as many digits as the
  // float needs, not a fixed number of decimals. The 1234567 below likewise must not turn into
  // exponent form.
  const FoodData susu = Food("susu", 61.5f, 0.1f, 1.0f / 3.0f, 0.05f);
  const FoodData besar = Food("besar", 1234567.0f, 250.0f, 0.0f, 100.25f);
  const FoodData* foods[] = {&roti, &susu, &besar};
  canteen.ShowCatalogue({foods[0], foods[1], foods[2]});
  struct Case {
    const char* name;
    const char* calories;
    const char* carbohydrates;
    const char* protein;
    const char* fat;
  } const cases[] = {
      {"Makanan roti", "95 kcal", "🍞 12.5 g", "💪 3 g", "🧈 1 g"},
      {"Makanan susu", "61.5 kcal", "🍞 0.1 g", "💪 0.3333333 g", "🧈 0.05 g"},
      {"Makanan besar", "1234567 kcal", "🍞 250 g", "💪 0 g", "🧈 100.25 g"},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    const FoodCardUI& card = canteen.card(i);
    EXPECT_EQ(card.foodNameText->text(), cases[i].name);
    EXPECT_EQ(card.caloriesText->text(), cases[i].calories);
    EXPECT_EQ(card.carbText->text(), cases[i].carbohydrates);
    EXPECT_EQ(card.proteinText->text(), cases[i].protein);
    EXPECT_EQ(card.fatText->text(), cases[i].fat);
    EXPECT_EQ(card.foodImage->sprite(), foods[i]->foodImage);
  }
  // The emoji are the exact code points: U+1F35E, U+1F4AA, U+1F9C8.
  EXPECT_EQ(canteen.card(0).carbText->text(), "\xF0\x9F\x8D\x9E 12.5 g");
  EXPECT_EQ(canteen.card(0).proteinText->text(), "\xF0\x9F\x92\xAA 3 g");
  EXPECT_EQ(canteen.card(0).fatText->text(), "\xF0\x9F\xA7\x88 1 g");
}

TEST_F(FoodCatalogueTest, CardsStandInTheListsOrderEachWithItsOwnWidgets) {
  const FoodData a = Food("a", 1.0f), b = Food("b", 2.0f), c = Food("c", 3.0f);
  // The foods are given as c, a, b, so cards sorted by name, by calories or by declaration would
  // fail the comparison with this order.
  FoodListUI& list = canteen.ShowCatalogue({&c, &a, &b});
  Object& cards = *list.contentParent;
  ASSERT_EQ(cards.childCount(), 3);
  EXPECT_EQ(list.cardCount(), 3);
  const FoodData* order[] = {&c, &a, &b};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cards.child(i)->name(), "FoodCard" + std::to_string(i + 1));
    EXPECT_EQ(canteen.card(i).food(), order[i]);
    // A copied card whose fields still pointed at the template's widgets would show the right
    // texts in the wrong place. Walking up from the widget to the list's own child rules that out.
    EXPECT_EQ(canteen.card(i).caloriesText->object().parent(), cards.child(i));
    EXPECT_EQ(canteen.card(i).buttonText->object().parent()->parent(), cards.child(i));
  }
  // Later frames neither add nor remove cards.
  canteen.engine.RunFrame(0.1f);
  EXPECT_EQ(cards.childCount(), 3);

  // An empty food list is a valid scene: it gives no cards and, as the next check shows, no log
  // line either.
  FoodListUI& empty = canteen.ShowCatalogue({});
  EXPECT_EQ(empty.contentParent->childCount(), 0);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(FoodCatalogueTest, StoredPicksAreRestoredAndCountedOnceEvenWhenShownAgain) {
  const FoodData roti = Food("roti", 95.0f, 12.5f, 3.0f, 1.0f);
  const FoodData apel = Food("apel", 52.0f, 14.0f, 0.25f, 0.5f);
  const FoodData teh = Food("teh", 80.0f, 20.0f);
  const FoodData nasi = Food("nasi", 200.0f, 45.0f, 4.0f, 0.5f);
  // The four values cover both outcomes: roti and apel hold 1 and are restored, while the 2 of teh
  // and the 0 of nasi read as unpicked. Cards 0 and 2 are therefore the selected ones.
  store().SetInt("FOOD_SELECTED_roti", 1);
  store().SetInt("FOOD_SELECTED_teh", 2);
  store().SetInt("FOOD_SELECTED_nasi", 0);
  store().SetInt("FOOD_SELECTED_apel", 1);
  canteen.ShowCatalogue({&roti, &teh, &apel, &nasi});

  const char* buttons[] = {"Batal", "Pilih", "Batal", "Pilih"};
  const char* icons[] = {kPickedIcon, kUnpickedIcon, kPickedIcon, kUnpickedIcon};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(canteen.button(i), buttons[i]);
    EXPECT_EQ(canteen.icon(i), icons[i]);
    EXPECT_EQ(canteen.card(i).selected(), i % 2 == 0);
  }
  // Sums of roti and apel alone: 95 + 52 = 147 kcal, 12.5 + 14 = 26.5 carbohydrates, 3 + 0.25 =
  // 3.25 protein, 1 + 0.5 = 1.5 fat. The foods are compared in order too, so the later catalogue,
  // which lists apel first, must not reorder them.
  const auto expectRotiAndApelOnce = [&] {
    EXPECT_EQ(canteen.record().chosenFoods, (std::vector<const FoodData*>{&roti, &apel}));
    EXPECT_FLOAT_EQ(canteen.record().totalCalories, 147.0f);
    EXPECT_FLOAT_EQ(canteen.record().totalCarbohydrates, 26.5f);
    EXPECT_FLOAT_EQ(canteen.record().totalProtein, 3.25f);
    EXPECT_FLOAT_EQ(canteen.record().totalFat, 1.5f);
  };
  expectRotiAndApelOnce();

  // The catalogue shown again in this run, and a second card for the same food.
  canteen.ShowCatalogue({&apel, &roti, &apel});
  EXPECT_EQ(canteen.button(0), "Batal");
  EXPECT_EQ(canteen.button(2), "Batal");
  expectRotiAndApelOnce();
  // Restoring writes nothing back.
  EXPECT_EQ(Stored("FOOD_SELECTED_teh"), 2);
  EXPECT_EQ(Stored("FOOD_SELECTED_nasi"), 0);
}

TEST_F(FoodCatalogueTest, ToggleSavesThenChangesTheRecordAndTwiceReturnsToTheStart) {
  const FoodData roti = Food("roti", 95.0f, 12.5f, 3.0f, 1.0f);
  const FoodData teh = Food("teh", 80.0f, 20.0f, 0.0f, 0.0f);
  canteen.ShowCatalogue({&roti, &teh});
  // A start other than zero shows that a toggle adds to and subtracts from the running total
  // instead of recomputing it from the foods: 500 + 95 = 595, then back to 500.
  canteen.record().totalCalories = 500.0f;  // from earlier in the day

  canteen.card(0).OnToggleFood();
  EXPECT_EQ(Stored("FOOD_SELECTED_roti"), 1);
  EXPECT_EQ(canteen.button(0), "Batal");
  EXPECT_EQ(canteen.icon(0), kPickedIcon);
  EXPECT_EQ(canteen.record().chosenFoods, (std::vector<const FoodData*>{&roti}));
  EXPECT_FLOAT_EQ(canteen.record().totalCalories, 595.0f);
  EXPECT_FLOAT_EQ(canteen.record().totalCarbohydrates, 12.5f);
  EXPECT_FLOAT_EQ(canteen.record().totalProtein, 3.0f);
  EXPECT_FLOAT_EQ(canteen.record().totalFat, 1.0f);
  EXPECT_EQ(canteen.button(1), "Pilih") << "the other card is untouched";
  EXPECT_EQ(Stored("FOOD_SELECTED_teh"), -1);

  // Taking the pick back: the log line comes from the record, once the flag is already 0.
  bool savedWhenTheRecordChanged = true;
  struct Spy : LogSink {
    bool* saved;
    // Reads the preference while the log line is being written, which catches the state between
    // the two steps of a toggle. Checking after OnToggleFood returns could not tell their order.
    void Write(LogLevel, std::string_view line) override {
      if (line == "[Player] Batal makan Makanan roti") *saved = FoodPrefHelper::IsSelected("roti");
    }
  } spy;
  spy.saved = &savedWhenTheRecordChanged;
  Log::AddSink(&spy);
  canteen.card(0).OnToggleFood();
  // The spy is a local object, so it must be taken off the log before it goes out of scope.
  Log::RemoveSink(&spy);
  EXPECT_FALSE(savedWhenTheRecordChanged);
  EXPECT_EQ(Stored("FOOD_SELECTED_roti"), 0);
  EXPECT_EQ(canteen.button(0), "Pilih");
  EXPECT_EQ(canteen.icon(0), kUnpickedIcon);
  EXPECT_TRUE(canteen.record().chosenFoods.empty());
  EXPECT_FLOAT_EQ(canteen.record().totalCalories, 500.0f);
  EXPECT_FLOAT_EQ(canteen.record().totalCarbohydrates, 0.0f);
  // The list holds one line although there were two toggles: picking a food is silent and only
  // taking it back is logged.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Player] Batal makan Makanan roti"}));
}

TEST_F(FoodCatalogueTest, AStoredTwoShowsUnpickedAndItsFirstToggleStoresOne) {
  const FoodData teh = Food("teh", 80.0f);
  store().SetInt("FOOD_SELECTED_teh", 2);
  canteen.ShowCatalogue({&teh});
  EXPECT_EQ(canteen.button(0), "Pilih");
  EXPECT_TRUE(canteen.record().chosenFoods.empty());
  // The toggle flips the state the card shows, not the stored number: 2 was read as unpicked, so
  // the card becomes picked and 1 replaces the 2.
  canteen.card(0).OnToggleFood();
  EXPECT_EQ(Stored("FOOD_SELECTED_teh"), 1);
  EXPECT_EQ(canteen.button(0), "Batal");
  EXPECT_FLOAT_EQ(canteen.record().totalCalories, 80.0f);
}

TEST_F(FoodCatalogueTest, AFoodWithNoIdUsesThePrefixAloneAsItsKey) {
  const FoodData noId = Food("", 10.0f);
  store().SetInt("FOOD_SELECTED_", 1);
  canteen.ShowCatalogue({&noId});
  EXPECT_EQ(canteen.button(0), "Batal");
  EXPECT_FLOAT_EQ(canteen.record().totalCalories, 10.0f);
  canteen.card(0).OnToggleFood();
  EXPECT_EQ(Stored("FOOD_SELECTED_"), 0);
  // Guards against an empty id being replaced by a default number when the key is built.
  EXPECT_FALSE(store().HasKey("FOOD_SELECTED_0"));
}

TEST_F(FoodCatalogueTest, CancellingAPickTheRecordNeverCountedLeavesTheRecordAlone) {
  // Picked in an earlier run and restored while the start screen had made no record yet.
  const FoodData roti = Food("roti", 95.0f, 12.5f, 3.0f, 1.0f);
  store().SetInt("FOOD_SELECTED_roti", 1);
  // The manager stays and only its record goes, so the card can restore its pick but has nothing
  // to count it in.
  canteen.players->playerData.reset();
  canteen.ShowCatalogue({&roti});
  EXPECT_EQ(canteen.button(0), "Batal");

  canteen.players->InitPlayer("Ana", 480.0f);
  // With 40 in the new record a wrongful subtraction would show at once, as 40 - 95 = -55.
  canteen.record().totalCalories = 40.0f;
  canteen.card(0).OnToggleFood();
  EXPECT_EQ(Stored("FOOD_SELECTED_roti"), 0);
  EXPECT_EQ(canteen.button(0), "Pilih");
  EXPECT_FLOAT_EQ(canteen.record().totalCalories, 40.0f);
  EXPECT_TRUE(log.entries().empty()) << "no \"Batal makan\" line for a food never counted";
}

// Each card flips its own state, so both first toggles are picks. The second finds apel already in
// the record and the total stays at 52. Cancelling on card 0 removes the food and stores 0, and
// the later cancel on card 1 finds nothing left to subtract.
TEST_F(FoodCatalogueTest, TwoCardsOfOneFoodShareItsKeyButNeverCountItTwice) {
  const FoodData apel = Food("apel", 52.0f);
  canteen.ShowCatalogue({&apel, &apel});
  canteen.card(0).OnToggleFood();
  canteen.card(1).OnToggleFood();
  EXPECT_EQ(canteen.button(0), "Batal");
  EXPECT_EQ(canteen.button(1), "Batal");
  EXPECT_EQ(canteen.record().chosenFoods.size(), 1u);
  EXPECT_FLOAT_EQ(canteen.record().totalCalories, 52.0f);

  canteen.card(0).OnToggleFood();
  EXPECT_EQ(canteen.button(1), "Batal") << "each card keeps its own state";
  EXPECT_EQ(Stored("FOOD_SELECTED_apel"), 0);
  EXPECT_FLOAT_EQ(canteen.record().totalCalories, 0.0f);
  canteen.card(1).OnToggleFood();
  EXPECT_FLOAT_EQ(canteen.record().totalCalories, 0.0f);
}

TEST_F(FoodCatalogueTest, ClearAllThenShowingTheCatalogueAgainShowsNothingPicked) {
  const FoodData roti = Food("roti", 95.0f), apel = Food("apel", 52.0f);
  canteen.ShowCatalogue({&roti, &apel});
  canteen.card(0).OnToggleFood();
  canteen.card(1).OnToggleFood();
  FoodPrefHelper::ClearAll();
  // Clearing the preferences does not touch the player record, so a new one is started as well.
  // The catalogue is then shown again because cards read the stored picks when they are set up.
  canteen.players->InitPlayer("Budi", 480.0f);
  canteen.ShowCatalogue({&roti, &apel});
  EXPECT_EQ(canteen.button(0), "Pilih");
  EXPECT_EQ(canteen.button(1), "Pilih");
  EXPECT_TRUE(canteen.record().chosenFoods.empty());
}

TEST_F(FoodCatalogueTest, ACardWithoutButtonTextOrIconStillPicksAndSaysNothing) {
  const FoodData roti = Food("roti", 95.0f);
  store().SetInt("FOOD_SELECTED_roti", 1);
  // The missing widgets have to be asked for here, so the frame is run by hand. The state is read
  // through selected(), as there is no button text to look at.
  canteen.AddCatalogue({&roti}, false);
  canteen.engine.RunFrame(0.1f);
  EXPECT_TRUE(canteen.card(0).selected());
  canteen.card(0).OnToggleFood();
  EXPECT_FALSE(canteen.card(0).selected());
  EXPECT_EQ(Stored("FOOD_SELECTED_roti"), 0);
  EXPECT_EQ(log.Count("[Player] Batal makan Makanan roti"), 1);
  // The cancel line is the only entry, so the absent label and icon are treated as optional and
  // not reported.
  EXPECT_EQ(log.entries().size(), 1u);
}

// The three scenes share one platform and so one preference store. The first leaves roti stored as
// 0, which is why the later ones start with it unpicked.
TEST(FoodCatalogueWiringTest, AShortWiredSceneSaysWhatIsMissingAndKeepsRunning) {
  HeadlessPlatform platform;
  CaptureLogSink log;
  const FoodData roti = Food("roti", 95.0f);
  {
    // No player manager at all: the pick is still shown, saved and flipped; said once.
    Canteen canteen(false);
    canteen.ShowCatalogue({&roti});
    // Showing an unpicked food needs no player record, so the missing manager goes unmentioned
    // until the first toggle. The second toggle must not repeat the message.
    EXPECT_TRUE(log.entries().empty());
    canteen.card(0).OnToggleFood();
    EXPECT_EQ(canteen.button(0), "Batal");
    EXPECT_EQ(platform.preferences().GetInt("FOOD_SELECTED_roti", -1), 1);
    EXPECT_EQ(log.entries().size(), 1u);
    canteen.card(0).OnToggleFood();
    EXPECT_EQ(canteen.button(0), "Pilih");
    EXPECT_EQ(platform.preferences().GetInt("FOOD_SELECTED_roti", -1), 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "FoodCardUI on Canteen1/Cards/FoodCard1: there is no "
                               "PlayerManager, so the pick is saved but the player record does "
                               "not count it; start the game from the start screen, which makes "
                               "one"}));
  }
  {
    log.Clear();
    Canteen canteen;
    FoodListUI& noParent = canteen.AddCatalogue({&roti});
    // Set after AddCatalogue but before the first frame, which is when the list reads its wiring;
    // later the cards would already have been made.
    noParent.contentParent = nullptr;
    FoodListUI& noTemplate = canteen.AddCatalogue({&roti});
    noTemplate.foodCardTemplate = nullptr;
    // Null entries are skipped and reported by their position in foodList, 0 and 2. The food
    // between them still gets its card, as the container's only child.
    FoodListUI& gaps = canteen.AddCatalogue({nullptr, &roti, nullptr});
    canteen.engine.RunFrame(0.1f);
    // A second frame with the same faulty scenes: the exact list of lines below would grow if the
    // messages were repeated per frame.
    canteen.engine.RunFrame(0.1f);
    EXPECT_EQ(noTemplate.contentParent->childCount(), 0);
    ASSERT_EQ(gaps.contentParent->childCount(), 1);
    EXPECT_EQ(gaps.contentParent->child(0)->GetComponent<FoodCardUI>()->food(), &roti);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "FoodListUI on Canteen1: has no contentParent, so no food cards were made; set "
                  "it in the scene",
                  "FoodListUI on Canteen2: has no foodCardTemplate, so no food cards were made; "
                  "set it in the scene",
                  "FoodListUI on Canteen3: entry 0 of foodList has no FoodData record and gets "
                  "no card; give every entry a record",
                  "FoodListUI on Canteen3: entry 2 of foodList has no FoodData record and gets "
                  "no card; give every entry a record"}));
  }
  {
    // A card with no labels, and one toggled before it has a food.
    log.Clear();
    Canteen canteen;
    // This card is built by hand with no widgets at all, and Setup is called directly instead of
    // by a food list.
    Object& bare = canteen.engine.CreateObject("BareCard");
    FoodCardUI& card = bare.AddComponent<FoodCardUI>();
    card.OnToggleFood();
    EXPECT_FALSE(card.selected());
    // A null food is reported and leaves the card usable: the next Setup gives it a real food, and
    // the toggle after that picks and counts it.
    card.Setup(nullptr);
    card.Setup(&roti);
    EXPECT_FALSE(card.selected());
    card.OnToggleFood();
    EXPECT_TRUE(card.selected());
    EXPECT_FLOAT_EQ(canteen.record().totalCalories, 95.0f);
    EXPECT_EQ(platform.preferences().GetInt("FOOD_SELECTED_roti", -1), 1);
    // The lines come in the order of the calls. The last one names the picture and the text labels
    // only; selectButton, buttonText and iconImage are missing too but are not listed.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "FoodCardUI on BareCard: OnToggleFood came before Setup gave the card a food, "
                  "so nothing was picked",
                  "FoodCardUI on BareCard: Setup was given no FoodData record, so the card shows "
                  "no food",
                  "FoodCardUI on BareCard: has no foodImage, foodNameText, caloriesText, "
                  "carbText, proteinText, fatText; set them on the card template"}));
  }
}

TEST(FoodCatalogueToolsTest, TheSimulatorSetsUpTogglesAndReadsACard) {
  HeadlessPlatform platform;
  CaptureLogSink log;
  // The record kinds are registered before the library loads a text that names one of them,
  // "Larivex/Food".
  RegisterGameRecords();
  ContentLibrary library;
  ASSERT_TRUE(library.LoadText("foods/roti.json",
                               R"({"kind": "Larivex/Food", "foodId": "roti", "calories": 95})"));
  Canteen canteen;
  // With the library attached, Setup can take a food as a path in text form, and the foodData
  // field reads back as that same path.
  canteen.engine.SetContent(&library);
  Object& object = canteen.engine.CreateObject("Card");
  MakeCard(object);
  Component& card = *object.GetComponent<FoodCardUI>();
  const ComponentType& type = card.type();
  // Runs an operation by name with text arguments, the way a tool does. The ASSERT inside returns
  // from this lambda only, so the test body carries on after an unknown operation.
  const auto call = [&](const char* operation, std::vector<std::string> arguments) {
    std::string result, error;
    bool hasResult = false, isText = false;
    const OperationInfo* info = type.FindOperation(operation);
    ASSERT_NE(info, nullptr) << operation;
    EXPECT_TRUE(info->invoke(card, arguments, result, hasResult, isText, error)) << error;
  };
  call("Setup", {"foods/roti.json"});
  call("OnToggleFood", {});
  EXPECT_EQ(type.FindField("foodData")->get(card), "foods/roti.json");
  EXPECT_EQ(type.FindField("isSelected")->get(card), "true");
  EXPECT_EQ(type.FindField("enabledSprite")->get(card), kPickedIcon);
  EXPECT_FLOAT_EQ(canteen.record().totalCalories, 95.0f);

  struct Case {
    Component* component;
    const char* field;
    const char* text;
    const char* error;
  };
  // No frame is run after this, so the list has made no cards, and its two counts are read and
  // written as they stand.
  FoodListUI& list = canteen.AddCatalogue({});
  // The values offered differ from the current ones, such as "false" against the true left by the
  // toggle, so a write that slipped through would show when the field is read again.
  const Case readOnly[] = {
      {&card, "isSelected", "false", "isSelected is read-only; call OnToggleFood"},
      {&card, "foodData", "null", "foodData is read-only; the food list sets it up with Setup"},
      {&list, "cardCount", "3",
       "cardCount is read-only; the list makes one card per food before its first frame"},
      {&list, "foodCount", "3", "foodCount is read-only; the scene lists the foods"},
  };
  for (const Case& c : readOnly) {
    SCOPED_TRACE(c.field);
    Component& target = *c.component;
    const FieldInfo* field = target.type().FindField(c.field);
    ASSERT_NE(field, nullptr);
    const std::string before = field->get(target);
    std::string error;
    EXPECT_FALSE(field->set(target, c.text, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(field->get(target), before);
  }
}

// A temporary folder for a preferences file, removed with what the store left in it.
class PrefsFolder {
 public:
  PrefsFolder() {
    std::string pattern = testing::TempDir() + "food-picks-XXXXXX";
    // mkdtemp replaces the six X characters in place, hence the writable buffer; the string holds
    // the real path only when the call succeeds.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~PrefsFolder() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing a filesystem error, which
    // must not escape a destructor.
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  std::string file() const { return path_ + "/preferences.json"; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to give the same list each
    // time.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string path_;
};

// One run of the game on the preferences file: the catalogue of one food is shown, then
// toggled when asked. Returns the card's button text and the record's calories after.
struct RunResult {
  std::string button;
  float calories = 0.0f;
  std::size_t chosen = 0;
};
// Store, platform and canteen are made anew for each run, so only the file carries a pick from one
// run to the next. They are destroyed in reverse order, which keeps the store alive while the
// platform still points to it.
RunResult PlayOnce(const std::string& file, const FoodData& food, bool toggle) {
  FilePreferenceStore store(file);
  HeadlessPlatform platform({.preferences = &store});
  Canteen canteen;
  canteen.ShowCatalogue({&food});
  if (toggle) canteen.card(0).OnToggleFood();
  // The new canteen starts a fresh record, so without a toggle any calories here come from a
  // restored pick.
  return RunResult{canteen.button(0), canteen.record().totalCalories,
                   canteen.record().chosenFoods.size()};
}

TEST(FoodPicksOnDiskTest, APickSurvivesARestartAndACorruptFileCostsOnlyThePicks) {
  CaptureLogSink log;
  PrefsFolder folder;
  ASSERT_FALSE(folder.path_.empty());
  const FoodData roti = Food("roti", 95.0f, 12.5f, 3.0f, 1.0f);

  RunResult first = PlayOnce(folder.file(), roti, true);
  EXPECT_EQ(first.button, "Batal");
  // Nothing is toggled in this run, so "Batal" and the 95 kcal can only have been read from the
  // file.
  RunResult second = PlayOnce(folder.file(), roti, false);
  EXPECT_EQ(second.button, "Batal");
  EXPECT_FLOAT_EQ(second.calories, 95.0f);
  EXPECT_EQ(second.chosen, 1u);

  // Damaged between two runs: the picks are lost, the file is kept aside, the game goes on.
  const std::string damaged = "{\"FOOD_SELECTED_roti\": 1,";
  // The temporary stream closes at the end of this statement, so the damaged text is in the file
  // before the next run opens it.
  std::ofstream(folder.file(), std::ios::trunc) << damaged;
  log.Clear();
  RunResult third = PlayOnce(folder.file(), roti, false);
  EXPECT_EQ(third.button, "Pilih");
  EXPECT_FLOAT_EQ(third.calories, 0.0f);
  // One name means the damaged file was renamed rather than copied, and that a run without a
  // toggle wrote no new preferences file.
  ASSERT_EQ(folder.Names().size(), 1u);
  const std::string aside = folder.path_ + "/" + folder.Names()[0];
  // rfind with position 0 tests for a prefix, so the rest of the name is left open.
  EXPECT_EQ(folder.Names()[0].rfind("preferences.json.corrupt-", 0), 0u) << folder.Names()[0];
  std::stringstream kept;
  kept << std::ifstream(aside).rdbuf();
  EXPECT_EQ(kept.str(), damaged);
  EXPECT_EQ(log.entries().size(), 1u) << "the store reports the file it set aside";

  // Picking again saves a fresh file, which the next run reads.
  PlayOnce(folder.file(), roti, true);
  RunResult fifth = PlayOnce(folder.file(), roti, false);
  EXPECT_EQ(fifth.button, "Batal");
  EXPECT_EQ(fifth.chosen, 1u);
}

}  // namespace
}  // namespace larivex
