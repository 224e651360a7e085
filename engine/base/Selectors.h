#pragma once

namespace engine {

class Ref;
class Node;

// Member-function selectors used by timers, call-back actions and observers. Every target derives from Ref;
// the casting macros turn a pointer to a member of a subclass into the base selector type.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

}  // namespace engine

#define ENGINE_SCHEDULE(fn) static_cast<::engine::SEL_SCHEDULE>(&fn)
#define ENGINE_CALLFUNC(fn) static_cast<::engine::SEL_CallFunc>(&fn)
#define ENGINE_CALLFUNC_N(fn) static_cast<::engine::SEL_CallFuncN>(&fn)
#define ENGINE_CALLFUNC_ND(fn) static_cast<::engine::SEL_CallFuncND>(&fn)
#define ENGINE_CALLFUNC_O(fn) static_cast<::engine::SEL_CallFuncO>(&fn)
