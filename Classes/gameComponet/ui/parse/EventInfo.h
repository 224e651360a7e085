#pragma once

// A handler bound to a component name on a UI layer: the target (not retained) and the member it
// calls with the component. The bus's listener record serves.
#include "app/KPEvent.h"
