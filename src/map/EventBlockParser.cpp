/*
 * Turns one descrambled scene block into the record tables of a TEventBlock. ParseEventBlock
 * empties the block, makes the slot-0 defaults and walks the bytes once with a TBlockReader, one
 * section after another. Nothing marks where a record ends, so each reader must take exactly its
 * record's bytes or the following fields shift. Some records carry the number of their slot,
 * others are placed in file order, and the version stamp at the front decides which optional parts
 * are present. Bad data leaves by exception.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "map/EventArchive.h"

namespace {

// Version stamps (yyyymmddhh) where the block layout changed.
constexpr uint32_t kNewHeader = 2007122110;  // from here: no old header, NPC groups
// This stamp and the two below are tested with >, kNewHeader with >=, so a block stamped exactly
// here has no switch section.
constexpr uint32_t kSwitches = 2008051314;   // later: ground switches
constexpr uint32_t kDestScene = 2008070210;  // later: door destination scenes
constexpr uint32_t kMapMarks = 2008070215;   // later: minimap marker kinds
constexpr uint16_t kDroppedLineValue = 20393;

// Reads little-endian fields from a block; a read past the end throws the stream's read error.
class TBlockReader {
 public:
  explicit TBlockReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  uint8_t U8() { return static_cast<uint8_t>(Take(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t U32() { return Take(4); }
  int32_t I32() { return static_cast<int32_t>(Take(4)); }
  double F64() {
    Ensure(8);
    double d = 0;
    std::memcpy(&d, &bytes_[pos_], 8);
    pos_ += 8;
    return d;
  }
  std::string Bytes(size_t n) {
    Ensure(n);
    std::string s(reinterpret_cast<const char*>(&bytes_[pos_]), n);
    pos_ += n;
    return s;
  }
  void Skip(size_t n) { Bytes(n); }
  // A shifted label in a field of Capacity bytes: one length byte and the characters.
  std::string Label(size_t Capacity) {
    // The whole field is consumed whatever its length byte says, so the next field starts in the
    // right place.
    const std::string field = Bytes(Capacity);
    // A length byte of 200 in a 9-byte field is cut to 8, the characters that are there.
    const size_t length = std::min<size_t>(static_cast<uint8_t>(field[0]), Capacity - 1);
    return ShiftTextDown(field.substr(1, length));
  }

 private:
  void Ensure(size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap, as pos_ + n might.
    if (bytes_.size() - pos_ < n) throw TEventLoadError("Stream read error");
  }
  uint32_t Take(size_t n) {
    Ensure(n);
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint32_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }

  // Only a reference is kept, so the bytes must outlive the reader.
  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
};

void Check(bool ok, const char* what, long value) {
  if (!ok) throw TEventLoadError(std::string(what) + " " + std::to_string(value) + " out of range");
}

// A count of at most Limit; every count is checked before its records are read.
size_t Count(long value, long limit, const char* what) {
  // With a limit of 30, a door with 31 events throws "door events 31 out of range".
  Check(value >= 0 && value <= limit, what, value);
  return static_cast<size_t>(value);
}

template <class T, size_t N>
T& SlotFor(std::array<std::unique_ptr<T>, N>& slots, long number, long low, const char* what) {
  // A low of 1 keeps slot 0, where MakeDefaults puts its defaults, out of the file's reach; texts
  // and NPC groups have no default there and pass 0.
  Check(number >= low && number < static_cast<long>(N), what, number);
  auto& slot = slots[static_cast<size_t>(number)];
  // A repeated number replaces the earlier record. The new one is in its slot before its fields
  // are read, so an error midway leaves it partly filled.
  slot = std::make_unique<T>();
  return *slot;
}

std::vector<uint8_t> ByteList(TBlockReader& r, size_t n) {
  const std::string s = r.Bytes(n);
  return {s.begin(), s.end()};
}

TZoneRect ReadRect(TBlockReader& r) {
  TZoneRect z;
  z.Top = r.I32();
  z.Left = r.I32();
  z.Width = r.I32();
  z.Height = r.I32();
  return z;
}

void ReadRole(TBlockReader& r, uint32_t v, TEventBlock& b) {
  const uint16_t number = r.U16();
  TRole& role = SlotFor(b.Roles, number, 1, "role");
  // Takes the last role's number, not a tally: roles 1, 2 and 5 give 5, and Role(3) then returns
  // null.
  b.RoleCount = number;
  role.RoleNo = number;
  role.Number = static_cast<uint8_t>(number);
  role.NpcNo = r.U16();
  if (v > kMapMarks) role.MapMarkKind = r.U8();
  role.Events = ByteList(r, Count(r.U16(), 31, "role events"));
  role.ItemClasses = ByteList(r, Count(r.U8(), 50, "role list"));
  const size_t points = r.U8();
  // The byte holds one less than the number of points: 0 still reads one point, 2 reads three.
  for (size_t i = 0; i <= points; ++i) {
    TRolePoint p;
    p.Column = r.I32();
    p.Row = r.I32();
    role.Points.push_back(p);
  }
  role.WalkMode = r.U8();
  role.WalkEndMode = r.U8();
  role.Unused = r.U8();
  role.Facing = r.U8();
  role.StepPause = r.U16();
  role.SpeedFactor = r.U8();
  for (int32_t& x : role.Reserved) x = r.I32();
  role.X = r.I32();
  role.Y = r.I32();
  role.HiddenAtStart = r.U8();
  role.ShownAtStart = r.U8();
  role.Sitting = r.U8();
  role.RangeZone = ReadRect(r);
  role.GuardZone = ReadRect(r);
  role.ChaseFactor = r.U8();
  role.TriggerRange = r.U16();
}

void ReadZoneCells(TBlockReader& r, TZone& z) {
  z.Column = r.I32();
  z.Row = r.I32();
  z.Width = r.I32();
  z.Height = r.I32();
}

void ReadDoor(TBlockReader& r, uint32_t v, TDoor& d) {
  d.Number = r.U16();
  d.EventCount = r.U16();
  // Only the low byte counts: 0x0105 means 5 events. The destination scene, when present, lies
  // between the count and the list.
  const size_t events = Count(d.EventCount & 0xFF, 30, "door events");
  if (v > kDestScene) d.DestSceneNo = r.U16();
  d.Events = ByteList(r, events);
  ReadZoneCells(r, d);
  d.LightKind = r.U8();
  d.LightX = r.U16();
  d.LightY = r.U16();
}

void ReadMine(TBlockReader& r, TMine& m) {
  m.Number = r.U16();
  m.EventCount = r.U16();
  // The full word counts here, so a set high byte is refused, unlike for doors.
  m.Events = ByteList(r, Count(m.EventCount, 30, "mine events"));
  ReadZoneCells(r, m);
  m.Trailer = r.U8();
}

void ReadSurface(TBlockReader& r, TEventBlock& b) {
  const uint16_t number = r.U16();
  TSurface& s = SlotFor(b.Surfaces, number, 1, "surface");
  s.Number = number;
  s.Reserved = r.U16();
  const size_t lines = Count(r.U8(), 20, "surface lines");
  s.ReservedByte = r.U8();
  r.U8();  // replaced by the kept count
  s.Kind = r.U8();
  for (size_t i = 0; i < lines; ++i) {
    TSurfaceLine line;
    line.Value = r.U16();
    line.ContentKind = r.U8();
    line.LineKind = r.U8();
    line.Extra = r.U8();
    // Tested only after the line's 5 bytes are read, so the next line stays aligned; Lines may end
    // up shorter than the stored count.
    if (line.Value == kDroppedLineValue && line.ContentKind == 1 && line.LineKind == 3) continue;
    s.Lines.push_back(line);
  }
}

void ReadEntry(TBlockReader& r, TEventBlock& b) {
  const uint16_t number = r.U16();
  TEntryRecord& e = SlotFor(b.Entries, number, 1, "entry record");
  e.Number = number;
  e.A = r.U16();
  e.B = r.U16();
  e.C = r.I32();
  e.D = r.I32();
  e.EntryByte = r.U8();
  const size_t pairs = Count(r.U8(), 5, "entry pairs");
  // Braces evaluate from left to right, so the first byte read becomes the pair's first member;
  // function arguments would not promise that order.
  for (size_t i = 0; i < pairs; ++i) e.Pairs.push_back({r.U8(), r.U8()});
  e.Trailer = r.U8();
}

void ReadText(TBlockReader& r, TEventBlock& b) {
  const uint16_t number = r.U16();
  TTextRecord& t = SlotFor(b.Texts, number, 0, "text record");
  t.Number = number;
  t.A = r.U8();
  t.B = r.U8();
  // One length serves both texts: 4 means 8 bytes follow. Neither is shifted, unlike a label.
  const size_t length = Count(r.U8(), 31, "text length");
  t.Text1 = r.Bytes(length);
  t.Text2 = r.Bytes(length);
  t.Trailer = r.U8();
}

void ReadCondition(TBlockReader& r, TCondition& c) {
  c.Lead = r.U8();
  c.Type = r.U8();
  c.Operand = r.U16();
  c.Selector = r.U8();
  c.Comparison = r.U8();
  c.Value = r.I32();
  c.Time = r.F64();
  c.GroupHead = r.U8();
  c.GroupSize = r.U8();
  c.SecondOperand = r.U16();
  const size_t results = Count(r.U8(), 30, "results");
  // A result takes 14 bytes, so with 3 results PromptKind comes 42 bytes later.
  for (size_t i = 0; i < results; ++i) {
    TResult x;
    x.A = r.U16();
    x.B = r.U8();
    x.C = r.U8();
    x.D = r.U8();
    x.E = r.U16();
    x.F = r.U8();
    x.G = r.I32();
    x.H = r.U16();
    c.Results.push_back(x);
  }
  c.PromptKind = r.U8();
}

void ReadEvent(TBlockReader& r, TEventBlock& b) {
  const uint16_t number = r.U16();
  TEvent& e = SlotFor(b.Events, number, 1, "event");
  e.Number = number;
  e.Label = r.Label(9);
  e.Reserved = r.I32();
  e.Conditions.resize(Count(r.U8(), 30, "conditions"));
  for (TCondition& c : e.Conditions) ReadCondition(r, c);
}

TEnemy ReadEnemy(TBlockReader& r) {
  TEnemy e;
  e.Number = r.U8();
  e.NpcNo = r.U16();
  e.Extra = r.U8();
  e.Word = r.U16();
  e.Trailer = r.U8();
  return e;
}

void ReadEnemies(TBlockReader& r, std::vector<TEnemy>& group, size_t n) {
  for (size_t i = 0; i < n; ++i) group.push_back(ReadEnemy(r));
}

void ReadFightEvent(TBlockReader& r, TFightEvent& f) {
  f.Number = r.U16();
  f.Label = r.Label(9);
  f.Conditions.resize(Count(r.U8(), 30, "win conditions"));
  for (TWinCondition& w : f.Conditions) {
    w.Lead = r.U8();
    w.Type = r.U8();
    w.Operand = r.U16();
    w.Spare = r.U8();
    w.Value = r.I32();
    w.Trailer = r.U8();
    w.JoinFlag = r.U16();
    w.Comparison = r.U8();
  }
}

void ReadFight(TBlockReader& r, TEventBlock& b) {
  const uint16_t number = r.U16();
  TFight& f = SlotFor(b.Fights, number, 1, "fight");
  f.Number = number;
  for (uint8_t& s : f.Settings) s = r.U8();
  ReadEnemies(r, f.Groups[0], Count(r.U8(), 10, "enemies"));
  ReadEnemies(r, f.Groups[1], Count(r.U8(), 10, "enemies"));
  const size_t formation = Count(r.U8(), 30, "formation");
  for (size_t i = 0; i < formation; ++i) f.Formation.push_back(r.U16());
  const size_t pairs = Count(r.U8(), 10, "fight pairs");
  for (size_t i = 0; i < pairs; ++i) f.Pairs.push_back({r.U16(), r.U16()});
  // These pairs exist only beside a non-empty formation, and the array's size, not the formation
  // count, sets how many are read.
  if (formation > 0)
    for (auto& p : f.FormationPairs) p = {r.U8(), r.U8()};
  for (size_t g = 2; g < 4; ++g) {
    const size_t n = Count(r.U8(), 30, "enemies");
    // An empty group is a lone zero byte without a lead; a group of 3 takes 1 + 1 + 3 * 7 = 23
    // bytes.
    if (n == 0) continue;
    f.GroupLeads[g - 2] = r.U8();
    ReadEnemies(r, f.Groups[g], n);
  }
  f.FightEvents.resize(Count(r.U16() & 0xFF, 30, "fight events"));
  for (TFightEvent& e : f.FightEvents) ReadFightEvent(r, e);
}

void ReadGroup(TBlockReader& r, TEventBlock& b) {
  const uint16_t number = r.U16();
  TNpcGroup& g = SlotFor(b.Groups, number, 0, "NPC group");
  g.Number = number;
  g.Members = ByteList(r, Count(r.U8(), 50, "group members"));
  g.Trailer = r.U8();
}

void ReadSwitch(TBlockReader& r, TGroundSwitch& s) {
  s.Kind = r.U16();
  s.A = r.U8();
  s.B = r.U8();
  s.C = r.U16();
  s.D = r.U8();
  s.ObjectNo = r.U8();
  s.E = r.U8();
  s.F = r.U16();
}

// Records without a number field go to slots 1, 2, ... in file order.
template <class T, class Read>
void ReadInOrder(TBlockReader& r, std::array<std::unique_ptr<T>, TEventBlock::kSlots + 1>& slots, int& count,
                 const char* what, Read read) {
  // slots has one place more than kSlots, so the limit keeps i inside it with slot 0 left free.
  const size_t n = Count(r.U16(), TEventBlock::kSlots, what);
  for (size_t i = 1; i <= n; ++i) {
    slots[i] = std::make_unique<T>();
    read(*slots[i]);
    // Raised after the record is complete: if the fourth one throws, count stays at 3.
    count = static_cast<int>(i);
  }
}

void MakeDefaults(TEventBlock& b) {
  b.Roles[0] = std::make_unique<TRole>();
  b.Doors[0] = std::make_unique<TDoor>();
  b.Mines[0] = std::make_unique<TMine>();
  b.Goods[0] = std::make_unique<TGoods>();
  b.Surfaces[0] = std::make_unique<TSurface>();
  b.Events[0] = std::make_unique<TEvent>();
  // Gives slot 0 a first condition and result, so index 0 exists at both levels.
  b.Events[0]->Conditions.resize(1);
  b.Events[0]->Conditions[0].Results.resize(1);
  b.Fights[0] = std::make_unique<TFight>();
  b.Fights[0]->Groups[0].resize(1);
  b.Fights[0]->Groups[1].resize(1);
  b.Fights[0]->FightEvents.resize(1);
  b.Fights[0]->FightEvents[0].Conditions.resize(1);
}

}  // namespace

bool TZone::Contains(int32_t X, int32_t Y) const {
  // A cell is 20 units and the far edges are outside: Left 100 and Width 3 accept X from 100 to
  // 159. 64-bit sums keep large values from overflowing.
  const int64_t right = int64_t{Left} + int64_t{Width} * 20;
  const int64_t bottom = int64_t{Top} + int64_t{Height} * 20;
  return X >= Left && X < right && Y >= Top && Y < bottom;
}

void TEventBlock::Clear() {
  // Slot 0 is emptied too, so MakeDefaults has to follow.
  auto clear = [](auto& slots) {
    for (auto& s : slots) s.reset();
  };
  clear(Roles);
  clear(Goods);
  clear(Doors);
  clear(Mines);
  clear(Surfaces);
  clear(Entries);
  clear(Texts);
  clear(Events);
  clear(Fights);
  clear(Groups);
  clear(Switches);
  RoleCount = GoodsCount = DoorCount = MineCount = SurfaceCount = EntryCount = TextCount = 0;
  EventCount = FightCount = GroupCount = SwitchCount = 0;
  VersionStamp = 0;
  GroundMapNo = 0;
  OldLabel.clear();
}

TRole* TEventBlock::Role(int Slot) const {
  // Slot 0, the default role, is not handed out, and an unused number yields null from its empty
  // slot.
  if (Slot < 1 || Slot > RoleCount || Slot > kSlots) return nullptr;
  return Roles[static_cast<size_t>(Slot)].get();
}

void ParseEventBlock(const std::vector<uint8_t>& Bytes, TEventBlock& b) {
  b.Clear();
  MakeDefaults(b);
  TBlockReader r(Bytes);
  const uint32_t v = r.U32();
  b.VersionStamp = v;
  b.GroundMapNo = r.U16();
  // Older blocks have 21 skipped bytes and a 101-byte label field here, 122 bytes before the role
  // count.
  if (v < kNewHeader) {
    r.Skip(21);
    b.OldLabel = r.Label(101);
  }
  const int32_t roles = r.I32();
  Check(roles >= 0 && roles <= TEventBlock::kSlots, "role count", roles);
  for (int32_t i = 0; i < roles; ++i) ReadRole(r, v, b);
  ReadInOrder(r, b.Goods, b.GoodsCount, "goods count", [&](TGoods& g) {
    g.A = r.U8();
    g.B = r.U16();
    g.C = r.I32();
    g.D = r.I32();
    g.E = r.U16();
  });
  ReadInOrder(r, b.Doors, b.DoorCount, "door count", [&](TDoor& d) { ReadDoor(r, v, d); });
  ReadInOrder(r, b.Mines, b.MineCount, "mine count", [&](TMine& m) { ReadMine(r, m); });
  const size_t surfaces = Count(r.U16(), TEventBlock::kSlots, "surface count");
  // SurfaceCount tallies finished records, not the highest slot: a lone surface numbered 9 gives
  // 1. The counts of the record loops below work alike.
  for (size_t i = 0; i < surfaces; ++i, ++b.SurfaceCount) ReadSurface(r, b);
  const size_t entries = Count(r.U16(), TEventBlock::kSlots, "entry count");
  for (size_t i = 0; i < entries; ++i, ++b.EntryCount) ReadEntry(r, b);
  const size_t texts = Count(r.U16(), TEventBlock::kTextSlots + 1, "text count");
  for (size_t i = 0; i < texts; ++i, ++b.TextCount) ReadText(r, b);
  const size_t events = Count(r.U16() & 0xFF, TEventBlock::kSlots, "event count");
  for (size_t i = 0; i < events; ++i, ++b.EventCount) ReadEvent(r, b);
  const size_t fights = Count(r.U16() & 0xFF, TEventBlock::kFightSlots, "fight count");
  for (size_t i = 0; i < fights; ++i, ++b.FightCount) ReadFight(r, b);
  if (v >= kNewHeader) {
    const size_t groups = Count(r.U16(), TEventBlock::kSlots + 1, "group count");
    for (size_t i = 0; i < groups; ++i, ++b.GroupCount) ReadGroup(r, b);
  }
  // The last section; bytes left after it are not looked at.
  if (v > kSwitches)
    ReadInOrder(r, b.Switches, b.SwitchCount, "switch count", [&](TGroundSwitch& s) { ReadSwitch(r, s); });
}
