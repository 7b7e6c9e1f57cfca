#pragma once
#include <string_view>

class Trole_show;

// The sets whose hover marks spread to each other: "001" with "001w", and the seven 002 and the
// seven 003 body layer sets; the first-named set of each leads its group.
namespace figure_groups {

void Register(Trole_show* set);
void Unregister(Trole_show* set);
// The leading set's name of the set's group, empty when it belongs to none.
std::string_view GroupOf(std::string_view setName);
// Sets GroupHovered on every live set of the group.
void MarkGroup(std::string_view group);
// GroupHovered of the group's leading set (false when it does not exist).
bool LeaderHovered(std::string_view group);

}  // namespace figure_groups
