// One window of the widget framework against the physical limit: a 500 x 434 nine-slice window
// holding a list of 20 lines and a scroll bar, rendered into a 1024 x 768 back buffer through the
// registry's per-frame pass, next to a plain copy of the same area.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "PaintFixture.h"
#include "army/Ladder/SM_LadderForm.h"
#include "army/MR_EnsignPage.h"
#include "characters/Player.h"
#include "items/SM_EquipForm.h"
#include "minigames/CC_Slot.h"
#include "minigames/GC_WishTreeForm.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/PartyRoomManager.h"
#include "minigames/SM_Farmer.h"
#include "minigames/SM_Puzzle.h"
#include "net/PayloadCodec.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "skills/SM_SKillForm.h"
#include "skills/SM_SkillPanel.h"
#include "support/PictureFixtures.h"
#include "tables/FSkill.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter.h"
#include "widgets/CL_Font.h"
#include "widgets/HumanLook.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kWindowWidth = 500, kWindowHeight = 434;

void WritePicture(const pictures_test::TempFolder& folder, const std::string& name, int w, int h) {
  bench_fixtures::WriteGradientPicture(folder, "menu/skins/default/" + name + ".bmp", w, h);
}

// The window, its list and bar, and everything they draw with.
struct Scene : bench_fixtures::PaintTarget {
  Scene() : PaintTarget(kWidth, kHeight) {
    WritePicture(folder, "frame", 60, 60);
    WritePicture(folder, "track", 12, 40);
    WritePicture(folder, "thumb", 36, 30);
    MouseInfo = std::make_unique<TMouseInfo>();

    window = std::make_unique<TSe_Form>();
    window->SetupPicture("frame", 200, 150, kWindowWidth, kWindowHeight, true, 0, 0, 60, 60);
    window->SetMargins(12, 12, 12, 12);
    Se_UIHandler->AddWindow(window.get());
    window->Show();
    list = new TSe_SelectText(window.get());
    list->SetBounds(20, 20, 440, 400);
    for (int i = 0; i < 20; ++i) {
      std::string line = "Line " + std::to_string(i) + " ";
      for (int c = 0; c < 12; ++c) line += std::string{char(0xA4 + c % 8), char(0x40 + c + i)};
      list->AddLine(line);
    }
    auto* bar = new TSe_ScrollButton(window.get());
    bar->SetupPicture("track", 470, 20, 12, 400, true, 0, 0, 12, 40);
    bar->SetThumbPicture("thumb", 0, 0, 12, 30);
    bar->SetCapSizes(6, 6);
    list->SetScrollButton(bar);
    Se_HInputDevice->SetMousePos(300, 300);
  }
  ~Scene() {
    window.reset();
    MouseInfo.reset();
  }
  void Frame() {
    Se_HInputDevice->ClearStopObject();
    Se_UIHandler->PreRenderAll();
    Se_UIHandler->RenderAll();
  }
  // Paint once untimed (pictures and glyph cells are ready after it), then time it; Bytes a paint.
  template <typename Paint>
  void TimePaints(benchmark::State& state, int64_t Bytes, Paint paint) {
    paint();
    for (auto _ : state) {
      paint();
      benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * Bytes);
  }
  void TimeFrames(benchmark::State& state, int64_t Bytes) {
    TimePaints(state, Bytes, [this] { Frame(); });
  }

  std::unique_ptr<TSe_Form> window;
  TSe_SelectText* list = nullptr;
};

constexpr int64_t kWindowBytes = int64_t{kWindowWidth} * kWindowHeight * 2;

void BM_DrawPanel(benchmark::State& state) {
  Scene scene;
  scene.TimeFrames(state, kWindowBytes);
}
BENCHMARK(BM_DrawPanel);

