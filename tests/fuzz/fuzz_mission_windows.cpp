// The mission windows over fuzzed state: a mission-graph sheet made of fuzzed nodes and capacities
// loaded into the tree with its label states, and fuzzed quest slots through the log's list and
// details and the tracker's lines, over a small mission and step table of every kind.
// ctest runs: 500
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "missions/LH_MissionBranch.h"
#include "missions/LH_MissionForm.h"
#include "missions/SM_MissionInSpectForm.h"
#include "tables/FMark.h"
#include "tables/FMarkStep.h"
#include "tables/FMissionGraph.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter.h"
#include "tables/TableWriter2.h"

namespace {

void Put16(std::string& r, size_t at, uint16_t v) {
  r[at] = char(v);
  r[at + 1] = char(v >> 8);
}

// Missions 10001..10018 of kinds 1..18, each with a step 1 whose goals count.
void LoadTables() {
  std::vector<std::string> marks, steps;
  for (uint16_t k = 1; k <= 18; ++k) {
    const uint16_t id = uint16_t(10000 + k);
    std::string r(table_rows::kMark.recordSize, '\0');
    Put16(r, table_rows::kMark.idOffset, id);
    r[0] = 1;
    r[1] = 'M';
    r[255] = char(k);
    r[258] = 1;
    r[273] = char(k % 3);
    r[533] = char(k % 3);
    r[534] = char(k % 4);
    marks.push_back(r);
    std::string e(TFMarkStep::kEntrySize, '\0');
    e[0] = 1;
    Put16(e, 1, id);
    e[3] = 1;
    e[3 + 160 + 7] = char(1 + k % 3);
    e[3 + 160 + 8] = char(k);
    e[3 + 160 + 12] = 2;
    steps.push_back(e);
  }
  std::string file, error;
  table_writer::WriteTable(table_rows::kMark, marks,
                           table_writer::MakeKeyArea(table_rows::kMark.recordSize, 5), file, error);
  FMark = std::make_unique<TFMark>();
  FMark->LoadFromBytes(file);
  table_writer::WriteMarkStep(steps, table_writer::MakeKeyArea(table_rows::kMarkStep.recordSize, 5), file,
                              error);
  FMarkStep = std::make_unique<TFMarkStep>();
  FMarkStep->LoadFromBytes(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 16) return 0;
  static bool loaded = [] {
    LoadTables();
    FMissionGraphSheets[0] = MakeMissionGraphSheet(kMissionGraphSheets[0]);  // "1_1", sheet 0
    return true;
  }();
  (void)loaded;
  Player = std::make_unique<TPlayer>();
  Player->Level = data[0];
  Player->Profession = data[1] % 6;
  // Slots: mission 10000 + byte, step, goal counts, failed.
  for (size_t i = 0; i < 40 && 16 + 6 * i + 6 <= size; ++i) {
    const uint8_t* s = data + 16 + 6 * i;
    TPlayer::TQuestSlot& q = Player->QuestSlots[i + 1];
    q.QuestId = s[0] ? uint16_t(10000 + s[0] % 24) : 0;
    TPlayer::QuestStep(q) = s[1] % 3;
    for (int g = 1; g <= 3; ++g) TPlayer::GoalCounter(q, g) = s[1 + g];
    TPlayer::QuestState(q) = s[5];
  }
  // The sheet: the input's bytes as nodes, its first bytes as the capacities.
  std::vector<std::string> nodes;
  for (size_t at = 16; at + 51 <= size && nodes.size() < 300; at += 51)
    nodes.emplace_back(reinterpret_cast<const char*>(data + at), 51);
  std::string file, error;
  if (table_writer::WriteMissionGraph(std::string(reinterpret_cast<const char*>(data + 2), 4), nodes,
                                      table_writer::MakeKeyArea(51, data[6]), uint32_t(data[7]) * 3,
                                      uint32_t(data[8]) * 3, uint16_t(data[9] | data[10] << 8), file, error))
    FMissionGraphSheets[0]->LoadFromBytes(file);

  TLH_MissionBranch tree;
  tree.LoadSheet(data[11] % 40);
  tree.PlaceItems();
  tree.UpdateMissionStates();
  tree.SelectTab(data[12] % 7);
  tree.TurnPage(1 + data[13] % 2);

  SM_MissionInSpectForm = std::make_unique<TSM_MissionInSpectForm>();
  TLH_MissionForm log;
  log.SelectTab(1 + data[14] % 2);
  log.ShowMissionDetails(int32_t(data[15] % 48) - 4);
  log.UpdateTrackButtons();
  for (uint16_t k = 0; k < 24; ++k) SM_MissionInSpectForm->Track(uint16_t(10000 + k));
  SM_MissionInSpectForm->Rebuild();
  SM_MissionInSpectForm->Prune();
  SM_MissionInSpectForm.reset();
  Player.reset();
  return 0;
}
