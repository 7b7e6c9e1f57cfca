/*
 * Draws what surrounds a player figure: party marks, emblems, title, stall boards, chat bubble,
 * waiting sign, effect light and fireworks. DrawOnMap and DrawNameOverlay both stop when
 * OverlayHidden says so, and the emblems and title also obey PassesNameFilter and share the height
 * from OverlayLift. DrawEmblem has to run before DrawTitle, which reads EmblemDrawn to make room.
 * Text is centred by counting 8 pixels a byte, hence the many offsets of 4 times a length.
 */
#include <algorithm>
#include <cmath>

#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/FigureSigns.h"
#include "characters/Horse.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/VenderItem.h"

namespace cs = character_seams;
namespace fc = figure_canvas;

namespace {

bool FightShown() {
  return figure_services::CurrentWorld().FightScreen;
}

// Narrower than the plain nonzero test in OverlayHidden: only states 1 to 3 count.
bool InFightState(const THuman& f) {
  return f.FightState >= 1 && f.FightState <= 3;
}

int32_t Len(const std::string& s) {
  return static_cast<int32_t>(s.size());
}

int32_t FindPicture(const char* Name) {
  return cs::Ask(cs::PictureHooks.Find, -1, std::string(Name));
}

// A party member standing on its leader's point is not drawn: it is hidden under the leader (and
// the two names would lie over each other). Walking the leader's trail it is drawn again.
bool StandsOnLeader(const TBasePlayer& f) {
  if (f.PartyRole != 2 || !HumManage) return false;
  const TBasePlayer* leader = HumManage->PlayerById(f.TeamLeaderId);
  return leader && leader != &f && leader->MapX == f.MapX && leader->MapY == f.MapY;
}

}  // namespace

// Figures of GM kinds 3 and 6 are hidden from others, but the local player still sees their own.
bool TBasePlayer::OverlayHidden() const {
  if ((FightState != 0 && PartyRole == 2) || CityWarOut || StandsOnLeader(*this)) return true;
  if (IsLocal()) return false;
  const uint8_t gm = cs::GmKind(Id);
  return gm == 3 || gm == 6;
}

void TBasePlayer::DrawOnMap() {
  if (OverlayHidden()) return;
  Draw(1, 255, 0);
  DrawEffectLight();
  // Fireworks advance by being drawn, so those of a hidden figure do not move on here.
  for (int32_t k = 1; k <= 3; ++k) StepFirework(k);
  DrawWaiting();
}

void TBasePlayer::DrawNameOverlay() {
  // The quiz's answer sign lives only in the quiz scene (activity 2).
  std::unique_ptr<TLight>* sign = figure_signs::Of(PickIndex);
  // Done before the hidden test, so a leftover sign is dropped even when the figure itself is not
  // drawn.
  if (sign && *sign && !(Player && Player->ActivityType == 2)) sign->reset();
  if (OverlayHidden()) return;
  THuman::DrawNameOverlay();
  // The margin is wider at the bottom because names and marks lie above the figure's point: on a
  // screen 600 high they are drawn until ScreenY reaches 750.
  if (ScreenX < -50 || ScreenY < -50 || ScreenX >= fc::ScreenWidth() + 50 ||
      ScreenY >= fc::ScreenHeight() + 150)
    return;
  DrawTeamMarker();
  DrawLeaderMark();
  if (sign && *sign) {
    (*sign)->X = ScreenX;
    (*sign)->Y = NameY - 4;
    (*sign)->Draw();
  }
}

void TBasePlayer::DrawTeamMarker() {
  if (!TeamMarked || (PartyRole == 2 && CellAttr == 2)) return;
  // Ends up left of the centred name: an 8-byte name at ScreenX 400 puts the mark at 400 - 32 - 10
  // = 358.
  fc::Picture(HumManage ? HumManage->FanIcon : -1, ScreenX - 4 * Len(Name) - 10, NameY);
}

void TBasePlayer::DrawLeaderMark() {
  if (PartyRole != 1) return;
  fc::Picture(HumManage ? HumManage->LeaderIcon : -1, ScreenX - 4 * Len(Name) - 10, NameY);
}

void TBasePlayer::DrawEffectLight() {
  if (!EffectLight) return;
  EffectLight->X = ScreenX + 9;
  EffectLight->Y = ScreenY;
  // Released as soon as the animation ends or has no number; the pointer being null is what skips
  // the next call.
  if (!EffectLight->Draw() || EffectLight->Number == 0) EffectLight.reset();
}

