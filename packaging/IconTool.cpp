// wordheap-icon OUTDIR SIZE...: paints the desktop icon at each size into the hicolor layout,
// OUTDIR/<N>x<N>/apps/org.wordheap.Wordheap.png, and writes the scalable one,
// OUTDIR/scalable/apps/org.wordheap.Wordheap.svg, for the install to copy as it stands.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Image.h"
#include "game/content/AppIconPainter.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: wordheap-icon OUTDIR SIZE...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const int size =
        arg.find_first_not_of("0123456789") == std::string::npos && arg.size() <= 4 ? std::stoi(arg) : 0;
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "wordheap-icon: '%s' is not a size from 8 to 1024\n", arg.c_str());
      return 2;
    }
    const std::string n = std::to_string(size);
    const auto dir = out / (n + "x" + n) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!wh::SavePng(AppIconPainter::Paint(size), dir / "org.wordheap.Wordheap.png")) return 1;
  }
  const auto scalable = out / "scalable" / "apps";
  std::error_code ec;
  std::filesystem::create_directories(scalable, ec);
  std::ofstream svg(scalable / "org.wordheap.Wordheap.svg", std::ios::binary);
  svg << AppIconPainter::Svg();
  if (!svg.flush()) {
    std::fprintf(stderr, "wordheap-icon: cannot write %s\n",
                 (scalable / "org.wordheap.Wordheap.svg").c_str());
    return 1;
  }
  return 0;
}
