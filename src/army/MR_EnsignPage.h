#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "army/EnsignEditor.h"
#include "widgets/Se_Component.h"

class TSe_Button;
class TSe_Memo;
class TSe_panel;
class TSe_ScrollButton;

// Page 8 of the army window: the emblem editor. It covers the page's area of the window (from
// (28, 66), so window positions are page positions + that origin): the 24 x 24 canvas, the
// palette, the eight tools, the sample strip loaded from the emblem folders, the preview, the help
// memo, load, save and (officers only) upload with 39/18.
class TMR_EnsignPage : public TSe_Component {
 public:
  static constexpr int32_t kLeft = 28, kTop = 66, kWidth = 564, kHeight = 340;
  static constexpr size_t kMaxSamples = 25;
  static constexpr int32_t kStripSlots = 24;
  enum : uint8_t { kPoint = 0, kFill = 1, kLine = 2, kRectangle = 3, kEllipse = 4 };
  using TCell = std::pair<int32_t, int32_t>;

  explicit TMR_EnsignPage(TSe_GrBasic* Parent);

  // The window's positions of the layout (relative to the army window).
  static TPoint CanvasOrigin() { return {36, 105}; }
  static TPoint PaletteOrigin() { return {154, 351}; }
  static TPoint StripOrigin() { return {354, 308}; }
  static TPoint PreviewFrame() { return {278, 68}; }

  void SelectTool(int32_t T);
  void AddSampleEnsign(const TEnsignPixels& Pixels, const std::string& SampleName);
  void ClearSampleEnsigns();
  void ReloadSampleEnsigns();
  // The .ens files of Folder (native path ending in '/'), "sample255" last.
  void ScanEnsignFolder(const std::string& Folder);
  void ResetWindow();
  void LoadClick();
  void SaveClick();
  void UploadClick();
  // Showing the page: the canvas packed, the upload button for officers only.
  void ShowPage();
  // The help lines 56..66 of the system help, without their first four characters.
  void SetHelpLines(const std::vector<std::string>& Lines);

  // Window positions: a press, a move and a release of the left button.
  void PressAt(int32_t WX, int32_t WY);
  void MoveTo(int32_t WX, int32_t WY);
  void Release();

  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  // The cells of the shape the current tool draws from StartCell to EndCell.
  TLine ShapeCells() const;
  // The sample slot (0..23) holding a sample at a window position, -1 for none.
  int32_t SampleSlotAt(int32_t WX, int32_t WY) const;

  TEnsignEditor Editor;
  std::vector<TEnsignCanvas> Samples;
  std::vector<std::string> SampleNames;
  uint8_t ToolMode = kPoint;
  bool Pressed = false;
  TCell StartCell{-1, -1}, EndCell{-1, -1};

  std::array<TSe_Button*, 8> ToolButtons{};
  TSe_Button* LoadButton = nullptr;
  TSe_Button* SaveButton = nullptr;
  TSe_Button* UploadButton = nullptr;
  TSe_panel* CanvasFrame = nullptr;
  TSe_panel* HelpPanel = nullptr;
  TSe_Memo* HelpMemo = nullptr;
  TSe_ScrollButton* HelpScroll = nullptr;

 private:
  TPoint WindowPoint(int32_t X, int32_t Y) const;
  void PaintCell(const TCell& Cell, uint8_t Colour);
  void DrawSwatch(int32_t ScreenX, int32_t ScreenY, uint8_t Colour) const;
  void DrawEmblem(const TEnsignPixels& Pixels, int32_t ScreenX, int32_t ScreenY) const;

  int32_t palette_ = -1;
  TSe_GrBasic* sampleHint_ = nullptr;
};
