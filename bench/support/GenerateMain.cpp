#include <cstdio>
#include <exception>
#include <filesystem>

#include "bench/support/GameFiles.h"

// Writes the synthetic game files once into the folder given, for all benchmark processes.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[1]);
    benchsupport::GenerateGameFiles(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
