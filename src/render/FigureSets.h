#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/role_show.h"

// The 22 figure sprite sets every character layer is drawn from, in creation order, and the
// patch archives later releases added to them.
struct rFigureSetSpec {
  const char* Name;
  int Kind;
};
inline constexpr std::array<rFigureSetSpec, 22> kFigureSets = {{
    {"001", 1},   {"001w", 3},  {"002", 21},  {"002h", 22}, {"002c", 23}, {"002e", 24},
    {"002s", 25}, {"002a", 26}, {"002w", 27}, {"002l", 28}, {"002m", 29}, {"002f", 30},
    {"003", 41},  {"003h", 42}, {"003c", 43}, {"003e", 44}, {"003s", 45}, {"003a", 46},
    {"003w", 47}, {"003l", 48}, {"003m", 49}, {"003f", 50},
}};

// Each set, by its position in kFigureSets; empty until CreateFigureSets.
inline std::array<std::unique_ptr<Trole_show>, 22> FigureSets;

// Whether the complete base archive is installed; the figures warn once when it is not.
inline std::atomic<bool> FullFigureArchive{true};

// The set named Name ("002h"), or null.
Trole_show* FigureSet(std::string_view Name);

// Creates the 22 sets and merges the patches; counts one loading step.
void CreateFigureSets(const std::string& programFolder, std::atomic<int32_t>& LoadStep);
// Decides from the size of "jma\001.jma" whether the complete archive is installed and merges
// that case's patch archives.
void MergeFigurePatches(const std::string& programFolder);
// The patch archives of a case, in merge order, as set name and archive name.
std::vector<std::pair<std::string, std::string>> FigurePatchPlan(bool complete);
void FreeFigureSets();

// "001.jma" above this size is the complete installation.
inline constexpr uint64_t kSmallBaseArchiveMax = 115000000;
