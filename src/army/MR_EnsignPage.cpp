/*
 * Lets the player draw an army emblem in 16 colours, load samples, save the result and send it to
 * the server. Mouse events become window coordinates, then cells, and PressAt, MoveTo and Release
 * change Editor.Canvas. PackCanvas turns the canvas into Editor.UploadBuffer, which the preview,
 * the file and the upload read, so a change to the canvas has to be followed by it. Samples come
 * from the own army and from .ens files; a click on one copies it onto the canvas.
 */
#include "army/MR_EnsignPage.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <filesystem>
#include <system_error>

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "platform/Paths.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "render/Surface16.h"
#include "runtime/Big5Text.h"
#include "widgets/ItemHooks.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

namespace {

namespace as = army_seams;

// A cell is 10 pixels but its swatch 9, which leaves a grid line of one pixel. Sample slots are 24
// pixels at a step of 28, so four pixels lie between them.
constexpr int32_t kCell = 10, kSwatch = 9, kSwatchStep = 15, kSlotStep = 28, kSlotSide = 24;
constexpr uint32_t kHelpColour = 9563124;
constexpr uint16_t kYellow = 0xFFE0;
constexpr const char* kOwnName = "本團團徽";
constexpr const char* kLastSample = "sample255";

struct TTool {
  const char* Icon;
  const char* Hint;
};
// The index is the tool number that SelectTool and ToolButtons use. The first five must stay in
// the order of kToolModes; the last three act at once.
constexpr TTool kTools[8] = {{"icon_pen", "畫點"},        {"icon_drawLine", "畫線"}, {"icon_DrawRect", "畫方框"},
                             {"icon_DrawCircle", "畫圓框"}, {"icon_fill", "填滿"},    {"icon_Undo", "上一筆"},
                             {"icon_Redo", "下一筆"},       {"icon_Del", "全部刪除"}};
constexpr uint8_t kToolModes[5] = {TMR_EnsignPage::kPoint, TMR_EnsignPage::kLine, TMR_EnsignPage::kRectangle,
                                   TMR_EnsignPage::kEllipse, TMR_EnsignPage::kFill};

bool OnCanvas(const TMR_EnsignPage::TCell& C) {
  return C.first >= 0 && C.first < kEnsignSide && C.second >= 0 && C.second < kEnsignSide;
}

// WX and WY are window coordinates; kLeft and kTop are taken off because the button is a child of
// the page. An icon that isn't found gets size 0.
TSe_Button* ModuleButton(TSe_GrBasic* Parent, int32_t WX, int32_t WY, int32_t W, int32_t H, const char* Icon,
                         const char* Hint) {
  auto* b = new TSe_Button(Parent);
  SetupNineSlice(*b, "btn_module1", WX - TMR_EnsignPage::kLeft, WY - TMR_EnsignPage::kTop, W, H, 4);
  const int32_t icon = Se_CachePicDB ? Se_CachePicDB->FindPicture(Icon) : -1;
  const int32_t iw = icon >= 0 ? Se_CachePicDB->PictureWidth(icon) : 0;
  const int32_t ih = icon >= 0 ? Se_CachePicDB->PictureHeight(icon) : 0;
  b->SetStateIcon(Icon, 0, 0, iw, ih, false);
  b->SetHintText(B5(Hint));
  return b;
}

// The canvas's frame is only drawn: presses on the canvas belong to the page.
class TCanvasFrame : public TSe_panel {
 public:
  using TSe_panel::TSe_panel;
  bool HitTest(int32_t, int32_t) override { return false; }
};

bool EnsFile(const std::string& File) {
  if (File.size() < 4) return false;
  std::string tail = File.substr(File.size() - 4);
  for (char& c : tail) c = char(std::tolower(uint8_t(c)));
  return tail == ".ens";
}

// Returns "" when there is no root or the folder doesn't resolve, which ScanEnsignFolder takes as
// nothing to scan. The closing '/' is needed because the scan appends the file name directly.
std::string EnsignFolderOf(const std::string& Root, const std::string& Relative) {
  const auto folder = Root.empty() ? std::nullopt : platform::ResolveExisting(Root, Relative);
  if (!folder) return {};
  std::string f = *folder;
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

}  // namespace

TMR_EnsignPage::TMR_EnsignPage(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TMR_EnsignPage";
  SetPosition(kLeft, kTop);
  SetSize(kWidth, kHeight);
  PixelHit = false;
  CanvasFrame = new TCanvasFrame(this);
  SetupNineSlice(*CanvasFrame, "panel4-1", 32 - kLeft, 101 - kTop, 247, 247, 8);
  CanvasFrame->PixelHit = false;
  HelpPanel = new TSe_panel(this);
  SetupNineSlice(*HelpPanel, "panel-a02", 340 - kLeft, 103 - kTop, 245, 158, 8);
  HelpScroll = new TSe_ScrollButton(HelpPanel);
  HelpScroll->SetupPicture("rail_H6", 229, 8, 13, 142, false);
  HelpScroll->SetThumbPicture("bar_H6", 0, 0, 13, 24);
  HelpMemo = new TSe_Memo(HelpPanel);
  HelpMemo->SetBounds(8, 8, 219, 142);
  HelpMemo->ReadOnly = true;
  HelpMemo->SetTextColor(kHelpColour);
  HelpMemo->SetScrollButton(HelpScroll);
  for (int32_t t = 0; t < 8; ++t) {
    // Four buttons a row: tool 5 sits at 37 + 29 = 66 across and 351 + 25 = 376 down.
    auto* b = ModuleButton(this, 37 + 29 * (t % 4), 351 + 25 * (t / 4), 29, 25, kTools[t].Icon, kTools[t].Hint);
    b->Tag = t;
    b->OnLeftUpTag = [this](int32_t tag) { SelectTool(tag); };
    ToolButtons[size_t(t)] = b;
  }
  LoadButton = ModuleButton(this, 107, 78, 44, 20, "icon_loadFile", "載入");
  LoadButton->OnLeftUp = [this] { LoadClick(); };
  SaveButton = ModuleButton(this, 157, 78, 44, 20, "icon_SaveFile", "儲存");
  SaveButton->OnLeftUp = [this] { SaveClick(); };
  UploadButton = ModuleButton(this, 288, 118, 44, 20, "icon_UpLoad", "上傳");
  UploadButton->OnLeftUp = [this] { UploadClick(); };
  sampleHint_ = new TSe_GrBasic(this);
  sampleHint_->Visible = false;
  palette_ = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_Pallette") : -1;
  // This has to come after the tool buttons are made, as it calls SelectTool, which writes to
  // them.
  ResetWindow();
}

void TMR_EnsignPage::SelectTool(int32_t T) {
  if (T < 0 || T > 7) return;
  // Tools 5 to 7 are actions: they leave ToolMode and the latched button alone, so drawing goes on
  // with the tool chosen before.
  if (T == 5) return Editor.UndoCanvas();
  if (T == 6) return Editor.RedoCanvas();
  if (T == 7) return Editor.ClearCanvas();
  ToolMode = kToolModes[T];
  for (int32_t k = 0; k <= 4; ++k) {
    // Exactly one of the five drawing tools is latched; Render finds the button to frame by this
    // flag.
    ToolButtons[size_t(k)]->Latched = k == T;
    ToolButtons[size_t(k)]->ButtonState = k == T ? 2 : 0;
  }
}

void TMR_EnsignPage::AddSampleEnsign(const TEnsignPixels& Pixels, const std::string& SampleName) {
  // Samples beyond kMaxSamples are dropped without notice, so whatever is added first wins.
  // Samples and SampleNames grow together, since Paint uses one slot number for both.
  if (Samples.size() >= kMaxSamples) return;
  TEnsignCanvas cells{};
  UnpackEnsignPixels(Pixels, cells);
  Samples.push_back(cells);
  SampleNames.push_back(SampleName);
}

void TMR_EnsignPage::ClearSampleEnsigns() {
  Samples.clear();
  SampleNames.clear();
}

void TMR_EnsignPage::ScanEnsignFolder(const std::string& Folder) {
  std::error_code error;
  // With the error code, a folder that can't be examined counts as missing instead of throwing.
  if (Folder.empty() || !std::filesystem::is_directory(Folder, error)) return;
  std::vector<std::string> names;
  bool last = false;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error)) {
    const std::string file = entry.path().filename().string();
    if (!EnsFile(file)) continue;
    const std::string name = file.substr(0, file.find('.'));
    if (name == kLastSample)
      last = true;
    else
      names.push_back(name);
  }
  // Directory order is not defined here: the names go by byte value, "sample255" after them.
  std::sort(names.begin(), names.end());
  // The order also decides which files get in when the list reaches kMaxSamples.
  if (last) names.push_back(kLastSample);
  for (const std::string& name : names) {
    TEnsignPixels pixels{};
    // A file shorter than an emblem is passed over; the scan goes on.
    if (ReadEnsignFile(Folder + name + ".ens", pixels)) AddSampleEnsign(pixels, name);
  }
}

