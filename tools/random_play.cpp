// One run of the random player (tests/support/RandomPlayer.h) as a process of its own, for
// scripts/random-play, which runs many side by side:
//
//   stormward_random_play SEED [SECONDS]      # default 180 s of game time
//
// Prints one line, "seed N passed|FAILED rss-start KB rss-end KB", the resident memory after the boot
// and at the end of the play, then the run's summary (the way it took, what failed). Exit
// status 0 when the run passed, 1 when it failed, 2 for a wrong command line.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "support/RandomPlayer.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = 0;
  const bool seedRead =
      argc >= 2 && std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), seed).ec == std::errc();
  const float seconds = argc == 3 ? std::strtof(argv[2], nullptr) : 180;
  if (!seedRead || argc > 3 || !(seconds > 0)) {
    std::fputs("usage: stormward_random_play SEED [SECONDS]\n", stderr);
    return 2;
  }
  sw::Log::SetEcho(false);
  long atStart = -1;
  // The memory after the boot: a run of one second is the boot and little else.
  sw::RandomPlayReport report = sw::RandomPlayer::Run(seed, seconds, [&] { atStart = ResidentKb(); });
  long atEnd = ResidentKb();
  std::printf("seed %u %s rss-start %ld KB rss-end %ld KB\n", seed, report.Passed() ? "passed" : "FAILED",
              atStart, atEnd);
  std::printf("%s\n", report.Summary().c_str());
  return report.Passed() ? 0 : 1;
}
