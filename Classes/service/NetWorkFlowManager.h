#pragma once

// The network-wait state: the steps after a heartbeat time-out, and 10 while the network-error
// box is open (then the game update runs neither the watchdog nor the dispatch).
class NetWorkFlowManager {
public:
    static NetWorkFlowManager* shareNetWorkFlowManager();

    void initFlow() { flowState = 0; }
    // -4 fires "show_load" and becomes -5; -2 fires "load_close" and becomes -3; -1 becomes -2.
    void update(float dt);
    void setNetWorkStateError(int state) { flowState = state; }
    void setNetWorkStateOk() { flowState = 0; }
    int getState() const { return flowState; }
    bool isShowing() const { return flowState == 10; }

private:
    friend class GameContext;
    NetWorkFlowManager() = default;
    int flowState = 0;
};