void BM_CopyRect(benchmark::State& state) {
  std::vector<uint16_t> src(size_t(kWidth) * kHeight, 0x1234), dst(size_t(kWidth) * kHeight);
  const TRect area{200, 150, 200 + kWindowWidth, 150 + kWindowHeight};
  for (auto _ : state) {
    CopyRect16(dst.data(), src.data(), kWidth * 2, kWidth * 2, area.Left, area.Top, area);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWindowBytes);
}
BENCHMARK(BM_CopyRect);

// The stage challenge's room page: five members with their previews and their generals' previews
// in their frames, four of them marked ready, drawn through the registry like any window.
constexpr int64_t kRoomPageBytes = int64_t{808} * 600 * 2;

struct RoomPage {
  RoomPage() {
    for (const char* name : {"Form_NewBoss", "Form_NewBoss2"}) WritePicture(scene.folder, name, 808, 600);
    for (const char* name : {"NewBoss_CharacterFrame", "NewBoss_ChooseFrame"})
      WritePicture(scene.folder, name, 122, 350);
    WritePicture(scene.folder, "Job_Warrior", 102, 158);
    WritePicture(scene.folder, "Ready", 60, 26);
    for (const char* name : {"FrameTitle1", "FrameTitle2", "Icon_BLock"})
      WritePicture(scene.folder, name, 26, 26);
    Player = std::make_unique<TPlayer>();
    Player->Id = 1;
    PartyRoomManager = std::make_unique<TPartyRoomManager>();
    PartyRoomForm = std::make_unique<TPartyRoomForm>();
    Se_UIHandler->AddWindow(PartyRoomForm.get());
    PartyRoomForm->Show();
    TPartyRoomManager& m = *PartyRoomManager;
    m.Room.RoomId = 77;
    m.Room.LeaderId = 1;
    m.Room.Password = "1234";
    for (size_t i = 0; i < 5; ++i) {
      m.Slots[i].PlayerId = int32_t(i + 1);
      m.Slots[i].Level = 120;
      m.Slots[i].Job = 2;
      m.ReadyIds[i] = int32_t(i + 1);
    }
    PartyRoomForm->ShowRoom();
    THumanLook look(-2);
    for (TLH_RoleImage* general : PartyRoomForm->Room.GeneralPreviews) {
      general->SetHuman(&look);
      general->Visible = true;
    }
  }
  ~RoomPage() {
    Se_UIHandler->RemoveWindow(PartyRoomForm.get());
    PartyRoomForm.reset();
    PartyRoomManager.reset();
    Player.reset();
  }

  Scene scene;
};

void BM_PaintRoomPage(benchmark::State& state) {
  RoomPage page;
  page.scene.TimeFrames(state, kRoomPageBytes);
}
BENCHMARK(BM_PaintRoomPage);

// A 5 x 5 grid of carried-slot icons, 36 px apart, each with a count; every fifth one marked "!",
// one glowing (upgrade step 9) and one locked under the grey veil.
constexpr int kGridLeft = 300, kGridTop = 200, kGridStep = 36, kGridSide = 4 * kGridStep + 32;
constexpr int64_t kGridBytes = int64_t{kGridSide} * kGridSide * 2;

struct ItemGrid {
  ItemGrid() {
    WritePicture(scene.folder, "2001", 32, 32);
    WritePicture(scene.folder, "1000", 32, 32);
    window = std::make_unique<TSe_Component>();
    window->SetupPicture("", kGridLeft, kGridTop, kGridSide, kGridSide, false);
    ItemHooks.FindItem = [](uint16_t, rItemInfo& out) {
      out.Picture = 2001;
      out.EquipSlot = 1;
      out.MaxStack = 50;
      return true;
    };
    ItemHooks.CarriedSlot = [](int slot, rCarriedSlot& out) {
      out.ItemId = 1;
      out.Count = 1;
      out.Locked = slot == 13;
      return true;
    };
    for (int i = 0; i < 25; ++i) {
      auto* icon = new TSe_ItemImage(window.get());
      icon->SetupPicture("", (i % 5) * kGridStep, (i / 5) * kGridStep, 32, 32, false);
      icon->SetSlotKind(1, 0);
      icon->CarriedSlot = uint8_t(i + 1);
      icon->SetItemNumber(1, 1 + i * 4);
      icon->Record[5] = 50;  // durability: no mark
      if (i % 5 == 0) icon->Record[28] = 1;
      if (i == 6) icon->Record[12] = 9;
    }
  }
  ~ItemGrid() {
    window.reset();
    ItemHooks = TItemHooks{};
  }
  void Frame() {
    Se_HInputDevice->ClearStopObject();
    window->Render(*Se_HInputDevice);
  }

