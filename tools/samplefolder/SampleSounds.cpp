// The sounds the client plays, as short generated tones in sound\: the window, item, money and
// mini-game effects "WA…", the fight's hits and the fight console's list "WB0001".."WB0020", one
// short tune for every music the client or the sample's tables and cut-scenes name (the login's
// "WC0001", the scene sets' "WC0002", "WC0003", "WC0117", the fight's "WC0007", "WC0008", "WC0010",
// the inn's rest "WC0029", and the options' fight music "戰鬥2", named in UTF-8 on disk), and the
// sample maps' area sounds "1".."3", which sound where the player stands in their areas.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "OggEncoder.h"
#include "SampleRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr long kRate = 22050;

const char* const kEffects[] = {"WA0005", "WA0006", "WA0008", "WA0012", "WA0013", "WA0014", "WA0017",
                                "WA0018", "WA0021", "WA0044", "WA0045", "WA0115", "WA0117", "WA0119",
                                "WA0126", "WA0127", "WA0133", "WA0136", "WA0140", "WA0162", "WA0165",
                                "WA0168", "WA0190", "WA0196", "WA0202"};
constexpr int kFightConsoleSounds = 20;  // "WB0001".."WB0020"
constexpr int kAreaSounds = 3;           // the areas of sample_maps.cpp
const char* const kTunes[] = {"WC0001", "WC0002", "WC0003", "WC0007", "WC0008",
                              "WC0010", "WC0029", "WC0117", "戰鬥2"};

// A note of `seconds` at hz that fades out, so no click ends it.
void AppendNote(std::vector<float>& out, double hz, double seconds) {
  const int frames = static_cast<int>(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double fade = 1.0 - static_cast<double>(i) / frames;
    out.push_back(static_cast<float>(0.4 * fade * std::sin(2 * std::numbers::pi * hz * t)));
  }
}

// Effect n: a blip of a fifth of a second, each a semitone above the one before.
std::string Effect(int n) {
  std::vector<float> samples;
  AppendNote(samples, 330.0 * std::pow(2.0, (n % 36) / 12.0), 0.2);
  return oggenc::EncodeVorbis(1, kRate, samples);
}

// An area's murmur: two soft seconds of a low note, played again as the player stays in the area.
std::string Murmur(int area) {
  std::vector<float> samples;
  AppendNote(samples, 110.0 * area, 2.0);
  for (float& v : samples) v *= 0.4f;
  return oggenc::EncodeVorbis(1, kRate, samples);
}

// Two seconds of a pentatonic phrase; the client loops it as music.
std::string Tune() {
  const double notes[] = {262, 294, 330, 392, 440, 392, 330, 294};
  std::vector<float> samples;
  for (double hz : notes) AppendNote(samples, hz, 0.25);
  return oggenc::EncodeVorbis(1, kRate, samples);
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

KV9_SAMPLE_WRITER(Sounds) {
  const fs::path folder = root / "sound";
  fs::create_directories(folder);
  int n = 0;
  for (const char* name : kEffects) Write(folder / (std::string(name) + ".ogg"), Effect(n++));
  for (int i = 1; i <= kFightConsoleSounds; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "WB%04d.ogg", i);
    Write(folder / name, Effect(n++));
  }
  for (int i = 1; i <= kAreaSounds; ++i) Write(folder / (std::to_string(i) + ".ogg"), Murmur(i));
  const std::string tune = Tune();
  for (const char* name : kTunes) Write(folder / (std::string(name) + ".ogg"), tune);
  std::cout << "sound/: " << n << " effects, " << kAreaSounds << " area sounds and " << std::size(kTunes)
            << " tunes\n";
}
