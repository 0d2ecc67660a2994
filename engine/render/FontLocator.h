// Finds the font files the text rasteriser opens: DejaVu Sans and DejaVu Sans Bold, asked of
// fontconfig first, then looked for where Debian's fonts-dejavu-core puts them.
#pragma once
#include <filesystem>
#include <string>

namespace wh {

struct FontFiles {
  std::filesystem::path regular;  // empty when no usable font was found
  std::filesystem::path bold;     // empty when only a regular face was found
};

struct FontSearch {
  bool useFontconfig = true;
  std::string regularPattern = "DejaVu Sans";
  std::string boldPattern = "DejaVu Sans:bold";
  std::string family = "DejaVu Sans";  // what a fontconfig answer must be to win over the fallback
  std::filesystem::path regularFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path boldFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class FontLocator {
 public:
  // Prefers a fontconfig match of the wanted family, then the fallback file, then whatever
  // fontconfig offered instead. Logs which files it settled on, or one line saying that no font
  // was found and what to install.
  static FontFiles Locate(const FontSearch& search = {});
  // The default search's answer, looked for once per process: each fontconfig look-up reads the
  // cache of every installed font. Waits for a search StartDefault began.
  static FontFiles Default();
  // Begins that search on a worker, so the first text drawn need not wait for it.
  static void StartDefault();
  // Waits for a search StartDefault began, and starts none: a run that never drew a text (a
  // headless one) leaves without looking.
  static void FinishStarted();

  struct Match {
    std::filesystem::path file;
    std::string family;
    bool bold = false;
  };
  // fontconfig's best match for a pattern such as "DejaVu Sans:bold"; an empty file when
  // fontconfig has nothing.
  static Match FontconfigMatch(const std::string& pattern);
};

}  // namespace wh
