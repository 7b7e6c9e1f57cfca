#include "shell/ProgramEntry.h"

#include <exception>

#include "gmtools/DebugForm.h"
#include "platform/AnsiText.h"
#include "platform/DisplayLost.h"
#include "platform/Signals.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "shell/ChatLogWiring.h"
#include "shell/Form1.h"
#include "shell/Form5.h"

namespace {
constexpr char kStartUpFailed[] = "遊戲無法啟動，請重新安裝或檢查程式資料夾。\n原因：";
}  // namespace

int RunProgram(platform::Platform& platform) {
  platform::InstallCloseSignals(*platform.events);
  platform::SetDisplayLostHook([] { Memo1.Add("The display connection was lost; the client ends"); });
  int status = 0;
  {
    TForm1 form(platform);
    // Both start-up attempts failed: a client that never got its frame loop would sit there dead,
    // so the player is told once why and the program ends with a failure status.
    const auto failed = [&](const std::string& reason) {
      Memo1.Add("Start-up failed: " + reason);
      platform.dialogs->ShowMessage(B5(kStartUpFailed) + platform::Utf8ToAnsi(reason), "KV9Online");
      status = 1;
    };
    try {
      form.FormCreate();
    } catch (const std::exception& e) {
      failed(e.what());
    } catch (...) {
      failed("unknown error");
    }
    if (status == 0) {
      Form5 = std::make_unique<TForm5>(&platform);
      Form5->FormCreate(form.Caption);
      WireChatSideWindow(*Form5);
      DebugForm = std::make_unique<TDebugForm>();
      status = form.Run();
      DebugForm.reset();
      Form5.reset();
    }
  }
  platform::StopCloseSignals();
  return status;
}
