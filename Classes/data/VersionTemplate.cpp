#include "data/VersionTemplate.h"

#include "data/RowLayout.h"

void VersionTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void VersionTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& VersionTemplate::layout() {
    static const RowLayout layout{"VersionTemplate",
                                  &createRow<VersionTemplate>,
                                  {
                                      rowField<&VersionTemplate::id>("id"),
                                      rowField<&VersionTemplate::gameVersion>("gameVersion"),
                                      rowField<&VersionTemplate::questionVersion>("questionVersion"),
                                  }};
    return layout;
}
