/*
 * Builds the server list shown by group from plain text lines. ParseServerLines goes through the
 * lines once: SplitLine cuts each at its marks, a change in the number divided by 100 opens a new
 * group, and the load word from LoadTag is joined to the name before it is converted and cut. Load
 * states and the conversion arrive as callbacks, and either may be empty.
 */
#include "login/ServerGroups.h"

#include "runtime/Big5Text.h"
#include "widgets/VenderItem.h"  // CutBig5

std::string LoadTag(uint8_t state) {
  switch (state) {
    case 0:
      return B5("%CD<<良好>>%E");
    case 1:
      return B5("%CY<<熱鬧>>%E");
    case 2:
      return B5("%CR<<擁擠>>%E");
    case 3:
      return B5("%CP<<爆滿>>%E");
    case 255:
      return B5("%CC<<未連線>>%E");
    default:
      return {};
  }
}

namespace {

// Nine digits at most keep value inside an int. Signs and blanks are refused, and value may be
// half built when the result is false, so callers use it only on true.
bool DecimalInRange(const std::string& part, int low, int high, int& value) {
  if (part.empty() || part.size() > 9) return false;
  value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high;
}

struct LineMarks {
  int number = 0;
  std::string group;
  std::string name;
  std::string address;
};

// Finds ".", then "(", "-", ")" and "*" each after the one before; false for a malformed line.
bool SplitLine(const std::string& line, LineMarks& out) {
  if (line.empty()) return false;
  const size_t dot = line.find('.');
  if (dot == std::string::npos) return false;
  const size_t open = line.find('(', dot + 1);
  if (open == std::string::npos) return false;
  // The first dash ends the group name and later ones stay in the server name: "(East-Alpha-2)"
  // gives East and Alpha-2.
  const size_t dash = line.find('-', open + 1);
  if (dash == std::string::npos) return false;
  const size_t close = line.find(')', dash + 1);
  if (close == std::string::npos) return false;
  const size_t star = line.find('*', close + 1);
  if (star == std::string::npos) return false;
  if (!DecimalInRange(line.substr(0, dot), 0, 99999999, out.number)) return false;
  out.group = line.substr(open + 1, dash - open - 1);
  out.name = line.substr(dash + 1, close - dash - 1);
  out.address = line.substr(star + 1);
  return true;
}

}  // namespace

bool ValidServerAddress(const std::string& address) {
  size_t from = 0;
  for (int part = 0; part < 3; ++part) {
    const size_t dot = address.find('.', from);
    if (dot == std::string::npos) return false;
    int value = 0;
    if (!DecimalInRange(address.substr(from, dot - from), 0, 255, value)) return false;
    // Stepping past the dot makes two dots in a row yield an empty part, which DecimalInRange
    // refuses.
    from = dot + 1;
  }
  return true;
}

std::vector<rServerGroup> ParseServerLines(const std::vector<std::string>& lines,
                                           const std::function<uint8_t(uint16_t)>& loadState,
                                           const std::function<std::string(const std::string&)>& toLocal) {
  // One group exists from the start, so back() is valid on the first line; an empty list returns
  // that group with no servers.
  std::vector<rServerGroup> groups(1);
  int32_t count = 0;
  for (size_t j = 0; j < lines.size(); ++j) {
    LineMarks marks;
    if (!SplitLine(lines[j], marks)) break;
    const int groupNo = marks.number / 100;
    // Number 203 belongs to group 2 and 301 opens group 3. The number is narrowed as GroupNo is,
    // or a group above 255 would differ from its own stored value on each line.
    if (j > 0 && static_cast<uint8_t>(groupNo) != groups.back().GroupNo) {
      groups.emplace_back();
      count = 0;
    }
    rServerGroup& group = groups.back();
    group.GroupNo = static_cast<uint8_t>(groupNo);
    group.GroupName = CutBig5(marks.group, rServerGroup::kMaxName);
    // A group keeps its first 21 servers; the lines after them are passed over.
    if (count >= rServerGroup::kMaxServers) continue;
    rServerEntry& entry = group.Servers[static_cast<size_t>(count)];
    entry.ServerNo = static_cast<uint16_t>(marks.number);
    const uint8_t state = loadState ? loadState(entry.ServerNo) : uint8_t{255};
    std::string caption = marks.name + LoadTag(state);
    if (toLocal) caption = toLocal(caption);
    // Cut after the conversion, so the 40 bytes hold for the text that is kept.
    entry.Caption = CutBig5(caption, 40);
    entry.Address = CutBig5(marks.address, 15);
    // A bad address ends the whole parse. Its entry is already filled but lies beyond ServerCount,
    // which grows only below.
    if (!ValidServerAddress(entry.Address)) {
      entry.Address = "0.0.0.0";
      break;
    }
    group.ServerCount = ++count;
  }
  return groups;
}
