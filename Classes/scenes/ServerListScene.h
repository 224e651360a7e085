#pragma once

#include <string>
#include <vector>

#include "app/GameScene.h"

class KPButton;
class KPComponent;
class KPScrollView;
struct ServerListResponse;
class UILayer;

// The server list screen, scene 32: one row per game server with its state; a tap chooses the
// server for the login screen.
class ServerListScene : public GameScene {
public:
    // Rows are named with this prefix and the server id, so that no server id can take the name
    // of one of the screen's own components.
    static constexpr const char* kRowPrefix = "server:";

    static ServerListScene* create(int sceneId);
    bool initScene(int sceneId) override;

    // Shows the entries, replacing the rows of an earlier list.
    void resetUI(const ServerListResponse& list);

    void onReturn(engine::Ref* sender);
    void onSelected(engine::Ref* sender);
    void onPressed(engine::Ref* sender);
    void onMoved(engine::Ref* point);
    void httpResponseCallBack(int tag, HttpResponseObject* reply) override;

    const std::vector<KPComponent*>& getRows() const { return rows; }
    KPButton* getHighlighted() const { return highlighted; }

protected:
    ServerListScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    void removeRows();

    KPScrollView* scroll = nullptr;
    std::vector<KPComponent*> rows;  // children of the scroll view
    KPButton* highlighted = nullptr;  // inside one of the rows
    bool moved = false;
    bool leaving = false;
};
