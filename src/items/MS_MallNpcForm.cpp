/*
 * Checks that an item leads to a known NPC record, then builds a temporary human from that record
 * and hands its look to the preview figure.
 */
#include "items/MS_MallNpcForm.h"

#include "characters/Human.h"
#include "characters/PortraitFigure.h"
#include "items/PreviewWindow.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "widgets/LH_RoleImage.h"

TMS_MallNpcForm::TMS_MallNpcForm() {
  Name = "TMS_MallNpcForm";
  Figure = BuildPreviewWindow(*this, 80, 105);
  Visible = false;
}

bool TMS_MallNpcForm::CanPreview(uint16_t Id) const {
  if (Id == 0 || !FItem || FItem->RecordIndex(Id) == 0 || FItem->UseType(Id) != kNpcFigureUse) return false;
  const uint32_t npc = FItem->UseValue(Id);
  // The range test comes before the narrowing cast; without it 65537 would be looked up as NPC 1.
  return FNpc && npc <= 0xFFFF && FNpc->RecordIndex(uint16_t(npc)) != 0;
}

void TMS_MallNpcForm::Preview(uint16_t Id) {
  if (!CanPreview(Id)) return;
  THuman npc(-2);
  npc.LoadNpcLook(uint16_t(FItem->UseValue(Id)));
  THumanLook look(0);
  ReadLook(npc, look);
  Figure->SetHuman(&look);
  Figure->SetAction(8);
  Figure->Figure().SpriteRow = 12;
  Show();
}
