// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer and enters the world on map 1002. A player comes by; the server turns him into
// a guard (5/20) and renames him (1/35), renames the local player too (its player folder moves
// with the name) and grants a stall licence (23/79), whose expiry shows in the message box. Grabs
// what the X server shows; then the guard's transformation ends and he looks as his record says,
// the daily quiz asks, is answered with its first choice (16/49) and judges the answer right, and a
// map NPC turned by the server (22/9) looks away from the player.
// Then the world's small matters: two bandits placed beside the player (22/11), the first turned
// into a fox of another kind (22/15) and moved back by 22/11 keeping that kind; the passer-by
// becomes the player's master with a title (14/16..14/19); two items are consigned and one
// collected (73/1..73/3); a death penalty avoided (53/12, byte 5 nothing), a teleport refused
// (53/16), the experience coupon (23/77, 23/57 number 8); the online-time thresholds (71/3); the
// passer-by leads a party whose question (20/48) is answered yes (21/1), and map NPC 1 asks (20/52),
// grabbed as the second picture, answered no (21/2), asked again and closed (20/53); the player
// leads a party whose question waits for the members (20/48, 20/49); out of a party nothing shows.
// Meant to run under Xvfb (see notices.sh). Exits with 1 when any of that does not happen.
// Usage: notices_screenshot <sample folder> <out.png> [<small matters.png>]
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "NoticeSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/Player.h"
#include "items/ItemStack.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_TalkMsgFormPlus.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 560, kY = 610;
constexpr uint16_t kGuard = 5;  // the sample NPC 守衛, figure 1002

TPlayers* Other(int32_t id) {
  const int slot = HumManage ? HumManage->FindHumanSlot(id) : 0;
  return slot ? HumManage->Players[size_t(slot)].get() : nullptr;
}

bool Received(testsupport::GameServerPeer& Peer, const std::string& Payload) {
  for (const std::string& p : Peer.Payloads())
    if (p == Payload) return true;
  return false;
}

// The daily quiz: the question with two answers (16/32), the first chosen (16/49 with 1), the
// verdict (16/33) with its experience.
void Quiz(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer, bool& Ok) {
  const std::string question = B5("關羽的字是什麼？");
  Peer.SendFrame(std::string{char(16), char(32), char(question.size())} + question + B5("雲長\r\n翼德"));
  Ok &= screens::Check(screens::RunTicks(Form, Client, 3000,
                                         [] {
                                           return Player->QuizOpen && DialogBox && DialogBox->Visible &&
                                                  DialogBox->ContentVisible && DialogBox->OptionsShown;
                                         }),
                       "the quiz asks with its two answers");
  if (!DialogBox || !DialogBox->OptionList) return;
  const TSe_SelectText& list = *DialogBox->OptionList;
  const TRect r = list.GetScreenRect();
  screens::Click(Form, Client, r.Left + 20, r.Top + (0 - list.TopLine) * list.RowHeight + list.RowHeight / 2);
  Ok &= screens::Check(screens::RunTicks(Form, Client, 3000,
                                         [&] {
                                           return Received(Peer, {char(16), char(49), char(1)});
                                         }),
                       "the first answer sends 16/49 with 1");
  Peer.SendFrame(std::string{char(16), char(33), char(1), char(0xF4), char(1), char(0), char(0)});
  Ok &= screens::Check(screens::RunTicks(Form, Client, 3000,
                                         [] {
                                           return DialogBox && DialogBox->Visible &&
                                                  DialogBox->Lines.Count() > 0 &&
                                                  DialogBox->Lines[0].rfind(B5("不錯嘛"), 0) == 0;
                                         }),
                       "the verdict says the answer is right");
}

// A map NPC turned by the server (22/9) with direction 9 looks away from the player.
void NpcTurnsAway(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer, bool& Ok) {
  uint16_t number = 0;
  for (uint16_t n = 1; n <= THumManage::kMapNpcs && !number; ++n)
    if (HumManage->MapNpcs[n]) number = n;
  if (!screens::Check(number != 0, "the map has an NPC")) return void(Ok = false);
  const THuman& npc = *HumManage->MapNpcs[number];
  const uint8_t toward = npc.DirectionTo(npc.MapX, npc.MapY, Player->MapX, Player->MapY);
  const uint8_t away = static_cast<uint8_t>(THuman::SpriteRowAction(npc.SpriteRow) + (toward + 4) % 8);
  Peer.SendFrame(std::string{char(22), char(9), char(number & 0xFF), char(number >> 8), char(9)});
  Ok &= screens::Check(screens::RunTicks(Form, Client, 3000, [&] { return npc.SpriteRow == away; }),
                       "22/9 turns the map NPC away from the player");
}

