#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Selectors.h"
#include "scenes/TextFieldGroup.h"

class KPComponent;
class KPScrollView;
class UILayer;
struct FriendInfo;
namespace engine {
class Ref;
}

// What the friend pages' rows share: the online label, the head picture and the names and data
// of the row's buttons.
namespace friendrows {

constexpr const char* kOnlineText = "在线";
// Shown for a role type without a picture of its own.
constexpr const char* kFallbackHead = "fr_head_unknown.png";

// The small head frame of the role type, or the fallback when the type has none.
std::string smallHead(int roleType);
std::string bigHead(int roleType);
// "在线" in green when online is 1, else empty.
void showStatus(KPComponent* row, const std::string& labelName, int online);
// The small head centred in the row's panel, grey unless online is 1.
void showHead(KPComponent* panel, int roleType, int online);
// Names the row's component prefix + roleId, gives it the texts, limits its touches to the list
// and binds its release to the handler.
KPComponent* bindButton(UILayer* ui, KPScrollView* list, KPComponent* row, const std::string& component,
                        const std::string& prefix, const FriendInfo& player, engine::Ref* target,
                        engine::SEL_CallFuncO handler);
// The first user text of a tapped row button, "" when it carries none.
std::string firstText(engine::Ref* sender);
// The role a tapped row button names, "" while the list is being dragged or when it names none.
std::string tappedRole(engine::Ref* sender, bool dragging);

// The components of a page's row template that show the player's name, status and head.
struct RowParts {
    const char* name;
    const char* status;
    const char* head;
    // The first button right of the name: a long name is cut before it.
    const char* nameLimit;
};
// A visible clone of the template for the player, named by its role id, filled in and placed at
// `at` in the list; null when the template cannot be cloned.
KPComponent* placeRow(KPComponent* templ, KPScrollView* list, const RowParts& parts, const FriendInfo& player,
                      const engine::Vec2& at);

}  // namespace friendrows

// A text-field group whose fields never hold more than `maxBytes` bytes: each insertion is cut,
// at a character boundary, to what still fits, so one commit of a long text cannot overflow.
class CappedTextFields : public TextFieldGroup {
public:
    explicit CappedTextFields(std::size_t maxBytes) : maxBytes(maxBytes) {}
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) override;
    // The longest prefix of the text of at most `bytes` bytes that ends on a UTF-8 boundary.
    static std::string cut(const std::string& text, std::size_t bytes);

private:
    std::size_t maxBytes;
};
