// The settings screen's two web addresses, the publisher's to set: they ship in data/links.json
//
//   { "PrivacyPolicyLink": "https://...", "RateusLink": "https://..." }
//
// so a release can change them without a build. A link that is missing or not text stays empty
// (the opener then refuses it); what was wrong goes to the log.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct SettingsLinks {
  std::string PrivacyPolicyLink;
  std::string RateusLink;

  // The links in `file`; `problems` receives one line for each thing that was wrong.
  static SettingsLinks Load(const std::filesystem::path& file, std::vector<std::string>* problems);
  // data/links.json beside the level file, read once; its problems go to the log.
  static const SettingsLinks& Shipped();
  static std::filesystem::path DefaultFile();
};
