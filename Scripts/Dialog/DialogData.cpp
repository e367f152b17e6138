/*
 * Describes the dialogue record to the asset layer as a single list field, whose elements are
 * described in place by a nested struct description. Picture and recording paths are declared as
 * media, the other members as plain fields.
 */
#include "Scripts/Dialog/DialogData.h"

#include "platform/assets/DescribeRecord.h"
#include "platform/assets/DescribeStruct.h"

namespace larivex {

const RecordKind& DialogData::StaticKind() {
  static const RecordKind kind =
      DescribeRecord<DialogData>("Dialog/DialogData", "NewDialog")
          .Field("dialogLines", &DialogData::dialogLines,
                 DescribeStruct<DialogLine>()
                     .Field("speakerSide", &DialogLine::speakerSide)
                     .Field("characterName", &DialogLine::characterName)
                     .Field("dialogText", &DialogLine::dialogText)
                     .Media("expressionSprite", &DialogLine::expressionSprite)
                     .Media("voiceClip", &DialogLine::voiceClip));
  return kind;
}

}  // namespace larivex
