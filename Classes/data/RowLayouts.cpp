#include "data/RowLayout.h"

#include <map>

#include "data/AchievementTemplate.h"
#include "data/AssistTemplate.h"
#include "data/BeiBaoTemplate.h"
#include "data/BeiBaokcTemplate.h"
#include "data/Box1Template.h"
#include "data/Box2Template.h"
#include "data/Box3Template.h"
#include "data/Box4Template.h"
#include "data/ChsxTemplate.h"
#include "data/DrdtzymsTemplate.h"
#include "data/DzJfTemplate.h"
#include "data/DzJsTemplate.h"
#include "data/EarthTemplate.h"
#include "data/FirewallTemplate.h"
#include "data/GkcsTemplate.h"
#include "data/HdjlTemplate.h"
#include "data/HelpTemplate.h"
#include "data/HydTemplate.h"
#include "data/IntensifyEquipTemplate.h"
#include "data/IntensifySkillTemplate.h"
#include "data/JokeTemplate.h"
#include "data/LanguagedjqpTemplate.h"
#include "data/LanguageqpTemplate.h"
#include "data/LifeTemplate.h"
#include "data/LxdlTemplate.h"
#include "data/MailboxTemplate.h"
#include "data/MatterTemplate.h"
#include "data/NmerTemplate.h"
#include "data/NpcLogInTemplate.h"
#include "data/NpcTemplate.h"
#include "data/OutMailboxTemplate.h"
#include "data/PropTemplate.h"
#include "data/QuestionTemplate.h"
#include "data/RankDzTemplate.h"
#include "data/RankZyTemplate.h"
#include "data/RecoverTemplate.h"
#include "data/RoleTemplate.h"
#include "data/RwjlTemplate.h"
#include "data/SceneTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "data/TeachGroupTemplate.h"
#include "data/TeachTemplate.h"
#include "data/TipsTemplate.h"
#include "data/TlTemplate.h"
#include "data/UniverseTemplate.h"
#include "data/VersionTemplate.h"
#include "data/XueKeTemplate.h"
#include "data/ZymsTemplate.h"

const std::vector<const RowLayout*>& allRowLayouts() {
    static const std::vector<const RowLayout*> layouts{
        &AchievementTemplate::layout(),    &AssistTemplate::layout(),
        &BeiBaoTemplate::layout(),         &BeiBaokcTemplate::layout(),
        &Box1Template::layout(),           &Box2Template::layout(),
        &Box3Template::layout(),           &Box4Template::layout(),
        &ChsxTemplate::layout(),           &DrdtzymsTemplate::layout(),
        &DzJfTemplate::layout(),           &DzJsTemplate::layout(),
        &EarthTemplate::layout(),          &FirewallTemplate::layout(),
        &GkcsTemplate::layout(),           &HdjlTemplate::layout(),
        &HelpTemplate::layout(),           &HydTemplate::layout(),
        &IntensifyEquipTemplate::layout(), &IntensifySkillTemplate::layout(),
        &JokeTemplate::layout(),           &LanguagedjqpTemplate::layout(),
        &LanguageqpTemplate::layout(),     &LifeTemplate::layout(),
        &LxdlTemplate::layout(),           &MailboxTemplate::layout(),
        &MatterTemplate::layout(),         &NmerTemplate::layout(),
        &NpcLogInTemplate::layout(),       &NpcTemplate::layout(),
        &OutMailboxTemplate::layout(),     &PropTemplate::layout(),
        &QuestionTemplate::layout(),       &RankDzTemplate::layout(),
        &RankZyTemplate::layout(),         &RecoverTemplate::layout(),
        &RoleTemplate::layout(),           &RwjlTemplate::layout(),
        &SceneTemplate::layout(),          &SingleAnswerTemplate::layout(),
        &TeachGroupTemplate::layout(),     &TeachTemplate::layout(),
        &TipsTemplate::layout(),           &TlTemplate::layout(),
        &UniverseTemplate::layout(),       &VersionTemplate::layout(),
        &XueKeTemplate::layout(),          &ZymsTemplate::layout(),
    };
    return layouts;
}

const RowLayout* findRowLayout(const std::string& className) {
    static const std::map<std::string, const RowLayout*> byName = [] {
        std::map<std::string, const RowLayout*> m;
        for (const RowLayout* layout : allRowLayouts()) m[layout->className] = layout;
        return m;
    }();
    auto it = byName.find(className);
    return it == byName.end() ? nullptr : it->second;
}
