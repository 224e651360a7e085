#include "data/FactoryIExcelBean.h"

#include <unordered_map>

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

namespace {
using RowMaker = IExcelBean* (*)();

template <class Row>
IExcelBean* makeRow() {
    return new Row();
}
}  // namespace

IExcelBean* FactoryIExcelBean::createIExcelBeanByName(const std::string& className) {
    // Question banks are made by the parser itself, so QuestionTemplate is deliberately absent.
    static const std::unordered_map<std::string, RowMaker> makers{
        {"AchievementTemplate", &makeRow<AchievementTemplate>},
        {"AssistTemplate", &makeRow<AssistTemplate>},
        {"BeiBaoTemplate", &makeRow<BeiBaoTemplate>},
        {"BeiBaokcTemplate", &makeRow<BeiBaokcTemplate>},
        {"Box1Template", &makeRow<Box1Template>},
        {"Box2Template", &makeRow<Box2Template>},
        {"Box3Template", &makeRow<Box3Template>},
        {"Box4Template", &makeRow<Box4Template>},
        {"ChsxTemplate", &makeRow<ChsxTemplate>},
        {"DrdtzymsTemplate", &makeRow<DrdtzymsTemplate>},
        {"DzJfTemplate", &makeRow<DzJfTemplate>},
        {"DzJsTemplate", &makeRow<DzJsTemplate>},
        {"EarthTemplate", &makeRow<EarthTemplate>},
        {"FirewallTemplate", &makeRow<FirewallTemplate>},
        {"GkcsTemplate", &makeRow<GkcsTemplate>},
        {"HdjlTemplate", &makeRow<HdjlTemplate>},
        {"HelpTemplate", &makeRow<HelpTemplate>},
        {"HydTemplate", &makeRow<HydTemplate>},
        {"IntensifyEquipTemplate", &makeRow<IntensifyEquipTemplate>},
        {"IntensifySkillTemplate", &makeRow<IntensifySkillTemplate>},
        {"JokeTemplate", &makeRow<JokeTemplate>},
        {"LanguagedjqpTemplate", &makeRow<LanguagedjqpTemplate>},
        {"LanguageqpTemplate", &makeRow<LanguageqpTemplate>},
        {"LifeTemplate", &makeRow<LifeTemplate>},
        {"LxdlTemplate", &makeRow<LxdlTemplate>},
        {"MailboxTemplate", &makeRow<MailboxTemplate>},
        {"MatterTemplate", &makeRow<MatterTemplate>},
        {"NmerTemplate", &makeRow<NmerTemplate>},
        {"NpcLogInTemplate", &makeRow<NpcLogInTemplate>},
        {"NpcTemplate", &makeRow<NpcTemplate>},
        {"OutMailboxTemplate", &makeRow<OutMailboxTemplate>},
        {"PropTemplate", &makeRow<PropTemplate>},
        {"RankDzTemplate", &makeRow<RankDzTemplate>},
        {"RankZyTemplate", &makeRow<RankZyTemplate>},
        {"RecoverTemplate", &makeRow<RecoverTemplate>},
        {"RoleTemplate", &makeRow<RoleTemplate>},
        {"RwjlTemplate", &makeRow<RwjlTemplate>},
        {"SceneTemplate", &makeRow<SceneTemplate>},
        {"SingleAnswerTemplate", &makeRow<SingleAnswerTemplate>},
        {"TeachGroupTemplate", &makeRow<TeachGroupTemplate>},
        {"TeachTemplate", &makeRow<TeachTemplate>},
        {"TipsTemplate", &makeRow<TipsTemplate>},
        {"TlTemplate", &makeRow<TlTemplate>},
        {"UniverseTemplate", &makeRow<UniverseTemplate>},
        {"VersionTemplate", &makeRow<VersionTemplate>},
        {"XueKeTemplate", &makeRow<XueKeTemplate>},
        {"ZymsTemplate", &makeRow<ZymsTemplate>},
    };
    auto it = makers.find(className);
    return it == makers.end() ? nullptr : it->second();
}
