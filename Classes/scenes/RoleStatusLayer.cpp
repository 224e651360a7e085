/*
 * Builds the statistics panel of one role over a darkened window. initLayer parses the layout,
 * picks the role, splits its classInfo into per-category rates and writes the texts through
 * setText, skipping components the layout lacks. The role is borrowed, not owned: for a looked-up
 * player it belongs to the cached reply, which the destructor removes, so a pointer from
 * getShownRole must not outlive the layer.
 */
#include "scenes/RoleStatusLayer.h"

#include "app/LeadingInt.h"
#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/messages/RoleItemMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {
const char* const kSheet = "roleStatus/roleStatus.plist";
const char* const kLayout = "roleStatus/status.json";
const char* const kQueried = "GetFriendInfoResponse";
}  // namespace

RoleStatusLayer* RoleStatusLayer::create(int sceneId) {
    auto* layer = new RoleStatusLayer();
    if (!layer->initLayer(sceneId)) {
        delete layer;
        return nullptr;
    }
    // The layer is autoreleased, so the caller has to add it to a parent to keep it; a failed
    // set-up is deleted above and gives null.
    layer->autorelease();
    return layer;
}

std::string RoleStatusLayer::rate(int right, int answered) {
    if (answered <= 0)
        return "0%";
    // Widened before the multiplication, since an int would overflow above about 21 million right
    // answers. 1 of 3 gives 100 / 3, cut to "33%".
    return std::to_string(static_cast<long long>(right) * 100 / answered) + "%";
}

std::string RoleStatusLayer::getString(const std::vector<std::string>& entry) {
    if (entry.size() < 3)
        return "0%";
    return rate(leadingInt(entry[2]), leadingInt(entry[1]));
}

bool RoleStatusLayer::initLayer(int id) {
    if (!GameUILayer::init())
        return false;
    sceneId = id;
    engine::Layer* container = engine::Layer::create();
    addChild(container);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Half-transparent black; order -1 keeps it beneath the panel.
    container->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), window.width, window.height), -1);
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, kSheet, true);
    ui = UIParser::shareUIParser()->parseUIWithFile(kLayout, 6);
    // Without a layout the layer still counts as built, but it stops here because everything below
    // uses ui.
    if (!ui)
        return true;
    ui->addTocuhListener(kTouchPriority, false);
    container->addChild(ui);
    ui->registerReleasedEvent("closeButton", this, ENGINE_CALLFUNC_O(RoleStatusLayer::onClose));

    // The cast gives null both for no cached reply and for one of another type, and either way the
    // player's own role is shown.
    auto* queried = dynamic_cast<RoleInfoQueryResponse*>(Service::shareService()->findResponseInStack(kQueried));
    shown = queried ? queried->roleInfo.get() : RoleInfoManager::getRoleInfo();
    // A looked-up player without a role record, or no own role yet: the layout's texts stay.
    if (!shown)
        return true;

    // Entries are parted by semicolons and their values by commas: "1,40,30;2,10,5" puts "75%" in
    // earthLabel and "50%" in matterLabel.
    for (const std::string& text : PublicMethod::splite(shown->classInfo, ';')) {
        const std::vector<std::string> entry = PublicMethod::splite(text, ',');
        // An empty piece, such as one after a closing semicolon, has no category to read.
        if (entry.empty() || entry[0].empty())
            continue;
        switch (leadingInt(entry[0])) {
            case 1:
                setText("earthLabel", getString(entry));
                break;
            case 2:
                setText("matterLabel", getString(entry));
                // Placed after the text is set, because the caption's place depends on the label's
                // width.
                placeCaption("matterLabel", "matterLabel_0", "Image_14");
                break;
            case 3:
                setText("universeLabel", getString(entry));
                placeCaption("universeLabel", "universeLabel_0", "Image_18");
                break;
            case 4:
                setText("lifeLabel", getString(entry));
                break;
            default:
                break;
        }
    }
    setText("questionAmountLabel", std::to_string(shown->answerCount));
    setText("nameLabel", shown->roleName);
    // With no right answers the label keeps the layout's own text.
    if (shown->answerRightCount > 0)
        setText("rightRateLabel", rate(shown->answerRightCount, shown->answerCount));
    setText("answerIntegralLabel", std::to_string(shown->answerScore));
    setText("fightIntegralLabel", std::to_string(shown->fightScore));
    setText("achievementIntegralLabel", std::to_string(shown->achievementScore));
    if (KPComponent* panel = ui->getComponentByName("rolePanel")) {
        RoleSprite* figure = PublicMethod::createRoleActionByType(sceneId, shown->roleType);
        if (figure) {
            figure->setScale(1.4f);
            const engine::Size size = panel->getContentSize();
            figure->setPoint(engine::Vec2(size.width / 2, size.height / 2));
            panel->addChild(figure);
        }
    }
    return true;
}

// Dropping the cached look-up lets the next panel show the player's own role unless another player
// is looked up first.
RoleStatusLayer::~RoleStatusLayer() { Service::shareService()->removeResponseFromStack(kQueried); }

void RoleStatusLayer::setText(const std::string& component, const std::string& text) {
    // The cast also turns a missing component into null, so a name that is absent or no label is
    // passed over.
    if (auto* label = dynamic_cast<KPLabel*>(ui->getComponentByName(component)))
        label->setText(text);
}

void RoleStatusLayer::placeCaption(const char* labelName, const char* captionName, const char* iconName) {
    KPComponent* label = ui->getComponentByName(labelName);
    KPComponent* caption = ui->getComponentByName(captionName);
    KPComponent* icon = ui->getComponentByName(iconName);
    if (!label || !caption)
        return;
    // A label at x 300 that is 40 wide puts the caption at 260 and the icon at 155, all on the
    // label's height.
    caption->setPosition(engine::Vec2(label->getPosition().x - label->getSize().width, label->getPosition().y));
    if (icon)
        icon->setPosition(engine::Vec2(caption->getPosition().x - 105, caption->getPosition().y));
}

void RoleStatusLayer::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    // Removal may destroy this layer, so no member may be touched after it.
    removeFromParentAndCleanup(true);
}
