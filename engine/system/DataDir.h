// Where the game keeps the player's data (saved progress, the developer log).
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace wh {

// The data folder: `override` (the --data-dir option) when given, else $XDG_DATA_HOME/wordheap
// when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/wordheap. Never throws.
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& override);

// Makes sure `dir` exists as a folder, creating it and any missing parents. A folder created here
// gets mode 0700. A folder that already existed keeps its mode unless others can write to it:
// that is logged, and when the folder is the player's own it is tightened to 0700.
// On failure returns false and, when `error` is given, a sentence naming the folder and the cause.
bool EnsurePrivateDir(const std::filesystem::path& dir, std::string* error);

// A fresh folder for this run only, made by mkdtemp (0700, a name nobody could have planted) in
// the system's temporary folder ($TMPDIR). nullopt, with the reason in `error`, when none can be made.
std::optional<std::filesystem::path> MakeFallbackDir(std::string* error);

}  // namespace wh
