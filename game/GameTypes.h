#pragma once

// Registers every component class of the game, and through each engine module its own, for
// lookups by name (automation).
void RegisterGameTypes();
