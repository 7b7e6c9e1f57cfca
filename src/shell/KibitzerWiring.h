#pragma once

class TForm1;
class TSe_Component;

// The victory and defeat condition text: made at start-up (no window of its own) and shown by the
// fight's system bar.
TSe_Component* BuildKibitzer(TForm1& Form);
void FreeKibitzer();