void TBasePlayer::DrawWaiting() {
  if (!WaitSignOn || InFightState(*this)) return;
  const double now = cs::Now();
  // The clock counts in days, so the factor turns the difference into milliseconds. The frame
  // moves on by one at most per draw, however long the pause was.
  if (std::llround((now - WaitSignTime) * 86400000.0) >= 500) {
    WaitSignFrame = static_cast<uint8_t>(WaitSignFrame >= 4 ? 1 : WaitSignFrame + 1);
    WaitSignTime = now;
  }
  // Looked up again only while it is still missing, then kept.
  if (WaitPicture < 0) WaitPicture = FindPicture("Waiteven");
  // The four frames are stacked in one picture, 32 pixels each: frame 3 starts at 64.
  fc::Piece(WaitPicture, ScreenX + 15, ScreenY - 100, 0, 32 * (WaitSignFrame - 1), 32, 32);
}

// Filter 1 shows everyone, 4 the local player's party, 5 party leaders, 6 the same army; other
// values hide the rest. The own figure and the one under the mouse always pass. The zero tests
// keep figures without a party or army from matching each other.
bool TBasePlayer::PassesNameFilter() const {
  const uint8_t a = cs::Ask(cs::SceneHooks.FilterA, uint8_t{1});
  if (a == 1 || IsLocal() || MouseOver) return true;
  const int32_t leader = Player ? Player->TeamLeaderId : 0;
  const int32_t army = Player ? Player->ArmyId : 0;
  if (a == 4) return leader != 0 && TeamLeaderId == leader;
  if (a == 5) return TeamLeaderId != 0 && Id == TeamLeaderId;
  if (a == 6) return army != 0 && ArmyId == army;
  return false;
}

// A positive lift moves signs up. With a horse of height 30, a figure height of 90 and MapKind 0
// it is 30 - 55 = -25, so they sit 25 pixels lower.
int32_t TBasePlayer::OverlayLift() const {
  int32_t lift = Riding && !Seated && Horse ? Horse->HorseHeight : 0;
  if (Player && Player->MapKind == 0) lift -= FigureHeight / 2 + 10;
  return lift;
}

namespace {

// The conditions the emblem and the army emblem share.
bool EmblemAllowed(const TBasePlayer& f, bool PassesFilter) {
  if (!HumManage || !HumManage->FiguresShown || FightShown() || f.CityWarOut) return false;
  if (f.PartyRole == 2 && (f.CellAttr == 2 || InFightState(f) || StandsOnLeader(f))) return false;
  return PassesFilter && f.EmblemVisible();
}

}  // namespace

void TBasePlayer::DrawEmblem() {
  // Cleared before the tests, so the title leaves no room for an emblem that was not drawn this
  // time.
  EmblemDrawn = 0;
  if (EmblemPicture == -1 || !EmblemAllowed(*this, PassesNameFilter())) return;
  fc::Picture(EmblemPicture, ScreenX - 4 * Len(Title) - 28, ScreenY - FigureHeight - OverlayLift() - 56);
  EmblemDrawn = 1;
}

void TBasePlayer::DrawArmyEmblem() {
  if (TitleIcon == -1 || !EmblemAllowed(*this, PassesNameFilter())) return;
  if (cs::Ask(cs::PlayerHooks.ActivityType, uint8_t{0}) == 2) return;
  cs::Call(cs::PlayerHooks.DrawArmyEmblem, TitleIcon, ScreenX - (8 * Len(Title) + 25) / 2,
           ScreenY - FigureHeight - OverlayLift() - 44);
}

bool TBasePlayer::TitleVisible() const {
  if (!HumManage || !HumManage->FiguresShown || FightShown() || LocalPlayerFighting() || OverlayHidden())
    return false;
  return TitleId1 != 0 && !TitleText.empty();
}

void TBasePlayer::DrawTitle() {
  if (!TitleVisible() || !PassesNameFilter() || !EmblemVisible()) return;
  int32_t lift = OverlayLift();
  // Stacks the title above the line and emblem below it: with both, and no other lift, a figure 90
  // high gives y = ScreenY - 113.
  if (!Title.empty()) lift += 17;
  if (EmblemDrawn) lift += 6;
  const int32_t n = Len(TitleText), y = ScreenY - FigureHeight - lift;
  fc::Picture(FindPicture("FrameTtitle1"), ScreenX - 4 * n - 15, y - 50);
  fc::StyledText(ScreenX - 4 * n, y - 41, TitleText, 0xFFFF00, 0, 2);
  fc::Picture(FindPicture("FrameTtitl2e"), ScreenX + 4 * n + 2, y - 50);
}

