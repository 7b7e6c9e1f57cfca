#include "widgets/Se_Form.h"

#include "widgets/Se_UIHandler.h"

void TSe_Form::Hide() {
  Visible = false;
  if (Se_UIHandler) Se_UIHandler->ActivateWindow(this, false);
}

void TSe_FixedForm::Hide() {
  Visible = false;
  if (Se_UIHandler) Se_UIHandler->ActivateWindow(this, false);
}

void TSe_Form::SetActive(bool Active) {
  if (Active && Se_UIHandler) Se_UIHandler->ActivateWindow(this, true);
}

void TSe_FixedForm::SetActive(bool Active) {
  if (Active && Se_UIHandler) Se_UIHandler->ActivateWindow(this, true);
}
