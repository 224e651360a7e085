/*
 * Makes the target node visible on update, whatever the progress value; without a target it does
 * nothing.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    Show* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (target_)
        target_->setVisible(true);
}

}  // namespace engine