std::string gSmallMattersShot;

size_t ChatCount() {
  return TalkMsgForm ? TalkMsgForm->Messages().size() : 0;
}

bool ChatHas(const std::string& Big5Text) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(Big5Text) != std::string::npos) return true;
  return false;
}

bool FlashHas(const std::string& Big5Text) {
  if (!MsgFlash) return false;
  for (const rMsgFlash& m : MsgFlash->Messages)
    if (m.Text.find(Big5Text) != std::string::npos) return true;
  return false;
}

// The notice box shows a text starting with Big5Text.
bool NoticeSays(const std::string& Big5Text) {
  return NoticeBox && NoticeBox->Visible && NoticeBox->Lines.Count() > 0 &&
         NoticeBox->Lines[0].rfind(Big5Text, 0) == 0;
}

bool Wait(TForm1& Form, platform::Platform& Client, const std::function<bool()>& Done, const char* What) {
  return screens::Check(screens::RunTicks(Form, Client, 3000, Done), What);
}

// 22/11 stands two bandits right of the player; 22/15 turns the first into a fox of kind 7; a
// second 22/11 moves it back without touching its kind; slot 101 lies outside the table.
void PlacedFigures(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer, bool& Ok) {
  const int32_t x = Player->MapX, y = Player->MapY;
  Peer.SendFrame(testserver::PlaceFigures({{1, 10, x + 150, y - 40}, {2, 10, x + 230, y}, {101, 10, x, y}}, false));
  const auto placed = [](int Slot) { return HumManage->PlacedFigures[size_t(Slot)].get(); };
  Ok &= Wait(Form, Client, [&] { return placed(1) && placed(2); }, "22/11 places two figures");
  Ok &= screens::Check(placed(1) && placed(1)->NpcNo == 10 && placed(1)->MapX == x + 150 && placed(2)->MapX == x + 230,
                       "bandits at the places the server named");
  const uint8_t kind = placed(1) ? placed(1)->Kind : 0;
  Peer.SendFrame(testserver::PlaceFigures({{1, 12, x + 150, y - 40, 7}}, true));
  Ok &= Wait(Form, Client, [&] { return placed(1) && placed(1)->NpcNo == 12; }, "22/15 gives the first the fox's look");
  Ok &= screens::Check(placed(1) && placed(1)->Kind == 7 && kind != 7, "and its kind");
  Peer.SendFrame(testserver::PlaceFigures({{1, 12, x + 170, y - 40}}, false));
  Ok &= Wait(Form, Client, [&] { return placed(1) && placed(1)->MapX == x + 170; }, "22/11 moves the fox");
  Ok &= screens::Check(placed(1) && placed(1)->Kind == 7, "and keeps its kind");
}

// The passer-by A becomes the player's master: his title (14/17), the record (14/16), the notice
// (14/18) and the master with one apprentice (14/19).
void Mentor(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer, int32_t A, bool& Ok) {
  Peer.SendFrame(testserver::PlayerTitle(A, B5("師父"), B5("新名字的師父")));
  Ok &= Wait(Form, Client, [&] { return Other(A) && Other(A)->CustomTitle == B5("師父"); },
             "14/17 gives the passer-by a title");
  Ok &= screens::Check(Other(A) && Other(A)->MasterName == B5("新名字的師父"), "and its second text");
  Peer.SendFrame(testserver::MentorBlock(1, A));
  Peer.SendFrame(testserver::MentorMade());
  const std::string made = B5("恭喜 新名字 玩家順利拜 守衛甲 玩家為師");
  Ok &= Wait(Form, Client, [&] { return ChatHas(made) && NoticeSays(made); },
             "14/16 and 14/18 announce the apprenticeship in the chat and the message box");
  Peer.SendFrame(testserver::MasterAndApprentices({A, B5("守衛甲")}, {{2001, B5("小徒弟")}}));
  Ok &= Wait(Form, Client,
             [&] {
               return Player->MasterRecord.Id == A && Player->MasterRecord.Name == B5("守衛甲") &&
                      Player->ApprenticeRecords[1].Id == 2001;
             },
             "14/19 stores the master and the apprentice");
}

