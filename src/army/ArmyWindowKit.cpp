#include "army/ArmyWindowKit.h"

#include "net/EventReplySeams.h"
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

}  // namespace army_kit
