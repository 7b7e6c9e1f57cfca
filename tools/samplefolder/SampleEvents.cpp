// The sample folder's event blocks:
//   1002  the walker's field: a village elder standing in the walled yard (event 1, a talk; surface 2 is
//         the skill teacher's list),
//         a guard patrolling the yard's north-east corner back and forth, more than 200 px from
//         the walker's start so that his first steps bump into nobody, with a zone by the gate
//         (event 2), a door
//         south of the gate to 1001 (event 3) with its light, and three bandits far east of the
//         yard (the game master's monster list counts them); special fight 5: the bandit on place 7
//         down within 10 rounds wins, Zhao Yun's fall loses;
//   1001  the village: a villager, a door back to 1002 under an arrow and a door east to 1003;
//   1003  the grove: a herbalist to talk to (event 1), a door back to 1001, and the services of
//         the market row: a shopkeeper whose option menu (surface 1) sells nine goods, a grocer,
//         an innkeeper, a life-skill teacher and a workbench;
//   1005  the ferry, drawn on the village's picture map: a boatman by the landing and a door across
//         the water, the same block on both banks (maps 2005 and 2006);
//   12003 the block of scenes without one: empty.
#include "SampleEvents.h"

#include <fstream>
#include <iostream>

#include "eventpack/EventPack.h"
#include "map/EventKeys.h"

namespace fs = std::filesystem;

namespace {

const char* const kSources[] = {
    R"({"scene": 1002, "roles": [
      {"number": 1, "npc": 3, "events": [1], "walkMode": 1, "facing": 4, "x": 640, "y": 560},
      {"number": 2, "npc": 5, "events": [2], "walkMode": 4, "walkEnd": 2, "pause": 400, "speed": 5,
       "x": 790, "y": 420, "points": [[40, 22], [48, 22], [48, 31]],
       "range": [780, 660, 100, 20]},
      {"number": 3, "npc": 10, "walkMode": 1, "facing": 2, "triggerRange": 60, "x": 2300, "y": 1800},
      {"number": 4, "npc": 10, "walkMode": 1, "facing": 2, "triggerRange": 60, "x": 2420, "y": 1840},
      {"number": 5, "npc": 10, "walkMode": 1, "facing": 2, "triggerRange": 60, "x": 2360, "y": 1920}],
     "doors": [{"number": 1, "events": [3], "dest": 1001, "column": 34, "row": 43, "width": 3, "height": 2,
                "light": 1, "lightX": 690, "lightY": 880}],
     "surfaces": [{"number": 1, "lines": [[1, 1, 1, 1], [0, 0, 2, 0], [0, 0, 2, 0]]},
                  {"number": 2, "kind": 2, "lines": [[1001, 4, 3, 0], [1004, 4, 3, 0], [1005, 4, 3, 0]]}],
     "events": [{"number": 1, "label": "elder"}, {"number": 2, "label": "gate"}, {"number": 3, "label": "door"}],
     "fights": [{"number": 5, "victory": [[2, 7, 0, 0, 3], [3, 0, 10, 1, 1]], "defeat": [[8, 1, 0, 0, 0]]}]})",
    R"({"scene": 1001, "roles": [{"number": 1, "npc": 6, "events": [1], "x": 320, "y": 200}],
     "doors": [{"number": 1, "events": [1], "dest": 1002, "column": 15, "row": 22, "width": 3, "height": 2,
                "light": 2, "lightX": 310, "lightY": 400},
               {"number": 2, "events": [2], "dest": 1003, "column": 29, "row": 10, "width": 2, "height": 3,
                "light": 2, "lightX": 570, "lightY": 180}],
     "events": [{"number": 1, "label": "door"}, {"number": 2, "label": "grove"}]})",
    R"({"scene": 1003, "roles": [{"number": 1, "npc": 7, "events": [1], "walkMode": 1, "facing": 3,
                                  "x": 700, "y": 420},
      {"number": 2, "npc": 13, "events": [3], "walkMode": 1, "facing": 3, "x": 460, "y": 560},
      {"number": 3, "npc": 14, "events": [4], "walkMode": 1, "facing": 3, "x": 580, "y": 560},
      {"number": 4, "npc": 15, "events": [5], "walkMode": 1, "facing": 3, "x": 700, "y": 560},
      {"number": 5, "npc": 16, "events": [6], "walkMode": 1, "facing": 3, "x": 820, "y": 560},
      {"number": 6, "npc": 17, "events": [7], "walkMode": 1, "facing": 3, "x": 940, "y": 560}],
     "doors": [{"number": 1, "events": [2], "dest": 1001, "column": 3, "row": 23, "width": 2, "height": 3,
                "light": 2, "lightX": 60, "lightY": 440}],
     "surfaces": [{"number": 1, "kind": 1, "lines": [[4, 2, 3, 0], [5, 2, 3, 0], [2, 2, 3, 0], [3, 2, 3, 0],
                  [11, 2, 3, 0], [12, 2, 3, 0], [13, 2, 3, 0], [15, 2, 3, 0], [36, 2, 3, 0]]}],
     "events": [{"number": 1, "label": "herbalist"}, {"number": 2, "label": "door"},
                {"number": 3, "label": "shopkeeper"}, {"number": 4, "label": "grocer"},
                {"number": 5, "label": "innkeeper"}, {"number": 6, "label": "teacher"},
                {"number": 7, "label": "workbench"}]})",
    R"({"scene": 1005, "groundMap": 1001,
     "roles": [{"number": 1, "npc": 6, "events": [1], "walkMode": 1, "facing": 3, "x": 520, "y": 300}],
     "doors": [{"number": 1, "events": [2], "dest": 1005, "column": 15, "row": 22, "width": 3, "height": 2,
                "light": 2, "lightX": 310, "lightY": 400}],
     "events": [{"number": 1, "label": "boatman"}, {"number": 2, "label": "crossing"}]})",
    R"({"scene": 12003})",
};

}  // namespace

void WriteSampleEvents(const fs::path& root) {
  std::vector<eventpack::Entry> entries;
  for (const char* source : kSources) {
    TEventBlock block;
    eventpack::Entry e;
    e.SceneNo = eventpack::ParseBlockJson(source, block);
    e.Block = eventpack::EncodeBlock(block);
    entries.push_back(std::move(e));
  }
  const std::vector<uint8_t> archive = eventpack::EncodeArchive(event_keys::kHeaderA, entries);
  fs::create_directories(root / "Data");
  std::ofstream out(root / "Data" / "Eve.Emg", std::ios::binary);
  out.write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
  std::cout << "Data/Eve.Emg: event blocks of 1001, 1002, 1003, 1005 and 12003\n";
}
