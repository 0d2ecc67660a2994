#pragma once

// Registers every component class of the game and the engine for lookups by name (automation).
void RegisterGameTypes();