// Rebuilds the strip from nothing: the own army's emblem first, then the player's folder, then the
// public one. With many files the public samples are the first to be cut off by the limit.
void TMR_EnsignPage::ReloadSampleEnsigns() {
  ClearSampleEnsigns();
  // A TitleIcon of -1 means no emblem; the list then starts with the files.
  const rEnsign* own =
      Player && Player->TitleIcon != -1 && CY_OrganManage ? CY_OrganManage->EnsignAt(Player->TitleIcon) : nullptr;
  if (own) AddSampleEnsign(own->Pixels, B5(kOwnName));
  const std::string root = as::Ask(as::ShellHooks.ProgramFolder, std::string());
  const std::string player = as::Ask(as::ShellHooks.PlayerFolder, std::string());
  if (!player.empty()) ScanEnsignFolder(EnsignFolderOf(root, player + "\\Ensign\\"));
  ScanEnsignFolder(EnsignFolderOf(root, "public\\Ensign\\"));
}

void TMR_EnsignPage::ResetWindow() {
  Editor.Reset();
  Pressed = false;
  StartCell = EndCell = {-1, -1};
  SelectTool(0);
  // The strip stays empty after a reset until LoadClick or SaveClick fills it.
  ClearSampleEnsigns();
}

void TMR_EnsignPage::ShowPage() {
  // Packing first makes the preview agree with the canvas when the page opens.
  Editor.PackCanvas();
  const uint8_t duty = CY_OrganManage ? CY_OrganManage->OwnDuty : 0;
  UploadButton->Visible = duty == kDutyLeader || duty == kDutyVice;
  // The help may load after the window is made: an empty memo asks again (it always holds one line).
  if (HelpMemo->MemoText.empty()) SetHelpLines(as::Ask(as::WindowHooks.SystemHelpLines, std::vector<std::string>()));
}

