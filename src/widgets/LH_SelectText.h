#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/Se_SelectText.h"

// A list whose items carry a tag and their own text colour, outline colour and text style, with a
// hover frame, a selection bar (only with a scroll bar) and a hover bar, either bar tinted or drawn
// with a selection picture.
class TLH_SelectText : public TSe_SelectText {
 public:
  explicit TLH_SelectText(TSe_GrBasic* Parent = nullptr);

  virtual void DrawHoverFrame();
  virtual void DrawSelectionBar();
  virtual void DrawHoverBar();
  virtual void DrawItems();
  virtual void SetSelectionPicture(const std::string& PictureName);

  void AddItem(const std::string& Text, int32_t ItemTag, uint32_t ItemTextColor, uint32_t ItemOutlineColor,
               uint8_t Style);
  void InsertItem(const std::string& Text, int32_t ItemTag, int32_t Index, uint32_t ItemTextColor,
                  uint32_t ItemOutlineColor, uint8_t Style);
  void SelectItem(int32_t Index);
  void SetItemColors(int32_t Index, uint32_t ItemTextColor, uint32_t ItemOutlineColor, uint8_t Style);
  int32_t ItemTag(int32_t Index) const;
  uint32_t ItemTextColor(int32_t Index) const;
  uint32_t ItemOutlineColor(int32_t Index) const;
  uint8_t ItemStyle(int32_t Index) const;

  void DeleteLine(int32_t Index) override;
  void Clear() override;
  void Click() override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;
  void DrawHint() override;

  std::vector<int32_t> Tags;
  std::vector<uint32_t> OutlineColors;
  std::vector<uint32_t> TextColors;
  std::vector<uint8_t> Styles;
  int32_t SelectedItem = 0;
  uint32_t ItemHoverColor = 0;
  int32_t SelectionPicture = -1;
  bool SelectionBarOn = true;

 protected:
  // Fills a row's rectangle: the selection picture stretched into it, else a 50 % tint.
  void DrawBar(const TRect& Bar, uint32_t Color);

 private:
  bool ValidItem(int32_t Index) const { return Index >= 0 && Index < static_cast<int32_t>(Tags.size()); }
  // The arrays follow the lines (lines that entered another way get default entries).
  void FitArrays();
};
