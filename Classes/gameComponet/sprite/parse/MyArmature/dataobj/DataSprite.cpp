/*
 * Turns a character file into a description that owns its actions. The text overload parses and
 * passes the document to the root overload, which checks the format code and adds the actions one
 * by one through addAction. Each stored action carries one reference, released in the destructor.
 */
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataSprite.h"

#include "app/DictionaryHelper.h"
#include "app/KPJsonTool.h"
#include "gameComponet/sprite/parse/MyArmature/dataobj/DataAction.h"

DataSprite* DataSprite::create() {
    auto* s = new DataSprite();
    s->autorelease();
    return s;
}

DataSprite* DataSprite::create(const std::string& jsonText, int code) {
    // Text of another format is not handed to the parser. The tool owns the document, so it has to
    // live until the root overload returns.
    const KPJsonTool tool(code == kGameFormat ? jsonText : std::string());
    return create(tool.getDocument(), code);
}

DataSprite* DataSprite::create(const rapidjson::Value& root, int code) {
    DataSprite* sprite = create();
    sprite->formatCode = code;
    // The code is already recorded here, so a caller can tell an unread format from a file without
    // actions.
    if (code != kGameFormat)
        return sprite;
    const DictionaryHelper* helper = DictionaryHelper::shareHelper();
    sprite->name = helper->getStringValue_json(root, "name");
    const int count = helper->getArrayCount_json(root, "actions");
    for (int i = 0; i < count; ++i)
        sprite->addAction(DataAction::create(helper->getDictionaryFromArray_json(root, "actions", i)));
    return sprite;
}

DataSprite::~DataSprite() {
    for (DataAction* a : actions) a->release();
}

DataAction* DataSprite::findActionByActionName(const std::string& actionName) const {
    for (DataAction* a : actions)
        if (a->actionName == actionName)
            return a;
    return nullptr;
}

void DataSprite::addAction(DataAction* action) {
    if (action == nullptr)
        return;
    action->retain();
    actions.push_back(action);
}
