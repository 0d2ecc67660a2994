#pragma once

// Parses the command line and runs the game; returns the process exit code.
int RunWordheap(int argc, char** argv);
