#pragma once

#include <string>

#include "app/GameScene.h"

class KPButton;
class KPComponent;
class KPTextField;
class RoleSprite;
struct CreateRoleResponse;
struct ErrorNotify;
class UILayer;

// The role creation screen, scene 24: one of four role types with its figure and introduction
// card, a name, and the creation over the game socket; the server's enter-scene push then leads
// to the hub.
class CreateRoleScene : public GameScene {
public:
    // A name takes no more text once its measure (a one-byte character 1, any other 2) is above this.
    static constexpr int kNameMeasureLimit = 9;
    // How long a refusal waits for the server's own error notice before saying so itself.
    static constexpr float kRefusalNoticeWait = 0.5f;
    // How long a creation waits for the server's answer before the button comes back.
    static constexpr float kReplyWait = 10.f;

    static CreateRoleScene* create(int sceneId);
    bool initScene(int sceneId) override;

    static int nameMeasure(const std::string& text);

    void onCreate(engine::Ref* sender);
    void onRoleSelected(engine::Ref* sender);
    void onReturn(engine::Ref* sender);
    void refusalNotice(float dt);
    void replyTimedOut(float dt);

    int getRoleType() const { return roleType; }
    KPButton* getSelectedButton() const { return selectedButton; }
    RoleSprite* getFigure() const { return figure; }
    KPComponent* getIntroduction() const { return introduction; }
    KPTextField* getNameField() const { return nameField; }
    KPButton* getCreateButton() const { return createButton; }

protected:
    CreateRoleScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    void onCreateReply(CreateRoleResponse& reply);
    void onErrorNotice(ErrorNotify& notice);
    void setCreating(bool creating);

    KPTextField* nameField = nullptr;
    KPButton* createButton = nullptr;
    engine::Vec2 rolePoint;
    engine::Vec2 introducePoint;
    KPButton* selectedButton = nullptr;
    int roleType = 0;
    RoleSprite* figure = nullptr;       // a child of the UI layer while set
    KPComponent* introduction = nullptr;  // likewise
    bool creating = false;      // a request is on its way
    bool noticeSeen = false;    // the server sent its error notice since the request
    bool leaving = false;
};
