// One lesson of a library's lesson corner: the title on the button that chooses it and the
// video that teaches it. It lives only inside a PlaceData.
#pragma once

#include <string>

namespace larivex {

struct PlaceLesson {
  std::string title;  // on the lesson's button; not empty
  std::string video;  // content path of the lesson video ("videos/gula-darah.mp4"); not empty
};

}  // namespace larivex
