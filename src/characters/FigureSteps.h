#pragma once
// The shared steps of figures and scene effects live with the runtime helpers.
#include "runtime/SceneSteps.h"
