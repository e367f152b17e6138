// The school yard the student walks in: its buildings, trees and fence as solid blocks.
#pragma once

#include "platform/core/Engine.h"

namespace larivex {

// The root "World" with one block per building, tree and fence side.
Object& BuildWorld(Engine& engine);

}  // namespace larivex