void TMR_EnsignPage::SetHelpLines(const std::vector<std::string>& Lines) {
  if (Lines.size() <= 65) return;
  HelpMemo->Clear();
  // The first four bytes of a line are cut off; a line of four bytes or fewer becomes a blank one,
  // which keeps the spacing.
  for (size_t k = 56; k <= 66 && k < Lines.size(); ++k)
    HelpMemo->AddLine(Lines[k].size() > 4 ? Lines[k].substr(4) : std::string());
}

void TMR_EnsignPage::LoadClick() {
  ReloadSampleEnsigns();
  ShowNotice(B5("團徽範本載入"), 3000);
}

void TMR_EnsignPage::SaveClick() {
  // The file is written from UploadBuffer, so the canvas is packed before anything else.
  Editor.PackCanvas();
  const std::string root = as::Ask(as::ShellHooks.ProgramFolder, std::string());
  const std::string player = as::Ask(as::ShellHooks.PlayerFolder, std::string());
  const auto folder = root.empty() || player.empty() ? std::nullopt : platform::ResolveForWrite(root, player + "\\Ensign");
  bool saved = false;
  if (folder) {
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    // The folder may just have been created. The cached lookups are dropped before the file's path
    // is resolved, so that the new folder is seen.
    platform::InvalidatePathCache(root);
    const auto path = platform::ResolveForWrite(root, player + "\\Ensign\\MySample.ens");
    saved = !error && path && WriteEnsignFile(*path, Editor.UploadBuffer);
  }
  // The strip is rebuilt even when saving failed; only the notice depends on success. The file
  // name is fixed, so there is one saved sample for each player folder.
  ReloadSampleEnsigns();
  if (saved) ShowNotice(B5("團徽範本儲存"), 3000);
}

