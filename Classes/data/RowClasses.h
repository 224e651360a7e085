#pragma once

// Every row class of the tables, stated once: the factory makes rows by these names and the
// record layouts are listed from here, so a new table is one line below (and its header above).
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

// The classes the factory makes by name.
#define QG_MADE_ROW_CLASSES(X) \
    X(AchievementTemplate) \
    X(AssistTemplate) \
    X(BeiBaoTemplate) \
    X(BeiBaokcTemplate) \
    X(Box1Template) \
    X(Box2Template) \
    X(Box3Template) \
    X(Box4Template) \
    X(ChsxTemplate) \
    X(DrdtzymsTemplate) \
    X(DzJfTemplate) \
    X(DzJsTemplate) \
    X(EarthTemplate) \
    X(FirewallTemplate) \
    X(GkcsTemplate) \
    X(HdjlTemplate) \
    X(HelpTemplate) \
    X(HydTemplate) \
    X(IntensifyEquipTemplate) \
    X(IntensifySkillTemplate) \
    X(JokeTemplate) \
    X(LanguagedjqpTemplate) \
    X(LanguageqpTemplate) \
    X(LifeTemplate) \
    X(LxdlTemplate) \
    X(MailboxTemplate) \
    X(MatterTemplate) \
    X(NmerTemplate) \
    X(NpcLogInTemplate) \
    X(NpcTemplate) \
    X(OutMailboxTemplate) \
    X(PropTemplate) \
    X(RankDzTemplate) \
    X(RankZyTemplate) \
    X(RecoverTemplate) \
    X(RoleTemplate) \
    X(RwjlTemplate) \
    X(SceneTemplate) \
    X(SingleAnswerTemplate) \
    X(TeachGroupTemplate) \
    X(TeachTemplate) \
    X(TipsTemplate) \
    X(TlTemplate) \
    X(UniverseTemplate) \
    X(VersionTemplate) \
    X(XueKeTemplate) \
    X(ZymsTemplate)

// Every class with a record layout: the made ones and QuestionTemplate, whose rows the
// question-bank parser makes itself.
#define QG_ROW_CLASSES(X) QG_MADE_ROW_CLASSES(X) X(QuestionTemplate)
