// Stand-alone driver for fuzz targets when the compiler has no libFuzzer: feeds seeded random
// inputs and byte-level mutations of earlier inputs for a bounded time, or a fixed number of them
// (--runs=N: the same inputs on every machine, as a test needs). Files named on the command
// line, and every file of a folder named there (a seed corpus), are run first and seed the mutation
// pool, so a crash found elsewhere can be replayed here.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Present when a sanitizer runtime is linked: called as it ends the program on a fault.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)(void));

namespace {

// The input being run, saved as "fuzz-crash-input" in the working folder when a sanitizer ends the
// run, so that it can be replayed (the program takes it as an argument).
const std::vector<uint8_t>* running = nullptr;

void SaveRunningInput() {
  if (!running) return;
  if (FILE* f = std::fopen("fuzz-crash-input", "wb")) {
    std::fwrite(running->data(), 1, running->size(), f);
    std::fclose(f);
    std::fprintf(stderr, "fuzz driver: the input is saved as fuzz-crash-input\n");
  }
}

void Run(const std::vector<uint8_t>& input) {
  running = &input;
  LLVMFuzzerTestOneInput(input.data(), input.size());
  running = nullptr;
}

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

// The files of a path: the path itself, or a folder's regular files in name order.
std::vector<std::filesystem::path> InputFiles(const char* path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) return {path};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  long runs_wanted = -1;  // none: the time bounds the run
  unsigned seed = 12345;
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SaveRunningInput);
  std::vector<std::vector<uint8_t>> pool{{}};
  long replayed = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--seconds=", 10) == 0) {
      seconds = std::atof(argv[i] + 10);
    } else if (std::strncmp(argv[i], "--runs=", 7) == 0) {
      runs_wanted = std::atol(argv[i] + 7);
    } else if (std::strncmp(argv[i], "--seed=", 7) == 0) {
      seed = static_cast<unsigned>(std::strtoul(argv[i] + 7, nullptr, 10));
    } else {
      for (const auto& file : InputFiles(argv[i])) {
        std::vector<uint8_t> data = ReadFile(file.c_str());
        Run(data);
        ++replayed;
        if (pool.size() < 256) pool.push_back(std::move(data));
      }
    }
  }
  std::mt19937 rng(seed);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = 0;
  const auto more = [&] {
    return runs_wanted >= 0 ? runs < runs_wanted : std::chrono::steady_clock::now() < deadline;
  };
  while (more()) {
    for (int batch = 0; batch < 64 && (runs_wanted < 0 || runs < runs_wanted); ++batch, ++runs) {
      std::vector<uint8_t> input;
      if (rng() % 4 == 0) {
        input.resize(rng() % 4096);
        for (auto& b : input) b = static_cast<uint8_t>(rng());
      } else {
        input = pool[rng() % pool.size()];
        Mutate(input, rng);
      }
      Run(input);
      if (pool.size() < 256) {
        pool.push_back(std::move(input));
      } else {
        pool[rng() % pool.size()] = std::move(input);
      }
    }
  }
  std::printf("fuzz driver: %ld corpus files, then %ld inputs, no crash\n", replayed, runs);
  return 0;
}
