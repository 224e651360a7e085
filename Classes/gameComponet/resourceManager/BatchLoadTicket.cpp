/*
 * Hands a finished image load to the resource manager under the ticket's queue and name.
 */
#include "gameComponet/resourceManager/BatchLoadTicket.h"

#include "gameComponet/resourceManager/ResourceManager.h"

void BatchLoadTicket::loaded(engine::Ref* texture) {
    ResourceManager::shareResourceManager()->completeBatchLoad(queue, name, texture);
}
