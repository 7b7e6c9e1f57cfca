/*
 * Shows one mail of the inbox or the sent box and lets the player answer, forward or delete it.
 * Open keeps a copy in Shown, and the buttons work from that copy because the box can change while
 * the window is open. Delete therefore looks up the mail's current place before it removes
 * anything.
 */
#include "social/LH_ReadMail.h"

#include "render/Se_CachePicDB.h"
#include "social/LH_WriteMail.h"
#include "social/MR_FriendForm.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"

namespace {

// Read is left out, since it can change while the mail stays the same.
bool SameMail(const rMailRecord& a, const rMailRecord& b) {
  return a.Date == b.Date && a.Name == b.Name && a.Subject == b.Subject && a.Body == b.Body &&
         a.Kind == b.Kind;
}

}  // namespace

TLH_ReadMail::TLH_ReadMail(int Box) : MailBox(Box) {
  Name = "TLH_ReadMail";
  if (Box == TLH_MailManage::kInbox) {
    NameLabel = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_MailName") : -1;
    AddButton("btn_Reply", 31, 46, [this] { Reply(); });
    AddButton("btn_Forward", 81, 46, [this] { Forward(); });
    AddButton("btn_Delete", 131, 46, [this] { Delete(); });
  } else {
    // The sent box has no reply button, so the other two move one place left.
    AddButton("btn_Forward", 31, 46, [this] { Forward(); });
    AddButton("btn_Delete", 81, 46, [this] { Delete(); });
  }
  AddButton("btn_close", Width - 105, 72, [this] { Hide(); });
}

TLH_ReadSendMail::TLH_ReadSendMail() : TLH_ReadMail(TLH_MailManage::kSentBox) {
  Name = "TLH_ReadSendMail";
}

void TLH_ReadMail::Open(int32_t At) {
  if (!LH_MailManage || At < 0 || At >= int32_t(LH_MailManage->Box(MailBox).size())) return;
  Index = At;
  if (MailBox == TLH_MailManage::kInbox) {
    // Done before Shown is copied, so the copy already carries the read flag.
    LH_MailManage->MarkRead(At);
    static const char* const kActions[] = {"icon_MailAction", "icon_MailAction1", "icon_MailAction2",
                                           "icon_MailAction3"};
    const uint8_t kind = LH_MailManage->Box(MailBox)[size_t(At)].Kind;
    // A kind above 3 has no picture of its own and takes the ordinary one.
    SetActionPicture(kActions[kind <= 3 ? kind : 0]);
  }
  Shown = LH_MailManage->Box(MailBox)[size_t(At)];
  ClearFields();
  ShowMail(Shown);
  Show();
  NameEditor->Visible = true;
  NameEditor->ReadOnly = true;
  Recipient->Visible = false;
}

// Tries the remembered place first, which settles the choice between identical mails, then
// searches the box. A mail opened at 3 is found at 2 once an earlier one is deleted.
int32_t TLH_ReadMail::ShownIndex() const {
  if (!LH_MailManage || Index < 0) return -1;
  const std::vector<rMailRecord>& box = LH_MailManage->Box(MailBox);
  if (Index < int32_t(box.size()) && SameMail(box[size_t(Index)], Shown)) return Index;
  for (size_t i = 0; i < box.size(); ++i)
    if (SameMail(box[i], Shown)) return int32_t(i);
  return -1;
}

void TLH_ReadMail::Reply() {
  // The result is limited to 16 bytes, so "Re:" leaves 13 for the old subject.
  const std::string subject = MailSubject("Re:", Shown.Subject);
  if (LH_WriteMail) {
    LH_WriteMail->WriteTo(Shown.Name);
    // Subject and focus are set only if WriteTo has left the write window open.
    if (LH_WriteMail->Visible) {
      LH_WriteMail->SubjectEditor->SetText(subject);
      LH_WriteMail->Focus(LH_WriteMail->Body);
    }
  }
  Hide();
}

void TLH_ReadMail::Forward() {
  if (LH_WriteMail) {
    LH_WriteMail->Show();
    LH_WriteMail->SubjectEditor->SetText(MailSubject("Fwd:", Shown.Subject));
    LH_WriteMail->SetBody(Shown.Body);
    // The recipient is still to be chosen, so the focus goes there and not to the body as in
    // Reply.
    LH_WriteMail->Focus(LH_WriteMail->Recipient);
  }
  Hide();
}

void TLH_ReadMail::Delete() {
  const int32_t at = ShownIndex();
  if (at < 0 || !LH_MailManage) return;
  LH_MailManage->DeleteMail(MailBox, at);
  // Later mails have moved down by one, so the list needs new indices for its lines.
  if (MR_FriendForm) MR_FriendForm->RefreshMailList();
  Hide();
}
