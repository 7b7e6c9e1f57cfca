#pragma once
#include <memory>

// The hidden game-master form, auto-created after the main form.
class TGmForm {};

inline std::unique_ptr<TGmForm> GmForm;