void TMR_EnsignPage::UploadClick() {
  Editor.PackCanvas();
  if (FConnect) {
    // SedMsg is given only the two message numbers, so the emblem has to be in State before the
    // call.
    FConnect->State.Army.Emblem = Editor.UploadBuffer;
    FConnect->SedMsg(39, 18);
  }
  ShowNotice(B5("團徽上傳"), 3000);
}

// Turns screen coordinates into those of the parent window, the system in which the canvas,
// palette and strip origins are given. Positions inside the page are smaller by kLeft and kTop.
TPoint TMR_EnsignPage::WindowPoint(int32_t X, int32_t Y) const {
  const TPoint at = Parent ? Parent->GetAbsolutePos() : TPoint{};
  return {X - at.X, Y - at.Y};
}

// Eight slots a row: slot 10 starts 56 pixels right of and 28 below the strip's origin. Only
// filled slots count, and the gaps between slots give -1.
int32_t TMR_EnsignPage::SampleSlotAt(int32_t WX, int32_t WY) const {
  const TPoint o = StripOrigin();
  for (int32_t s = 0; s < kStripSlots && size_t(s) < Samples.size(); ++s) {
    const int32_t x = o.X + kSlotStep * (s % 8), y = o.Y + kSlotStep * (s / 8);
    if (WX >= x && WX < x + kSlotSide && WY >= y && WY < y + kSlotSide) return s;
  }
  return -1;
}

void TMR_EnsignPage::PaintCell(const TCell& Cell, uint8_t Colour) {
  // Cells off the canvas are skipped, so a shape may reach past the edge. The canvas is stored
  // column by column: cell (2, 5) is at 2 * kEnsignSide + 5.
  if (OnCanvas(Cell)) Editor.Canvas[size_t(Cell.first * kEnsignSide + Cell.second)] = Colour;
}

// Both the preview in Paint and the final drawing in Release use these cells, so what is shown
// during the drag is what gets drawn. A drag that ends where it began gives one cell.
TLine TMR_EnsignPage::ShapeCells() const {
  if (StartCell == EndCell) return TLine{StartCell};
  if (ToolMode == kLine) return TEnsignEditor::LinePoints(StartCell, EndCell);
  if (ToolMode == kRectangle) return TEnsignEditor::RectanglePoints(StartCell, EndCell);
  if (ToolMode == kEllipse) return TEnsignEditor::EllipsePoints(StartCell, EndCell);
  return {};
}

void TMR_EnsignPage::PressAt(int32_t WX, int32_t WY) {
  if (const int32_t s = SampleSlotAt(WX, WY); s >= 0) {
    // The history gets the canvas before the copy as well as after it, so it holds the drawing
    // that the sample replaces. Pressed stays false, so Release adds no further entry.
    Editor.PushCanvasHistory(Editor.Canvas);
    Editor.Canvas = Samples[size_t(s)];
    Editor.PushCanvasHistory(Editor.Canvas);
    return Editor.PackCanvas();
  }
  const TPoint p = PaletteOrigin();
  for (uint8_t c = 0; c < 16; ++c) {
    // Colour 10 is column 2, row 1: its area starts at 2 * 15 + 4 = 34 across and 15 + 4 = 19
    // down.
    const int32_t x = p.X + (c % 8) * kSwatchStep + 4, y = p.Y + (c / 8) * kSwatchStep + 4;
    if (WX >= x && WX < x + 14 && WY >= y && WY < y + 14) return void(Editor.CurrentColor = c);
  }
  const TPoint o = CanvasOrigin();
  // This has to be tested before the division: -5 / 10 is 0 in C++, so a press just left of the
  // canvas would count as column 0.
  if (WX < o.X || WY < o.Y) return;
  const TCell cell{(WX - o.X) / kCell, (WY - o.Y) / kCell};
  if (!OnCanvas(cell)) return;
  // Set for the fill too, so that Release puts the filled canvas into the history.
  Pressed = true;
  if (ToolMode == kFill) {
    Editor.FloodFill(cell.first, cell.second);
    return Editor.PackCanvas();
  }
  // Nothing is painted yet. The pen paints in MoveTo or Release, the shapes only in Release.
  StartCell = EndCell = cell;
}

