// The memoir book's unlock set and its changes (5/6, 5/7) over random payloads through the routes
// the program wires, and the condition text of random victory and defeat lists on a field that is
// empty or holds random names. The first byte picks which.
// ctest runs: 2000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "missions/LH_Kibitzer.h"
#include "missions/SM_NpcBookForm.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/NpcBookWiring.h"

namespace {

// Ten bytes a condition: kind, position (16 bits), value (32 bits), and-flag (16 bits), compare.
std::vector<TFightCondition> Conditions(const uint8_t*& At, const uint8_t* End, size_t Count) {
  std::vector<TFightCondition> list;
  for (size_t i = 0; i < Count && End - At >= 10; ++i, At += 10) {
    TFightCondition c;
    c.CondKind = At[0];
    std::memcpy(&c.Position, At + 1, 2);
    std::memcpy(&c.Value, At + 3, 4);
    std::memcpy(&c.AndFlag, At + 7, 2);
    c.Compare = At[9];
    list.push_back(c);
  }
  return list;
}

void ConditionText(const uint8_t* Data, size_t Size) {
  if (Size < 3) return;
  const bool field = Data[0] & 1;
  const uint8_t side = Data[0] >> 1 & 1;
  KibitzerHooks.FighterAt = [field](int Row, int Column) {
    return field && (Row + Column) % 2 == 0 ? std::string("f") + char('0' + Row) + char('0' + Column) : std::string();
  };
  KibitzerHooks.SideTest = [side] { return side; };
  const uint8_t* at = Data + 3;
  TFightConditions c;
  c.Victory = Conditions(at, Data + Size, Data[1] % 8);
  c.Defeat = Conditions(at, Data + Size, Data[2] % 8);
  const std::string text = TLH_Kibitzer::BuildConditionText(c);
  if (text.empty()) std::abort();  // the headings are always there
  KibitzerHooks = {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static TFConnect connect;
  static const bool wired = [] {
    ScreenWidth = 800;
    ScreenHeight = 600;
    WireNpcBook(connect);
    SM_NpcBookForm = std::make_unique<TSM_NpcBookForm>();
    return true;
  }();
  (void)wired;
  if (data[0] % 3 == 2) {
    ConditionText(data + 1, size - 1);
    return 0;
  }
  Player = std::make_unique<TPlayer>();
  const uint8_t sub = data[0] % 3 == 0 ? 6 : 7;
  connect.Routes().Dispatch(5, std::string(1, char(sub)) + std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  Player.reset();
  return 0;
}
