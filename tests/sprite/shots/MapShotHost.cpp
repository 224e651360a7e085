// map_shots: the host around one view of the pack's maps, figures or ice effect, chosen by
// QG_MAPSHOT_VIEW ("hub", "chain", "figures" or "ice"). Screenshot tests run it headless.
#include <cstdlib>
#include <string>

#include "ScreenHost.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "gameComponet/effect/Effect.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/KPScene.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/sprite/SceneNode.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmature.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/parse/VisibleRect.h"

namespace {

// The hub, chain and ice views call this before anything else, since frameSprite() and frames()
// find pictures by name and a sheet has to be loaded before its names can be found.
void sheet(int scene, const std::string& plist) {
    ResourceManager::shareResourceManager()->loadTmpPlistFile(scene, plist, true);
}

// Returns null, with a log line, when the frame cache has no such name; each caller then leaves
// that sprite out and the rest of the view is still drawn.
engine::Sprite* frameSprite(const std::string& frame) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    if (!s)
        engine::logWarning("map_shots: no sprite frame %s", frame.c_str());
    return s;
}

engine::Animation* frames(const std::string& prefix, int first, int last, float delay) {
    engine::Animation* animation = engine::Animation::create();
    // Both ends are included, and a number without a frame is skipped without a log line, so the
    // cycle gets shorter rather than showing a gap. A full 1 to 4 at 0.2 s per frame makes a cycle
    // of 0.8 s.
    for (int i = first; i <= last; ++i)
        if (engine::SpriteFrame* f =
                engine::SpriteFrameCache::getInstance()->spriteFrameByName(prefix + std::to_string(i) + ".png"))
            animation->addSpriteFrame(f);
    animation->setDelayPerUnit(delay);
    return animation;
}

// The hub as its screen shows it: centred, guest play (every building but "b2" grey), "b2" pressed
// with its glow, the birds and the boat on their paths.
engine::Node* hubView() {
    for (const char* s : {"build/d_datenxuetang.plist", "bird1/bird1.plist", "bird2/bird2.plist", "bird3/bird3.plist",
                          "fanchuan/fanchuan.plist"})
        sheet(1, s);
    engine::Layer* container = engine::Layer::create();
    KPScene* map = KPScene::create("mainTower.json", 1);
    if (!map)
        return container;
    container->addChild(map);
    SceneNode* bg = map->findNodeByName("bg1");
    const engine::Size mapSize = bg && bg->getShownSprite() ? bg->getShownSprite()->getContentSize() : engine::Size();
    // The range is how far the map sticks out past the view, less one; moving left by half of it
    // centres the map. A map 2000 wide in a view of 960 gives 1039 and a container x of -519.5.
    const float range = mapSize.width - engine::Director::getInstance()->getVisibleSize().width - 1;
    container->setPosition(engine::Vec2(-range / 2, 0));
    for (SceneNode* b : map->getSceneNodesByData("1"))
        if (b->getName() != "b2")
            b->setGray(true);
    if (SceneNode* b2 = map->findNodeByName("b2")) {
        b2->setNodeScale(1.05f);
        if (engine::Sprite* glow = frameSprite("d_datenxuetang_1.png")) {
            glow->setPosition(b2->getPoint());
            glow->setScale(1.05f);
            // The glow is a child of the map and not of b2, so it needs b2's point and the scale
            // of 1.05 set again; one z step lower draws it behind the building.
            map->addChild(glow, b2->getZOrder() - 1);
            glow->runAction(engine::RepeatForever::create(engine::Animate::create(frames("d_datenxuetang_", 1, 4, 0.2f))));
        }
    }
    const engine::Vec2 centre =
        engine::Vec2(mapSize.width / 2, mapSize.height / 2) + VisibleRect::subLeftBottom();
    struct Flier {
        const char* prefix;
        int count;
        float delay;
    } fliers[] = {{"bird1_", 140, 0.05f}, {"bird2_", 125, 0.05f}, {"bird3_", 100, 0.05f}, {"fanchuan_", 152, 0.08f}};
    for (const Flier& f : fliers) {
        engine::Sprite* s = frameSprite(std::string(f.prefix) + "1.png");
        if (!s)
            continue;
        // No action moves the birds or the boat: all four sprites stay at this one centre and only
        // their frames change, so any path comes from the pictures. They hang on the container and
        // so share the map's shift, and z 1 puts them above the map.
        s->setPosition(centre);
        container->addChild(s, 1);
        // One cycle lasts count times delay: 140 frames at 0.05 s take 7 s for bird1_, and 152 at
        // 0.08 s take 12.16 s for fanchuan_.
        s->runAction(engine::RepeatForever::create(engine::Animate::create(frames(f.prefix, 1, f.count, f.delay))));
    }
    return container;
}