  Scene scene;
  std::unique_ptr<TSe_Component> window;
};

void BM_PaintItemGrid(benchmark::State& state) {
  ItemGrid grid;
  grid.scene.TimePaints(state, kGridBytes, [&grid] { grid.Frame(); });
}
BENCHMARK(BM_PaintItemGrid);

// The equipment window's first tab: 25 carried and 13 worn icons around the player's figure, with
// the money lines, drawn through the registry like any window.
constexpr int64_t kEquipBytes = int64_t{580} * 380 * 2;

struct EquipWindow {
  EquipWindow() {
    WritePicture(grid.scene.folder, "Form_Equip", 580, 380);
    Player = std::make_unique<TPlayer>();
    for (int s = 1; s <= 25; ++s) {
      Player->BagItems[size_t(s)].Record[0] = 1;
      Player->BagItems[size_t(s)].Record[2] = uint8_t(s);
    }
    for (int p = 1; p <= 13; ++p) Player->Equip[size_t(p)].Record[0] = 1;
    Player->Gold = 1234567;
    form = std::make_unique<TSM_EquipForm>();
    Se_UIHandler->AddWindow(form.get());
    form->Show();
  }
  ~EquipWindow() {
    Se_UIHandler->RemoveWindow(form.get());
    form.reset();
    Player.reset();
  }

  ItemGrid grid;
  std::unique_ptr<TSM_EquipForm> form;
};

void BM_PaintEquipForm(benchmark::State& state) {
  EquipWindow window;
  window.grid.scene.TimeFrames(state, kEquipBytes);
}
BENCHMARK(BM_PaintEquipForm);

// The skill book on its special tab: twelve panels with their icons, names and levels, the header
// and the description line of the skill under the mouse, drawn through the registry.
constexpr int64_t kBookBytes = int64_t{404} * 470 * 2;

struct SkillBook {
  SkillBook() {
    for (const char* name : {"form_skill", "Panel_Skill", "Panel_SKillHuman", "icon_sk12001"})
      WritePicture(grid.scene.folder, name,
                   name[0] == 'f'   ? 404
                   : name[0] == 'i' ? 32
                                    : 172,
                   name[0] == 'f' ? 470 : 38);
    std::vector<std::string> records;
    for (uint16_t k = 0; k < 12; ++k) {
      std::string s(table_rows::kSkill.recordSize, '\0');
      const uint16_t id = uint16_t(2100 + k);
      s[22] = char(id), s[23] = char(id >> 8);
      s[0] = 4, s[1] = char(0xA7), s[2] = char(0xDE), s[3] = char(0xAF), s[4] = char(0xE0);  // the name
      s[28] = 2;                                                                             // magic
      s[66] = 4;  // a special skill
      s[99] = 10;
      s[102] = 8;  // the description
      for (int i = 0; i < 8; ++i) s[size_t(103 + i)] = char(i % 2 ? 0xA4 : 0xA5 + i);
      records.push_back(s);
    }
    std::string file, error;
    table_writer::WriteTable(table_rows::kSkill, records,
                             table_writer::MakeKeyArea(table_rows::kSkill.recordSize, 1), file, error);
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(file);
    Player = std::make_unique<TPlayer>();
    Player->Name = "Walker";
    for (int k = 0; k < 12; ++k) Player->Skills[size_t(k + 1)] = {2100 + k, uint8_t(1 + k), 0};
    book = std::make_unique<TSM_SKillForm>();
    Se_UIHandler->AddWindow(book.get());
    book->Show();
    book->SelectTab(3);
    const TPoint at = book->Panels[3]->GetAbsolutePos();
    Se_HInputDevice->SetMousePos(at.X + 80, at.Y + 10);
  }
  ~SkillBook() {
    Se_UIHandler->RemoveWindow(book.get());
    book.reset();
    Player.reset();
    FSkill.reset();
  }

