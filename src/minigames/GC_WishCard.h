#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

class TCL_ComboBox;
class TSe_Button;
class TSe_FixedButton;
class TSe_ScrollButton;

// One wish of the board.
struct rWish {
  int32_t PlayerId = 0;
  std::string Name;  // at most 14 bytes kept
  uint8_t Category = 0;
  uint8_t Sex = 0;   // 1 male, other values female
  std::string Text;  // at most 100 bytes kept
  double Time = 0;
};

namespace wish_tree {
inline constexpr size_t kMaxText = 100, kMaxName = 14;
// The category's name (Big5); empty outside 1..6.
std::string CategoryName(uint8_t Category);
// "(♂)" for sex 1, "(♀)" otherwise (Big5).
std::string SexMark(uint8_t Sex);
}  // namespace wish_tree

// A wish memo: refuses a character once the text has 100 bytes.
class TGC_Memo : public TSe_Memo {
 public:
  explicit TGC_Memo(TSe_GrBasic* Parent = nullptr) : TSe_Memo(Parent) {}
  void InputChar(char B) override;
};

// One card of the board: the writer's name and sex in its hint, the category on it; the local
// player's own card glows.
class TGC_WishCardBtn : public TSe_FixedButton {
 public:
  explicit TGC_WishCardBtn(TSe_GrBasic* Parent = nullptr);
  void SetWish(const rWish& Wish, bool Own);
  void Paint() override;

  uint8_t Category = 0;
  bool Own = false;
};

// The open card ("From_WishCard"): the writer, the category and the wish's text. Hiding it shows
// the board's cards again.
class TGC_WishCard : public TSe_panel {
 public:
  static constexpr int32_t kWidth = 450, kHeight = 243;
  explicit TGC_WishCard(TSe_GrBasic* Parent);
  void Hide() override;
  void Paint() override;
  // The writer shown on the card.
  void SetWriter(const std::string& Name, uint8_t Sex);
  void SetText(const std::string& Text);
  std::string Text() const;

  std::string WriterName;
  uint8_t WriterSex = 0;
  // Run when a shown card hides.
  std::function<void()> OnHidden;
  TCL_ComboBox* Category = nullptr;
  TSe_panel* TextPanel = nullptr;
  TGC_Memo* Memo = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_FixedButton *UpButton = nullptr, *DownButton = nullptr;
  TSe_Button* CancelButton = nullptr;

 protected:
  void PlaceText(int32_t X, int32_t Y, int32_t W, int32_t H);
  void UpdateScrollBar();
  // Where the words after the combo box start (window coordinates of the card).
  virtual void PaintTitle(int32_t X, int32_t Y) = 0;
};

// The card a wish is written on.
class TGC_WriteWish : public TGC_WishCard {
 public:
  explicit TGC_WriteWish(TSe_GrBasic* Parent);
  TSe_Button* OkButton = nullptr;

 protected:
  void PaintTitle(int32_t X, int32_t Y) override;
};

// The card a wish is read on; a click on its text closes it.
class TGC_ReadWish : public TGC_WishCard {
 public:
  explicit TGC_ReadWish(TSe_GrBasic* Parent);
  void ShowWish(const rWish& Wish);
  uint8_t Shown = 0;  // the category shown

 protected:
  void PaintTitle(int32_t X, int32_t Y) override;
};
