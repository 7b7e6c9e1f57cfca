#include "shell/ProgramEntry.h"

#include <exception>

#include "gmtools/DebugForm.h"
#include "gmtools/GmForm.h"
#include "platform/Signals.h"
#include "shell/Form1.h"
#include "shell/Form5.h"

int RunProgram(platform::Platform& platform) {
  platform::InstallCloseSignals(*platform.events);
  int status = 0;
  {
    TForm1 form(platform);
    try {
      form.FormCreate();
    } catch (const std::exception& e) {
      // The second failed start-up attempt: what exists stays in place and the loop still runs.
      form.HandleExcepts(e.what());
    }
    GmForm = std::make_unique<TGmForm>();
    Form5 = std::make_unique<TForm5>();
    DebugForm = std::make_unique<TDebugForm>();
    status = form.Run();
    DebugForm.reset();
    Form5.reset();
    GmForm.reset();
  }
  platform::StopCloseSignals();
  return status;
}
