// What the start screen says, chosen by the authors in content/scenes/start.json rather
// than in C++.
#pragma once

#include <string>

#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/Engine.h"

namespace larivex {

class StartSceneContent : public Record {
 public:
  static const RecordKind& StaticKind();
  static constexpr const char* kPath = "scenes/start.json";

  // The engine's scenes/start.json; when there is none, an error in the log and these
  // defaults, so the screen can still be used.
  static const StartSceneContent& Load(const Engine& engine);

  std::string title = "Hari Sekolah Larivex";  // the game's name, at the top
  std::string subtitle = "Jaga gula darahmu sepanjang hari sekolah! 🍎";  // under the title
  std::string nameLabel = "Siapa namamu?";                               // over the name field
  std::string namePlaceholder = "Tulis namamu di sini";  // faint in the field while it is empty
  std::string startLabel = "Mulai";                      // on the start button
  std::string emptyNameText = "Nama belum diisi!";       // beside the field, after starting without
  std::string quitLabel = "Keluar";                      // on the button that leaves the game
  // The switch for every sound of the game, under the buttons: its face, and what a screen
  // reader says for it, while the sound is on and while it is off.
  std::string soundOnLabel = "🔊";
  std::string soundOffLabel = "🔇";
  std::string soundOnName = "Matikan suara";
  std::string soundOffName = "Nyalakan suara";
};

}  // namespace larivex
