/*
 * Maps the start screen's texts to named fields of a content record and hands them out by
 * reference. Load looks the record up by kPath in the engine's content library and otherwise falls
 * back to a set built from the class's own initial values, so its caller never has to check for
 * null.
 */
#include "scenes/StartSceneContent.h"

#include <string>

#include "platform/assets/ContentLibrary.h"
#include "platform/assets/DescribeRecord.h"
#include "platform/log/Log.h"

namespace larivex {

const RecordKind& StartSceneContent::StaticKind() {
  static const RecordKind kind = DescribeRecord<StartSceneContent>("Larivex/Scene/Start", "start")
                                     .Field("title", &StartSceneContent::title)
                                     .Field("subtitle", &StartSceneContent::subtitle)
                                     .Field("nameLabel", &StartSceneContent::nameLabel)
                                     .Field("namePlaceholder", &StartSceneContent::namePlaceholder)
                                     .Field("startLabel", &StartSceneContent::startLabel)
                                     .Field("emptyNameText", &StartSceneContent::emptyNameText)
                                     .Field("quitLabel", &StartSceneContent::quitLabel)
                                     .Field("soundOnLabel", &StartSceneContent::soundOnLabel)
                                     .Field("soundOffLabel", &StartSceneContent::soundOffLabel)
                                     .Field("soundOnName", &StartSceneContent::soundOnName)
                                     .Field("soundOffName", &StartSceneContent::soundOffName);
  return kind;
}

const StartSceneContent& StartSceneContent::Load(const Engine& engine) {
  const ContentLibrary* library = engine.content();
  // An engine without a library and a library without this record end in the same place: the error
  // below and the defaults.
  if (library != nullptr) {
    if (const StartSceneContent* content = library->Get<StartSceneContent>(kPath)) return *content;
  }
  Log::Error(std::string("StartScene: no ") + kPath +
             " in the content folder; the start screen shows its default texts");
  // Static, because the caller goes on using the reference after Load has returned.
  static const StartSceneContent kDefaults;
  return kDefaults;
}

}  // namespace larivex
