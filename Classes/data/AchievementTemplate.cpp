#include "data/AchievementTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void AchievementTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    name = buffer->readUTF();
    description = buffer->readUTF();
    readTextList(buffer, goals);
    readTextList(buffer, list5);
    goalKind = buffer->readInt();
    achievementType = buffer->readInt();
    score = buffer->readInt();
    readTextList(buffer, rewardKinds);
    titleReward = buffer->readUTF();
    readTextList(buffer, goldReward);
    readTextList(buffer, crystalReward);
    readTextList(buffer, itemRewards);
    text14 = buffer->readUTF();
    text15 = buffer->readUTF();
}

void AchievementTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(name);
    out->putUTF(description);
    writeTextList(out, goals);
    writeTextList(out, list5);
    out->putInt(goalKind);
    out->putInt(achievementType);
    out->putInt(score);
    writeTextList(out, rewardKinds);
    out->putUTF(titleReward);
    writeTextList(out, goldReward);
    writeTextList(out, crystalReward);
    writeTextList(out, itemRewards);
    out->putUTF(text14);
    out->putUTF(text15);
}

const RowLayout& AchievementTemplate::layout() {
    static const RowLayout layout{
        "AchievementTemplate",
        []() -> IExcelBean* { return new AchievementTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->id; }},
            {"name", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->name; }},
            {"description", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->description; }},
            {"goals", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->goals; }},
            {"list5", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->list5; }},
            {"goalKind", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->goalKind; }},
            {"achievementType", FieldKind::Integer,
             [](IExcelBean* row) -> void* {
                 return &static_cast<AchievementTemplate*>(row)->achievementType;
             }},
            {"score", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->score; }},
            {"rewardKinds", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->rewardKinds; }},
            {"titleReward", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->titleReward; }},
            {"goldReward", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->goldReward; }},
            {"crystalReward", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->crystalReward; }},
            {"itemRewards", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->itemRewards; }},
            {"text14", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->text14; }},
            {"text15", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<AchievementTemplate*>(row)->text15; }},
        }};
    return layout;
}
