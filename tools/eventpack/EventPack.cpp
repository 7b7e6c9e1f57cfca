/*
 * Turns a filled event block into its stored bytes and joins such blocks into one archive.
 * EncodeBlock collects the occupied slots of each table through Present and hands the records to
 * helpers that append to a single TWriter. Fields carry no tags, so the order of the calls is the
 * format, and the version stamp decides which fields and sections exist. EncodeArchive writes a
 * directory with the blocks' offsets and appends the scrambled bytes.
 */
#include "eventpack/EventPack.h"

#include <cstring>
#include <stdexcept>

#include "map/EventArchive.h"
#include "map/EventKeys.h"

namespace eventpack {
namespace {

// Append-only byte buffer whose methods return the writer, so a chained call reads in stored
// order. Integers go out low byte first and keep just the low bits that fit: U8(300) stores 44, so
// callers must keep counts within the field.
class TWriter {
 public:
  TWriter& U8(uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  TWriter& U16(uint32_t v) { return Le(v, 2); }
  TWriter& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
  TWriter& F64(double d) {
    uint8_t raw[8];
    std::memcpy(raw, &d, 8);
    out.insert(out.end(), raw, raw + 8);
    return *this;
  }
  TWriter& Bytes(const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    return *this;
  }
  TWriter& List(const std::vector<uint8_t>& v) {
    out.insert(out.end(), v.begin(), v.end());
    return *this;
  }
  // A label field of Capacity bytes, stored shifted up.
  TWriter& Label(const std::string& text, size_t capacity) {
    // One of the capacity bytes holds the length, so a capacity of 9 leaves room for 8 text bytes
    // and longer text is cut.
    const size_t length = std::min(text.size(), capacity - 1);
    U8(length);
    // The unused tail is plain zeros, without the shift, so the field keeps its size: "AB" at
    // capacity 9 gives the length 2, two shifted bytes and six zeros.
    for (size_t i = 0; i < capacity - 1; ++i)
      U8(i < length ? static_cast<uint8_t>(static_cast<uint8_t>(text[i]) + event_keys::kLabelShift) : 0);
    return *this;
  }
  TWriter& Rect(const TZoneRect& z) { return I32(z.Top).I32(z.Left).I32(z.Width).I32(z.Height); }
  std::vector<uint8_t> out;

 private:
  TWriter& Le(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
};

void Role(TWriter& w, uint32_t v, const TRole& r) {
  w.U16(r.RoleNo).U16(r.NpcNo);
  if (v > 2008070215) w.U8(r.MapMarkKind);
  w.U16(r.Events.size()).List(r.Events).U8(r.ItemClasses.size()).List(r.ItemClasses);
  // The stored count leaves out the first point, so three points are written as 2 followed by
  // three pairs. An empty list gets one default point; otherwise size() - 1 would wrap and be
  // stored as 255.
  std::vector<TRolePoint> points = r.Points;
  if (points.empty()) points.resize(1);
  w.U8(points.size() - 1);
  for (const TRolePoint& p : points) w.I32(p.Column).I32(p.Row);
  w.U8(r.WalkMode).U8(r.WalkEndMode).U8(r.Unused).U8(r.Facing).U16(r.StepPause).U8(r.SpeedFactor);
  for (int32_t x : r.Reserved) w.I32(x);
  w.I32(r.X).I32(r.Y).U8(r.HiddenAtStart).U8(r.ShownAtStart).U8(r.Sitting);
  w.Rect(r.RangeZone).Rect(r.GuardZone).U8(r.ChaseFactor).U16(r.TriggerRange);
}

void Cells(TWriter& w, const TZone& z) {
  w.I32(z.Column).I32(z.Row).I32(z.Width).I32(z.Height);
}

void Door(TWriter& w, uint32_t v, const TDoor& d) {
  w.U16(d.Number).U16(d.Events.size());
  if (v > 2008070210) w.U16(d.DestSceneNo);
  w.List(d.Events);
  Cells(w, d);
  w.U8(d.LightKind).U16(d.LightX).U16(d.LightY);
}

void Condition(TWriter& w, const TCondition& c) {
  w.U8(c.Lead).U8(c.Type).U16(c.Operand).U8(c.Selector).U8(c.Comparison).I32(c.Value).F64(c.Time);
  w.U8(c.GroupHead).U8(c.GroupSize).U16(c.SecondOperand).U8(c.Results.size());
  for (const TResult& x : c.Results) w.U16(x.A).U8(x.B).U8(x.C).U8(x.D).U16(x.E).U8(x.F).I32(x.G).U16(x.H);
  w.U8(c.PromptKind);
}

// Writes 7 bytes per enemy and no count; the caller has to write the group's size first.
void Enemies(TWriter& w, const std::vector<TEnemy>& group) {
  for (const TEnemy& e : group) w.U8(e.Number).U16(e.NpcNo).U8(e.Extra).U16(e.Word).U8(e.Trailer);
}

void Fight(TWriter& w, const TFight& f) {
  w.U16(f.Number);
  for (uint8_t s : f.Settings) w.U8(s);
  w.U8(f.Groups[0].size());
  Enemies(w, f.Groups[0]);
  w.U8(f.Groups[1].size());
  Enemies(w, f.Groups[1]);
  w.U8(f.Formation.size());
  for (uint16_t x : f.Formation) w.U16(x);
  w.U8(f.Pairs.size());
  for (const auto& p : f.Pairs) w.U16(p[0]).U16(p[1]);
  // These pairs have no count of their own: the formation count written above tells whether they
  // follow.
  if (!f.Formation.empty())
    for (const auto& p : f.FormationPairs) w.U8(p[0]).U8(p[1]);
  // An empty group here is a single zero byte, without the lead byte. The leads array starts at
  // group 2, hence g - 2.
  for (size_t g = 2; g < 4; ++g) {
    w.U8(f.Groups[g].size());
    if (f.Groups[g].empty()) continue;
    w.U8(f.GroupLeads[g - 2]);
    Enemies(w, f.Groups[g]);
  }
  w.U16(f.FightEvents.size());
  for (const TFightEvent& e : f.FightEvents) {
    w.U16(e.Number).Label(e.Label, 9).U8(e.Conditions.size());
    for (const TWinCondition& c : e.Conditions)
      w.U8(c.Lead)
          .U8(c.Type)
          .U16(c.Operand)
          .U8(c.Spare)
          .I32(c.Value)
          .U8(c.Trailer)
          .U16(c.JoinFlag)
          .U8(c.Comparison);
  }
}

// The records present in slots From..N, in slot order.
template <class T, size_t N>
std::vector<const T*> Present(const std::array<std::unique_ptr<T>, N>& slots, size_t from = 1) {
  std::vector<const T*> out;
  // Empty slots are dropped, so records in slots 1 and 3 come out as the first two. The pointers
  // stay owned by the block.
  for (size_t i = from; i < N; ++i)
    if (slots[i]) out.push_back(slots[i].get());
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeBlock(const TEventBlock& b) {
  const uint32_t v = b.VersionStamp;
  TWriter w;
  w.I32(static_cast<int32_t>(v)).U16(b.GroundMapNo);
  // Stamps below this limit add 122 bytes, 21 zeros and a 101-byte label. The same limit turns on
  // the groups section further down, so a block has one or the other.
  if (v < 2007122110) {
    for (int i = 0; i < 21; ++i) w.U8(0);
    w.Label(b.OldLabel, 101);
  }
  const auto roles = Present(b.Roles);
  w.I32(static_cast<int32_t>(roles.size()));
  for (const TRole* r : roles) Role(w, v, *r);
  const auto goods = Present(b.Goods);
  w.U16(goods.size());
  for (const TGoods* g : goods) w.U8(g->A).U16(g->B).I32(g->C).I32(g->D).U16(g->E);
  const auto doors = Present(b.Doors);
  w.U16(doors.size());
  for (const TDoor* d : doors) Door(w, v, *d);
  const auto mines = Present(b.Mines);
  w.U16(mines.size());
  for (const TMine* m : mines) {
    w.U16(m->Number).U16(m->Events.size()).List(m->Events);
    Cells(w, *m);
    w.U8(m->Trailer);
  }
  const auto surfaces = Present(b.Surfaces);
  w.U16(surfaces.size());
  for (const TSurface* s : surfaces) {
    w.U16(s->Number).U16(s->Reserved).U8(s->Lines.size()).U8(s->ReservedByte).U8(s->Lines.size()).U8(s->Kind);
    for (const TSurfaceLine& l : s->Lines) w.U16(l.Value).U8(l.ContentKind).U8(l.LineKind).U8(l.Extra);
  }
  const auto entries = Present(b.Entries);
  w.U16(entries.size());
  for (const TEntryRecord* e : entries) {
    w.U16(e->Number).U16(e->A).U16(e->B).I32(e->C).I32(e->D).U8(e->EntryByte).U8(e->Pairs.size());
    for (const auto& p : e->Pairs) w.U8(p[0]).U8(p[1]);
    w.U8(e->Trailer);
  }
  const auto texts = Present(b.Texts, 0);
  w.U16(texts.size());
  for (const TTextRecord* t : texts) {
    // One length byte serves both strings, so both take the longer one's size, at most 31, and the
    // shorter is filled with zero bytes: 3 and 5 bytes give a length of 5 and 10 text bytes.
    const size_t length = std::min<size_t>(31, std::max(t->Text1.size(), t->Text2.size()));
    std::string a = t->Text1, c = t->Text2;
    a.resize(length);
    c.resize(length);
    w.U16(t->Number).U8(t->A).U8(t->B).U8(length).Bytes(a).Bytes(c).U8(t->Trailer);
  }
  const auto events = Present(b.Events);
  w.U16(events.size());
  for (const TEvent* e : events) {
    w.U16(e->Number).Label(e->Label, 9).I32(e->Reserved).U8(e->Conditions.size());
    for (const TCondition& c : e->Conditions) Condition(w, c);
  }
  const auto fights = Present(b.Fights);
  w.U16(fights.size());
  for (const TFight* f : fights) Fight(w, *f);
  if (v >= 2007122110) {
    const auto groups = Present(b.Groups, 0);
    w.U16(groups.size());
    for (const TNpcGroup* g : groups) w.U16(g->Number).U8(g->Members.size()).List(g->Members).U8(g->Trailer);
  }
  if (v > 2008051314) {
    const auto switches = Present(b.Switches);
    w.U16(switches.size());
    for (const TGroundSwitch* s : switches)
      w.U16(s->Kind).U8(s->A).U8(s->B).U16(s->C).U8(s->D).U8(s->ObjectNo).U8(s->E).U16(s->F);
  }
  // w.out is a member, not a local variable, so a plain return would copy the buffer.
  return std::move(w.out);
}

std::vector<uint8_t> EncodeArchive(int32_t Header, const std::vector<Entry>& Entries) {
  TWriter w;
  w.I32(Header).U16(Entries.size());
  // Offsets count from the start of the archive: 6 bytes for the header and the count, then the
  // directory. With two 32-byte entries the first block starts at 70.
  size_t offset = 6 + Entries.size() * TEventArchive::kEntrySize;
  for (const Entry& e : Entries) {
    const std::string name = std::to_string(e.SceneNo) + ".eve";
    w.U8(name.size()).Bytes(name);
    for (size_t i = name.size(); i < 23; ++i) w.U8(0);
    w.I32(static_cast<int32_t>(offset)).I32(static_cast<int32_t>(e.Block.size()));
    offset += e.Block.size();
  }
  for (const Entry& e : Entries) {
    // Scrambling works in place on a copy, since Entries is const. The directory already holds the
    // sizes, so the block's length must not change here.
    std::vector<uint8_t> block = e.Block;
    DescrambleBlock(e.SceneNo, block, Header);  // the key is its own inverse
    w.List(block);
  }
  return std::move(w.out);
}

}  // namespace eventpack
