#include "game/GameMain.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/core/Version.h"

int RunWordheap(int argc, char** argv) {
  CLI::App app{"Wordheap: tap copies from the heap, match three of a kind, spell the word."};
  app.set_version_flag("--version", std::string("wordheap ") + WH_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    std::fputs(app.help().c_str(), stderr);
    return 2;
  }
  std::puts("wordheap: no window host yet");
  return 0;
}