void TMR_EnsignPage::MoveTo(int32_t WX, int32_t WY) {
  const TPoint o = CanvasOrigin();
  const bool inside = WX >= o.X && WY >= o.Y && WX < o.X + kCell * kEnsignSide && WY < o.Y + kCell * kEnsignSide;
  if (!inside) {
    // Leaving the canvas ends the stroke without an undo step.
    Pressed = false;
    StartCell = EndCell = {-1, -1};
    return;
  }
  if (!Pressed) return;
  // For a shape StartCell stays at the press and only EndCell follows the mouse.
  EndCell = {(WX - o.X) / kCell, (WY - o.Y) / kCell};
  if (ToolMode != kPoint) return;
  // The mouse can skip cells between two events; the line from the last cell to this one closes
  // the gaps. The next piece then starts from EndCell.
  for (const TCell& c : TEnsignEditor::LinePoints(StartCell, EndCell)) PaintCell(c, Editor.CurrentColor);
  StartCell = EndCell;
  Editor.PackCanvas();
}

void TMR_EnsignPage::Release() {
  // A release after a press on a sample or the palette, or after leaving the canvas, ends here and
  // adds no undo step.
  if (!Pressed) return;
  if (ToolMode == kLine || ToolMode == kRectangle || ToolMode == kEllipse)
    for (const TCell& c : ShapeCells()) PaintCell(c, Editor.CurrentColor);
  // A click without movement never reached the painting in MoveTo, so its single cell is painted
  // here.
  if (ToolMode == kPoint) PaintCell(StartCell, Editor.CurrentColor);
  // A new stroke makes the undone steps obsolete; they are dropped before the new canvas is
  // pushed.
  Editor.DropRedo();
  Editor.PackCanvas();
  Editor.PushCanvasHistory(Editor.Canvas);
  Pressed = false;
  StartCell = EndCell = {-1, -1};
}

void TMR_EnsignPage::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  TSe_Component::LeftMouseDown(Shift, X, Y);
  if (!RootAndSelfVisible()) return;
  const TPoint w = WindowPoint(X, Y);
  PressAt(w.X, w.Y);
}

void TMR_EnsignPage::MouseMove(uint32_t Shift, int32_t X, int32_t Y) {
  TSe_Component::MouseMove(Shift, X, Y);
  if (!RootAndSelfVisible()) return;
  const TPoint w = WindowPoint(X, Y);
  MoveTo(w.X, w.Y);
}

void TMR_EnsignPage::LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) {
  TSe_Component::LeftMouseUp(Shift, X, Y);
  if (RootAndSelfVisible()) Release();
}

// The colour is cut out of the palette picture, so no colour values are needed here. Colour 10
// takes the 9 by 9 square at (34, 19). Without the picture nothing is drawn.
void TMR_EnsignPage::DrawSwatch(int32_t ScreenX, int32_t ScreenY, uint8_t Colour) const {
  if (palette_ < 0 || !Se_CachePicDB) return;
  const int32_t sx = (Colour % 8) * kSwatchStep + 4, sy = (Colour / 8) * kSwatchStep + 4;
  Se_CachePicDB->DrawPart(palette_, ScreenX, ScreenY, TRect{sx, sy, sx + kSwatch, sy + kSwatch});
}

// Takes X before Y, while DrawEnsignToBuffer wants the vertical position first.
void TMR_EnsignPage::DrawEmblem(const TEnsignPixels& Pixels, int32_t ScreenX, int32_t ScreenY) const {
  if (const rSurface16* s = UITargets.Main; s && s->Pixels)
    DrawEnsignToBuffer(s->Width, s->Height, Pixels, ScreenY, ScreenX, s->Pitch, s->Pixels);
}

