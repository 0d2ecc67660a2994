// Entry point: parses the command line and hands over to the game's host.
#include "game/GameMain.h"

int main(int argc, char** argv) { return RunWordheap(argc, argv); }
