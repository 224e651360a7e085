/*
 * Shows one role's figures in a declared layout. create runs initLayer, which builds the layout
 * from declaration, picks the role to show and copies its values into the labels. That role is the
 * one in the service's parked query answer if there is an answer, else the player's own. The
 * per-category rates come from a packed text that showCategories splits. The destructor removes
 * the parked answer, so it lasts no longer than the window.
 */
#include "gameComponet/ui/layer/roleStatus.h"

#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "app/TextPieces.h"
#include "engine/base/Color.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/messages/RoleItemMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {

const int kDimOpacity = 128;
const float kIconGap = 105.f;

using textpieces::readInt;
using textpieces::split;

}  // namespace

const ScreenDeclaration* roleStatus::declaration() const {
    // Built once on first use and shared by later windows; being static, the returned pointer
    // stays valid.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "roleStatus/status.json";
        d.touchPriority = kTouchPriority;
        d.shade = kDimOpacity;
        d.handlers = {released("closeButton", &roleStatus::onClose)};
        return d;
    }();
    return &declared;
}

roleStatus* roleStatus::create(int sceneId) {
    auto* window = new roleStatus();
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

roleStatus::~roleStatus() {
    Service::shareService()->removeResponseFromStack(kQueriedRoleKey);
}

// The product is widened to long long so that right * 100 cannot overflow an int. The division
// cuts the fraction: 2 right of 3 gives 200 / 3, shown as "66%".
std::string roleStatus::rateText(int right, int answered) {
    if (answered <= 0)
        return "0%";
    return std::to_string(static_cast<long long>(right) * 100 / answered) + "%";
}

// The entry holds answered before right, the reverse of rateText's arguments: "1,8,6" means 8
// answered and 6 right, so 600 / 8 gives "75%".
std::string roleStatus::getString(const std::vector<std::string>& entry) {
    long long answered = 0, right = 0;
    if (entry.size() < 3 || !readInt(entry[1], answered) || !readInt(entry[2], right) || answered <= 0)
        return "0%";
    return std::to_string(right * 100 / answered) + "%";
}

bool roleStatus::initLayer(int id) {
    sceneId = id;
    buildDeclared(sceneId);
    ui = getUILayer();

    // A queried player's answer wins over the own role, even when the server described nobody.
    // What is shown is copied into the labels now: a later answer may replace the parked one.
    const RoleInfo* shown = nullptr;
    // An answer without role data leaves shown null and leads to the empty window below, not to
    // the own role.
    if (auto* queried = dynamic_cast<RoleInfoQueryResponse*>(Service::shareService()->findResponseInStack(kQueriedRoleKey)))
        shown = queried->roleInfo.get();
    else
        shown = RoleInfoManager::getRoleInfo();

    if (!shown) {
        // Nobody to show: the layout's texts stay, the name stays empty and there is no figure.
        setLabel("nameLabel", "");
        return true;
    }
    showCategories(shown->classInfo);
    setLabel("questionAmountLabel", std::to_string(shown->answerCount));
    setLabel("nameLabel", shown->roleName);
    // With no right answers the label keeps the text the layout gave it.
    if (shown->answerRightCount > 0)
        setLabel("rightRateLabel", rateText(shown->answerRightCount, shown->answerCount));
    setLabel("answerIntegralLabel", std::to_string(shown->answerScore));
    setLabel("fightIntegralLabel", std::to_string(shown->fightScore));
    setLabel("achievementIntegralLabel", std::to_string(shown->achievementScore));

    if (KPComponent* panel = find<KPComponent>("rolePanel")) {
        RoleSprite* figure = PublicMethod::createRoleActionByType(sceneId, shown->roleType);
        const engine::Size size = panel->getContentSize();
        figure->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        panel->addChild(figure);
    }
    return true;
}

// Entries are separated by ';' and their fields by ',', as in "1,8,6;3,4,1", which sets earthLabel
// to "75%" and universeLabel to "25%". Empty entries, entries whose category is not a number and
// unknown categories are skipped, and their labels keep the layout's text.
void roleStatus::showCategories(const std::string& classInfo) {
    if (classInfo.empty())
        return;
    for (const std::string& text : split(classInfo, ';')) {
        if (text.empty())
            continue;
        const std::vector<std::string> entry = split(text, ',');
        long long category = 0;
        if (!readInt(entry[0], category))
            continue;
        switch (category) {
            case 1:
                setLabel("earthLabel", getString(entry));
                break;
            case 2:
                setLabel("matterLabel", getString(entry));
                // Comes after the new text is set, because the placing uses the value label's
                // width.
                placeBeside("matterLabel", "matterLabel_0", "Image_14");
                break;
            case 3:
                setLabel("universeLabel", getString(entry));
                placeBeside("universeLabel", "universeLabel_0", "Image_18");
                break;
            case 4:
                setLabel("lifeLabel", getString(entry));
                break;
            default:
                break;
        }
    }
}

void roleStatus::setLabel(const std::string& name, const std::string& text) {
    if (auto* label = find<KPLabel>(name))
        label->setText(text);
}

// With the value at x 400 and 60 wide, the caption goes to 340 and the icon to 235. Value and
// caption are both needed; a missing icon is just left out.
void roleStatus::placeBeside(const std::string& valueName, const std::string& captionName, const std::string& iconName) {
    KPComponent* value = find<KPComponent>(valueName);
    KPComponent* caption = find<KPComponent>(captionName);
    if (!value || !caption)
        return;
    caption->setPosition(engine::Vec2(value->getPositionX() - value->getSize().width, value->getPositionY()));
    if (KPComponent* icon = find<KPComponent>(iconName))
        icon->setPosition(engine::Vec2(caption->getPositionX() - kIconGap, caption->getPositionY()));
}

void roleStatus::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    // Stays the last step, because leaving the parent can destroy this window.
    removeFromParentAndCleanup(true);
}
