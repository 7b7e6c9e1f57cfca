/*
 * Fills an event block from JSON. ParseBlockJson parses the text, empties the block and passes it
 * to one function after another; these claim a place in a table through Slot and fill the record
 * there, with defaults for missing optional keys. The block is the only state they share. Roles,
 * surfaces, events, fights and groups go to the slot of their number, while doors, mines and
 * switches are placed in list order.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "eventpack/EventPack.h"
#include "platform/AnsiText.h"

namespace eventpack {
namespace {

using nlohmann::json;

// A missing key gives the fallback, but a key that is present with the wrong type, null included,
// throws; ParseBlockJson turns that into a runtime_error.
template <class T>
T Get(const json& j, const char* key, T fallback = T{}) {
  return j.contains(key) ? j.at(key).get<T>() : fallback;
}

std::vector<uint8_t> Bytes(const json& j, const char* key) {
  return j.contains(key) ? j.at(key).get<std::vector<uint8_t>>() : std::vector<uint8_t>{};
}

TZoneRect Rect(const json& j, const char* key) {
  TZoneRect z;
  if (!j.contains(key)) return z;
  const auto v = j.at(key).get<std::vector<int32_t>>();
  if (v.size() != 4) throw std::runtime_error(std::string(key) + " needs [top, left, width, height]");
  z = {v[0], v[1], v[2], v[3]};
  return z;
}

template <class T, size_t N>
T& Slot(std::array<std::unique_ptr<T>, N>& slots, long number, long low, const char* what) {
  // The lower bound is 0 for groups and 1 for the other tables. An array of N slots takes numbers
  // up to N - 1.
  if (number < low || number >= static_cast<long>(N))
    throw std::runtime_error(std::string(what) + " number out of range: " + std::to_string(number));
  // A repeated number replaces the earlier record, so a reference from an earlier call for that
  // slot no longer holds.
  slots[static_cast<size_t>(number)] = std::make_unique<T>();
  return *slots[static_cast<size_t>(number)];
}

void Roles(const json& src, TEventBlock& b) {
  for (const json& j : src.value("roles", json::array())) {
    TRole& r = Slot(b.Roles, j.at("number").get<long>(), 1, "role");
    r.RoleNo = j.at("number").get<uint16_t>();
    r.NpcNo = Get<uint16_t>(j, "npc");
    r.MapMarkKind = Get<uint8_t>(j, "mark");
    r.Events = Bytes(j, "events");
    // The wander extent is pushed even when its keys are absent, so Points has at least one
    // element and the encoder's count, size minus one, equals the number of entries under
    // "points".
    r.Points.push_back({Get<int32_t>(j, "wanderColumns"), Get<int32_t>(j, "wanderRows")});
    for (const auto& p : j.value("points", json::array()))
      r.Points.push_back({p.at(0).get<int32_t>(), p.at(1).get<int32_t>()});
    r.WalkMode = Get<uint8_t>(j, "walkMode", 1);
    r.WalkEndMode = Get<uint8_t>(j, "walkEnd");
    r.Facing = Get<uint8_t>(j, "facing");
    r.StepPause = Get<uint16_t>(j, "pause");
    r.SpeedFactor = Get<uint8_t>(j, "speed", 5);
    r.X = Get<int32_t>(j, "x");
    r.Y = Get<int32_t>(j, "y");
    r.HiddenAtStart = Get<uint8_t>(j, "hidden");
    r.ShownAtStart = Get<uint8_t>(j, "shown", 1);
    r.Sitting = Get<uint8_t>(j, "sitting");
    r.RangeZone = Rect(j, "range");
    r.GuardZone = Rect(j, "guard");
    r.ChaseFactor = Get<uint8_t>(j, "chase");
    r.TriggerRange = Get<uint16_t>(j, "triggerRange");
  }
}

void ZoneCells(const json& j, TZone& z) {
  z.Number = Get<uint16_t>(j, "number");
  z.Events = Bytes(j, "events");
  z.EventCount = static_cast<uint16_t>(z.Events.size());
  z.Column = Get<int32_t>(j, "column", 1);
  z.Row = Get<int32_t>(j, "row", 1);
  z.Width = Get<int32_t>(j, "width", 1);
  z.Height = Get<int32_t>(j, "height", 1);
}

void Doors(const json& src, TEventBlock& b) {
  size_t slot = 0;
  for (const json& j : src.value("doors", json::array())) {
    // The slot follows the list order; the "number" key is just stored by ZoneCells and does not
    // choose the place.
    TDoor& d = Slot(b.Doors, static_cast<long>(++slot), 1, "door");
    ZoneCells(j, d);
    d.DestSceneNo = Get<uint16_t>(j, "dest");
    d.LightKind = Get<uint8_t>(j, "light");
    d.LightX = Get<uint16_t>(j, "lightX");
    d.LightY = Get<uint16_t>(j, "lightY");
  }
  // Mines have their own table, so counting restarts; after two doors the first mine would
  // otherwise land in slot 3.
  slot = 0;
  for (const json& j : src.value("mines", json::array()))
    ZoneCells(j, Slot(b.Mines, static_cast<long>(++slot), 1, "mine"));
}

void Surfaces(const json& src, TEventBlock& b) {
  for (const json& j : src.value("surfaces", json::array())) {
    TSurface& s = Slot(b.Surfaces, j.at("number").get<long>(), 1, "surface");
    s.Number = j.at("number").get<uint16_t>();
    s.Kind = Get<uint8_t>(j, "kind");
    for (const auto& l : j.value("lines", json::array()))
      s.Lines.push_back(
          {l.at(0).get<uint16_t>(), l.at(1).get<uint8_t>(), l.at(2).get<uint8_t>(), l.at(3).get<uint8_t>()});
  }
}

void Events(const json& src, TEventBlock& b) {
  for (const json& j : src.value("events", json::array())) {
    TEvent& e = Slot(b.Events, j.at("number").get<long>(), 1, "event");
    e.Number = j.at("number").get<uint16_t>();
    // Converted before the encoder cuts labels to 8 bytes, so the limit applies to Big5 bytes:
    // four two-byte characters fit.
    e.Label = platform::Utf8ToAnsi(Get<std::string>(j, "label"));
    for (const json& c : j.value("conditions", json::array())) {
      TCondition cond;
      cond.Type = Get<uint8_t>(c, "type");
      cond.Operand = Get<uint16_t>(c, "operand");
      cond.Selector = Get<uint8_t>(c, "selector");
      cond.Comparison = Get<uint8_t>(c, "comparison");
      cond.Value = Get<int32_t>(c, "value");
      cond.GroupHead = Get<uint8_t>(c, "groupHead", 1);
      cond.GroupSize = Get<uint8_t>(c, "groupSize", 1);
      cond.PromptKind = Get<uint8_t>(c, "prompt");
      e.Conditions.push_back(cond);
    }
  }
}

void Fights(const json& src, TEventBlock& b) {
  for (const json& j : src.value("fights", json::array())) {
    TFight& f = Slot(b.Fights, j.at("number").get<long>(), 1, "fight");
    f.Number = j.at("number").get<uint16_t>();
    f.Settings[2] = Get<uint8_t>(j, "music");
    for (const auto& m : j.value("enemies", json::array())) {
      TEnemy e;
      // Taken before the push, so enemies are numbered from 1 in list order.
      e.Number = static_cast<uint8_t>(f.Groups[0].size() + 1);
      e.NpcNo = m.get<uint16_t>();
      f.Groups[0].push_back(e);
    }
    f.Formation = j.value("formation", std::vector<uint16_t>{});
    // The first fight event holds the victory conditions, the second the defeat conditions.
    if (j.contains("victory") || j.contains("defeat")) {
      // Both events are made as soon as either key is present. With only "defeat" given, event 1
      // has no conditions and defeat still comes second.
      for (const char* key : {"victory", "defeat"}) {
        TFightEvent& e = f.FightEvents.emplace_back();
        e.Number = static_cast<uint16_t>(f.FightEvents.size());
        for (const auto& c : j.value(key, json::array())) {
          const auto v = c.get<std::vector<int32_t>>();
          if (v.size() != 5)
            throw std::runtime_error(std::string(key) + " needs [kind, position, value, and, compare]");
          TWinCondition& w = e.Conditions.emplace_back();
          w.Type = static_cast<uint8_t>(v[0]);
          w.Operand = static_cast<uint16_t>(v[1]);
          w.Value = v[2];
          w.JoinFlag = static_cast<uint16_t>(v[3]);
          w.Comparison = static_cast<uint8_t>(v[4]);
        }
      }
    }
  }
}

void GroupsAndSwitches(const json& src, TEventBlock& b) {
  for (const json& j : src.value("groups", json::array())) {
    // Groups may use slot 0, which the encoder includes for this table by passing 0 to Present.
    TNpcGroup& g = Slot(b.Groups, j.at("number").get<long>(), 0, "group");
    g.Number = j.at("number").get<uint16_t>();
    g.Members = Bytes(j, "members");
  }
  size_t slot = 0;
  for (const json& j : src.value("switches", json::array())) {
    TGroundSwitch& s = Slot(b.Switches, static_cast<long>(++slot), 1, "switch");
    s.Kind = Get<uint16_t>(j, "kind", 1);
    s.ObjectNo = Get<uint8_t>(j, "object");
  }
}

}  // namespace

uint16_t ParseBlockJson(const std::string& Text, TEventBlock& Block) {
  try {
    const json src = json::parse(Text);
    // Cleared after parsing, so a syntax error leaves the caller's block as it was; a later error
    // leaves it partly filled.
    Block.Clear();
    // The default stamp lies above every limit the encoder tests, so it selects the layout with
    // groups, switches, map marks and door destinations and without the old label.
    Block.VersionStamp = Get<uint32_t>(src, "version", 2010010100);
    Block.GroundMapNo = Get<uint16_t>(src, "groundMap");
    Roles(src, Block);
    Doors(src, Block);
    Surfaces(src, Block);
    Events(src, Block);
    Fights(src, Block);
    GroupsAndSwitches(src, Block);
    const uint16_t scene = src.at("scene").get<uint16_t>();
    // A missing or zero ground map falls back to the scene number.
    if (Block.GroundMapNo == 0) Block.GroundMapNo = scene;
    return scene;
  } catch (const json::exception& e) {
    // The library's exceptions are not runtime_errors, so they are converted to keep what the
    // header promises; the errors thrown by Slot, Rect and Fights pass through unchanged.
    throw std::runtime_error(std::string("bad block source: ") + e.what());
  }
}

}  // namespace eventpack
