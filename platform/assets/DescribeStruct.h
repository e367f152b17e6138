// Describes a plain struct that lives inside records (a dialogue's lines), for use as a
// field of a record or of another struct:
//
//   DescribeStruct<DialogLine>()
//       .Field("speakerSide", &DialogLine::speakerSide)
//       .Field("dialogText", &DialogLine::dialogText)
//       .Media("voiceClip", &DialogLine::voiceClip)
//
// Errors inside it carry the whole field path: "dialogLines[2].dialogText".
#pragma once

#include <concepts>

#include "platform/assets/FieldListBuilder.h"

namespace larivex {

template <class S>
requires std::default_initializable<S>
class DescribeStruct : public FieldListBuilder<DescribeStruct<S>, S, S> {
};

}  // namespace larivex
