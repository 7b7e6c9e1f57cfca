/*
 * Runs one mission label: painting its caption, starting the walk on a click and feeding the
 * description window while the pointer rests on it. A click is split over three methods that share
 * Pressed: LeftMouseDown sets it, LeftMouseUp consumes it, and Render clears it once the pointer
 * is over something else.
 */
#include "missions/LH_MissionTab.h"

#include "characters/Player.h"
#include "missions/LH_MissionDesc.h"
#include "missions/MissionRecord.h"
#include "text/DrawFont.h"
#include "widgets/Se_HInputDevice.h"

TLH_MissionTab::TLH_MissionTab(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TLH_MissionTab";
}

void TLH_MissionTab::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  TSe_Component::LeftMouseDown(Shift, X, Y);
  Pressed = true;
}

void TLH_MissionTab::LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) {
  TSe_Component::LeftMouseUp(Shift, X, Y);
  // A release counts just when the press began here and Render has not seen the pointer leave
  // since.
  if (!Pressed) return;
  Pressed = false;
  if (!Player || Player->PartyRole > 1 || (State != 1 && State != 2) || !missions::MissionOpen(MissionId))
    return;
  const missions::TMissionRecord m = missions::ReadMission(MissionId);
  // A zero scene or a zero in either coordinate counts as no start point, and the click then does
  // nothing.
  if (m.StartScene != 0 && m.StartX != 0 && m.StartY != 0)
    Player->StartNavigation(uint16_t(m.StartScene), m.StartX, m.StartY, m.StartTag);
}

uint32_t TLH_MissionTab::CaptionColour() const {
  switch (State) {
    case 1:
      return 0x006DFF00;
    case 2:
      return 0x006666FF;
    case 3:
      return 0x0091E8F4;
    default:
      return 0x00F6F6F6;
  }
}

void TLH_MissionTab::Paint() {
  TSe_Component::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const size_t feed = Caption.find('\n');
  const auto line = [&](const std::string& text, int32_t y) {
    // Centres at 8 pixels a byte: 8 bytes in a width of 100 start at (100 - 64) / 2 = 18.
    const int32_t x = (Width - 8 * int32_t(text.size())) / 2;
    DrawFont->TextOut16(at.X + x, at.Y + y, text, CaptionColour(), 0, 1, false);
  };
  if (feed == std::string::npos) return line(Caption, 12);
  line(Caption.substr(0, feed), 5);
  line(Caption.substr(feed + 1), 21);
}

void TLH_MissionTab::Render(TSe_HInputDevice& Input) {
  TSe_Component::Render(Input);
  if (!Visible || !missions::ReadMission(MissionId).Known) return;
  if (Input.FStopObject == this) {
    if (LH_MissionDesc) {
      // The state is handed over first, so it is already in place when ShowFor runs.
      LH_MissionDesc->State = State;
      LH_MissionDesc->ShowFor(MissionId, Input.MouseX, Input.MouseY);
    }
  } else {
    Pressed = false;
  }
}
