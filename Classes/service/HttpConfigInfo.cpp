/*
 * Hands out the configuration addresses held by the current game context.
 */
#include "service/HttpConfigInfo.h"

#include "app/GameContext.h"

HttpConfigInfo* HttpConfigInfo::shareHttpConfigInfo() {
    return GameContext::current().httpConfigInfo();
}
