// Stand-alone driver for fuzz targets when the compiler has no libFuzzer: feeds seeded random
// inputs and byte-level mutations of earlier inputs for a bounded time. Files named on the command
// line are run first, so a crash found elsewhere can be replayed here.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Mutate(std::vector<uint8_t>& input, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < edits; ++i) {
    switch (rng() % 4) {
      case 0:
        if (!input.empty()) input[rng() % input.size()] = static_cast<uint8_t>(rng());
        break;
      case 1:
        input.insert(input.begin() + (input.empty() ? 0 : rng() % input.size()), static_cast<uint8_t>(rng()));
        break;
      case 2:
        if (!input.empty()) input.erase(input.begin() + rng() % input.size());
        break;
      default:
        if (!input.empty()) input[rng() % input.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  unsigned seed = 12345;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--seconds=", 10) == 0) {
      seconds = std::atof(argv[i] + 10);
    } else if (std::strncmp(argv[i], "--seed=", 7) == 0) {
      seed = static_cast<unsigned>(std::strtoul(argv[i] + 7, nullptr, 10));
    } else {
      const std::vector<uint8_t> data = ReadFile(argv[i]);
      LLVMFuzzerTestOneInput(data.data(), data.size());
    }
  }
  std::mt19937 rng(seed);
  std::vector<std::vector<uint8_t>> pool{{}};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    for (int batch = 0; batch < 64; ++batch, ++runs) {
      std::vector<uint8_t> input;
      if (rng() % 4 == 0) {
        input.resize(rng() % 4096);
        for (auto& b : input) b = static_cast<uint8_t>(rng());
      } else {
        input = pool[rng() % pool.size()];
        Mutate(input, rng);
      }
      LLVMFuzzerTestOneInput(input.data(), input.size());
      if (pool.size() < 256) {
        pool.push_back(std::move(input));
      } else {
        pool[rng() % pool.size()] = std::move(input);
      }
    }
  }
  std::printf("fuzz driver: %ld inputs in %.0f s, no crash\n", runs, seconds);
  return 0;
}
