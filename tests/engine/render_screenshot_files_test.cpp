// Writing screenshots to files: whole PNGs or a reason, never half a picture, never another
// kind of file overwritten, never a link followed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/render/Screenshot.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using wh::Screenshot;

namespace {

constexpr int kW = 64, kH = 48;

// Noise, so the PNG does not compress to almost nothing.
std::vector<std::uint8_t> Picture() {
  std::vector<std::uint8_t> rgba(kW * kH * 4);
  std::uint32_t x = 12345;
  for (auto& b : rgba) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(x >> 24);
  }
  return rgba;
}

std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

bool DecodesAsThePicture(const fs::path& p) {
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load(p.c_str(), &w, &h, &n, 4);
  if (!data) return false;
  const std::vector<std::uint8_t> want = Picture();
  const bool same = w == kW && h == kH && std::equal(want.begin(), want.end(), data);
  stbi_image_free(data);
  return same;
}

// Nothing but the files the case set up and, when it succeeded, the picture: no temporary left.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(ScreenshotFile, WritesWholePngsAndRefusesWhatIsNotOneOfItsOwn) {
  TempDir dir;
  const fs::path& d = dir.path();
  Write(d / "old.png", "");  // an empty file holds nothing: made into a PNG here, replaced below
  ASSERT_TRUE(
      Screenshot::WritePng((d / "old.png").string(), kW, kH, std::vector<std::uint8_t>(kW * kH * 4, 9)));
  Write(d / "notes.txt", "the player's notes");
  Write(d / "fake.png", "not a png at all");
  fs::create_symlink(d / "notes.txt", d / "link.png");
  fs::create_symlink(d / "old.png", d / "link-to-png.png");
  fs::create_directory(d / "folder.png");

  struct Case {
    fs::path file;
    const char* says;  // empty: written
  };
  const Case cases[] = {
      {d / "new.png", ""},
      {d / "old.png", ""},  // a PNG of ours: replaced
      {d / "notes.txt", "a file that is not a PNG is there and is not overwritten"},
      {d / "fake.png", "a file that is not a PNG is there and is not overwritten"},
      {d / "link.png", "it is a symbolic link, which is not followed"},
      {d / "link-to-png.png", "it is a symbolic link, which is not followed"},
      {d / "folder.png", "it is a folder"},
      {"/dev/full", "it is a device or another special file, not a PNG"},
      {d / "missing" / "x.png", "cannot create a file in "},
  };
  const std::string notes = Read(d / "notes.txt"), fake = Read(d / "fake.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string error;
    const bool ok = Screenshot::WritePng(c.file.string(), kW, kH, Picture(), &error);
    if (*c.says == '\0') {
      EXPECT_TRUE(ok) << error;
      EXPECT_TRUE(DecodesAsThePicture(c.file));
      EXPECT_EQ(fs::status(c.file).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error.rfind("the screenshot could not be written to " + c.file.string() + ": ", 0), 0u)
          << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
  // What was refused is as it was.
  EXPECT_EQ(Read(d / "notes.txt"), notes);
  EXPECT_EQ(Read(d / "fake.png"), fake);
  EXPECT_TRUE(fs::is_symlink(d / "link.png"));
  EXPECT_TRUE(fs::is_symlink(d / "link-to-png.png"));
  EXPECT_EQ(Names(d), (std::vector<std::string>{"fake.png", "folder.png", "link-to-png.png", "link.png",
                                                "new.png", "notes.txt", "old.png"}));
}

// A write that fails half-way (a full disk; here a file size limit stands in for one) is an
// error, and neither the half-written temporary nor a broken picture is left behind.
TEST(ScreenshotFile, AFailedWriteIsReportedAndLeavesNothing) {
  TempDir dir;
  const fs::path file = dir.path() / "shot.png";
  ASSERT_TRUE(Screenshot::WritePng(file.string(), kW, kH, std::vector<std::uint8_t>(kW * kH * 4, 1)));
  const std::string before = Read(file);

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;  // the noise picture needs several kilobytes
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool ok = Screenshot::WritePng(file.string(), kW, kH, Picture(), &error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("cannot write (File too large)"), std::string::npos) << error;
  EXPECT_EQ(Read(file), before) << "the old picture stays whole";
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"shot.png"});
}

TEST(ScreenshotFile, AnEmptyImageOrNameIsRefused) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(Screenshot::WritePng((dir.path() / "a.png").string(), 0, kH, {}, &error));
  EXPECT_NE(error.find("the image is empty or short"), std::string::npos) << error;
  EXPECT_FALSE(Screenshot::WritePng("", kW, kH, Picture(), &error));
  EXPECT_NE(error.find("no file name"), std::string::npos) << error;
  EXPECT_TRUE(Names(dir.path()).empty());
}
