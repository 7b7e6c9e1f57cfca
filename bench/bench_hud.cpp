// The HUD frame of one fight frame against the physical limit: the status panel, the system bar with
// its fight command panel half-way in, and three fight strips with every status holder filled,
// drawn into a 1024 x 768 back buffer, next to a plain copy of the same screen areas. Then the item
// tooltip built for a strengthened set item with sockets and spirit beside the drawing of the built
// box, and the full hot-key bar with all 40 slots filled beside a copy of its area.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "PaintFixture.h"
#include "characters/Player.h"
#include "fight/BaseStatus.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/FightHumStatus.h"
#include "hud/HotKeyImage.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_PopInfoForm.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "support/PictureFixtures.h"
#include "tables/FItem.h"
#include "tables/FSuit.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

// Draws parts of the game's HUD into an off-screen buffer and times them beside plain copies of
// the same areas. Frame extends the shared paint target with pictures, a player, three fighters
// and the widgets that show them; Tooltip and HotKeyBar extend Frame in turn with what their own
// benchmarks need. The widgets reach the player, fighters and tables through globals or raw
// pointers, so each destructor drops its widgets before the data, and the base takes down the
// shared drawing services last. Drawing and copying report bytes per second, which makes their
// rates comparable.
constexpr int kWidth = 1024, kHeight = 768;

// Files go below the second of the two default folders PaintTarget registers, so callers give just
// the bare picture name.
void WritePicture(const pictures_test::TempFolder& folder, const std::string& name, int w, int h) {
  bench_fixtures::WriteGradientPicture(folder, "menu/skins2/default/" + name + ".bmp", w, h);
}

// The screen areas the frame draws into: panel, bar, command panel and the three strips.
const TRect kAreas[] = {{0, 0, 331, 127},    {588, 712, 1024, 768}, {694, 675, 1024, 711},
                        {851, 0, 1024, 100}, {701, 0, 858, 100},    {20, 0, 190, 100}};

// Counts two bytes a pixel: the panel alone is 331 x 127 x 2 = 84074, and all six areas make
// 256666. Overlaps count each time they are listed (the strip at 20 lies wholly inside the panel),
// just as BM_CopyRect copies them again.
int64_t AreaBytes() {
  int64_t n = 0;
  for (const TRect& r : kAreas) n += int64_t(r.Right - r.Left) * (r.Bottom - r.Top) * 2;
  return n;
}

// The base is constructed first, so the folder, picture cache, font and window registry exist
// before any picture is written or widget made.
struct Frame : bench_fixtures::PaintTarget {
  Frame() : PaintTarget(kWidth, kHeight) {
    WritePicture(folder, "main_status_21", 331, 127);
    WritePicture(folder, "main_PlayerStat", 180, 52);
    // The shorter prefix from 10 on keeps the number at three digits: MainBtn_009, then
    // MainBtn_010.
    for (int i = 1; i <= 15; ++i)
      WritePicture(folder, (i < 10 ? "MainBtn_00" : "MainBtn_0") + std::to_string(i), 26, 78);
    for (const char* name : {"icon_HP1", "icon_SP1", "icon_exp1"}) WritePicture(folder, name, 100, 10);
    WritePicture(folder, "main_input_1", 414, 49);
    for (int i = 1; i <= 10; ++i)
      WritePicture(folder, (i < 10 ? "Btn_InputBar0" : "Btn_InputBar") + std::to_string(i), 42, 126);
    WritePicture(folder, "btn_MsgBorder", 23, 105);
    WritePicture(folder, "Panel_Fight", 330, 36);
    for (int k = 17; k <= 23; ++k) WritePicture(folder, "btn_0" + std::to_string(k), 36, 108);
    WritePicture(folder, "icon_sk12001s", 24, 24);

    Player = std::make_unique<TPlayer>();
    Player->Id = 1001;
    Player->Level = 20;
    Player->HP = Player->MaxHP = 500;
    Player->SP = Player->MaxSP = 120;
    FightField = std::make_unique<TFightField>(0, 0);
    for (int s = 0; s < 3; ++s) {
      TFightHum& f = FightField->Fighter(s);
      f.Present = 1;
      f.Kind = s == 0 ? 2 : 6;
      f.Name = "Fighter" + std::to_string(s);
      f.HP = 300;
      f.MaxHP = 500;
      f.MaxSP = 120;
      f.FaintStatus = std::make_unique<TStrongFaintStatus>(s);
      // The loop takes addresses of the owning pointers so that it can fill them; the holders must
      // exist before the second loop writes through them.
      for (auto* holder : {&f.Status1, &f.Status2, &f.Status3, &f.Status4, &f.Status5, &f.Status6})
        *holder = std::make_unique<TBaseStatus>(s);
      f.FaintStatus->SkillId = 13001;
      f.FaintStatus->RoundsLeft = 2;
      // Counted afresh for each fighter, so all three carry the same six ids, 14001 to 14006.
      int n = 0;
      for (auto* holder : {&f.Status1, &f.Status2, &f.Status3, &f.Status4, &f.Status5, &f.Status6}) {
        (*holder)->SkillId = uint16_t(14001 + n++);
        (*holder)->RoundsLeft = 3;
      }
    }
    // The left edges of the three strip areas in kAreas; moving a strip means changing both, or
    // the copy covers a different place.
    const int32_t stripX[3] = {851, 701, 20};
    for (int s = 0; s < 3; ++s) {
      strips[s] = std::make_unique<TFightHumStatus>();
      // A plain pointer into FightField, which keeps owning the fighter.
      strips[s]->Fighter = &FightField->Fighter(s);
      strips[s]->X = stripX[s];
      strips[s]->Kind = s == 2 ? 1 : 0;
    }

    panel = std::make_unique<TSe_MainStatus>();
    panel->Show();
    bar = std::make_unique<TSM_SysTemBar>();
    bar->Relayout();
    bar->Show();
    bar->SlideFightPanel(1);
  }
  ~Frame() {
    // The strips point at fighters, so they go before FightField. Left to the member destructors,
    // the widgets would outlive both the field and the player.
    for (auto& s : strips) s.reset();
    bar.reset();
    panel.reset();
    FightField.reset();
    Player.reset();
  }

