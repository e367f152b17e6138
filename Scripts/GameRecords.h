// Every kind of authored record the game reads, so content can be loaded and checked.
#pragma once

namespace larivex {

// Registers the game's record kinds; safe to call more than once.
void RegisterGameRecords();

}  // namespace larivex