// Two consignments (73/1), the first collected (73/2); the agency's answers (73/3) rise.
void Escort(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer, bool& Ok) {
  Peer.SendFrame(testserver::EscortItems({{B5("張三"), 1, 4, 2}, {B5("李四"), 3, 34, 1}}));
  Ok &= Wait(Form, Client,
             [] {
               return Player->EscortNames[1] == B5("張三") && item_stack::ItemIdOf(Player->EscortItems[1]) == 4 &&
                      item_stack::CountOf(Player->EscortItems[1]) == 2 && Player->EscortNames[3] == B5("李四");
             },
             "73/1 stores two consignments at their places");
  Peer.SendFrame(testserver::EscortCollected(1));
  Ok &= Wait(Form, Client, [] { return Player->EscortNames[1].empty() && item_stack::ItemIdOf(Player->EscortItems[1]) == 0; },
             "73/2 clears the collected place");
  Ok &= screens::Check(Player->EscortNames[3] == B5("李四"), "and keeps the other");
  Peer.SendFrame(testserver::EscortAnswer(6, B5("李四")));
  Peer.SendFrame(testserver::EscortAnswer(4));
  Ok &= Wait(Form, Client, [] { return FlashHas(B5("李四 託鏢給你，請至鏢局領取")) && FlashHas(B5("找不到此人")); },
             "73/3 rises the agency's answers");
}

// 53/12, 53/16, the coupon and the online-time thresholds.
void ServerNotices(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer, bool& Ok) {
  size_t chat = ChatCount();
  Peer.SendFrame(testserver::DeathPenaltyItem(5, 4));
  Peer.SendFrame(testserver::TeleportRefusal(1));
  Ok &= Wait(Form, Client, [] { return NoticeSays(B5("不可傳送")); }, "53/16 says the teleport is refused");
  Ok &= screens::Check(ChatCount() == chat, "53/12 for figure 5 says nothing");
  Peer.SendFrame(testserver::DeathPenaltyItem(0, 4));
  Ok &= Wait(Form, Client,
             [] { return FlashHas(B5("新名字 使用 ")) && ChatHas(B5(" 抵消一次死亡懲罰")); },
             "53/12 for the player rises and logs the item that saved him");
  Peer.SendFrame(testserver::ExpCoupon(5000, 1200, 20));
  Peer.SendFrame(testserver::ExpCouponNotice(2));
  Ok &= Wait(Form, Client, [] { return ChatHas(B5("累計至5000時，便可獲得20枚的五銖")); },
             "the coupon (23/77) is told by notice 8 (23/57)");
  Peer.SendFrame(testserver::ExpCouponNotice(3, 30));
  Ok &= Wait(Form, Client, [] { return ChatHas(B5("可獲得30枚的五銖作為獎勵")); }, "and its goal reached");

  const auto online = [&](int32_t Minutes, const char* Text, const char* What) {
    if (NoticeBox) NoticeBox->Hide();
    Peer.SendFrame(testserver::OnlineTime(Minutes));
    Ok &= Wait(Form, Client, [&] { return NoticeSays(B5(Text)) && ChatHas(B5(Text)); }, What);
  };
  online(90, "您累計在線時間已滿 1 小時", "71/3 with 90 minutes: one hour");
  chat = ChatCount();
  if (NoticeBox) NoticeBox->Hide();
  Peer.SendFrame(testserver::OnlineTime(91));
  screens::RunTicks(Form, Client, 300);
  Ok &= screens::Check(ChatCount() == chat && !(NoticeBox && NoticeBox->Visible), "91 minutes: nothing");
  online(179, "您累計在線時間已滿 2 小時", "179 minutes: two hours");
  online(200, "您累計在線時間已滿 3 小時，請您下線休息", "200 minutes: the first of two warnings");
  NoticeBox->Hide();
  Ok &= Wait(Form, Client, [] { return NoticeSays(B5("您已經進入疲勞遊戲時間")); },
             "whose hiding shows the second");
  online(400, "您已進入不健康遊戲時間", "400 minutes: the last warning");
  if (NoticeBox) NoticeBox->Hide();
}

