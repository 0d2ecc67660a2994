// Files of the player's own in the data folder (the save, the log, screenshots): opened without
// following a symlink, and only when what is there is a plain file that belongs to the player.
// Anyone who can plant a link in the folder could otherwise make the game write into, or change
// the mode of, any file the player can write.
#pragma once
#include <filesystem>
#include <string>

namespace wh {

// open(2) with O_NOFOLLOW | O_CLOEXEC added to `flags`; a file created here gets `mode`, and an
// existing one loses every permission bit `mode` does not have (none is ever added). Returns the descriptor,
// or -1 with a sentence in `why` (a symlink, not a plain file, another user's file, or the system's reason).
// `errnoOut`, when given, receives the errno of a failed open (0 when the file was refused).
int OpenPrivateFile(const std::filesystem::path& file, int flags, unsigned mode, std::string* why,
                    int* errnoOut = nullptr);

// The same checks for a file something else opens (SQLite's side files): true when `file` is
// absent, or is a plain file of the player's (tightened as above); false with a sentence in `why`
// when it is a symlink or anything else.
bool CheckPrivateFile(const std::filesystem::path& file, unsigned mode, std::string* why);

}  // namespace wh