  ItemGrid grid;
  std::unique_ptr<TSM_SKillForm> book;
};

void BM_PaintSkillBook(benchmark::State& state) {
  SkillBook book;
  book.grid.scene.TimeFrames(state, kBookBytes);
}
BENCHMARK(BM_PaintSkillBook);

void BM_CopyRectKeyed16(benchmark::State& state) {
  std::vector<uint16_t> src(size_t(kWidth) * kHeight, 0x1234), dst(size_t(kWidth) * kHeight);
  const TRect area{kGridLeft, kGridTop, kGridLeft + kGridSide, kGridTop + kGridSide};
  for (auto _ : state) {
    CopyRectKeyed16(kWidth, kHeight, dst.data(), src.data(), kWidth * 2, kWidth * 2, area.Left, area.Top,
                    area);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kGridBytes);
}
BENCHMARK(BM_CopyRectKeyed16);

// The sliding puzzle's frame: a 5 x 5 board of masked 76-px parts of a 384 x 384 stage picture and
// its 128 x 128 stretched preview, over the 800 x 550 window in a 1024 x 768 back buffer.
constexpr int64_t kBoardBytes = int64_t{384} * 384 * 2 + int64_t{128} * 128 * 2;

void BM_DrawSlidingBoard(benchmark::State& state) {
  Scene scene;
  WritePicture(scene.folder, "form_puzzle", 800, 550);
  WritePicture(scene.folder, "Puzzle101", 384, 384);
  TSM_Puzzle puzzle;
  Se_UIHandler->AddWindow(&puzzle);
  std::string deal{char(11), char(5), char(1)};  // sub-code, n 5, stage 1
  for (int j = 25; j >= 1; --j) deal += char(j);
  for (int k = 1; k <= 10; ++k) deal += char(k);
  puzzle.RevRound(deal);
  puzzle.RevStart();
  scene.TimeFrames(state, kBoardBytes);
  Se_UIHandler->RemoveWindow(&puzzle);
}
BENCHMARK(BM_DrawSlidingBoard);

// The irrigation game's frame at an 8 x 8 level: 64 pieces of 50 x 50, every other one wet, the
// field frame and the four-piece queue, over the 800 x 550 window; next to a keyed copy of the
// field's 400 x 400 cells.
constexpr int kFieldSide = 400;
constexpr int64_t kFieldBytes = int64_t{kFieldSide} * kFieldSide * 2;

void BM_DrawIrrigationField(benchmark::State& state) {
  Scene scene;
  WritePicture(scene.folder, "Form_Farmer", 800, 550);
  WritePicture(scene.folder, "Farm0", 50, 50);
  WritePicture(scene.folder, "Farm_Panel3", 408, 408);
  WritePicture(scene.folder, "Farm_Pipe", 120, 30);
  for (int k = 1; k <= 11; ++k) {
    WritePicture(scene.folder, "Farm0-" + std::to_string(k), 50, 50);
    WritePicture(scene.folder, "Farm1-" + std::to_string(k), 50, 50);
  }
  TSM_Farmer farm;
  Se_UIHandler->AddWindow(&farm);
  std::string levels(1, char(24));
  for (int level = 1; level <= TSM_Farmer::kLevels; ++level) {
    const int n = TSM_Farmer::SizeOf(level);
    for (int k = 1; k <= n * n; ++k) levels += char(1 + k % 11);
  }
  farm.RevLevels(levels);
  farm.RevLevel(std::string{char(25), char(5)});
  farm.RevStart();
  for (int i = 1; i <= 64; ++i) {
    farm.Grid[size_t(i)] = 1 + i % 11;
    farm.Labels[size_t(i)] = i % 2 == 0 ? 1 : 2;
  }
  scene.TimeFrames(state, kFieldBytes);
  Se_UIHandler->RemoveWindow(&farm);
}
BENCHMARK(BM_DrawIrrigationField);

