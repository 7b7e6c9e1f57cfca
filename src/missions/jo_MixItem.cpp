/*
 * Checks up to three ingredients, each an item id and a count, and reports the outcome as text.
 * MixClick reads the editors, clears Messages and passes the ingredients to MixCheck, whose code
 * picks the lines to add. The checks run in a fixed order, and the first that fails gives the
 * code.
 */
#include "missions/jo_MixItem.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_SelectText.h"

Tjo_MixItem::Tjo_MixItem() {
  Name = "Tjo_MixItem";
  SetupPicture("form_module", 221, 130, 300, 370, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  auto* close = new TSe_Button(this);
  close->SetupPicture("btn_close_s", Width - 20, 0, 20, 20, true);
  close->OnLeftUp = [this] { Hide(); };
  const char* ids[3] = {"10001", "17001", "10001"};
  for (size_t i = 0; i < 3; ++i) {
    Ids[i] = new TSe_Editor(this);
    Ids[i]->SetupPicture("editorBG", 10 + 70 * int32_t(i), 35, 60, 20, false);
    Ids[i]->SetText(ids[i]);
    Counts[i] = new TSe_Editor(this);
    Counts[i]->SetupPicture("editorBG", 10 + 70 * int32_t(i), 55, 60, 20, false);
    Counts[i]->SetText("1");
  }
  Messages = new TSe_SelectText(this);
  Messages->SetBounds(10, 85, 160, 280);
  Messages->TextColor = 0x0000FC00;
  Results = new TSe_SelectText(this);
  Results->SetBounds(190, 85, 100, 100);
  auto* mix = new TSe_Button(this);
  mix->SetupPicture("btn_module", 215, 35, 50, 20, true);
  mix->SetCaption(B5("合成"));
  mix->OnLeftUp = [this] { MixClick(); };
  Visible = false;
}

int Tjo_MixItem::MixCheck(const std::array<TIngredient, 3>& Ingredients, int High) {
  // The array has three entries, so High stops at 2; a negative High checks none and returns 1.
  High = std::min(High, 2);
  int present = 0;
  for (int i = 0; i <= High; ++i)
    if (Ingredients[size_t(i)].ItemId > 0 && Ingredients[size_t(i)].Count != 0) ++present;
  if (present < 2) return 1;
  for (int i = 0; i <= High; ++i) {
    const int32_t id = Ingredients[size_t(i)].ItemId;
    // Only ids 10001..50000 go on to the table lookup, so the uint16_t cast there loses nothing.
    // An id is checked even when its count is 0: ids 10001, 17001 and 5 with counts 1, 1 and 0
    // return 2.
    if ((id >= 1 && id <= 10000) || id > 50000) return 2;
    if (id > 0 && (!FItem || FItem->RecordIndex(uint16_t(id)) == 0)) return 2;
  }
  for (int i = 0; i <= High; ++i) {
    const int32_t id = Ingredients[size_t(i)].ItemId;
    if (id <= 0 || !FItem) continue;
    const uint8_t cls = FItem->Records.Byte(FItem->RecordIndex(uint16_t(id)), 21);
    // One ingredient of class 20 to 22 refuses the whole set.
    if (cls >= 20 && cls <= 22) return 3;
  }
  return 0;
}

void Tjo_MixItem::MixClick() {
  std::array<TIngredient, 3> ingredients{};
  // A count is cut to one byte, so 256 becomes 0 and that ingredient counts as absent.
  for (size_t i = 0; i < 3; ++i)
    ingredients[i] = {std::atoi(Ids[i]->GetText().c_str()), uint8_t(std::atoi(Counts[i]->GetText().c_str()))};
  Messages->Clear();
  switch (MixCheck(ingredients)) {
    case 1:
      return Messages->AddLine(B5("檢查訊息") + "1" + B5(": 物品數不足,最少二個"));
    case 2:
      return Messages->AddLine(B5("檢查訊息") + "2" + B5(": 物品資料庫索引錯誤,不存在的物品"));
    case 3:
      return Messages->AddLine(B5("檢查訊息") + "3" + B5(": 要合成的物品,類別錯誤"));
    default:
      Messages->AddLine("Mate kind ratA ratB");
      Messages->AddLine("-------------------");
      // Cleared only once the checks pass; a refused mix leaves the earlier results.
      Results->Clear();
      Messages->AddLine(B5("合成訊息") + "3" + B5(": 物品資料庫找不到合成後物品"));
  }
}