void TMR_EnsignPage::Render(TSe_HInputDevice& Input) {
  TSe_Component::Render(Input);
  const rSurface16* s = UITargets.Main;
  if (!Visible || !s || !s->Pixels || !Parent) return;
  // The marks go over the page's pictures and buttons: the current colour and the chosen tool
  // (the button frame keeps one look).
  const TPoint win = Parent->GetAbsolutePos(), p = PaletteOrigin();
  const uint8_t c = Editor.CurrentColor;
  // The frame starts one pixel left of and above the swatch, which lies at offset 4 in its
  // 15-pixel step.
  const int32_t x = win.X + p.X + (c % 8) * kSwatchStep + 3, y = win.Y + p.Y + (c / 8) * kSwatchStep + 3;
  FrameRect16(s->Width, s->Height, s->Pixels, TRect{x, y, x + 17, y + 17}, kYellow, 2);
  for (int32_t k = 0; k <= 4; ++k)
    if (ToolButtons[size_t(k)]->Latched)
      FrameRect16(s->Width, s->Height, s->Pixels, ToolButtons[size_t(k)]->GetScreenRect(), kYellow, 1);
}

void TMR_EnsignPage::Paint() {
  TSe_Component::Paint();
  const TPoint win = Parent ? Parent->GetAbsolutePos() : TPoint{};
  const TPoint p = PaletteOrigin(), o = CanvasOrigin(), strip = StripOrigin(), preview = PreviewFrame();
  if (Se_CachePicDB) {
    Se_CachePicDB->Draw(palette_, win.X + p.X, win.Y + p.Y);
    for (const auto& [name, x, y] : {std::tuple{"icon_Teaching", 340, 75}, std::tuple{"icon_SampleEnsigns", 340, 266},
                                     std::tuple{"icon_EnsignGrids", 340, 293},
                                     std::tuple{"Icon_PreviewFrame", preview.X, preview.Y}})
      Se_CachePicDB->Draw(Se_CachePicDB->FindPicture(name), win.X + x, win.Y + y);
  }
  for (int32_t x = 0; x < kEnsignSide; ++x)
    for (int32_t y = 0; y < kEnsignSide; ++y)
      DrawSwatch(win.X + o.X + kCell * x, win.Y + o.Y + kCell * y, Editor.Canvas[size_t(x * kEnsignSide + y)]);
  // The preview shows the packed buffer, not the canvas, so a change appears here only after
  // PackCanvas.
  DrawEmblem(Editor.UploadBuffer, win.X + preview.X + 10, win.Y + preview.Y + 10);
  for (int32_t slot = 0; slot < kStripSlots && size_t(slot) < Samples.size(); ++slot) {
    TEnsignPixels pixels{};
    // Samples are kept as cells for copying to the canvas, but DrawEmblem needs the packed form.
    PackEnsignPixels(Samples[size_t(slot)], pixels);
    DrawEmblem(pixels, win.X + strip.X + kSlotStep * (slot % 8), win.Y + strip.Y + kSlotStep * (slot / 8));
  }
  // The unfinished shape is drawn over the cells without touching Editor.Canvas, so dragging on or
  // leaving the canvas has nothing to undo.
  if (Pressed && (ToolMode == kLine || ToolMode == kRectangle || ToolMode == kEllipse))
    for (const TCell& c : ShapeCells())
      if (OnCanvas(c)) DrawSwatch(win.X + o.X + kCell * c.first, win.Y + o.Y + kCell * c.second, Editor.CurrentColor);
  // The name of the sample under the mouse beside its slot.
  if (Se_HInputDevice && Se_HInputDevice->FStopObject == this) {
    const TPoint m = WindowPoint(Se_HInputDevice->MouseX, Se_HInputDevice->MouseY);
    if (const int32_t slot = SampleSlotAt(m.X, m.Y); slot >= 0) {
      // The hint is a child of the page, so kLeft and kTop come off the window coordinates. It
      // stands 60 pixels right of the slot's left edge.
      sampleHint_->SetPosition(strip.X - kLeft + kSlotStep * (slot % 8) + 60, strip.Y - kTop + kSlotStep * (slot / 8));
      TLH_StringList lines;
      lines.AddDefault(SampleNames[size_t(slot)]);
      // sampleHint_ itself stays invisible; its box is drawn directly, and only while the mouse is
      // on a filled slot.
      sampleHint_->DrawHintBox(lines);
    }
  }
}
