// The activity messages and files: the input's first byte picks the activity table (80/6 whole as
// fuzzed, or a valid count before a fuzzed length and stream), one of the notices, entry, guide, leave
// and start/end messages (80/1..80/5) over a filled table, the festival date (68/4) or the award
// file, which the preview then shows.
// ctest runs: 2000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "missions/ActivityAwardManager.h"
#include "missions/ActivityAwardUI.h"
#include "missions/LH_ActivitySceneList.h"
#include "missions/MR_FestivalInfoForm.h"
#include "tables/FActionList.h"

namespace {

std::string FilledTable() {
  std::vector<TFActionList::rActivityInfo> week;
  for (uint8_t n = 1; n <= 12; ++n)
    week.push_back({.MapId = 1002,
                    .X = n,
                    .Y = n,
                    .MinLevel = n,
                    .WeekDay = uint8_t(n % 7),
                    .StartTime = n % 2 ? "20:00" : "x5",
                    .Name = "A" + std::string(n, '\xA4'),
                    .KindText = "k",
                    .FileName = "F",
                    .Kind = uint8_t(n + 5)});
  return TFActionList::PackMessage(week);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  FActionList = std::make_unique<TFActionList>();
  Player = std::make_unique<TPlayer>();
  static const std::string table = FilledTable();
  TLH_ActivitySceneList window;
  window.RevActivityTable(table);
  switch (data[0] % 10) {
    case 0:
      window.RevActivityTable(std::string(1, '\x06') + input);
      break;
    case 1:
      window.RevActivityTable(std::string("\x06\x05\x00", 3) + input);
      break;
    case 2:
      window.RevNotice(std::string(1, '\x01') + input);
      break;
    case 3:
      window.RevEnter(std::string(1, '\x02') + input);
      break;
    case 4:
      window.RevGuide(std::string(1, '\x03') + input);
      break;
    case 5:
      window.RevLeave(std::string(1, '\x04') + input);
      break;
    case 6:
      window.RevStartEnd(std::string(1, '\x05') + input);
      break;
    case 7: {
      TMR_FestivalInfoForm festival;
      festival.RevFestival(std::string(1, '\x04') + input);
      break;
    }
    default: {
      ActivityAwardManager = std::make_unique<TActivityAwardManager>();
      ActivityAwardManager->LoadFile(input);
      TActivityAwardUI preview;
      for (const TActivityAward& a : ActivityAwardManager->Awards)
        preview.ShowAward("T", a.AwardId, data[0] % 4);
      ActivityAwardManager.reset();
      break;
    }
  }
  for (int32_t row = 0; row < 8; ++row) window.JoinRow(row);
  window.Visible = true;
  for (int step = 0; step < 4; ++step) window.DrawMarquee();
  Player.reset();
  FActionList.reset();
  return 0;
}
