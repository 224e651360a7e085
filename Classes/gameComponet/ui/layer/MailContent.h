#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace GameEvents {
struct TakeSuccessed;
}
class KPComponent;
class KPScrollView;
struct MailInfo;

// One mail over the mailbox: sender, title and text in a scrolling area and, while the mail still
// carries an item, the item's picture with a take button. The take waits for the answer about this
// mail; an answer about another mail does not mark this one.
class MailContent : public GameUILayer {
public:
    static constexpr float kReplyTimeout = 10.f;

    static MailContent* create(int sceneId, MailInfo* mail);
    bool initLayer(int sceneId, MailInfo* mail);
    ~MailContent() override;

    void onClose(engine::Ref* sender);
    void onTake(engine::Ref* sender);
    void onDelete(engine::Ref* sender);
    void onItemInfo(engine::Ref* sender);
    void onTakeSuccessed(const GameEvents::TakeSuccessed& event);

    const std::string& getMailId() const { return mailId; }
    bool isTaking() const { return taking; }
    bool isTaken() const { return taken; }

private:
    MailContent() : GameUILayer(-4) {}
    const ScreenDeclaration* declaration() const override;
    void onTakeTimeout(float);

    int sceneId = 0;
    engine::RefPtr<KPComponent> pressedTake;
    engine::RefPtr<KPScrollView> scroll;
    std::string mailId;
    engine::RefPtr<KPComponent> takenMark;
    bool attachmentLeft = false;
    bool taking = false;
    bool taken = false;
};
