/*
 * Brackets the normal node visit with a push and a pop on the renderer's scissor stack, so what is
 * drawn in between is cut to the region.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    auto* c = new ClippingNode();
    return autoreleasedIfInitialised(c, c->init());
}

ClippingNode* ClippingNode::create(const Rect& clippingRegion) {
    ClippingNode* c = create();
    if (c)
        c->setClippingRegion(clippingRegion);
    return c;
}

void ClippingNode::setClippingRegion(const Rect& region) {
    region_ = region;
    regionSet_ = true;
}

Rect ClippingNode::getClippingRegion() const {
    return regionSet_ ? region_ : Rect(Vec2::ZERO, contentSize_);
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentWorld) {
    if (!renderer || !clippingEnabled_ || !visible_) {
        Node::visit(renderer, parentWorld);
        return;
    }
    // The region is in this node's space, so its own transform goes on top of the parent's;
    // Node::visit still gets parentWorld.
    AffineTransform world = nodeToParentTransform().concat(parentWorld);
    renderer->pushScissor(world.apply(getClippingRegion()));
    Node::visit(renderer, parentWorld);
    renderer->popScissor();
}

}  // namespace engine
