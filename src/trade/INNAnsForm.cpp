/*
 * Shows the innkeeper's answer and runs the rest scene as a small state machine that RestTick
 * advances. BeginRest only requests the scene; the next tick starts the fade, the tune and the
 * timer. The fade's callback then asks for state 2 and the timer's end for state 3, which restores
 * music, picture and input. RestState drops back to 0 between these steps, so Resting is what
 * tells whether a scene is under way.
 */
#include "trade/INNAnsForm.h"

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "map/CombineBitmapManage.h"
#include "map/EventManage.h"
#include "map/PictureS.h"
#include "render/FigureServices.h"
#include "runtime/SeamCall.h"
#include "trade/INNAskForm.h"
#include "trade/NpcServiceSeams.h"
#include "trade/NpcServiceTalk.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

namespace {

namespace ns = npc_service_seams;
constexpr uint8_t kFadeOut = 1, kFadeIn = 2;
constexpr int32_t kEffectRise = 180;

}  // namespace

TINNAnsForm::TINNAnsForm() {
  Name = "TINNAnsForm";
  inn_dialog::Build(*this, TextPanel, AnswerMemo, CloseCornerButton);
  CloseCornerButton->OnLeftUp = [this] { CloseAnswer(); };
  CloseButton = new TSe_FixedButton(this);
  CloseButton->SetupPicture("btn_close", (Width - 72) / 2, Height - 12 - 25, 72, 25, false);
  CloseButton->OnLeftUp = [this] { CloseAnswer(); };
  AnswerMemo->AddLine(item_talk::B5Text(kFarewell));
  Visible = false;
}

TINNAnsForm::~TINNAnsForm() = default;

void TINNAnsForm::ShowAnswer(const std::string& Text) {
  AnswerMemo->Clear();
  AnswerMemo->AddLine(Text);
  Show();
}

void TINNAnsForm::CloseAnswer() {
  Hide();
  // The conversation ends only while an event runs and PartyRole is at most 1; otherwise just the
  // window closes.
  if (EventManage && EventManage->EventRunning && Player && Player->PartyRole <= 1)
    npc_service_talk::EndConversation();
}

void TINNAnsForm::BeginRest() {
  // The rest scene plays only in the world, whose tick ends it and its pause.
  if (!character_seams::Ask(character_seams::ShellHooks.InWorld, false)) return;
  RestState = 1;
  Resting = 1;
  // Whoever ends the scene must release this pause: state 3 of RestTick does, and so does EndRest.
  seam_call::Run(ns::ServiceHooks.SetRestPause, true);
}

// Every early return leaves RestEffect null, and the scene then runs its full time without the
// picture.
void TINNAnsForm::StartRestEffect() {
  RestEffect.reset();
  if (!CombineBitmapManage || !Player) return;
  auto effect = std::make_unique<TPictureS>(*CombineBitmapManage, kRestEffect, false);
  const TCombineBitmap* source = CombineBitmapManage->Slot(kRestEffect);
  if (!source || source->FrameCount == 0) return;
  const int32_t x = Player->ScreenX, y = Player->ScreenY - kEffectRise;
  if (!effect->StartAnimation(kRestEffect, 1, true, 1, source->FrameCount, x, y, x, y, 0.36, 1.0f, 0, false,
                              true, 10, 10))
    return;
  RestEffect = std::move(effect);
}

// Called back by the fade; it only sets the state, and the next RestTick does the work.
void TINNAnsForm::RestFadeDone() {
  RestState = 2;
}

void TINNAnsForm::RestTick() {
  switch (RestState) {
    case 1:
      seam_call::Run(ns::ServiceHooks.StartTransition, kFadeOut,
                     std::function<void()>([this] { RestFadeDone(); }));
      // Cleared so that the next tick does not start the scene again.
      RestState = 0;
      // Asked before the rest tune starts, or the tune itself would be saved as the music to
      // return to.
      SavedMusic = seam_call::Ask(ns::ServiceHooks.PlayingMusic, std::string());
      seam_call::Run(ns::ServiceHooks.PlaySecondMusic, std::string(kRestTune));
      RestSeconds = kRestLength;
      RestStart = character_seams::Ticks();
      StartRestEffect();
      return;
    case 2:
      seam_call::Run(ns::ServiceHooks.ClearTransitionDone);
      RestState = 0;
      return;
    case 3:
      seam_call::Run(ns::ServiceHooks.PlayMapMusic, SavedMusic);
      RestState = 0;
      seam_call::Run(ns::ServiceHooks.StartTransition, kFadeIn, std::function<void()>());
      Resting = 0;
      seam_call::Run(ns::ServiceHooks.SetRestPause, false);
      RestEffect.reset();
      return;
    default:
      break;
  }
  // Zero seconds means no timer is running, so idle ticks stop here.
  if (RestSeconds == 0) return;
  if (RestEffect && figure_services::BackBuffer && Player) {
    // Worked out anew on each tick, so the effect stays 180 pixels above the player even if the
    // player's screen position changes.
    RestEffect->SetOffset(Player->ScreenX - RestEffect->X, Player->ScreenY - kEffectRise - RestEffect->Y);
    RestEffect->DrawFrame(*figure_services::BackBuffer);
  }
  // RestSeconds keeps the full length and is not counted down: 7 gives a limit of 7000 ms after
  // RestStart.
  if (character_seams::Ticks() - RestStart >= uint32_t(RestSeconds) * 1000) {
    RestStart = character_seams::Ticks();
    // Zero stops the timer test, and state 3 leaves the restoring to the next tick.
    RestSeconds = 0;
    RestState = 3;
  }
}

void TINNAnsForm::EndRest() {
  // Remembered before the fields are cleared, so the pause is released only if a rest had set it.
  // The saved music is not started here.
  const bool wasResting = Resting != 0;
  RestState = 0;
  Resting = 0;
  RestSeconds = 0;
  RestEffect.reset();
  if (wasResting) seam_call::Run(ns::ServiceHooks.SetRestPause, false);
}

void TINNAnsForm::Paint() {
  TSe_Form::Paint();
  inn_dialog::PaintIcon(*this, IconPicture);
}
