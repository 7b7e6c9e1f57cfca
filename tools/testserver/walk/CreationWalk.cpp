/*
 * Plays character creation from the first click to the first steps in the world, by mouse and
 * keyboard, and compares what the client shows and sends with fixed expectations. Run calls the
 * stages in order, and each relies on the windows, focus and field text the one before it left. A
 * stage returns 0 when it held; the first nonzero result ends the walk, its reason already printed
 * by Fail or Until. What the server received is looked up through the find callback, and its
 * answer to the creation record is held back until answerRecord is called.
 */
#include "CreationWalk.h"

#include <iostream>

#include "CreationSteps.h"
#include "GameServer.h"
#include "WalkDriver.h"
#include "characters/Player.h"
#include "login/LH_NewRole.h"
#include "login/LH_PassWordForm.h"
#include "map/Map.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/WaitSign.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CL_ListBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_UIHandler.h"

namespace walk {

namespace {

using C = TPayloadCodec;

constexpr char kTakenName[] = "Taken";
constexpr char kName[] = "Hero";
constexpr char kPassword[] = "Pass1";
constexpr char kCode[] = "Code1";

// Keeps references to the caller's driver and callbacks, so an instance must not outlive them;
// WalkCreation builds and runs it within one expression.
class CreationWalk {
 public:
  CreationWalk(WalkDriver& driver, const FindPayload& find, const std::function<void()>& answerRecord)
      : d_(driver), find_(find), answerRecord_(answerRecord) {}

  // Choose reports nothing itself: a click that missed shows up in the later checks, chiefly when
  // CheckRecord compares the bytes sent.
  int Run() {
    if (!d_.Until("character creation drops in",
                  [] { return LH_NewRole && LH_NewRole->Visible && LH_NewRole->ShowStep == 5; }))
      return 1;
    d_.Screen("login-4-creation");
    Choose();
    if (const int failed = RefuseTakenName()) return failed;
    if (const int failed = AcceptName()) return failed;
    if (const int failed = TypePasswords()) return failed;
    if (const int failed = CheckRecord()) return failed;
    return EnterWorld();
  }

 private:
  // A point of the creation window, in its own coordinates.
  void At(int x, int y) { d_.ClickAt(LH_NewRole->X + x, LH_NewRole->Y + y); }

  // Each coordinate is written as a sum, so the aim inside a control stays apart from its place.
  // Fire is the third cell of a row spaced 39 apart: 62 + 78 + 16 = 156.
  void Choose() {
    At(200 + 7, 196 + 7);                                  // female
    At(200 + 7, 219 + 7);                                  // born in the south
    At(200 + 7, 242 + 7);                                  // the second face
    At(62 + 39 * 2 + 16, 103 + 16);                        // fire
    At(522 + 41 + 19, 98 + 10);                            // the hair's colour
    At(672 + 7, 126 + 7);                                  // one step redder
    // Expected wants strength 5 and intelligence 4, which is three and two clicks above 2.
    for (int i = 0; i < 3; ++i) At(579 + 7, 297 + 7);      // strength
    for (int i = 0; i < 2; ++i) At(680 + 7, 297 + 7);      // intelligence
    Pick(*LH_NewRole->Choosers[TLH_NewRole::kZodiac], 4);  // the dragon
    Pick(*LH_NewRole->Choosers[TLH_NewRole::kMonth], 1);   // February
    // Done without Pick, so that the picture can be taken while the list of days is still open.
    d_.Click(*LH_NewRole->Choosers[TLH_NewRole::kDay]->DropButton);
    d_.Frames(4);
    d_.Screen("login-5-birthday");
    d_.ClickLine(*LH_NewRole->Choosers[TLH_NewRole::kDay]->DropList->List, 3);
  }

  // Drops a chooser's list with its button and clicks one line.
  void Pick(TCL_ComboBox& chooser, int line) {
    d_.Click(*chooser.DropButton);
    d_.Frames(2);
    d_.ClickLine(*chooser.DropList->List, line);
  }

  // The click has to give the field the focus, since the loop runs until the backspaces have
  // emptied it.
  void TypeName(const char* name) {
    d_.Click(*LH_NewRole->NameField);
    while (!LH_NewRole->NameField->Text.empty()) d_.Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    d_.Type(name);
  }

  // Leaves "Taken23" in the name field; AcceptName clears it through TypeName.
  int RefuseTakenName() {
    TypeName(kTakenName);
    d_.Click(*LH_NewRole->NextButton);
    if (!d_.Until("the server refuses the taken name", [] {
          return NoticeBox && NoticeBox->Visible && NoticeBox->Lines.Count() > 0 &&
                 NoticeBox->Lines[0] == B5("名字重複使用，請重新取名！");
        }))
      return 1;
    // The payload is the two leading bytes and then the bare name, with no length before it and no
    // terminator. The lookup gives the first match, which is this refused name and not the one
    // sent later.
    if (find_("01 03") != std::string("\x01\x03") + kTakenName)
      return d_.Fail("the name check did not carry the name");
    // Element 3 is the fire picked in Choose, so this also shows that the refusal did not reset
    // the choices.
    if (!LH_NewRole->Visible || LH_NewRole->Choices.Element != 3 ||
        (LH_PassWordForm && LH_PassWordForm->Visible))
      return d_.Fail("a taken name left the creation window");
    if (!d_.Until("the notice has opened", [] { return NoticeBox->ContentVisible; })) return 1;
    d_.Screen("login-6-name-taken");
    // The player types on in the name field without clicking it, under the notice and after he
    // clicks the notice away.
    d_.Type("2");
    d_.Click(*NoticeBox);
    if (!d_.Until("a click closes the notice", [] { return !NoticeBox->Visible; })) return 1;
    d_.Type("3");
    if (LH_NewRole->NameField->Text != std::string(kTakenName) + "23")
      return d_.Fail("typing after the refusal did not reach the name field: \"" + LH_NewRole->NameField->Text +
                     "\"");
    return 0;
  }

