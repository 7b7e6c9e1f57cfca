#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "render/Rect.h"
#include "widgets/Se_Form.h"

class TRE_ZMChessMain;

// A light picture button of the chess board, fed with the mouse by the game rather than the
// window registry. Mode 0 draws the fixed frame; 1 frames 1/2/3 for normal/hover/pressed; 2 frame 1
// shifted by the hover offset while hovered.
class TRE_SGBtn {
 public:
  TRE_SGBtn();
  virtual ~TRE_SGBtn() = default;

  void Setup(const std::string& Name, int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight);
  void Place();
  void FitPicture();
  void Draw();
  bool Contains(int32_t PX, int32_t PY) const;

  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  int32_t Picture = -1;
  uint8_t Frame = 1;
  TRect SrcRect{};
  TRect CellRect{};
  TRect ScreenRect{};
  int32_t HoverDX = 0, HoverDY = 0;
  uint8_t Piece = 0;
  uint8_t Enabled = 1;
  uint8_t Hover = 0, Pressed = 0;
  uint8_t Mode = 1;
  std::function<void()> OnClick;
  std::function<void()> OnDraw;
};

// The full-screen chess board: registered only to mark the board open; the game draws it.
class TRE_ZMChessBackGrd : public TSe_Form {
 public:
  enum : uint8_t { kFace = 1, kBackRight = 2, kBackTop = 3, kBackLeft = 4, kBack = 5, kLit = 6 };

  TRE_ZMChessBackGrd();
  void Show() override;
  void Paint() override {}
  // The game draws the board; the registry does not.
  void Render(TSe_HInputDevice&) override {}

  // The centring offset of the 800 x 600 layout.
  static int32_t OffX();
  static int32_t OffY();
  // Source rectangle of a sheet cell of a piece (cell types above).
  static TRect CellOf(uint8_t CellType, uint8_t Piece);
  // Top left of wall piece I (1..32) with WallCount pieces; size in Size.
  static TPoint WallPiece(int I, int32_t& Size);

  void DrawBoard(TRE_ZMChessMain& Game);
  void DrawEffect(uint8_t Kind, uint8_t Seat, const TRE_ZMChessMain& Game);
  void MouseDown(uint8_t Button, int32_t X, int32_t Y, TRE_ZMChessMain& Game);
  void MouseUp(uint8_t Button, TRE_ZMChessMain& Game);
  using TSe_Form::MouseMove;
  void MouseMove(int32_t X, int32_t Y, const TRE_ZMChessMain& Game);
  void ClickButtons();
  // The hand buttons show the shown own hand; Back shows every piece face down.
  void RefreshHand(const TRE_ZMChessMain& Game);
  void SetActionsEnabled(bool On);
  void LookUpPictures();

  int32_t Background = -1;
  bool BackgroundJpeg = false;
  int32_t PiecePic = -1;
  int32_t StatusPic = -1;
  std::array<int32_t, 8> BingoPic{};      // 1..7
  std::array<int32_t, 7> EffectPic{};     // 1..6
  std::array<TRE_SGBtn, 6> HandPiece;     // 1..5
  std::array<TRE_SGBtn, 6> ActionButton;  // 1..5 (5: the discard gate)
  TRE_SGBtn RulesButton;
  // Hand pieces lift on hover (face up) or lie still (face down from the deal).
  bool HandFaceDown = false;

 private:
  void DrawPiece(uint8_t CellType, uint8_t Piece, int32_t X, int32_t Y, int32_t Size);
  void DrawHands(TRE_ZMChessMain& Game);
  void DrawDiscards(const TRE_ZMChessMain& Game);
  void DrawStatus(const TRE_ZMChessMain& Game);
  std::array<TRE_SGBtn*, 10> ButtonList();
};

inline std::unique_ptr<TRE_ZMChessBackGrd> RE_ZMChessBackGrd;
