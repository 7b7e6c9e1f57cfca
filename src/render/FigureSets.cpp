/*
 * Creates the figure sprite sets, finds them by name and attaches the patch archives that suit the
 * installed base archive. The size of the base archive selects one of two patch ranges per set;
 * from these a plan of set and archive names is built, and each entry is added to its set in plan
 * order. Sets must exist before patches are merged, since the merge looks its targets up in the
 * shared FigureSets array.
 */
#include "render/FigureSets.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "platform/Paths.h"

namespace {

// Patch numbers of one set and case: an inclusive range (From 0: none), then Extra (0: none).
struct Patches {
  int From, To, Extra;
};

struct SetPatches {
  const char* Set;
  Patches Small;
  Patches Complete;
};

const SetPatches kPatches[] = {
    {"001", {1, 16, 0}, {16, 56, 0}}, {"001w", {1, 10, 0}, {9, 11, 0}}, {"002h", {1, 1, 0}, {2, 2, 0}},
    {"002c", {1, 4, 0}, {5, 13, 20}}, {"002e", {1, 5, 0}, {5, 14, 20}}, {"002s", {1, 3, 0}, {4, 9, 20}},
    {"002a", {1, 3, 0}, {4, 9, 20}},  {"002w", {1, 8, 0}, {7, 16, 20}}, {"002l", {1, 6, 0}, {6, 13, 20}},
    {"002m", {1, 6, 0}, {7, 12, 20}}, {"002f", {0, 0, 0}, {1, 1, 0}},   {"003h", {1, 1, 0}, {2, 2, 0}},
    {"003c", {1, 4, 0}, {5, 13, 20}}, {"003e", {1, 5, 0}, {5, 14, 20}}, {"003s", {1, 3, 0}, {4, 9, 20}},
    {"003a", {1, 3, 0}, {4, 9, 20}},  {"003w", {1, 9, 0}, {8, 17, 20}}, {"003l", {1, 7, 0}, {7, 14, 20}},
    {"003m", {1, 5, 0}, {6, 11, 20}}, {"003f", {0, 0, 0}, {1, 1, 0}},
};

// The order in which the sets take their patches.
constexpr const char* kFamilyOrder[] = {"h", "e", "c", "l", "w", "m", "a", "s"};

const SetPatches* PatchesOf(const std::string& set) {
  for (const SetPatches& p : kPatches)
    if (set == p.Set) return &p;
  return nullptr;
}

// Appends the archive names of one set, the range first and the extra last: the complete case of
// "002c" gives 002c_005 to 002c_013, then 002c_020. A set without a table row adds nothing.
void AppendPatches(std::vector<std::pair<std::string, std::string>>& plan, const std::string& set,
                   bool complete) {
  const SetPatches* p = PatchesOf(set);
  if (p == nullptr) return;
  const Patches& which = complete ? p->Complete : p->Small;
  auto add = [&](int n) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", n);
    plan.emplace_back(set, set + "_" + number);
  };
  // The test on From keeps an empty range {0, 0, 0} from adding number 000.
  for (int n = which.From; which.From != 0 && n <= which.To; ++n) add(n);
  if (which.Extra != 0) add(which.Extra);
}

// A set name of up to four characters as one number (with its length, so "001" is not "001\0");
// 0 for a longer name. Every layer of every figure looks its set up by name.
constexpr uint64_t PackedName(std::string_view Name) {
  if (Name.size() > 4) return 0;
  // The length sits above the four character bytes: "002h" becomes 0x468323030, with its first
  // character in the lowest byte.
  uint64_t v = uint64_t{Name.size()} << 32;
  for (size_t i = 0; i < Name.size(); ++i) v |= uint64_t(uint8_t(Name[i])) << (8 * i);
  return v;
}

constexpr auto kPackedNames = [] {
  std::array<uint64_t, kFigureSets.size()> names{};
  for (size_t i = 0; i < kFigureSets.size(); ++i) names[i] = PackedName(kFigureSets[i].Name);
  return names;
}();
// 0 is what FigureSet rejects as unpackable, so a set whose name packed to 0 could not be found.
static_assert(std::find(kPackedNames.begin(), kPackedNames.end(), 0) == kPackedNames.end(),
              "every set name packs into a number");

}  // namespace

Trole_show* FigureSet(std::string_view Name) {
  const uint64_t packed = PackedName(Name);
  // Reached by names over four characters and by the empty name.
  if (packed == 0) return nullptr;
  for (size_t i = 0; i < kPackedNames.size(); ++i)
    if (packed == kPackedNames[i]) return FigureSets[i].get();
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> FigurePatchPlan(bool complete) {
  std::vector<std::pair<std::string, std::string>> plan;
  AppendPatches(plan, "001", complete);
  AppendPatches(plan, "001w", complete);
  for (const char* member : kFamilyOrder) AppendPatches(plan, std::string("002") + member, complete);
  // The "f" sets are not in kFamilyOrder and have patches in the complete case alone.
  if (complete) {
    AppendPatches(plan, "002f", complete);
    AppendPatches(plan, "003f", complete);
  }
  for (const char* member : kFamilyOrder) AppendPatches(plan, std::string("003") + member, complete);
  return plan;
}

void CreateFigureSets(const std::string& programFolder, std::atomic<int32_t>& LoadStep) {
  ++LoadStep;
  for (size_t i = 0; i < kFigureSets.size(); ++i)
    FigureSets[i] = std::make_unique<Trole_show>(programFolder, kFigureSets[i].Name, kFigureSets[i].Kind);
  MergeFigurePatches(programFolder);
}

void MergeFigurePatches(const std::string& programFolder) {
  // Stays true when the base archive is not found, though the small plan is then merged; it turns
  // false for a regular file of at most kSmallBaseArchiveMax bytes.
  FullFigureArchive = true;
  bool complete = false;
  if (const auto path = platform::ResolveExisting(programFolder, "jma\\001.jma")) {
    struct stat st {};
    if (::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      complete = static_cast<uint64_t>(st.st_size) > kSmallBaseArchiveMax;
      FullFigureArchive = complete;
    }
  }
  for (const auto& [set, archive] : FigurePatchPlan(complete))
    if (Trole_show* target = FigureSet(set)) target->AddArchive(archive);
}

void FreeFigureSets() {
  // The slots become null, so FigureSet returns null until the sets are created again.
  for (auto& set : FigureSets) set.reset();
}