  int AcceptName() {
    TypeName(kName);
    d_.Click(*LH_NewRole->NextButton);
    if (!d_.Until("the name is accepted and the password form drops in", [] {
          return LH_PassWordForm && LH_PassWordForm->Visible && LH_PassWordForm->ShowStep == 5;
        }))
      return 1;
    return 0;
  }

  // Only the first field is clicked; the others are reached by Tab, so the texts must follow the
  // tab order. Password and code are typed twice each but sent once each.
  int TypePasswords() {
    d_.Click(*LH_PassWordForm->Fields[0]);
    const char* texts[4] = {kPassword, kPassword, kCode, kCode};
    for (int field = 0; field < 4; ++field) {
      d_.Type(texts[field]);
      if (field < 3) d_.Key(SDLK_TAB, SDL_SCANCODE_TAB);  // Tab on the last one would submit
    }
    d_.Screen("login-7-password");
    d_.Click(*LH_PassWordForm->OkButton);
    if (!d_.Until("the server receives the creation record", [this] { return !find_("01 02").empty(); }))
      return 1;
    return 0;
  }

  // The record as the walk chose it; face and hair are codes of the preview's own tables.
  std::string Expected() const {
    const TNewRoleRecord& r = LH_NewRole->Record;
    // The braces build the string from a list of bytes, so the closing 0 is kept as data instead
    // of ending the text.
    std::string p{1, 2, 2, static_cast<char>(r.Face), static_cast<char>(r.Hair), 0};
    // Read in threes the number is 444 544 555, and the 5 that opens the middle group is the hair
    // made one step redder.
    p += C::WriteI32(444544555);  // hair 5, 4, 4; the southern woman's skin 5, 5, 5
    p += C::WriteI32(444444444);
    p += std::string{3, 5, 2, 2, 4, 2, 2};  // fire; strength 5, intelligence 4
    p += std::string{2, 5, 2, 4};           // the south, the dragon, 4 February
    return p + C::WriteStr8(kPassword) + C::WriteStr8(kCode) + C::WriteStr8(kName);
  }

  int CheckRecord() {
    const std::string got = find_("01 02");
    if (got != Expected())
      return d_.Fail("the server received 1/2 " + testserver::Hex(got) + ", not " +
                     testserver::Hex(Expected()));
    // Equal bytes show what the client sent; reading them with the server's own parser shows that
    // the server understands them too.
    const testserver::NewRoleRequest read = testserver::ReadNewRole(got);
    if (!read.valid || read.name != kName) return d_.Fail("the server cannot read the creation record");
    std::cout << "login walk: the server received 1/2 " << testserver::Hex(got) << std::endl;
    return 0;
  }

  // The record is held at the server: the client shows that it waits, then the answer enters the
  // world with the new character.
  int EnterWorld() {
    // Must run before answerRecord_, because the sign is expected only while the answer is
    // outstanding.
    d_.Frames(3);
    if (!WaitingForServer(d_.Form())) {
      std::string up;
      for (const TSe_Component* w : Se_UIHandler->Windows)
        if (w->Visible) up += " " + w->Name;
      return d_.Fail("no wait sign while the creation record is unanswered; windows up:" + up);
    }
    d_.Screen("login-8-waiting");
    answerRecord_();
    if (!d_.Until("the new character enters the world", [] {
          return Player && Player->EnteredWorld && FCtrl && FCtrl->InWorld && Map && Map->MapWidth > 0;
        }))
      return 1;
    if (!d_.Until("the entry's transition ends", [this] { return d_.Form().TransitionKind == 0; })) return 1;
    d_.Frames(5);
    if (Player->Name != kName) return d_.Fail("the player is called " + Player->Name + ", not " + kName);
    // Kept for the comparison after the walk. Subtracting the view's origin turns map into screen
    // coordinates: with MapX 500 and ViewX 200 the click lands at 390.
    const int32_t x = Player->MapX, y = Player->MapY;
    d_.Screen("login-9-world");
    // A few steps east inside the yard the new character stands in.
    d_.ClickAt(x + 90 - Map->ViewX, y - Map->ViewY);
    // Waited for separately, because an idle player with no route can already satisfy the arrival
    // test below, with 0 == 0.
    if (!d_.Until("the click plans a walk", [] { return Player->RouteLength > 0; })) return 1;
    if (!d_.Until("the new character arrives",
                  [] { return Player->Idle && Player->RouteIndex == Player->RouteLength; }))
      return 1;
    if (Player->MapX == x && Player->MapY == y) return d_.Fail("the new character did not move");
    std::cout << "login walk: " << kName << " walked from " << x << "," << y << " to " << Player->MapX << ","
              << Player->MapY << std::endl;
    return 0;
  }

  WalkDriver& d_;
  const FindPayload& find_;
  const std::function<void()>& answerRecord_;
};

}  // namespace

int WalkCreation(WalkDriver& driver, const FindPayload& find, const std::function<void()>& answerRecord) {
  return CreationWalk(driver, find, answerRecord).Run();
}

}  // namespace walk
