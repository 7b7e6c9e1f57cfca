#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// Connects the chat input bar, the emote window and the hint box to the main form's keys, the
// player figures, the replies, the settings file and world entry.
void WireChatInput(TFConnect& connect);

// The rows of the window-building table for these windows.
TSe_Component* BuildInputBar(TForm1& Form);
TSe_Component* BuildEmotiomForm(TForm1& Form);
TSe_Component* BuildHintForm(TForm1& Form);
void FreeChatInputForms();

// After the player's settings file is read on world entry: the channel settings and the emote
// shortcuts take their saved values.
void ApplyChatSettings();