void BM_CopyRectKeyed16IrrigationField(benchmark::State& state) {
  std::vector<uint16_t> src(size_t(kWidth) * kHeight, 0x1234), dst(size_t(kWidth) * kHeight);
  const TRect area{473, 217, 473 + kFieldSide, 217 + kFieldSide};
  for (auto _ : state) {
    CopyRectKeyed16(kWidth, kHeight, dst.data(), src.data(), kWidth * 2, kWidth * 2, area.Left, area.Top, area);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFieldBytes);
}
BENCHMARK(BM_CopyRectKeyed16IrrigationField);

// One frame of the announcement strip: a 525 x 20 band darkened and a 320-px text blended over it,
// next to the band's darkening alone.
constexpr int kStripWidth = 525, kStripHeight = 20;
constexpr int64_t kStripBytes = int64_t{kStripWidth + 1} * kStripHeight * 2;

void BM_MarqueeStep(benchmark::State& state) {
  Scene scene;
  TLH_MarQueeForm strip;
  strip.SetSize(kStripWidth, kStripHeight);
  strip.Visible = true;
  strip.AddText(std::string(40, 'A'), 0x00FFF551);
  strip.Step();
  for (auto _ : state) {
    strip.EntryOffset = 100;  // the whole text stays inside the strip
    strip.Step();
    benchmark::DoNotOptimize(scene.pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * kStripBytes);
}
BENCHMARK(BM_MarqueeStep);

void BM_BlendColorRect16(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    BlendColorRect16(kWidth, kHeight, scene.pixels.data(), kWidth * 2, 264, 54, kStripWidth + 1, kStripHeight,
                     ColorToARGB(120, 0), false);
    benchmark::DoNotOptimize(scene.pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * kStripBytes);
}
BENCHMARK(BM_BlendColorRect16);

// One frame of the slot machine (800 x 544): the lantern's 20 bulbs (state 0) or the prize table
// with the ranks' frames (state 1), the 20 board icons and the running light with its orange blend
// over a board cell and a prize icon, next to the strip's blend above.
constexpr int64_t kSlotBytes = int64_t{800} * 544 * 2;

void BM_PaintSlotMachine(benchmark::State& state) {
  Scene scene;
  const struct {
    const char* name;
    int w, h;
  } pictures[] = {{"Form_Slot", 800, 544}, {"icon_Bulb", 60, 305},      {"icon_BulbRoll", 60, 61},
                  {"ItemLocked", 32, 32},  {"Panel_Lantern", 380, 375}, {"icon_SlotGetAward", 304, 302},
                  {"item", 32, 32}};
  for (const auto& p : pictures) WritePicture(scene.folder, p.name, p.w, p.h);
  const int item = Se_CachePicDB->FindPicture("item");
  SlotHooks.DrawItem = [item](uint32_t, int32_t x, int32_t y) { Se_CachePicDB->Draw(item, x, y); };
  SlotHooks.ItemName = [](uint32_t id) { return "Item " + std::to_string(id); };
  SlotHooks.Odds = [](int32_t grade) { return 25 * grade; };
  {
    TCC_SlotForm slot;
    Se_UIHandler->AddWindow(&slot);
    std::string board{char(1)};
    for (int n = 1; n <= 20; ++n) board += std::string{char(n), 0, char(1), char(n)};
    slot.SetBoard(board);
    slot.State = uint8_t(state.range(0));
    slot.LightPos = 3;  // a cell of prize rank 3
    slot.Visible = true;
    scene.TimeFrames(state, kSlotBytes);
    Se_UIHandler->RemoveWindow(&slot);
  }
  SlotHooks = {};
}
BENCHMARK(BM_PaintSlotMachine)->Arg(0)->Arg(1);

// An eight-character number in a proportional strip font at one and a half times its size, against
// one stretched cell of the same strip (the draw it is made of).
struct StripScene : bench_fixtures::PaintTarget {
  StripScene() : PaintTarget(kWidth, kHeight) {
    std::vector<pictures_test::Rgb> rgb;
    for (int y = 0; y < 11 * 24; ++y)
      for (int x = 0; x < 20; ++x)
        rgb.push_back(x < 2 + (y / 24) % 4 || x > 17 ? pictures_test::Rgb{0, 255, 0}
                                                     : pictures_test::Rgb{250, uint8_t(100 + y % 24), 40});
    folder.Write("menu/skins/default/Num_MBN.bmp", pictures_test::MakeBmp24(20, 11 * 24, rgb));
    font = std::make_unique<TCL_Font>();
  }
  ~StripScene() { font.reset(); }
  std::unique_ptr<TCL_Font> font;
};

void BM_DrawNumberStrip(benchmark::State& state) {
  StripScene scene;
  for (auto _ : state) {
    scene.font->DrawNumber(512, 384, "12345678", 4, 15);
    benchmark::DoNotOptimize(scene.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_DrawNumberStrip);

void BM_StretchDrawCell(benchmark::State& state) {
  StripScene scene;
  const int picture = Se_CachePicDB->FindPicture("Num_MBN");
  const TRect source{0, 24, 20, 48};
  const TRect dest{500, 366, 530, 402};
  for (auto _ : state) {
    Se_CachePicDB->StretchDraw(picture, dest, source, nullptr, 255);
    benchmark::DoNotOptimize(scene.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StretchDrawCell);

// The ladder's army list: the army layout's page of five armies with their emblems, ranks, change
// marks and values, drawn through the registry, beside a keyed copy of the same window area.
constexpr int kLadderWidth = 598, kLadderHeight = 459;
constexpr int64_t kLadderBytes = int64_t{kLadderWidth} * kLadderHeight * 2;

struct LadderScene {
  LadderScene() {
    WritePicture(scene.folder, "Form_Ladder", kLadderWidth, kLadderHeight);
    WritePicture(scene.folder, "LadderField7", 530, 24);
    for (int k = 1; k <= 3; ++k) WritePicture(scene.folder, "icon_Change" + std::to_string(k), 12, 12);
    form = std::make_unique<TSM_LadderForm>();
    std::string block{char(81), char(1), char(6)};
    for (int k = 0; k < 10; ++k) {
      block += char(1 + k % 3);
      const int id = 600 + k;
      block += std::string{char(id & 0xFF), char(id >> 8), 0, 0};
      block += char(1);
      for (int b = 0; b < 288; ++b) block += char((b + 17 * k) % 256);
      block += char(7) + std::string("Army 0") + char('0' + k) + char(5) + char(40);
      block += std::string{char(90 - k), 0};
    }
    form->RevLadder(std::string_view(block).substr(1));
    form->SelectCategory(4);
    Se_UIHandler->AddWindow(form.get());
    form->Show();
  }
  ~LadderScene() {
    Se_UIHandler->RemoveWindow(form.get());
    form.reset();
  }

  Scene scene;
  std::unique_ptr<TSM_LadderForm> form;
};

void BM_LadderArmyPage(benchmark::State& state) {
  LadderScene ladder;
  ladder.scene.TimeFrames(state, kLadderBytes);
}
BENCHMARK(BM_LadderArmyPage);

void BM_CopyRectKeyed16LadderArea(benchmark::State& state) {
  std::vector<uint16_t> src(size_t(kWidth) * kHeight, 0x1234), dst(size_t(kWidth) * kHeight);
  const TRect area{213, 125, 213 + kLadderWidth, 125 + kLadderHeight};
  for (auto _ : state) {
    CopyRectKeyed16(kWidth, kHeight, dst.data(), src.data(), kWidth * 2, kWidth * 2, area.Left, area.Top, area);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kLadderBytes);
}
BENCHMARK(BM_CopyRectKeyed16LadderArea);

// The army window's emblem editor page: the palette, the 576 canvas swatches copied from it, the
// preview emblem and 24 sample emblems in the strip, drawn by the page's paint.
constexpr int kEditorLeft = 200, kEditorTop = 100, kEditorCanvas = 240;
constexpr int64_t kEditorBytes = int64_t{kEditorCanvas} * kEditorCanvas * 2;

struct EmblemEditor {
  EmblemEditor() {
    WritePicture(scene.folder, "icon_Pallette", 124, 34);
    BuildEnsignPalette();
    form = std::make_unique<TSe_Form>();
    form->SetupPicture("", kEditorLeft, kEditorTop, 619, 453, false);
    page = new TMR_EnsignPage(form.get());
    for (size_t k = 0; k < TEnsignCanvas{}.size(); ++k) page->Editor.Canvas[k] = uint8_t(k % 16);
    page->Editor.PackCanvas();
    for (int s = 0; s < TMR_EnsignPage::kStripSlots; ++s) {
      TEnsignPixels pixels{};
      pixels.fill(uint8_t(0x11 * (s % 15)));
      page->AddSampleEnsign(pixels, "s");
    }
  }
  Scene scene;
  std::unique_ptr<TSe_Form> form;
  TMR_EnsignPage* page = nullptr;
};

void BM_EmblemEditorFrame(benchmark::State& state) {
  EmblemEditor editor;
  editor.scene.TimePaints(state, kEditorBytes, [&editor] { editor.page->Paint(); });
}
BENCHMARK(BM_EmblemEditorFrame);

void BM_CopyRectKeyed16EmblemCanvas(benchmark::State& state) {
  std::vector<uint16_t> src(size_t(kWidth) * kHeight, 0x1234), dst(size_t(kWidth) * kHeight);
  const TRect area{kEditorLeft + 36, kEditorTop + 105, kEditorLeft + 36 + kEditorCanvas,
                   kEditorTop + 105 + kEditorCanvas};
  for (auto _ : state) {
    CopyRectKeyed16(kWidth, kHeight, dst.data(), src.data(), kWidth * 2, kWidth * 2, area.Left, area.Top, area);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kEditorBytes);
}
BENCHMARK(BM_CopyRectKeyed16EmblemCanvas);

// The wish tree's board: 85/2 of 1000 wishes (copy to the display, the window's newest-first sort,
// page 1) against std::sort of the same records.
std::string WishBoardMessage() {
  std::string m = std::string(1, char(2)) + TPayloadCodec::WriteU16(1000);
  std::mt19937 random(7);
  for (uint16_t slot = 1; slot <= 1000; ++slot)
    m += TPayloadCodec::WriteU16(slot) + TPayloadCodec::WriteI32(5000 + slot) + char(1 + slot % 6) +
         TPayloadCodec::WriteStr8("wish " + std::to_string(slot)) + TPayloadCodec::WriteStr8("name") + char(1) +
         TPayloadCodec::WriteDouble(40000.0 + double(random() % 100000) / 100.0);
  return m;
}

void BM_WishTreeRebuild(benchmark::State& state) {
  Scene scene;
  TGC_WishTreeForm tree;
  const std::string board = WishBoardMessage();
  for (auto _ : state) {
    tree.RevWishes(board);
    benchmark::DoNotOptimize(tree.Display.data());
  }
}
BENCHMARK(BM_WishTreeRebuild);

void BM_SortWishesStd(benchmark::State& state) {
  Scene scene;
  TGC_WishTreeForm tree;
  tree.RevWishes(WishBoardMessage());
  for (auto _ : state) {
    std::array<rWish, TGC_WishTreeForm::kSlots + 1> display = tree.Board;
    std::stable_sort(display.begin() + 1, display.end(),
                     [](const rWish& a, const rWish& b) { return a.Time > b.Time; });
    benchmark::DoNotOptimize(display.data());
  }
}
BENCHMARK(BM_SortWishesStd);

}  // namespace
