/*
 * Moves one achievement row between its members and a byte buffer. Reading and writing both follow
 * the single field list built in layout, so the two directions cannot drift apart.
 */
#include "data/AchievementTemplate.h"

#include "data/RowLayout.h"

void AchievementTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// A null outer pointer is passed on as a null buffer instead of being dereferenced here.
void AchievementTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& AchievementTemplate::layout() {
    // Built once, on the first call, and shared by every row afterwards. The entries stand in
    // record order, so inserting or moving one changes which bytes each later member receives, and
    // data written with the old order no longer fits.
    static const RowLayout layout{"AchievementTemplate",
                                  &createRow<AchievementTemplate>,
                                  {
                                      rowField<&AchievementTemplate::id>("id"),
                                      rowField<&AchievementTemplate::name>("name"),
                                      rowField<&AchievementTemplate::description>("description"),
                                      rowField<&AchievementTemplate::goals>("goals"),
                                      rowField<&AchievementTemplate::list5>("list5"),
                                      rowField<&AchievementTemplate::goalKind>("goalKind"),
                                      rowField<&AchievementTemplate::achievementType>("achievementType"),
                                      rowField<&AchievementTemplate::score>("score"),
                                      rowField<&AchievementTemplate::rewardKinds>("rewardKinds"),
                                      rowField<&AchievementTemplate::titleReward>("titleReward"),
                                      rowField<&AchievementTemplate::goldReward>("goldReward"),
                                      rowField<&AchievementTemplate::crystalReward>("crystalReward"),
                                      rowField<&AchievementTemplate::itemRewards>("itemRewards"),
                                      rowField<&AchievementTemplate::text14>("text14"),
                                      rowField<&AchievementTemplate::text15>("text15"),
                                  }};
    return layout;
}
