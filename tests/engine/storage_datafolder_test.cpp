// What the player keeps when the data folder is not what the game expects: each row sets a folder
// up the way an attacker or an unlucky player might, runs a short session on it, and checks what
// is left on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/system/DataDir.h"
#include "engine/system/FolderLock.h"
#include "engine/system/PrivateFile.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testfiles::EnvVar;
using testfiles::Mode;
using testfiles::LogHas;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

// A sorted set makes two listings comparable whatever order the directory is read in. It shows
// entries that were added, removed or renamed, but not changed contents, which the cases compare
// through ReadBytes.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A save of the player's, closed cleanly: coins 3, level 7.
void MakeSave(const fs::path& dir) {
  fs::create_directories(dir);
  auto store = wh::KeyValueStore::Open(dir / "progress.db");
  // A failed ASSERT returns from this helper only, and the calling case goes on without a save.
  // The values are written without an explicit Save or EndFrame, so they reach the disk when the
  // store is destroyed at the end of the function.
  ASSERT_NE(store, nullptr);
  store->SetInt("coinspref", 3);
  store->SetInt("SavedLevel", 7);
}

// The values in a save file, read by SQLite alone (not through the store under test).
std::optional<int> RawInt(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  // Opening read-only keeps the check from creating a missing file. A file that cannot be opened,
  // a missing table, a missing key and a row of another kind all end as an empty optional, which
  // compares unequal to any expected number.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1 AND kind = 1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    // Finalizing a null statement does nothing, so this also serves the path where prepare failed.
    sqlite3_finalize(stmt);
  }
  // SQLite can hand back a handle even when opening fails, so the close stands outside the success
  // branch.
  sqlite3_close(db);
  return value;
}

// The tests run as root in CI containers, where mode bits do not stop anything. Dropping the
// capabilities that override them makes a read-only file or folder read-only for this thread.
class ModeBitsApply {
 public:
  ModeBitsApply() {
    // Version 3 of the capability interface splits the bits over two 32-bit words, hence the
    // arrays of two. A pid of 0 means the calling thread.
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    // On failure ok_ stays false and the destructor restores nothing. The constructor reports no
    // error, so the cases probe with a real write before they rely on the mode bits.
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER, CAP_LINUX_IMMUTABLE}) {
      // The quotient picks the word and the remainder the bit: CAP_LINUX_IMMUTABLE is 9, so word
      // 0, bit 9. Only the effective set is lowered; the permitted set keeps the capabilities,
      // which is what lets the destructor raise them again.
      lowered[cap / 32].effective &= ~(1u << (cap % 32));
    }
    ok_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~ModeBitsApply() {
    // Runs on an early return from a failed ASSERT too, so later cases get their capabilities
    // back.
    if (ok_) syscall(SYS_capset, &header_, saved_);
  }
  ModeBitsApply(const ModeBitsApply&) = delete;
  ModeBitsApply& operator=(const ModeBitsApply&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool ok_ = false;
};

// One session of play on a data folder: read the progress, earn coins, end two frames.
struct Session {
  bool progressNotSaved = false;
  bool readOnly = false;
  std::optional<fs::path> fallback;
  // The -1 marks a value that was never read, since 0 is what an empty store gives.
  int coinsRead = -1;
  int coinsAfterWin = -1;
};
// The World lives only inside this call, so its stores are already destroyed when a case looks at
// the files on disk. Results the cases need from the live session are copied into the Session
// first.
Session Play(const fs::path& dataDir, bool earn = true) {
  Session s;
  wh::World world;
  auto* stores = world.AddSystem(wh::StoreSystem::OpenIn(dataDir));
  s.progressNotSaved = stores->progressNotSaved();
  s.readOnly = stores->store().readOnly();
  s.fallback = stores->fallbackDir();
  s.coinsRead = wh::Prefs::GetInt("coinspref");
  if (earn) {
    // A save made by MakeSave goes from 3 coins to 5 and from level 7 to 8; an empty store goes
    // from 0 coins to 2. The cases tell from these numbers which store was played on and whether
    // it was written.
    wh::Prefs::SetInt("coinspref", s.coinsRead + 2);
    wh::Prefs::SetInt("SavedLevel", wh::Prefs::GetInt("SavedLevel") + 1);
  }
  stores->EndOfFrame(world);
  // Read between the two frame ends, so it shows that the new value is still in use after the
  // first attempt to write it, even where nothing can be saved.
  s.coinsAfterWin = wh::Prefs::GetInt("coinspref");
  stores->EndOfFrame(world);
  return s;
}

