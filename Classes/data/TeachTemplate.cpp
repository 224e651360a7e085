#include "data/TeachTemplate.h"

#include "data/RowLayout.h"

void TeachTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void TeachTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& TeachTemplate::layout() {
    static const RowLayout layout{"TeachTemplate",
                                  &createRow<TeachTemplate>,
                                  {
                                      rowField<&TeachTemplate::id>("id"),
                                      rowField<&TeachTemplate::targetKind>("targetKind"),
                                      rowField<&TeachTemplate::targetName>("targetName"),
                                      rowField<&TeachTemplate::componentName>("componentName"),
                                      rowField<&TeachTemplate::overlayKind>("overlayKind"),
                                      rowField<&TeachTemplate::pointerKind>("pointerKind"),
                                      rowField<&TeachTemplate::pointerRotation>("pointerRotation"),
                                      rowField<&TeachTemplate::pointerSide>("pointerSide"),
                                      rowField<&TeachTemplate::maskRadius>("maskRadius"),
                                      rowField<&TeachTemplate::speech>("speech"),
                                      rowField<&TeachTemplate::speaker>("speaker"),
                                      rowField<&TeachTemplate::showTeacherName>("showTeacherName"),
                                      rowField<&TeachTemplate::eventName>("eventName"),
                                      rowField<&TeachTemplate::eventValue>("eventValue"),
                                  }};
    return layout;
}
