/*
 * Builds an autoreleased waiter record, so a caller that keeps it must retain it.
 */
#include "gameComponet/resourceManager/CallBackInfo.h"

CallBackInfo* CallBackInfo::create(engine::Ref* target, engine::SEL_CallFuncO selector) {
    CallBackInfo* info = new CallBackInfo();
    info->target = target;
    info->selector = selector;
    info->autorelease();
    return info;
}