namespace {

// The hook replaces drawing altogether; without it the board renders to the input device if there
// is one, else paints itself.
void RenderBoard(TVenderItem& Board) {
  if (cs::PlayerHooks.RenderBoard) return cs::PlayerHooks.RenderBoard(Board);
  if (Se_HInputDevice)
    Board.Render(*Se_HInputDevice);
  else
    Board.Paint();
}

}  // namespace

void TBasePlayer::DrawItemStall() {
  if (!ItemStallOpen || !StallItems) return;
  // The board starts 60 pixels left of the figure, which leaves room for half of a 14-byte title,
  // 56 pixels.
  StallItems->PlaceAt(ScreenX - 60, ScreenY - FigureHeight - 30);
  RenderBoard(*StallItems);
  fc::StyledText(ScreenX - 4 * Len(StallTitle), ScreenY - FigureHeight - 27, StallTitle, 0x11233B, 0x79BCCA,
                 1);
}

void TBasePlayer::DrawGeneralStall() {
  if (!GeneralStallOpen || !GeneralStallItems) return;
  GeneralStallItems->PlaceAt(ScreenX - 60, ScreenY - FigureHeight - 30);
  RenderBoard(*GeneralStallItems);
  fc::StyledText(ScreenX - 4 * Len(StallTitle), ScreenY - FigureHeight - 27, StallTitle, 0x11233B, 0x79BCCA,
                 1);
}

void TBasePlayer::DrawChatBubble() {
  if (ChatBubbleLines[1].empty() || cs::Ticks() - ChatBubbleTick >= 5000) return;
  int32_t w = 0, h = 0;
  ChatBubbleSize(w, h);
  const int32_t left = ScreenX - w / 2;
  int32_t top = ScreenY - FigureHeight - h - 45;
  // Lowers the bubble just as OverlayLift lowers the signs, though a horse's height is not counted
  // here.
  if (Player && Player->MapKind == 0) top += FigureHeight / 2 + 10;
  const int32_t pic = BubblePicture;
  // The background is tiled from 2 by 2 pieces, then the edges are laid on it, and the corners
  // come last to cover the edge ends.
  for (int32_t i = 0; i <= w / 2; ++i)
    for (int32_t j = 0; j <= h / 2; ++j) fc::Piece(pic, left + 2 * i, top + 2 * j, 49, 12, 2, 2);
  for (int32_t i = 0; i <= w / 3; ++i) {
    fc::Piece(pic, left + 3 * i, top - 10, 48, 0, 3, 12);
    fc::Piece(pic, left + 3 * i, top + h - 13, 48, 14, 3, 38);
  }
  for (int32_t i = 1; i <= h / 2; ++i) {
    fc::Piece(pic, left - 15, top - 10 + 2 * i, 0, 12, 48, 2);
    fc::Piece(pic, left + w - 44, top - 10 + 2 * i, 51, 12, 59, 2);
  }
  fc::Piece(pic, left - 15, top - 10, 0, 0, 48, 12);
  fc::Piece(pic, left - 15, top + h - 13, 0, 14, 48, 38);
  fc::Piece(pic, left + w - 44, top - 10, 51, 0, 59, 12);
  fc::Piece(pic, left + w - 44, top + h - 13, 51, 14, 59, 38);
  int32_t y = top;
  for (size_t line = 1; line <= 6; ++line) {
    const std::string& text = ChatBubbleLines[line];
    if (text.empty()) continue;
    const int32_t height = fc::ChatLineHeight(text);
    // Only a box narrower than 160 centres its line: 5 columns in 80 pixels are inset by 20.
    const int32_t x = w == 160 ? left : left + (w - 8 * fc::ChatColumns(text)) / 2;
    // A line raised by a tall emoticon sits lower, so the picture stays inside the box.
    const int32_t at = height > 20 ? y + (height - 20) / 4 + 10 : y;
    const std::string shown =
        LH_StrToExpression ? LH_StrToExpression->DrawExpressions(text, TPoint{x, at}, 1, Len(text)) : text;
    fc::StyledText(x, at, shown, 0xFFFFFF, 0x505050, 2);
    y += height;
  }
}