// The player leads a party: 20/48 waits for the members in the message box and 20/49 takes it
// away. Out of any party 20/48 shows and answers nothing.
void LeaderAndLoner(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer, int32_t A,
                    bool& Ok) {
  Peer.SendFrame(testserver::PartyJoined(kOwnId, A));
  Peer.SendFrame(testserver::PartyList(kOwnId, {kOwnId, A}));
  Ok &= Wait(Form, Client, [] { return Player->TeamLeaderId == kOwnId; }, "the player leads a party");
  const int answers = screens::SentCount(Peer, 21, 1);
  Peer.SendFrame(testserver::PartyQuestion(2, 30));
  Ok &= Wait(Form, Client, [] { return NoticeSays(B5("等待隊員回應...")); },
             "20/48 to the leader waits for the members");
  Ok &= screens::Check(!TeamAskBox->Visible, "and asks the leader nothing");
  Peer.SendFrame(testserver::QuestionEnd(49));
  Ok &= Wait(Form, Client, [] { return !NoticeBox->Visible; }, "20/49 takes the waiting away");
  Peer.SendFrame(testserver::PartyLeft(kOwnId));
  Ok &= Wait(Form, Client, [] { return Player->TeamLeaderId == 0; }, "the party ends");
  Peer.SendFrame(testserver::PartyQuestion(2, 30));
  screens::RunTicks(Form, Client, 500);
  Ok &= screens::Check(!TeamAskBox->Visible && !NoticeSays(B5("等待隊員回應...")) &&
                           screens::SentCount(Peer, 21, 1) == answers,
                       "out of any party 20/48 shows and answers nothing");
}

// A's party asks (20/48) and the player says yes (21/1); map NPC 1 asks (20/52) in the leader's
// name, grabbed, and the player says no (21/2); asked again, 20/53 closes it, which answers no.
std::vector<uint16_t> PartyQuestions(screens::XScreen& X, TForm1& Form, platform::Platform& Client,
                                     testsupport::GameServerPeer& Peer, int32_t A, bool& Ok) {
  Peer.SendFrame(testserver::PartyJoined(A, kOwnId));
  Peer.SendFrame(testserver::PartyList(A, {A, kOwnId}));
  Ok &= Wait(Form, Client, [&] { return Player->TeamLeaderId == A; }, "the player joins the passer-by's party");
  Peer.SendFrame(testserver::PartyQuestion(2, 30));
  Ok &= Wait(Form, Client, [] { return TeamAskBox && TeamAskBox->Visible && TeamAskBox->OkButton->Visible; },
             "20/48 asks the member in the talk box");
  Ok &= screens::Check(TeamAskBox->Speaker.Id == A, "in the leader's name");
  Ok &= screens::Check(TeamAskBox->Speaker.FrameHeight > 0, "whose figure stands beside the question");
  // The rising notices pass the message box's row: the picture waits until they are gone.
  screens::RunTicks(Form, Client, 8000, [] { return !MsgFlash || MsgFlash->Messages.empty(); });
  screens::RunTicks(Form, Client, 500);
  std::vector<uint16_t> shot = X.Grab(kW, kH);
  screens::ClickOn(Form, Client, *TeamAskBox->OkButton);
  Ok &= Wait(Form, Client, [&] { return screens::Sent(Peer, std::string{char(21), char(1), char(1)}); },
             "OK answers yes (21/1 with 1)");
  Peer.SendFrame(testserver::QuestionEnd(49));
  // The rising notices pass the message box's row: the picture waits until they are gone.
  screens::RunTicks(Form, Client, 8000, [] { return !MsgFlash || MsgFlash->Messages.empty(); });

  Peer.SendFrame(testserver::PartyNpcQuestion(3, 1, 30));
  Ok &= Wait(Form, Client,
             [] { return NoticeSays(B5("等待其他人回應...")) && TeamAskBox->Visible && TeamAskBox->CancelButton->Visible; },
             "20/52 waits for the others and asks in the talk box");
  Ok &= screens::Check(TeamAskBox->Speaker.NpcPicture == HumManage->MapNpcs[1]->NpcNo,
                       "with map NPC 1's look as the speaker");
  Ok &= screens::Check(TeamAskBox->Lines.Count() > 0 && TeamAskBox->Lines[0].rfind(B5("守衛甲"), 0) == 0,
                       "and the leader's name for its marker");
  screens::ClickOn(Form, Client, *TeamAskBox->CancelButton);
  Ok &= Wait(Form, Client, [&] { return screens::Sent(Peer, std::string{char(21), char(2), char(2)}); },
             "Cancel answers no (21/2 with 2)");
  const int answers = screens::SentCount(Peer, 21, 2);
  Peer.SendFrame(testserver::PartyNpcQuestion(3, 1, 30));
  Ok &= Wait(Form, Client, [] { return TeamAskBox->Visible; }, "asked again");
  Peer.SendFrame(testserver::QuestionEnd(53));
  Ok &= Wait(Form, Client, [] { return !TeamAskBox->Visible && !(NoticeBox && NoticeBox->Visible); },
             "20/53 closes the talk box and the message box");
  Ok &= Wait(Form, Client, [&] { return screens::SentCount(Peer, 21, 2) == answers + 1; },
             "hiding answers no once more");
  Peer.SendFrame(testserver::PartyLeft(A));
  Ok &= Wait(Form, Client, [] { return Player->TeamLeaderId == 0; }, "the party ends");
  LeaderAndLoner(Form, Client, Peer, A, Ok);
  return shot;
}