  void Draw() {
    panel->Render(*Se_HInputDevice);
    // Set again before each draw, so every iteration paints the same position whatever the
    // previous draw did to the slide.
    bar->SlideFrame = 4;  // the command panel half-way in
    bar->Paint();
    bar->Render(*Se_HInputDevice);
    for (auto& s : strips) s->Draw();
  }

  std::unique_ptr<TSe_MainStatus> panel;
  std::unique_ptr<TSM_SysTemBar> bar;
  std::unique_ptr<TFightHumStatus> strips[3];
};

void BM_DrawHudFrame(benchmark::State& state) {
  Frame frame;
  for (auto _ : state) {
    frame.Draw();
    benchmark::DoNotOptimize(frame.pixels.data());
    // Makes the compiler treat the pixels as read, so the drawing cannot be dropped as unused
    // work.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * AreaBytes());
}
BENCHMARK(BM_DrawHudFrame);

void BM_CopyRect(benchmark::State& state) {
  // Both buffers are whole screens with rows of 1024 x 2 = 2048 bytes, so the copy steps through
  // memory with the stride of the back buffer.
  std::vector<uint16_t> src(size_t(kWidth) * kHeight, 0x1234), dst(size_t(kWidth) * kHeight);
  for (auto _ : state) {
    for (const TRect& area : kAreas)
      CopyRect16(dst.data(), src.data(), kWidth * 2, kWidth * 2, area.Left, area.Top, area);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * AreaBytes());
}
BENCHMARK(BM_CopyRect);

void PutU8(std::string& r, size_t at, uint8_t v) {
  r[at] = static_cast<char>(v);
}
// Low byte first: 31002 (0x791A) is stored as 1A, then 79.
void PutU16(std::string& r, size_t at, uint16_t v) {
  for (int i = 0; i < 2; ++i) r[at + i] = static_cast<char>(v >> (8 * i));
}
void PutU32(std::string& r, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) r[at + i] = static_cast<char>(v >> (8 * i));
}
// The id's place comes from the row description, so this serves any table; the caller fills in
// only the fields it needs over the zeros.
std::string Record(const TableRow& row, uint16_t id) {
  std::string r(row.recordSize, '\0');
  PutU16(r, row.idOffset, id);
  return r;
}
std::string Table(const TableRow& row, const std::vector<std::string>& records) {
  std::string out, error;
  table_writer::WriteTable(row, records, table_writer::MakeKeyArea(row.recordSize, 7), out, error);
  return out;
}

constexpr uint16_t kGem = 31001, kSword = 31002;

// The frame's screen plus the item and set tables and a tooltip over a sword strengthened to +6,
// with a gem and an empty socket, spirit level 3 and a two-piece set.
struct Tooltip : Frame {
  Tooltip() {
    std::string gem = Record(table_rows::kItem, kGem);
    PutU16(gem, 35, 28);
    PutU32(gem, 43, 105);
    std::string sword = Record(table_rows::kItem, kSword);
    PutU8(sword, 21, 1);
    PutU8(sword, 22, 1);
    PutU8(sword, 53, 6);
    PutU16(sword, 33, 74);
    PutU32(sword, 39, 150);
    PutU16(sword, 96, 10);
    // Three upgrade effects, 28, 29 and 30, with values 103, 104 and 105: two-byte ids from 141
    // on, four-byte values from 147 on.
    for (int k = 0; k < 3; ++k) {
      PutU16(sword, size_t(141 + 2 * k), uint16_t(28 + k));
      PutU32(sword, size_t(147 + 4 * k), uint32_t(103 + k));
    }
    PutU16(sword, 139, 1);
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(Table(table_rows::kItem, {gem, sword}));
    std::string set(49, '\0');
    PutU8(set, 0, 3);
    // One four-byte entry at byte 1 and one three-byte entry at byte 16 are filled; the set's
    // other entries stay zero.
    PutU8(set, 1, 2), PutU8(set, 2, 28), PutU16(set, 3, 110);
    PutU8(set, 15, 2);
    PutU8(set, 16, 27), PutU16(set, 17, 95);
    FSuit = std::make_unique<TFSuit>();
    FSuit->LoadFromBytes(Table(table_rows::kSuit, {set}));
    WritePicture(folder, "panel4-1", 50, 50);
    tip = std::make_unique<TSe_PopInfoForm>();
    icon.SetPosition(500, 300);
    icon.SetSize(32, 32);
    icon.SlotKind = 1;
    // Both item ids are above 255 and need their two bytes, low byte first, as in the tables.
    icon.Record[0] = uint8_t(kSword), icon.Record[1] = uint8_t(kSword >> 8);
    icon.Record[12] = 6;  // strengthened
    icon.Record[14] = 3;  // spirit level
    icon.Record[20] = uint8_t(kGem), icon.Record[21] = uint8_t(kGem >> 8), icon.Record[22] = 1;
  }
  ~Tooltip() {
    // The tooltip goes before the tables it was built from; the Frame destructor runs after this
    // body.
    tip.reset();
    FSuit.reset();
    FItem.reset();
  }
  std::unique_ptr<TSe_PopInfoForm> tip;
  TSe_ItemImage icon{nullptr};
};