struct FolderCase {
  const char* name;
  const char* playerKeeps;
  // Gets a new temporary folder for each case. A failed ASSERT inside it returns from that case
  // alone, and the loop carries on with the next one.
  std::function<void(const fs::path& root)> run;
};

TEST(DataFolder, EachCaseKeepsThePlayersFiles) {
  const std::vector<FolderCase> cases = {
      {"symlinked store",
       "the link's target, byte for byte and mode; the game plays on a private fallback store",
       [](const fs::path& root) {
         const fs::path data = root / "data";
         fs::create_directories(data);
         const fs::path victim = root / "notes.txt";
         WriteBytes(victim, "the player's own notes");
         // Set explicitly so the starting mode does not depend on the umask; a chmod that followed
         // the link would then show up as something other than 0644.
         chmod(victim.c_str(), 0644);
         fs::create_symlink(victim, data / "progress.db");
         // Taken before the session, so that LogHas looks only at lines logged from here on and an
         // earlier case's message cannot satisfy the check.
         const std::size_t logStart = wh::LogLineCount();
         const Session s = Play(data);
         EXPECT_TRUE(s.progressNotSaved);
         ASSERT_TRUE(s.fallback.has_value());
         // The fallback store starts empty, so winning 2 coins gives 0 + 2.
         EXPECT_EQ(s.coinsAfterWin, 2) << "the game still plays";
         EXPECT_EQ(ReadBytes(victim), "the player's own notes");
         EXPECT_EQ(Mode(victim), 0644u);
         EXPECT_TRUE(fs::is_symlink(data / "progress.db"));
         EXPECT_TRUE(LogHas(logStart, {"progress.db", "symbolic link"}));
         EXPECT_TRUE(LogHas(logStart, {"this run keeps it in", s.fallback->string()}));
       }},
      {"symlinked write-ahead log", "the link's target; the save itself is not opened through it",
       [](const fs::path& root) {
         const fs::path data = root / "data";
         MakeSave(data);
         const fs::path victim = root / "victim";
         WriteBytes(victim, "keep me");
         // create_symlink throws if the name is taken, so this relies on the clean close in
         // MakeSave having left no write-ahead log behind.
         fs::create_symlink(victim, data / "progress.db-wal");
         const std::size_t logStart = wh::LogLineCount();
         const Session s = Play(data);
         EXPECT_TRUE(s.fallback.has_value());
         EXPECT_EQ(ReadBytes(victim), "keep me");
         fs::remove(data / "progress.db-wal");  // a plain reader would follow the link too
         // Still 3 and not 5: the coins won in the session went to the fallback store.
         EXPECT_EQ(RawInt(data / "progress.db", "coinspref"), 3) << "the save is left as it was";
         EXPECT_TRUE(LogHas(logStart, {"progress.db-wal", "symbolic link"}));
       }},
      {"symlinked log", "the link's target; the log goes to stderr and memory only",
       [](const fs::path& root) {
         const fs::path victim = root / "victim.log";
         WriteBytes(victim, "not a log");
         chmod(victim.c_str(), 0644);
         fs::create_symlink(victim, root / "wordheap.log");
         const std::size_t logStart = wh::LogLineCount();
         EXPECT_FALSE(wh::SetLogFile(root / "wordheap.log"));
         // Logged after the refusal: if the file had been opened all the same, this line would
         // change the target's contents.
         wh::Log("a line that must not reach the link's target");
         EXPECT_EQ(ReadBytes(victim), "not a log");
         EXPECT_EQ(Mode(victim), 0644u);
         EXPECT_TRUE(LogHas(logStart, {"wordheap.log", "symbolic link"}));
       }},
      {"folder open to everyone (0777)", "the save, and the folder closed to 0700",
       [](const fs::path& root) {
         const fs::path data = root / "data";
         MakeSave(data);
         // Done after MakeSave, so that the session is the first to meet the folder in this mode.
         ASSERT_EQ(chmod(data.c_str(), 0777), 0);
         const std::size_t logStart = wh::LogLineCount();
         const Session s = Play(data);
         EXPECT_FALSE(s.progressNotSaved);
         EXPECT_EQ(s.coinsRead, 3);
         EXPECT_EQ(Mode(data), 0700u);
         EXPECT_TRUE(LogHas(logStart, {data.string(), "0777", "0700"}));
         // 3 + 2 in the real save: a folder that was too open is closed and then used, not given
         // up for a fallback.
         EXPECT_EQ(RawInt(data / "progress.db", "coinspref"), 5);
       }},
      {"planted fallback folder",
       "the planted folder and its target untouched; a fresh 0700 fallback, removed at exit",
       [](const fs::path& root) {
         const fs::path tmp = root / "tmp";
         fs::create_directories(tmp);
         // Has to be set before the stores are opened, because the fallback folder is made during
         // OpenIn.
         EnvVar tmpdir("TMPDIR", tmp.string());
         // What the old fixed name would have used, planted by another user: a link to a folder
         // of theirs and an open folder.
         const fs::path theirs = root / "theirs";
         fs::create_directories(theirs);
         fs::create_symlink(theirs, tmp / ("wordheap-fallback-" + std::to_string(getpid())));
         fs::create_directories(tmp / "wordheap-fallback-0");
         chmod((tmp / "wordheap-fallback-0").c_str(), 0777);
         // A plain file where the folder should be forces the session onto a fallback store.
         const fs::path data = root / "data-is-a-file";
         WriteBytes(data, "x");
         // Listed after the planting, so it holds the planted names. The fallback's name must not
         // be among them, and the same listing must come back once the session has ended.
         const std::set<std::string> before = Names(tmp);
         // Declared outside the block because the path is checked again after the World, and with
         // it the store, is gone.
         std::optional<fs::path> used;
         {
           wh::World world;
           auto* stores = world.AddSystem(wh::StoreSystem::OpenIn(data));
           used = stores->fallbackDir();
           ASSERT_TRUE(used.has_value());
           EXPECT_EQ(used->parent_path(), tmp);
           EXPECT_EQ(before.count(used->filename().string()), 0u) << "never a folder that was there before";
           EXPECT_EQ(Mode(*used), 0700u);
           EXPECT_TRUE(fs::is_regular_file(*used / "progress.db"));
           EXPECT_EQ(wh::Prefs::GetInt("coinspref"), 0);  // read only: nothing worth keeping
         }
         EXPECT_FALSE(fs::exists(*used)) << "removed when nothing in it is worth keeping";
         // Equal sets mean both that the session's own folder is gone and that neither planted
         // entry was removed.
         EXPECT_EQ(Names(tmp), before);
         EXPECT_TRUE(fs::is_empty(theirs));
       }},
      {"fallback folder with progress in it", "the run's progress, in the fallback folder named in the log",
       [](const fs::path& root) {
         const fs::path tmp = root / "tmp";
         fs::create_directories(tmp);
         EnvVar tmpdir("TMPDIR", tmp.string());
         const fs::path data = root / "data-is-a-file";
         WriteBytes(data, "x");
         const std::size_t logStart = wh::LogLineCount();
         // Unlike the case above, Play writes coins and a level, so the fallback folder must
         // outlive the World and still hold 0 + 2 coins.
         const Session s = Play(data);
         ASSERT_TRUE(s.fallback.has_value());
         EXPECT_TRUE(fs::exists(*s.fallback / "progress.db"));
         EXPECT_EQ(RawInt(*s.fallback / "progress.db", "coinspref"), 2);
         EXPECT_TRUE(LogHas(logStart, {"progress of this run is in", s.fallback->string()}));
       }},
      {"read-only folder", "the save, byte for byte; the game plays with its progress and saves nothing",
       [](const fs::path& root) {
         const fs::path data = root / "data";
         MakeSave(data);
         const std::string bytes = ReadBytes(data / "progress.db");
         const std::set<std::string> names = Names(data);
         // 0500 leaves reading and searching but no writing, so no file can be created next to the
         // save, not even a journal or a lock.
         ASSERT_EQ(chmod(data.c_str(), 0500), 0);
         const std::size_t logStart = wh::LogLineCount();
         Session s;
         {
           ModeBitsApply strict;
           // If the capabilities could not be dropped, root would still create this file and the
           // case would prove nothing. It stops here instead.
           ASSERT_FALSE(std::ofstream(data / "probe")) << "the folder must really be read-only here";
           s = Play(data);
         }
         // Gives the write bit back after the session, since an ordinary user cannot delete
         // entries from a 0500 folder.
         chmod(data.c_str(), 0700);
         EXPECT_TRUE(s.readOnly);
         EXPECT_TRUE(s.progressNotSaved);
         EXPECT_FALSE(s.fallback.has_value());
         EXPECT_EQ(s.coinsRead, 3) << "the player's progress is read, not level 0";
         EXPECT_EQ(s.coinsAfterWin, 5) << "and played with";
         EXPECT_TRUE(ReadBytes(data / "progress.db") == bytes);
         // No lock, log or moved-aside file may have appeared next to the save.
         EXPECT_EQ(Names(data), names);
         EXPECT_TRUE(LogHas(logStart, {"progress.db", "will not be saved"}));
       }},
      {"read-only save file", "the save, byte for byte and still read-only",
       [](const fs::path& root) {
         const fs::path data = root / "data";
         MakeSave(data);
         const fs::path file = data / "progress.db";
         const std::string bytes = ReadBytes(file);
         ASSERT_EQ(chmod(file.c_str(), 0400), 0);
         const std::size_t logStart = wh::LogLineCount();
         Session s;
         {
           ModeBitsApply strict;
           // Append mode matters: a plain ofstream would truncate the save if the open succeeded
           // after all.
           ASSERT_FALSE(std::ofstream(file, std::ios::app)) << "the file must really be read-only here";
           s = Play(data);
         }
         EXPECT_TRUE(s.readOnly);
         EXPECT_EQ(s.coinsRead, 3);
         EXPECT_EQ(s.coinsAfterWin, 5);
         EXPECT_TRUE(ReadBytes(file) == bytes);
         EXPECT_EQ(Mode(file), 0400u);
         // Level 7 and not 8: the session counted its win in memory only.
         EXPECT_EQ(RawInt(file, "SavedLevel"), 7);
         EXPECT_TRUE(LogHas(logStart, {"progress.db", "cannot be written", "will not be saved"}));
       }},
      {"data folder that is a file", "the file, byte for byte; the game plays on a private fallback store",
       [](const fs::path& root) {
         EnvVar tmpdir("TMPDIR", root.string());
         const fs::path data = root / "wordheap";
         WriteBytes(data, "a file of the player's");
         const std::size_t logStart = wh::LogLineCount();
         const Session s = Play(data);
         EXPECT_TRUE(s.progressNotSaved);
         ASSERT_TRUE(s.fallback.has_value());
         EXPECT_EQ(ReadBytes(data), "a file of the player's");
         EXPECT_TRUE(LogHas(logStart, {data.string(), "not a folder"}));
       }},
      {"save that is a folder", "the folder and what is in it",
       [](const fs::path& root) {
         EnvVar tmpdir("TMPDIR", root.string());
         const fs::path data = root / "data";
         // The save's own name is taken by a folder. The file inside shows whether it was emptied,
         // moved or replaced.
         fs::create_directories(data / "progress.db");
         WriteBytes(data / "progress.db" / "inside", "kept");
         const Session s = Play(data);
         EXPECT_TRUE(s.fallback.has_value());
         EXPECT_EQ(ReadBytes(data / "progress.db" / "inside"), "kept");
       }},
      {"a second copy running",
       "the first copy's lock and save; the second is turned away, and a SIGKILL leaves no lock",
       [](const fs::path& root) {
         const fs::path data = root / "data";
         MakeSave(data);
         int ready[2];
         // The pipe sets the order: the child writes its byte only once it holds the lock, so the
         // parent's attempt surely comes second.
         ASSERT_EQ(pipe(ready), 0);
         const pid_t first = fork();
         if (first == 0) {
           close(ready[0]);
           std::unique_ptr<wh::FolderLock> lock;
           std::string why;
           // The child leaves through _exit so that it never runs the parent's remaining tests.
           // Its end of the pipe then closes, the parent reads 0 bytes, and locked becomes false.
           if (wh::FolderLock::Acquire(data, &lock, &why) != wh::FolderLock::Result::kHeld) _exit(2);
           const char byte = 'x';
           if (write(ready[1], &byte, 1) != 1) _exit(3);
           // Keeps the process, and with it the lock, alive until the parent's SIGKILL.
           pause();
           _exit(0);
         }
         // Must come before the kill below: a failed fork gives -1, and kill with -1 signals every
         // process the caller may signal.
         ASSERT_GT(first, 0);
         // While the parent held its own write end, the read below would never see the end of the
         // pipe and would hang if the child failed.
         close(ready[1]);
         char byte = 0;
         const bool locked = read(ready[0], &byte, 1) == 1;
         close(ready[0]);
         std::unique_ptr<wh::FolderLock> lock;
         std::string why;
         const auto second = wh::FolderLock::Acquire(data, &lock, &why);
         // Killed before anything else is asserted, because an ASSERT that returned earlier would
         // leave the child paused for good.
         kill(first, SIGKILL);
         // Waits until the child is really gone; otherwise the second Acquire could still meet its
         // lock.
         waitpid(first, nullptr, 0);
         ASSERT_TRUE(locked) << "the first copy did not get the lock";
         EXPECT_EQ(second, wh::FolderLock::Result::kInUse);
         EXPECT_EQ(lock, nullptr);
         EXPECT_NE(why.find("another copy of the game is using " + data.string()), std::string::npos) << why;
         // SIGKILL lets no destructor run, so getting the lock now shows that it does not outlive
         // its holder, even though the lock file may remain.
         EXPECT_EQ(wh::FolderLock::Acquire(data, &lock, &why), wh::FolderLock::Result::kHeld) << why;
         EXPECT_EQ(Mode(data / wh::FolderLock::kFileName), 0600u);
         EXPECT_EQ(RawInt(data / "progress.db", "coinspref"), 3);
       }},
      {"a full disk (SQLite's page limit)",
       "every change that fits; the one that does not is named in the log",
       [](const fs::path& root) {
         const fs::path data = root / "data";
         MakeSave(data);
         const std::size_t logStart = wh::LogLineCount();
         {
           wh::World world;
           auto* stores = world.AddSystem(wh::StoreSystem::OpenIn(data));
           stores->store().LimitPagesForTest(1);
           // 300 KiB of text needs many new pages, while changing the coins from 3 to 5 needs no
           // more room than the row already has.
           wh::Prefs::SetString("LastRewardTime", std::string(300 * 1024, 't'));
           // Set in the same frame as the text that does not fit. If the frame were written all or
           // nothing, these coins would be lost with it.
           wh::Prefs::SetInt("coinspref", 5);
           stores->EndOfFrame(world);
           // Read through a second connection while the store is still open, so only values that
           // are already committed count.
           EXPECT_EQ(RawInt(data / "progress.db", "coinspref"), 5) << "the coins of the same frame are kept";
           wh::Prefs::SetInt("SavedLevel", 8);
           stores->EndOfFrame(world);
           EXPECT_EQ(RawInt(data / "progress.db", "SavedLevel"), 8) << "and the level of a later one";
         }
         EXPECT_EQ(RawInt(data / "progress.db", "coinspref"), 5);
         EXPECT_TRUE(LogHas(logStart, {"LastRewardTime", "cannot write", "disk is full"}));
         // Of the three changes made, only the text is lost; the coins and the level must not be
         // counted.
         EXPECT_TRUE(LogHas(logStart, {"1 changes could not be written", "lost"}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": the player keeps " + c.playerKeeps);
    TempDir dir;
    c.run(dir.path());
  }
}

// The shared opener the save, the lock and screenshots go through: only a plain file of the
// player's is opened, a FIFO cannot hang it, and permissions are only ever taken away.
TEST(DataFolder, PrivateFileOpensOnlyThePlayersPlainFiles) {
  TempDir dir;
  const fs::path root = dir.path();
  struct Case {
    const char* name;
    std::function<fs::path()> make;
    int flags;
    bool opens;
    unsigned modeAfter;  // 0: not checked
    const char* says;
  };
  // The rows share one folder and run in order: the second FIFO row uses the FIFO that the first
  // one made. Expected modes are the old mode limited to owner read and write, so 0666 becomes
  // 0600 and 0444 becomes 0400.
  const std::vector<Case> cases = {
      {"new file under umask 0", [&] { return root / "new"; }, O_RDWR | O_CREAT, true, 0600, ""},
      {"file readable by others",
       [&] {
         WriteBytes(root / "open", "x");
         chmod((root / "open").c_str(), 0666);
         return root / "open";
       },
       O_RDWR, true, 0600, ""},
      {"read-only file keeps no write bit it did not have",
       [&] {
         WriteBytes(root / "ro", "x");
         chmod((root / "ro").c_str(), 0444);
         return root / "ro";
       },
       O_RDONLY, true, 0400, ""},
      {"symbolic link",
       [&] {
         WriteBytes(root / "target", "x");
         chmod((root / "target").c_str(), 0644);
         fs::create_symlink(root / "target", root / "link");
         return root / "link";
       },
       O_RDWR | O_CREAT, false, 0, "symbolic link"},
      {"FIFO, opened for reading",
       [&] {
         // An ordinary open of a FIFO waits until the other end is opened. Nobody opens it here,
         // so a call that waited would hang the test.
         mkfifo((root / "fifo").c_str(), 0600);
         return root / "fifo";
       },
       O_RDONLY, false, 0, "not a plain file"},
      {"FIFO, opened for writing", [&] { return root / "fifo"; }, O_WRONLY, false, 0, ""},
      {"folder",
       [&] {
         fs::create_directories(root / "folder");
         return root / "folder";
       },
       O_RDONLY, false, 0, "not a plain file"},
  };
  // With no umask, a new file gets exactly the mode the opener asks for, so 0600 cannot come from
  // the environment's mask.
  const mode_t old = umask(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must run before the open, since it builds the file the row is about.
    const fs::path p = c.make();
    std::string why;
    const int fd = wh::OpenPrivateFile(p, c.flags, 0600, &why);
    EXPECT_EQ(fd >= 0, c.opens) << why;
    if (fd >= 0) close(fd);
    if (c.modeAfter != 0) {
      EXPECT_EQ(Mode(p), c.modeAfter);
    }
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  // The umask belongs to the whole process, so it is put back before the skip below can leave the
  // test.
  umask(old);
  // The link row asked for write access and O_CREAT, so a followed link would have opened this
  // target.
  EXPECT_EQ(ReadBytes(root / "target"), "x");
  EXPECT_EQ(Mode(root / "target"), 0644u) << "a link's target keeps its mode";

  // Only the rest is skipped; the checks above have already run for every user.
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to make";
  WriteBytes(root / "theirs", "x");
  ASSERT_EQ(chown((root / "theirs").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod((root / "theirs").c_str(), 0644), 0);
  std::string why;
  // Root may open this file whatever its mode, so the refusal has to come from the owner check and
  // not from the system's permissions.
  EXPECT_LT(wh::OpenPrivateFile(root / "theirs", O_RDWR, 0600, &why), 0);
  EXPECT_NE(why.find("another user"), std::string::npos) << why;
  // Still 0644: a refused file must not have its permissions tightened first.
  EXPECT_EQ(Mode(root / "theirs"), 0644u);
}

}  // namespace
