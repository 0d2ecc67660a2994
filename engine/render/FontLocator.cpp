/*
 * Picks a regular and a bold font file by weighing fontconfig's answer against a fixed fallback
 * path. Locate runs Pick once per face, and Pick calls FontconfigMatch when the search allows it.
 * Default, StartDefault and FinishStarted share one future behind a mutex, so the default search
 * runs at most once per process.
 */
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <future>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace wh {

namespace {

// Compares without regard to case. The casts matter because std::tolower is undefined for negative
// char values other than EOF.
bool SameFamily(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// Fontconfig usually answers with some font even when the wanted one is absent, so the family is
// checked before its answer beats the fallback. With wantBold, a match that is not bold is dropped
// even if its family is right, so a regular file is never returned as the bold one on fontconfig's
// word.
std::filesystem::path Pick(const FontSearch& search, const std::string& pattern,
                           const std::filesystem::path& fallback, bool wantBold) {
  FontLocator::Match m;
  if (search.useFontconfig) m = FontLocator::FontconfigMatch(pattern);
  const bool matchUsable = IsFile(m.file) && (!wantBold || m.bold);
  if (matchUsable && SameFamily(m.family, search.family)) return m.file;
  if (IsFile(fallback)) return fallback;
  if (matchUsable) {
    Log("FontLocator: " + search.family + " not installed; using " + m.family + " (" + m.file.string() + ")");
    return m.file;
  }
  return {};
}

std::mutex defaultMutex;
std::shared_future<FontFiles> defaultFiles;

// The first caller's policy decides how the search runs: async starts a worker at once, deferred
// runs it inside the first get(). The lock covers only the creation of the future, not the search.
std::shared_future<FontFiles> DefaultSearch(std::launch how) {
  std::lock_guard lock(defaultMutex);
  if (!defaultFiles.valid()) defaultFiles = std::async(how, [] { return FontLocator::Locate(); }).share();
  return defaultFiles;
}

}  // namespace

FontFiles FontLocator::Default() {
  return DefaultSearch(std::launch::deferred).get();
}

void FontLocator::StartDefault() {
  // Dropping the returned copy does not block, because defaultFiles still holds the shared state.
  DefaultSearch(std::launch::async);
}

void FontLocator::FinishStarted() {
  std::shared_future<FontFiles> started;
  {
    // The future is copied under the lock and waited on outside it, so other callers are not held
    // up by a running search.
    std::lock_guard lock(defaultMutex);
    started = defaultFiles;
  }
  if (started.valid()) started.wait();
}

FontLocator::Match FontLocator::FontconfigMatch(const std::string& pattern) {
  Match out;
  // A private configuration, destroyed afterwards: the shared one would stay allocated for the
  // life of the process (and show up in every leak check) for the sake of two look-ups.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return out;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (pat != nullptr) {
    // Both substitutions must come before FcFontMatch, which expects a pattern with the
    // configuration's rules and the defaults already applied.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    if (match != nullptr) {
      // These strings belong to the match pattern, so they are copied into `out` before it is
      // destroyed.
      FcChar8* file = nullptr;
      FcChar8* family = nullptr;
      int weight = FC_WEIGHT_REGULAR;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        out.file = reinterpret_cast<const char*>(file);
      }
      if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
        out.family = reinterpret_cast<const char*>(family);
      }
      // Weights below FC_WEIGHT_BOLD, such as semi-bold, do not count as bold, and a match without
      // a weight leaves the flag false.
      if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
        out.bold = weight >= FC_WEIGHT_BOLD;
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  FcConfigDestroy(config);
  return out;
}

FontFiles FontLocator::Locate(const FontSearch& search) {
  FontFiles files;
  files.regular = Pick(search, search.regularPattern, search.regularFallback, false);
  // Without a regular face the bold search is skipped and both paths stay empty; a missing bold
  // face alone is not a failure.
  if (files.regular.empty()) {
    Log("FontLocator: no font found (looked for " + search.family + " through fontconfig and at " +
        search.regularFallback.string() + "); text will not be drawn. Install fonts-dejavu-core.");
    return files;
  }
  files.bold = Pick(search, search.boldPattern, search.boldFallback, true);
  if (files.bold.empty()) {
    Log("FontLocator: no bold face of " + search.family + " found; bold text is emboldened from " +
        files.regular.string());
  }
  Log("FontLocator: regular " + files.regular.string() + ", bold " +
      (files.bold.empty() ? std::string("(synthetic)") : files.bold.string()));
  return files;
}

}  // namespace wh
