#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/ResponseCallBackInterface.h"

namespace engine {
class LayerColor;
}
class KPButton;
class KPComponent;
class KPScrollView;
struct MailInfo;

// The mailbox: the mails the server keeps for the player, newest on top, each with a check box, its
// sender, date, title, read mark and attachment. Marked mails are taken from in one request or
// deleted after a prompt; a row opens the mail's content view.
class MailLayer : public GameUILayer, public ResponseCallBackInterface {
public:
    static constexpr const char* kCacheKey = "GetMailResponse";
    // Seconds a take-all waits for its answer before its button opens again.
    static constexpr float kReplyTimeout = 10.f;

    static MailLayer* create(int sceneId);
    bool initLayer(int sceneId);
    ~MailLayer() override;

    void setLayerVisible(bool visible);
    MailInfo* findMainInfoById(const std::string& mailId) const;
    void resetUI();

    void onClose(engine::Ref* sender);
    void onDelete(engine::Ref* sender);
    void onSelecetFullClicked(engine::Ref* sender);
    void onGetButtonClicked(engine::Ref* sender);
    void onReadClicked(engine::Ref* sender);
    void onMailSelected(engine::Ref* sender);
    void onItemInfo(engine::Ref* sender);
    void onScrollMoved(engine::Ref* sender);
    void onScrollEnd(engine::Ref* sender);
    void responseCallBack(Head* head, IMsgBody* body) override;

    const std::vector<MailInfo*>& getMails() const { return mails; }
    std::vector<std::string> markedIds() const;
    bool isTaking() const { return taking; }
    // Pages of the server's list shown, and how many it keeps (mails come a page at a time).
    int getPagesShown() const { return pagesShown; }
    int getPageCount() const { return pageCount; }
    // Asks for the next page when the list is scrolled to its end and one is left; true when asked.
    bool askNextPageAtEnd();

private:
    MailLayer() = default;
    const ScreenDeclaration* declaration() const override;
    void clearRows();
    void dropLaterPages();
    void onTakeTimeout(float);

    int sceneId = 0;
    engine::RefPtr<KPScrollView> list;
    std::vector<engine::RefPtr<KPComponent>> rows;
    std::vector<std::string> registered;
    std::vector<MailInfo*> mails;
    engine::Vec2 savedOffset;
    engine::RefPtr<engine::LayerColor> dim;
    bool scrolling = false;
    engine::RefPtr<KPButton> selectAll;
    int selectAllFlag = 0;
    bool taking = false;
    std::vector<std::string> takeAsked;
    int pagesShown = 1;
    int pageCount = 1;
    bool asking = false;  // a later page is asked for and not answered
    float rowStep = 100.f;
};

// The yes/no question before marked mails are deleted; from the content view it closes that view
// as well. When a mail still carries an untaken attachment, the question says so.
class MailPrompt : public GameUILayer, public ResponseCallBackInterface {
public:
    static MailPrompt* create(int sceneId, const std::vector<std::string>& mailIds, bool fromContent,
                              bool attachmentLeft = false);
    bool initLayer(int sceneId, const std::vector<std::string>& mailIds, bool fromContent, bool attachmentLeft);
    ~MailPrompt() override;

    void onYes(engine::Ref* sender);
    void onNo(engine::Ref* sender);
    void responseCallBack(Head* head, IMsgBody* body) override;

    static constexpr const char* kAttachmentQuestion = "选中的邮件里还有没领取的物品，确定删除吗？";

private:
    // Over the mail view as well as over the mailbox: more urgent than the view's own layout
    // (-5), so that nothing of the view reacts while the question is open.
    static constexpr int kModalPriority = -6;
    static constexpr int kLayoutPriority = -7;
    MailPrompt() : GameUILayer(kModalPriority) {}
    const ScreenDeclaration* declaration() const override;
    void close(bool refreshed);

    int sceneId = 0;
    std::vector<std::string> ids;
    bool fromContent = false;
    bool sent = false;
};
