// What the end of the day says of it, in words that agree with each other and with the body:
// what was eaten, helping by helping, against a growing student's daily need; what the
// activities burned, beside it; the added sugar against the daily limit; the meal mission's
// verdict; the highest blood sugar and the food or drink behind it; and advice for tomorrow.
// The mission holds only on a day eaten within the need, with its chances left; praise
// only on a day that was good in every way the report names.
#pragma once

#include <string>
#include <vector>

#include "Scripts/FoodData.h"

namespace larivex {

class DayReport {
 public:
  // The need (kcal a day; AKG 2019, 13–15 years: girls 2050, boys 2400), and where eating too
  // little or too much begins, as shares of its low and high ends.
  float needLow = 2050.0f;
  float needHigh = 2400.0f;
  float tooLittleShare = 0.5f;
  float tooMuchShare = 1.3f;
  float sugarLimit = 50.0f;        // g of added sugar a day
  float spikeBloodSugar = 140.0f;  // mg/dL; a peak at or above it is a spike

  // Texts. Numbers are whole; "{0}"… as each says.
  std::string nameText = "Nama: {0}";
  std::string foodsTitle = "Yang kamu makan:";
  std::string foodText = "- {0}: {1} kcal";               // name, kcal
  std::string foodHelpingsText = "- {0} ×{1}: {2} kcal";  // name, helpings, kcal
  std::string noFoodText = "- belum ada";
  std::string eatenText = "Dimakan: {0} kcal (kebutuhanmu {1}–{2} kcal sehari)";
  std::string burnedText = "Dibakar lewat kegiatan: {0} kcal";
  std::string sugarText = "Gula tambahan: {0} g (batas {1} g sehari)";
  std::string sugarOverText = "Gula tambahan: {0} g, lebih dari batas {1} g sehari!";
  std::string pointsText = "Poin: {0}";
  // Verdicts: "{0}" eaten, "{1}" need low, "{2}" need high.
  std::string successText = "Misi berhasil! Kamu makan {0} kcal, sesuai kebutuhan {1}–{2} kcal.";
  std::string tooLittleText = "Misi gagal: kamu makan terlalu sedikit ({0} kcal).";
  std::string underText = "Misi belum berhasil: {0} kcal masih kurang dari kebutuhan {1} kcal.";
  std::string overText = "Misi gagal: {0} kcal lebih dari kebutuhan {2} kcal.";
  std::string tooMuchText = "Misi gagal: {0} kcal, jauh lebih dari kebutuhan {2} kcal.";
  // "{0}" unhealthy choices, "{1}" the chances; said instead of a success.
  std::string choicesText = "Misi gagal: {0} pilihan kurang sehat, dari {1} kesempatan.";
  // "{0}" the peak in mg/dL, "{1}" its time, "{2}" the food's name.
  std::string spikeFoodText = "Lonjakan tertinggi: {0} mg/dL pukul {1}, setelah makan {2}.";
  std::string spikeDrinkText = "Lonjakan tertinggi: {0} mg/dL pukul {1}, setelah minum {2}.";
  std::string spikeNoFoodText = "Lonjakan tertinggi: {0} mg/dL pukul {1}.";
  std::string noSpikeText = "Gula darahmu tidak melonjak hari ini; tertinggi {0} mg/dL pukul {1}.";
  std::string adviceTooLittleText = "Makanlah tiga kali sehari.";
  std::string adviceSugarText =
      "Gula tambahanmu {0} g, lebih dari {1} g. Pilih air putih.";  // g, limit
  std::string adviceSwapFoodText = "Ganti {0} dengan makanan yang indeks glikemiknya lebih rendah.";
  std::string adviceSwapDrinkText = "Ganti {0} dengan air putih.";
  std::string adviceTooMuchText = "Kalorimu {0} kcal, lebih dari {2} kcal. Pilih porsi kecil.";
  std::string adviceUnderText = "Tambah porsimu sampai {1} kcal.";  // eaten, low, high
  std::string adviceChoicesText = "Pilih makanan yang indeks glikemiknya rendah.";
  std::string adviceMoveText = "Bergeraklah setelah makan, misalnya berjalan kaki sebentar.";
  std::string advicePraiseText = "Hari yang baik! Pertahankan pola makan dan aktivitasmu.";

  enum class Intake { TooLittle, Under, InRange, Over, TooMuch };

  struct Eaten {
    const FoodData* food = nullptr;
    int helpings = 0;
  };
  // What happened in the day, as the report needs it.
  struct Day {
    std::string playerName;
    std::vector<Eaten> foods;  // in the order first eaten
    float eatenCalories = 0.0f;
    float burnedCalories = 0.0f;
    float addedSugar = 0.0f;   // g
    int unhealthyChoices = 0;  // the mission's count
    int chances = 3;           // the mission's allowance
    int activities = 0;
    int points = -1;  // below 0: not shown
    float peakBloodSugar = 0.0f;
    std::string peakTime;             // "13:30"
    const FoodData* cause = nullptr;  // behind the peak, if any
  };
  struct Words {
    std::string summary;  // lines, each ending in a line feed
    std::string verdict;
    std::string spike;
    std::string advice;
    bool success = false;
  };

  Intake IntakeOf(float eatenCalories) const;
  Words Write(const Day& day) const;

 private:
  std::string Advice(const Day& day, Intake intake, bool spiked) const;
  bool SugarOver(const Day& day) const;
};

// "Nasi putih" inside a sentence: "nasi putih". Only an ASCII first letter is lowered.
std::string InSentence(const std::string& name);

}  // namespace larivex
