// Which authored records the main scene uses, chosen by the authors in
// content/scenes/main.json rather than in C++: its quests and its places, in list order, and
// the quest panel's heading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Quest/QuestData.h"
#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/Engine.h"
#include "systems/sound/DaySounds.h"

namespace larivex {

class MainSceneContent : public Record {
 public:
  static const RecordKind& StaticKind();
  static constexpr const char* kPath = "scenes/main.json";

  // The engine's scenes/main.json; when there is none, an error in the log and a content
  // with no quests and no places.
  static const MainSceneContent& Load(const Engine& engine);

  std::vector<const QuestData*> quests;  // the day's quests, as listed
  // Content paths of the yard's places ("places/kantin.json"), as listed. Paths rather than
  // references: a place with errors is left out alone, not with the whole day.
  std::vector<std::string> places;
  std::string questPanelTitle = "Misi Hari Ini";    // the quest panel's heading
  std::string questDoneText = "Misi selesai: {0}";  // a finished quest's toast; {0}: its title

  // The header's line of the minutes left for activities, "{0}" the whole minutes, and of the
  // day's points, "{0}" the points.
  std::string timeLeftText = "Sisa {0} menit kegiatan";
  std::string pointsText = "Poin: {0}";

  // The clock panel: the day ("{0}" its number) and the names of the day's four parts.
  std::string dayLabel = "Hari {0}";
  std::string morningLabel = "Pagi";
  std::string afternoonLabel = "Siang";
  std::string eveningLabel = "Sore";
  std::string nightLabel = "Malam";
  // Its button that pauses the day, and the same button while the day is paused: each label
  // is what the button is called, its icon what its face shows (empty: the label).
  std::string pauseLabel = "⏸ Jeda";
  std::string resumeLabel = "▶ Lanjut";
  std::string pauseIcon = "⏸";
  std::string resumeIcon = "▶";

  // The vitals panel: the colour configuration's content path (empty: the class colours), the
  // name beside each bar, and a line under the consistency bar on what raises it (empty: none).
  std::string vitalsColors;
  std::string caloriesLabel = "Energi";
  std::string bloodSugarLabel = "Gula darah";
  std::string staminaLabel = "Stamina";
  std::string consistencyLabel = "Konsistensi";
  std::string consistencyHint;

  // The meal mission: the day's calorie limit (kcal) and how many high-glycemic foods it allows.
  float targetCalories = 2000.0f;
  int maxMistakes = 3;

  // The conversation that opens the day (a content path; empty: none), the faces of its two
  // sides when a line has none of its own, and the label of its "next" button.
  std::string openingDialog;
  std::string dialogLeftPortrait;
  std::string dialogRightPortrait;
  std::string dialogNextLabel = "Lanjut ▶";

  // The end-of-day screen's heading.
  std::string evaluationTitle = "Hasil Hari Ini";

  // The day's sound effects (content paths; empty: that moment is silent) and the switch beside
  // the pause that turns all sound off and on: its face, and what a screen reader says for it,
  // while the sound is on and while it is off.
  DaySoundClips sounds;
  std::string soundOnLabel = "🔊";
  std::string soundOffLabel = "🔇";
  std::string soundOnName = "Matikan suara";
  std::string soundOffName = "Nyalakan suara";

  // Real seconds for the clock's 24 game hours. From six in the morning to nine in the evening
  // is then 15/24 of it: 12.5 minutes of play less the minutes activities skip.
  float dayDuration = 1200.0f;

