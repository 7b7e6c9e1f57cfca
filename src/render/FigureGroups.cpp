/*
 * Keeps a mutex-guarded list of figure sets, so that MarkGroup can set the hover flag on a whole
 * group and LeaderHovered can read it back from the leader alone.
 */
#include "render/FigureGroups.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "render/role_show.h"

namespace figure_groups {
namespace {

// Built on first use, so a set constructed during static initialisation can already register.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}

std::vector<Trole_show*>& Sets() {
  static std::vector<Trole_show*> sets;
  return sets;
}

}  // namespace

void Register(Trole_show* set) {
  std::lock_guard<std::mutex> hold(Lock());
  Sets().push_back(set);
}

void Unregister(Trole_show* set) {
  std::lock_guard<std::mutex> hold(Lock());
  auto& sets = Sets();
  sets.erase(std::remove(sets.begin(), sets.end(), set), sets.end());
}

std::string_view GroupOf(std::string_view name) {
  if (name == "001" || name == "001w") return "001";
  for (std::string_view family : {"002", "003"}) {
    if (name.substr(0, 3) != family) continue;
    if (name.size() == 3) return family;
    // "002h" belongs to "002"; "002x" and "002hc" belong to no group.
    if (name.size() == 4 && std::string_view("hcesaw").find(name[3]) != std::string_view::npos) return family;
  }
  return {};
}

// An empty group would match every set that has no group.
void MarkGroup(std::string_view group) {
  std::lock_guard<std::mutex> hold(Lock());
  for (Trole_show* set : Sets())
    if (GroupOf(set->Name()) == group) set->GroupHovered = true;
}

bool LeaderHovered(std::string_view group) {
  std::lock_guard<std::mutex> hold(Lock());
  for (Trole_show* set : Sets())
    if (set->Name() == group) return set->GroupHovered;
  return false;
}

}  // namespace figure_groups
