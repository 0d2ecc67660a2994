/*
 * Reads the two links from a JSON file and turns each failure into a message and an empty link
 * instead of an exception. A file that cannot be read or parsed leaves both links empty; after
 * that each key is judged alone, so one bad link does not cost the other.
 */
#include "game/screens/SettingsLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/system/DataFile.h"
#include "game/content/DataFolder.h"
#include "game/content/GameData.h"

namespace {
// Far more than two addresses need.
constexpr std::size_t kMaxLinksBytes = 64u << 10;
}  // namespace

SettingsLinks SettingsLinks::Load(const std::filesystem::path& file, std::vector<std::string>* problems) {
  SettingsLinks links;
  // A null list drops the messages; the links come out the same.
  auto note = [&](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  std::string error;
  const auto text = wh::DataFile::Read(file, "link file", &error, kMaxLinksBytes);
  if (!text) {
    note(error);
    return links;
  }
  // The false turns parse exceptions off: broken text comes back as a discarded value, which the
  // next check catches.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    note(file.string() + ": not a JSON object of links");
    return links;
  }
  // Pairs each key with the member it fills, so a further link needs a member and a row here.
  const struct {
    const char* key;
    std::string SettingsLinks::*link;
  } fields[] = {{"PrivacyPolicyLink", &SettingsLinks::PrivacyPolicyLink},
                {"RateusLink", &SettingsLinks::RateusLink}};
  for (const auto& f : fields) {
    const auto it = doc.find(f.key);
    if (it == doc.end())
      note(file.string() + ": \"" + f.key + "\" is missing");
    else if (!it->is_string())
      note(file.string() + ": \"" + f.key + "\" is not text");
    else
      links.*f.link = it->get<std::string>();
  }
  return links;
}

std::filesystem::path SettingsLinks::DefaultFile() {
  return GameDataDir() / "links.json";
}

const SettingsLinks& SettingsLinks::Shipped() {
  // A function-local static: the file is read on the first call, and later edits to it show only
  // after a restart.
  static const SettingsLinks links = [] {
    std::vector<std::string> problems;
    SettingsLinks l = Load(DefaultFile(), &problems);
    for (const auto& p : problems) wh::Log("Settings links: " + p);
    return l;
  }();
  return links;
}