// The first big tollgate's chain map: tollgates 1 to 3 open with 3, 2 and 1 stars, 4 open without,
// 5 to 10 locked (the map's own look).
engine::Node* chainView() {
    for (const char* s : {"tollgate_comm.plist", "tollgate/tollgateStar.plist", "tollgateEffect/tollgateEffect.plist"})
        sheet(39, s);
    engine::Layer* layer = engine::Layer::create();
    KPScene* map = KPScene::create("tollgate/tollgate01.json", 39, "tollgate");
    if (!map)
        return layer;
    layer->addChild(map);
    // Indexed by small - 1, so the loop bound of 4 below must stay equal to the number of entries;
    // the 0 opens tollgate 4 without a star.
    const int stars[] = {3, 2, 1, 0};
    for (int small = 1; small <= 4; ++small) {
        std::vector<SceneNode*> nodes = map->getSceneNodesByData(std::to_string(small));
        if (nodes.empty())
            continue;
        SceneNode* node = nodes.front();
        node->changeFrameNames({"tollgate_huangseanniu.png"});
        for (int s = 0; s < stars[small - 1]; ++s) {
            engine::Sprite* star = frameSprite("tollgateStar_8.png");
            if (!star)
                break;
            const float w = star->getContentSize().width;
            // Centres the row over the node: three stars sit at -w, 0 and w, two at -w/2 and w/2,
            // one at 0. The divisor is 2.f because an integer 2 would turn the half step of two
            // stars into 0.
            star->setPosition(node->getPoint() + engine::Vec2((s - (stars[small - 1] - 1) / 2.f) * w, 48));
            map->addChild(star, node->getZOrder() + 1);
        }
    }
    return layer;
}

// The six figures standing, then one laughing and one crying.
engine::Node* figuresView() {
    engine::Layer* layer = engine::Layer::create();
    layer->addChild(engine::LayerColor::create(engine::Color4B(255, 248, 225, 255)));
    const engine::Vec2 origin = VisibleRect::subLeftBottom();
    for (int type = 1; type <= 6; ++type) {
        RoleSprite* figure = RoleSprite::create(8, type);
        figure->setScale(0.9f);
        figure->setPoint(origin + engine::Vec2(85 + (type - 1) * 158, 360));
        layer->addChild(figure);
    }
    RoleSprite* laughing = RoleSprite::create(8, 1);
    laughing->laugh();
    laughing->setPoint(origin + engine::Vec2(330, 60));
    layer->addChild(laughing);
    RoleSprite* crying = RoleSprite::create(8, 2);
    crying->cry();
    crying->setFlpx(true);
    crying->setScale(1.f);
    crying->setPoint(origin + engine::Vec2(630, 60));
    layer->addChild(crying);
    return layer;
}

// The ice effect's four frames side by side, over a figure each.
engine::Node* iceView() {
    sheet(8, "bingbao/bingbao.plist");
    engine::Layer* layer = engine::Layer::create();
    layer->addChild(engine::LayerColor::create(engine::Color4B(79, 195, 247, 255)));
    const engine::Vec2 origin = VisibleRect::subLeftBottom();
    std::vector<std::string> names;
    for (int i = 1; i <= 4; ++i) names.push_back("bingdong_effect_" + std::to_string(i) + ".png");
    for (int i = 0; i < 4; ++i) {
        RoleSprite* figure = RoleSprite::create(8, 4);
        figure->setPoint(origin + engine::Vec2(130 + i * 233, 220));
        layer->addChild(figure);
        Effect* ice = Effect::create({0.1f, 0.25f, 0.6f, 1.0f}, 1, names, {}, -1);
        if (!ice)
            continue;
        // All four effects get the same list of names and differ only in the index passed here,
        // which counts from 0 to 3 while the names count from 1 to 4.
        ice->changeSp(i);
        ice->setPosition(origin + engine::Vec2(130 + i * 233, 330));
        layer->addChild(ice);
    }
    return layer;
}

void initShots(int width, int height) {
    // Comes first because the views read the visible size and load their files through the search
    // paths set here.
    screenhost::prepareProgram(width, height);
    engine::Director* director = engine::Director::getInstance();
    const char* chosen = std::getenv("QG_MAPSHOT_VIEW");
    // An unset variable shows the hub, and so does a value that matches none of the other three
    // names.
    const std::string which = chosen ? chosen : "hub";
    engine::Scene* scene = engine::Scene::create();
    engine::Node* shown = which == "chain"     ? chainView()
                          : which == "figures" ? figuresView()
                          : which == "ice"     ? iceView()
                                               : hubView();
    scene->addChild(shown);
    director->runWithScene(scene);
}

}  // namespace

int main(int argc, char** argv) {
    return screenhost::run(argc, argv, "map_shots", initShots);
}
