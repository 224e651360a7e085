#pragma once

#include <memory>
#include <string>

#include "app/ScreenDeclaration.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"
#include "scenes/TextFieldGroup.h"

#include "gameComponet/ui/parse/componet/KPImageView.h"

class KeyboardLift;
class UILayer;

namespace engine {
class Node;
}
class HttpResponseObject;
struct ServerListResponse;

// What a ScreenDeclaration built on one screen or window, kept so that its base can undo all of it in
// one place. Built once, at set-up.
class ScreenParts {
public:
    ScreenParts();
    ScreenParts(const ScreenParts&) = delete;
    ScreenParts& operator=(const ScreenParts&) = delete;
    ~ScreenParts();

    // Builds what the declaration names as children of `host`, binding the handlers to `target`;
    // the sheets are registered under the scene id, which releases them with the screen.
    void build(engine::Node* host, engine::Ref* target, int sceneId, const ScreenDeclaration& declaration);
    // Unbinds every handler and the text fields, stops the lift; the children go with their host.
    void undo();

    // The layout of the declared description file (null when none is declared).
    UILayer* layout() const { return ui.get(); }
    UILayer* returnBar() const { return back.get(); }
    // Where the background and the layout stand: the sliding container, or the host.
    engine::Node* content() const { return container ? container.get() : host; }
    KeyboardLift* keyboardLift() const { return lift.get(); }
    TextFieldGroup& textFields() { return fields; }

private:
    engine::Node* host = nullptr;
    engine::RefPtr<engine::Node> container;
    engine::RefPtr<UILayer> ui;
    engine::RefPtr<UILayer> back;
    std::unique_ptr<KeyboardLift> lift;
    TextFieldGroup fields;
};

// What the screens share in building themselves.
namespace screenparts {

// A tollgate's earned stars in a row from the origin to the right, as the maps show them over it;
// `starWidth` gets one star's width (0 with no star) for centring the row.
engine::Node* starRow(int stars, float& starWidth);

// The description file's sheets as the pack lists them, registered under the scene id and loaded.
void loadSheetsOf(int sceneId, const std::string& file);

// The screen's full picture from an image file, scaled to cover the window and standing on the
// visible origin's height; added to `parent` at `z`. Null (nothing added) when the file cannot be
// read.
KPImageView* addBackground(engine::Node* parent, const std::string& file, int sceneId, int z = zorder::kContent,
                           bool onVisibleOrigin = true);

// A black shade of the given opacity over the whole window, added to `parent` at `z`.
void addShade(engine::Node* parent, unsigned char opacity, int z);

// The screen's description file parsed at `priority` (an empty layer named `emptyName` when it
// cannot be read), taking touches, added to `parent`.
UILayer* addScreenLayer(engine::Node* parent, const std::string& file, int priority, const std::string& emptyName);

// The bar with the return button ("smallTollgate/return.json") over the screen at `z`, its button
// released calling `selector` on `target`. Null (nothing added) when the file cannot be read.
UILayer* addReturnBar(engine::Node* parent, engine::Ref* target, engine::SEL_CallFuncO selector,
                      int z = zorder::kReturnBar);

// A server list reply of the HTTP tag for it, kept in the reply cache under "SERVER_LIST" (once
// per reply); null for any other reply.
ServerListResponse* keepServerList(int tag, HttpResponseObject* reply);

// Where the first of `count` answer panels stands so the row is centred on the layout's A, B and
// C panels: one between B and C, two from B, three half a panel left of that middle, four from A.
engine::Vec2 answerRowStart(KPComponent* a, KPComponent* b, KPComponent* c, int count);

}  // namespace screenparts
