/*
 * Shows the help topics as a scrolling list and opens the text of a tapped one in a second window.
 * HelpUILayer clones one row per topic, stores the topic id on it and registers its press and
 * release by row name. A press clears the moved flag, a scroll sets it, and the release opens the
 * details only if it is still clear. HelpDetailsLayer looks the topic up by that id and moves its
 * text label into a scroll view. Both windows place the same teacher figure through addTeacher.
 */
#include "gameComponet/ui/layer/HelpUILayer.h"

#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/HelpTemplate.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace {

const int kTeacherRole = 5;
const int kTextWidth = 400;
const int kTextSize = 20;
const int kDetailsZ = 100;

// Works for a cloned row as well as for the whole layout, so the same label name can be looked up
// inside one row only.
template <class Holder>
void setLabel(Holder* holder, const std::string& name, const std::string& text) {
    if (auto* label = uifind::required<KPLabel>(holder, name, "help"))
        label->setText(text);
}

}  // namespace

const ScreenDeclaration* HelpUILayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "help/list.json";
        d.touchPriority = kUITouchPriority;
        d.handlers = {released("closeButton", &HelpUILayer::onClose)};
        return d;
    }();
    return &declared;
}

HelpUILayer* HelpUILayer::create(int sceneId) {
    auto* window = new HelpUILayer();
    // init must succeed before initLayer builds onto the layer; if either fails, the window is not
    // handed out.
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

void HelpUILayer::addTeacher(UILayer* ui, int sceneId) {
    KPComponent* stage = ui ? ui->find<KPComponent>("teacherPanel") : nullptr;
    if (!stage || !stage->getParent())
        return;
    RoleSprite* teacher = RoleSprite::create(sceneId, kTeacherRole);
    teacher->standin();
    teacher->setScale(1.0f);
    teacher->setFlpx(true);
    const engine::Vec2 at = stage->getPosition();
    // Half the panel's width is added to its x and y is kept: a panel at (100, 50) that is 200
    // wide puts the teacher at (200, 50). The point is in the coordinates of the panel's parent,
    // which is why the teacher is added there and not to the panel.
    teacher->setPoint(engine::Vec2(at.x + stage->getContentSize().width / 2, at.y));
    stage->getParent()->addChild(teacher);
}

bool HelpUILayer::initLayer(int id) {
    sceneId = id;
    moved = false;
    buildDeclared(sceneId);
    // The layout exists only after buildDeclared, and resetUI needs both ui and scroll, so this
    // order must be kept.
    ui = getUILayer();
    scroll = find<KPScrollView>("ScrollView");
    if (scroll) {
        scroll->resetScrollSize();
        scroll->setClipAble(true);
        scroll->registerMoveEnvent(this, ENGINE_CALLFUNC_O(HelpUILayer::onMoved));
    }
    resetUI();
    addTeacher(ui, sceneId);
    return true;
}

void HelpUILayer::resetUI() {
    KPComponent* templateRow = find<KPComponent>("listPanel");
    if (!templateRow || !scroll)
        return;
    templateRow->setVisible(false);
    // The rows follow each other without a gap, one template height apart.
    const float step = templateRow->getContentSize().height;
    const std::vector<HelpTemplate*> topics = DateTemplate::shareDateTemplate()->findAllHelpTemplate();
    int index = 0;
    for (HelpTemplate* topic : topics) {
        if (!topic)
            continue;
        KPComponent* row = templateRow->clone();
        if (!row)
            continue;
        // The index grows only when a row was made, so an empty topic or a failed clone leaves no
        // gap in the names or the positions. The first row is "1", the second "2".
        const std::string name = std::to_string(index + 1);
        row->setName(name);
        // The row carries the topic id, because its name is only a place in the list and says
        // nothing about the topic.
        row->userTexts = {topic->id};
        row->setVisible(true);
        setLabel(row, "titleLabel", topic->title);
        // y falls as the index grows: with the template at y 400 and a height of 60, the third row
        // (index 2) lies at 280.
        row->setPosition(templateRow->getOriginalPosition() - engine::Vec2(0, static_cast<float>(index) * step));
        scroll->addChild(row, 0, 0);
        row->setParentScroll(scroll);
        ui->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(HelpUILayer::onSelected));
        ui->registerPressedEvent(name, this, ENGINE_CALLFUNC_O(HelpUILayer::onPressed));
        ++index;
    }
}

void HelpUILayer::onPressed(engine::Ref*) {
    // Each press starts afresh; without this, one scroll would block all later taps.
    moved = false;
}

void HelpUILayer::onMoved(engine::Ref*) {
    moved = true;
}

void HelpUILayer::onSelected(engine::Ref* sender) {
    auto* row = dynamic_cast<KPComponent*>(sender);
    // The flag is still set when a drag ends on a row, so that release opens nothing and plays no
    // sound.
    if (moved || !row || row->userTexts.empty())
        return;
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    // The details become a child of the list window, drawn above its rows, and so go away with it
    // when the list is closed.
    if (HelpDetailsLayer* details = HelpDetailsLayer::create(sceneId, row->userTexts[0]))
        addChild(details, kDetailsZ);
}

void HelpUILayer::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}

HelpDetailsLayer* HelpDetailsLayer::create(int sceneId, const std::string& topicId) {
    // A topic without a row still opens, with an empty title and text.
    const HelpTemplate* topic = DateTemplate::shareDateTemplate()->findAllHelpTemplate(topicId);
    if (!topic)
        engine::logWarning("help: no topic %s", topicId.c_str());
    auto* window = new HelpDetailsLayer();
    return engine::autoreleasedIfInitialised(
        window, window->init() && window->initLayer(sceneId, topic ? topic->title : std::string(),
                                                     topic ? topic->body : std::string()));
}

const ScreenDeclaration* HelpDetailsLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "help/conment.json";
        d.touchPriority = kUITouchPriority;
        // A tap on the close button of the uppermost details window must not close the ones
        // stacked beneath it as well (their buttons lie at the same place).
        d.swallowTouches = true;
        d.handlers = {released("closeButton", &HelpDetailsLayer::onClose)};
        return d;
    }();
    return &declared;
}

bool HelpDetailsLayer::initLayer(int sceneId, const std::string& title, const std::string& text) {
    buildDeclared(sceneId);
    ui = getUILayer();
    // Only the close button has a handler in this window's declaration, so the layout's confirm
    // button is hidden. A layout without one is accepted quietly.
    if (KPComponent* confirm = findOptional<KPComponent>("confirmButton"))
        confirm->setVisible(false);
    auto* scroll = find<KPScrollView>("ScrollView");
    if (scroll) {
        scroll->resetScrollSize();
        scroll->setClipAble(true);
    }
    setLabel(ui, "titleLabel", title);
    // Held while it moves from the layout into the scroll view.
    if (engine::RefPtr<KPLabelColor> body = find<KPLabelColor>("conmentLabel")) {
        // Removed without cleanup, because the label is used again: it only changes its parent.
        body->removeFromParentAndCleanup(false);
        // The layout's own text is cleared first, as the topic's text is appended to what the
        // label holds. The width is set before the append as well.
        body->setText("", 1);
        body->setWidth(kTextWidth);
        body->appendLabel2(text, kTextSize, "Helvetica-Bold", engine::Color3B(255, 255, 255));
        if (scroll)
            scroll->addChild(body.get(), 0, 0);
    }
    HelpUILayer::addTeacher(ui, sceneId);
    return true;
}

void HelpDetailsLayer::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    // Removes this window alone; a help list that opened it stays, ready for the next topic.
    removeFromParentAndCleanup(true);
}