  // The day's end: the clock hour it ends at by itself (0 to 23), the time budget in minutes
  // of the record "Main lagi" starts the next day with, and that button's label.
  int dayEndHour = 21;
  float newDayMinutes = 480.0f;
  std::string playAgainLabel = "Main lagi";
  // true: each place asks every quiz once a round in a drawn order, with its options drawn
  // too, and the device remembers the round; quizSeed fixes the draw (0: a new one each day).
  bool shuffleQuizzes = false;
  int quizSeed = 0;
  // The evaluation's blood-sugar chart: its heading; a peak at or above spikeBloodSugar
  // (mg/dL) is a spike. A food above highGlycemicImpact counts against the meal mission, and
  // the cards grade one at it or above "tinggi": the one line every text that tells it reads
  // (WithMealLines).
  std::string chartTitle = "Gula darahmu hari ini";
  // The chart's axis unit, the name of its line at spikeBloodSugar, and the band of healthy
  // readings from chartNormalLow (mg/dL) up to that line, with its name.
  std::string chartUnit = "mg/dL";
  std::string chartSpikeLineText = "Batas lonjakan";
  float chartNormalLow = 50.0f;
  std::string chartNormalBandText = "Normal";
  float spikeBloodSugar = 140.0f;
  float highGlycemicImpact = 70.0f;
  // The end of the day's report: the need and its bands, the sugar limit, and the texts of the
  // account, the verdicts, the spike and the advice; DayReport says each text's placeholders.
  float calorieNeedLow = 2050.0f;
  float calorieNeedHigh = 2400.0f;
  float tooLittleShare = 0.5f;
  float tooMuchShare = 1.3f;
  float addedSugarLimit = 50.0f;
  std::string summaryNameText = "Nama: {0}";
  std::string summaryFoodsTitle = "Yang kamu makan:";
  std::string summaryFoodText = "- {0}: {1} kcal";
  std::string summaryFoodHelpingsText = "- {0} ×{1}: {2} kcal";
  std::string summaryNoFoodText = "- belum ada";
  std::string summaryEatenText = "Dimakan: {0} kcal (kebutuhanmu {1}–{2} kcal sehari)";
  std::string summaryBurnedText = "Dibakar lewat kegiatan: {0} kcal";
  std::string summarySugarOverText = "Gula tambahan: {0} g, lebih dari batas {1} g sehari!";
  std::string summarySugarText = "Gula tambahan: {0} g (batas {1} g sehari)";
  std::string summaryPointsText = "Poin: {0}";
  std::string missionSuccessText =
      "Misi berhasil! Kamu makan {0} kcal, sesuai kebutuhan {1}–{2} kcal.";
  std::string verdictTooLittleText = "Misi gagal: kamu makan terlalu sedikit ({0} kcal).";
  std::string verdictUnderText =
      "Misi belum berhasil: {0} kcal masih kurang dari kebutuhan {1} kcal.";
  std::string missionFailText = "Misi gagal: {0} kcal lebih dari kebutuhan {2} kcal.";
  std::string verdictTooMuchText = "Misi gagal: {0} kcal, jauh lebih dari kebutuhan {2} kcal.";
  std::string verdictChoicesText = "Misi gagal: {0} pilihan kurang sehat, dari {1} kesempatan.";
  std::string spikeFoodText = "Lonjakan tertinggi: {0} mg/dL pukul {1}, setelah makan {2}.";
  std::string spikeDrinkText = "Lonjakan tertinggi: {0} mg/dL pukul {1}, setelah minum {2}.";
  std::string spikeNoFoodText = "Lonjakan tertinggi: {0} mg/dL pukul {1}.";
  std::string noSpikeText = "Gula darahmu tidak melonjak hari ini; tertinggi {0} mg/dL pukul {1}.";
  std::string adviceTooLittleText = "Makanlah tiga kali sehari.";
  std::string adviceSugarText = "Gula tambahanmu {0} g, lebih dari {1} g. Pilih air putih.";
  std::string adviceSwapFoodText = "Ganti {0} dengan makanan yang indeks glikemiknya lebih rendah.";
  std::string adviceSwapDrinkText = "Ganti {0} dengan air putih.";
  std::string adviceCaloriesText = "Kalorimu {0} kcal, lebih dari {2} kcal. Pilih porsi kecil.";
  std::string adviceUnderText = "Tambah porsimu sampai {1} kcal.";
  std::string adviceChoicesText = "Pilih makanan yang indeks glikemiknya rendah.";
  std::string adviceMoveText = "Bergeraklah setelah makan, misalnya berjalan kaki sebentar.";
  std::string advicePraiseText = "Hari yang baik! Pertahankan pola makan dan aktivitasmu.";

