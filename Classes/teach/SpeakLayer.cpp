/*
 * Shows a step's speech in a left or right layout and slides it in and out. The box is widened
 * first, because its growth decides how far the two labels move; the text and speaker are filled
 * in, and the finished layout is then lowered and run up into place. A touch leads to leave, whose
 * slide ends in onLeft, and only there is the step reported.
 */
#include "teach/SpeakLayer.h"
#include "scenes/ScreenParts.h"

#include "app/PublicMethod.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Color.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "service/RoleInfoManager.h"

namespace {

const int kTextWidth = 450;
const int kFontSize = 30;
const int kTeacherRole = 5;
const float kPlayerScale = 0.8f;
const engine::Color3B kTextColor(255, 255, 255);
const engine::Color3B kNameColor(255, 187, 70);

}  // namespace

SpeakLayer* SpeakLayer::create(int sceneId) {
    const TeachTemplate* current = currentStep();
    return current ? start(new SpeakLayer(), *current, sceneId) : nullptr;
}

std::string SpeakLayer::speechText(const std::string& text, const std::string& roleName) {
    static const std::string kName = "[name]";
    std::string out = text;
    const std::string::size_type at = out.find(kName);
    // "Hi [name], [name]!" with the role name Kai becomes "Hi Kai, [name]!"; text without the mark
    // passes unchanged.
    if (at != std::string::npos)
        out.replace(at, kName.size(), roleName);
    return out;
}

bool SpeakLayer::initLayer(int sceneId) {
    // Column 11 is the side: 0 the left layout, anything else the right one.
    right = step.speaker != 0;
    const char* file = right ? "teach/newPlayDirectRight.json" : "teach/newPlayDirectLeft.json";
    screenparts::loadSheetsOf(sceneId, file);
    ui = UIParser::shareUIParser()->parseUIWithFile(file, right ? align::kRightBottom : align::kLeftBottom);
    addChild(ui);

    // The box spans a wide screen's whole width; on a narrow one it keeps its size.
    if (auto* box = ui->find<KPComponent>("Image_1")) {
        const float width = box->getSize().width;
        // A box 960 wide on a visible width of 1200 gives ratio 1.25 and growth 960 * 0.25 = 240.
        // A zero width takes ratio 1, which avoids the division and leaves the box alone.
        const float ratio = width > 0 ? VisibleRect::getVisibleSize().width / width : 1.f;
        if (ratio > 1) {
            // The negative scale keeps the right layout's box mirrored while it is stretched.
            box->setScaleX(right ? -ratio : ratio);
            growth = width * (ratio - 1);
        }
    }
    if (auto* text = ui->find<KPLabelColor>("Label_2")) {
        text->setWidth(kTextWidth);
        text->setText("", 1);
        text->setZOrder(zorder::kRaisedLabel);
        text->appendLabel2(speechText(step.speech, RoleInfoManager::getRoleName()), kFontSize, "Helvetica-Bold",
                           kTextColor);
    }
    placeSpeaker(sceneId);

    // Scaling the box does not move the labels, so they are shifted by hand: with a growth of 240,
    // 240 to the right in the left layout and 240 to the left in the right one.
    const float shift = right ? -growth : growth;
    for (const char* name : {"Label_2", "nameLabel"})
        if (auto* label = ui->find<KPComponent>(name))
            label->setPosition(label->getPosition() + engine::Vec2(shift, 0));

    // Lowered by the same distance the action then raises it, so the layout ends exactly where the
    // parser placed it.
    ui->setPosition(ui->getPosition() - engine::Vec2(0, kSlide));
    ui->runAction(engine::MoveBy::create(kSlideTime, engine::Vec2(0, kSlide)));
    return true;
}

void SpeakLayer::placeSpeaker(int sceneId) {
    auto* name = ui->find<KPLabelColor>("nameLabel");
    if (name) {
        name->setText("", 1);
        name->setZOrder(zorder::kRaisedLabel);
    }
    std::string speaker = kTeacherName;
    // Speaker -1 has the teacher's name but no figure, and initLayer gives it the right layout
    // since it is not 0. For other speakers showTeacherName picks the teacher's figure, or else
    // the player's own role, scaled down and under the role's name.
    if (step.speaker != -1) {
        if (step.showTeacherName != 0) {
            figure = PublicMethod::createRoleActionByType(sceneId, kTeacherRole);
        } else {
            figure = PublicMethod::createRoleActionByType(sceneId, RoleInfoManager::getRoleType());
            figure->setScale(kPlayerScale);
            speaker = RoleInfoManager::getRoleName();
        }
    }
    if (name)
        name->appendLabel2(speaker + ":", kFontSize, "Helvetica-Bold", kNameColor);
    if (!figure)
        return;
    if (!right)
        figure->setFlpx(true);
    addChild(figure, zorder::kOverlayFigure);
    // Half the width keeps the figure against the screen edge: one 200 wide goes to x 860 on the
    // right or 100 on the left, before the VisibleRect offset. It then starts kSlide further out
    // and runs back in.
    const float width = figure->getTextureRect().size.width;
    if (right) {
        figure->setPoint(engine::Vec2(960 - width / 2, 0) + VisibleRect::subRightBottom());
        figure->setPosition(figure->getPosition() + engine::Vec2(kSlide, 0));
        figure->runAction(engine::MoveBy::create(kSlideTime, engine::Vec2(-kSlide, 0)));
    } else {
        figure->setPoint(engine::Vec2(width / 2, 0) + VisibleRect::subLeftBottom());
        figure->setPosition(figure->getPosition() - engine::Vec2(kSlide, 0));
        figure->runAction(engine::MoveBy::create(kSlideTime, engine::Vec2(kSlide, 0)));
    }
}

bool SpeakLayer::leave() {
    // A second slide would push the layout further down and report again, so only the first call
    // gets through.
    if (leaving || hasFinished())
        return false;
    leaving = true;
    // The report hangs on the layout's slide alone, so a speech without a figure finishes in the
    // same way.
    ui->runAction(engine::Sequence::createWithTwoActions(engine::MoveBy::create(kSlideTime, engine::Vec2(0, -kSlide)),
                                                         engine::CallFunc::create(this, ENGINE_CALLFUNC(SpeakLayer::onLeft))));
    if (figure)
        figure->runAction(engine::MoveBy::create(kSlideTime, engine::Vec2(right ? kSlide : -kSlide, 0)));
    return true;
}

void SpeakLayer::onLeft() {
    // Runs once per overlay, as leave starts only one such sequence.
    onNext(this);
}

bool SpeakLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    leave();
    return true;
}
