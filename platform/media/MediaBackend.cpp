#include "platform/media/MediaBackend.h"

#include "platform/media/HeadlessMedia.h"

namespace larivex {

MediaBackend::Maker MediaBackend::maker_ = nullptr;

std::unique_ptr<MediaBackend> MediaBackend::Make(MediaKind kind) {
  if (maker_ != nullptr) {
    if (std::unique_ptr<MediaBackend> made = maker_(kind)) return made;
  }
  return std::make_unique<HeadlessMedia>(kind);
}

void MediaBackend::SetMaker(Maker maker) {
  maker_ = maker;
}

}  // namespace larivex
