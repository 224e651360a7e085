#pragma once

// A component's handler of a UI event (only "touch_end_event" is used): its target is not retained,
// so a target withdraws itself (UILayerManager::unregistEvent) before it goes. The bus's listener
// record serves.
#include "app/KPEvent.h"
