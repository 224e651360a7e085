#pragma once

#include <string>

#include "engine/base/Selectors.h"

#include "gameComponet/ui/parse/componet/KPImageView.h"

class UILayer;

namespace engine {
class Node;
}
class HttpResponseObject;
struct ServerListResponse;

// What the screens share in building themselves.
namespace screenparts {

// The screen's full picture from an image file, scaled to cover the window and standing on the
// visible origin's height; added to `parent` at `z`. Null (nothing added) when the file cannot be
// read.
KPImageView* addBackground(engine::Node* parent, const std::string& file, int sceneId, int z = 0);

// A black shade of the given opacity over the whole window, added to `parent` at `z`.
void addShade(engine::Node* parent, unsigned char opacity, int z);

// The screen's description file parsed at `priority` (an empty layer named `emptyName` when it
// cannot be read), taking touches, added to `parent`.
UILayer* addScreenLayer(engine::Node* parent, const std::string& file, int priority, const std::string& emptyName);

// The bar with the return button ("smallTollgate/return.json") over the screen at `z`, its button
// released calling `selector` on `target`. Null (nothing added) when the file cannot be read.
UILayer* addReturnBar(engine::Node* parent, engine::Ref* target, engine::SEL_CallFuncO selector, int z = 1);

// A server list reply of the HTTP tag for it, kept in the reply cache under "SERVER_LIST" (once
// per reply); null for any other reply.
ServerListResponse* keepServerList(int tag, HttpResponseObject* reply);

}  // namespace screenparts
