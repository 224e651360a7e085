#pragma once

#include <string>

#include "gameComponet/ui/parse/componet/KPImageView.h"

namespace engine {
class Node;
}
class HttpResponseObject;
struct ServerListResponse;

// What the entry screens share in building themselves.
namespace screenparts {

// The screen's full picture from an image file, scaled to cover the window and standing on the
// visible origin's height; added to `parent`. Null (nothing added) when the file cannot be read.
KPImageView* addBackground(engine::Node* parent, const std::string& file, int sceneId);

// A server list reply of the HTTP tag for it, kept in the reply cache under "SERVER_LIST" (once
// per reply); null for any other reply.
ServerListResponse* keepServerList(int tag, HttpResponseObject* reply);

}  // namespace screenparts