void BM_BuildItemTooltip(benchmark::State& state) {
  Tooltip t;
  for (auto _ : state) {
    // Hidden first so that each build starts from the same state; the cost of hiding is part of
    // the measured time.
    t.tip->Hide();
    t.tip->BuildItemInfo(&t.icon);
    benchmark::DoNotOptimize(t.tip->Height);
  }
}
BENCHMARK(BM_BuildItemTooltip);

void BM_DrawItemTooltip(benchmark::State& state) {
  Tooltip t;
  // Built once outside the loop, so only the drawing is timed. The build also has to come before
  // Width and Height are read for the byte count.
  t.tip->BuildItemInfo(&t.icon);
  t.tip->Show();
  for (auto _ : state) {
    t.tip->Render(*Se_HInputDevice);
    benchmark::DoNotOptimize(t.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(t.tip->Width) * t.tip->Height * 2);
}
BENCHMARK(BM_DrawItemTooltip);

// The full horizontal bar at the bottom right with every one of its 40 slots holding a skill.
struct HotKeyBar : Frame {
  HotKeyBar() {
    WritePicture(folder, "main_hotKey", 342, 44);
    WritePicture(folder, "btn_blank1", 32, 128);
    WritePicture(folder, "icon_sk12001", 32, 32);
    for (const char* name : {"main_hotKeySW", "main_hotKeyNumDW", "main_hotKeyNumUP"})
      WritePicture(folder, name, 12, 39);
    WritePicture(folder, "BtnMinSwitch", 12, 45);
    bar = std::make_unique<TSe_HotKeyForm>();
    // The left edge is 1024 - 342 = 682 and the top 768 - 100 = 668; with a picture 44 high the
    // bar ends at row 712.
    bar->LoadLayout(true, false, kWidth - 342, kHeight - 100);
    for (int n = 1; n <= TSe_HotKeyForm::kSlots; ++n) {
      THotKeyImage& slot = bar->Slot(n);
      // Cleared before the assignment, so it is already off when AssignSkill runs.
      slot.Notify = false;
      slot.AssignSkill(uint16_t(12001 + n));
    }
    bar->Show();
  }
  ~HotKeyBar() { bar.reset(); }
  // Right and bottom are exclusive, so their differences from left and top give the size directly.
  TRect Area() const { return {bar->X, bar->Y, bar->X + bar->Width, bar->Y + bar->Height}; }
  // Hides the system bar of the same name in Frame: this destructor resets the hot-key bar, and
  // Frame's own destructor the other.
  std::unique_ptr<TSe_HotKeyForm> bar;
};

void BM_DrawHotKeyBar(benchmark::State& state) {
  HotKeyBar h;
  const TRect area = h.Area();
  for (auto _ : state) {
    h.bar->Render(*Se_HInputDevice);
    benchmark::DoNotOptimize(h.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(area.Right - area.Left) * (area.Bottom - area.Top) *
                          2);
}
BENCHMARK(BM_DrawHotKeyBar);

void BM_CopyHotKeyBarRect(benchmark::State& state) {
  // Written out by hand to match the layout HotKeyBar loads: 342 x 44 pixels, or 30096 bytes. If
  // the bar moves or grows, this has to follow, or the two rates no longer cover the same area.
  const TRect area{kWidth - 342, kHeight - 100, kWidth, kHeight - 56};
  std::vector<uint16_t> src(size_t(kWidth) * kHeight, 0x1234), dst(size_t(kWidth) * kHeight);
  for (auto _ : state) {
    CopyRect16(dst.data(), src.data(), kWidth * 2, kWidth * 2, area.Left, area.Top, area);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(area.Right - area.Left) * (area.Bottom - area.Top) *
                          2);
}
BENCHMARK(BM_CopyHotKeyBarRect);

}  // namespace