  // The food cards: the plate toggle's two labels and what eating one helping says ("{0}"
  // its name), with what the mission thinks of it. A food with at least highAddedSugar g of
  // added sugar counts against the mission as a high-glycemic one does (0: never).
  std::string mealPickLabel = "Pilih";
  std::string mealCancelLabel = "Batal";
  std::string mealEatenText = "{0} dimakan.";
  std::string mealDrunkText = "{0} diminum.";
  std::string mealUnhealthyText = "Pilihan kurang sehat!";
  std::string mealExhaustedText = "Kesempatan habis!";
  std::string mealLegendText;  // under a food panel's description: what the card's signs mean
  // The toast after a helping: "{0}" its name, "{1}" its kcal, "{2}" the rise its glycemic grade
  // names, "{3}" its grams of added sugar (the sweet one, for a food with some); the mission's
  // warning, "{0}" the chances left and "{1}" all of them; after an activity, "{0}" its name,
  // "{1}" its minutes and "{2}" the kcal it burned.
  std::string mealToastText = "🍽️ {0}: +{1} kcal, {2}";
  std::string mealSweetToastText = "🍽️ {0}: +{1} kcal, 🍬 {3} g gula tambahan, {2}";
  std::string mealRiseLowText = "gula darah naik pelan";
  std::string mealRiseMediumText = "gula darah naik agak cepat";
  std::string mealRiseHighText = "gula darah naik cepat";
  std::string mealWarningText = "⚠️ Pilihan kurang sehat! Kesempatan tinggal {0} dari {1}.";
  std::string mealExhaustedWarningText = "⚠️ Pilihan kurang sehat! Kesempatan habis.";
  std::string activityToastText = "🏃 {0}: {1} menit, {2} kcal terbakar";
  float highAddedSugar = 0.0f;

  // A text that tells the meal mission's lines, filled from them: "{0}" highGlycemicImpact,
  // "{1}" highAddedSugar and "{2}" the highest index still graded sedang (the line less one).
  // Every place's description and the meal legend are filled so.
  std::string WithMealLines(std::string_view text) const;

  // The body's energy (the calories vital) at the day's start, where it is low, the stamina
  // regained per second at rest while it is, and the note that says so.
  float energyStart = 1800.0f;
  float lowEnergyCalories = 500.0f;
  float lowEnergyStaminaRegen = 3.0f;
  std::string lowEnergyText = "Energimu rendah: staminamu pulih lebih lambat.";
  // The quiz panel's line for the consistency a right answer earns, "{0}" the amount.
  std::string quizConsistencyText = "+{0} Konsistensi";

  // The card with the fact an answered quiz teaches: its heading and its close button's label.
  std::string factTitle = "Tahukah kamu?";
  std::string factCloseLabel = "Tutup";

  // How meals move blood sugar: the meal response record's content path (empty: the class
  // numbers).
  std::string mealResponse;

  // The places menu: the label of the button that lists the day's places.
  std::string placesMenuLabel = "🗺️ Tempat";

  // The first day's hints, once on a device, after the opening talk: their heading, walking to
  // a door (by the touch joystick, and by the keys where there is no touch screen), the places
  // menu ("{0}" its label), the vitals, and the label of the button that dismisses each.
  std::string hintTitle = "Langkah pertama";
  std::string hintWalkText = "Geser joystick di kiri bawah untuk berjalan ke pintu sebuah gedung.";
  std::string hintWalkKeysText =
      "Tekan W A S D atau tombol panah untuk berjalan ke pintu sebuah gedung.";
  std::string hintPlacesText = "Atau ketuk \"{0}\" dan pilih tempat yang ingin kamu datangi.";
  std::string hintVitalsText =
      "Perhatikan gula darah dan energimu. Ketuk nama tanda vital untuk tahu artinya.";
  std::string hintOkLabel = "Oke";
  // What each vital means, shown by a tap on its name (the heart rate: on its number).
  std::string caloriesMeaning;
  std::string bloodSugarMeaning;
  std::string staminaMeaning;
  std::string consistencyMeaning;
  std::string heartRateMeaning;
  // The school day's schedule under the clock: its content path (empty: no line there).
  std::string schedule;
};

}  // namespace larivex