void SmallMatters(screens::XScreen& X, TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer,
                  int32_t A, bool& Ok) {
  PlacedFigures(Form, Client, Peer, Ok);
  ServerNotices(Form, Client, Peer, Ok);
  Mentor(Form, Client, Peer, A, Ok);
  Escort(Form, Client, Peer, Ok);
  const std::vector<uint16_t> shot = PartyQuestions(X, Form, Client, Peer, A, Ok);
  if (!gSmallMattersShot.empty()) Ok &= screens::Save(gSmallMattersShot, shot, kW, kH);
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  screens::RunTicks(form, client, 500);
  testserver::Crowd crowd(1, kMap, uint16_t(Player->MapX - 100), uint16_t(Player->MapY), 5);
  // Beside the player, clear of the message box at the top of the screen and of the village chief.
  crowd.Members[0].X = uint16_t(Player->MapX - 100);
  crowd.Members[0].Y = uint16_t(Player->MapY);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  const int32_t a = crowd.Members[0].Id;
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Other(a) != nullptr; }),
                       "a player comes by");
  screens::RunTicks(form, client, 300);
  const uint16_t body = Other(a) ? Other(a)->BodyId : 0;
  const std::string folder = FCtrl ? FCtrl->UserFolder : std::string();

  peer.SendFrame(testserver::TransformLook(a, kGuard));
  peer.SendFrame(testserver::PlayerRenamed(a, B5("守衛甲")));
  peer.SendFrame(testserver::PlayerRenamed(kOwnId, B5("新名字")));
  peer.SendFrame(testserver::StallLicence(46000.5, 9));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Player->StallPlaceCount == 9; }),
                       "the stall licence arrives");
  const TPlayers* guard = Other(a);
  ok &= screens::Check(guard && guard->TransformId == kGuard && guard->BodySet == 0 && guard->BodyId == 2,
                       "the player looks like the guard");
  ok &= screens::Check(guard && guard->Name == B5("守衛甲"), "and carries his new name");
  ok &= screens::Check(Player->Name == B5("新名字"), "the local player is renamed");
  ok &= screens::Check(!folder.empty() && FCtrl && FCtrl->UserFolder != folder &&
                           FCtrl->UserFolder.size() >= 6 &&
                           FCtrl->UserFolder.compare(FCtrl->UserFolder.size() - 6, 6, B5("新名字")) == 0,
                       "its player folder moves with the name");
  ok &= screens::Check(Player->StallLicenceUntil == 46000.5 && Player->StallPlaceGroups == 2,
                       "the licence runs to its date with two groups of places");
  screens::RunTicks(form, client, 800);
  const std::vector<uint16_t> shot = x.Grab(kW, kH);

  peer.SendFrame(testserver::TransformLook(a, 0));
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return Other(a) && Other(a)->TransformId == 0; }),
      "the transformation ends");
  ok &= screens::Check(Other(a) && Other(a)->BodyId == body, "and the record's look is back");
  Quiz(form, client, peer, ok);
  NpcTurnsAway(form, client, peer, ok);
  SmallMatters(x, form, client, peer, a, ok);
  return shot;
}

int main(int argc, char** argv) {
  if (argc > 3) gSmallMattersShot = argv[3];
  return screens::RunWorldShot(argc, argv, "notices_screenshot", kOwnId, kMap, kX, kY, Walk);
}
