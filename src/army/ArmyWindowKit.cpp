/*
 * Creates buttons and number boxes under a given parent, and passes questions, notices and the
 * step-done flag to shared objects, doing nothing while those are unset. The number helpers build
 * on one reader: EditorNumber parses the box's text, and StepCount and ClampCount adjust the
 * result and write it back.
 */
#include "army/ArmyWindowKit.h"

#include "net/EventReplySeams.h"
#include "runtime/RunTime.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace army_kit {

TSe_FixedButton* Button(TSe_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H, std::function<void()> Action) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->OnLeftUp = std::move(Action);
  return b;
}

void StepDone() {
  if (event_seams::Event.SetFlag) event_seams::Event.SetFlag(event_seams::EventFlag::Done, true);
}

void AskConfirm(const std::string& Question, std::function<void()> OnOk) {
  if (!DialogBox) return;
  DialogBox->SetSpeaker(nullptr, false, false);
  DialogBox->ShowConfirm(Question, false, std::move(OnOk), [] {}, false);
}

void Notice(const std::string& Big5Text) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, 16, 0xFFFFFF, 0);
}

TSe_Editor* CountEditor(TSe_GrBasic* Parent, int32_t X, int32_t Y, std::function<void()> OnChange) {
  auto* e = new TSe_Editor(Parent);
  SetupNineSlice(*e, "Editor_S", X, Y, 61, 24, 5);
  e->UpdateLayout();
  e->SetAlignment(2);
  e->SetInputFilter(1);
  e->SetMaxLength(6);
  e->SetTextColor(9563124);
  e->OnChange = std::move(OnChange);
  return e;
}

int32_t EditorNumber(const TSe_Editor& Editor) {
  const std::string& t = Editor.GetText();
  // Nine digits at most keep n within int32_t, as 999999999 still fits; a sign or space also
  // yields 0.
  if (t.empty() || t.size() > 9) return 0;
  int32_t n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

int32_t StepCount(TSe_Editor& Editor, int Direction, int32_t Cap) {
  int32_t n = EditorNumber(Editor);
  // With Cap 10, stepping up turns 9 into 10 and leaves 10; stepping down stops at 1. A number
  // above Cap stays, its text untouched.
  if (Direction == 1 && n >= 0 && n <= Cap - 1)
    ++n;
  else if (Direction == 2 && n >= 2 && n <= Cap)
    --n;
  else
    return n;
  Editor.SetText(rtl::Format("%d", n));
  return n;
}

int32_t ClampCount(TSe_Editor& Editor, int32_t Cap) {
  int32_t n = EditorNumber(Editor);
  // Too large a number falls back to 1, not to Cap: with Cap 10, 11 becomes 1.
  if (n < 1 || n > Cap) n = 1;
  Editor.SetText(rtl::Format("%d", n));
  return n;
}

}  // namespace army_kit
