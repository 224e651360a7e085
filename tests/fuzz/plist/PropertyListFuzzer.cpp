// libFuzzer target: random bytes read as an XML property list (the form of sprite sheets, particle
// descriptions and the save file). Whatever reads must write, and what is written must read back
// and write the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Ref* root = engine::PropertyList::parse(reinterpret_cast<const char*>(data), size);
    if (root) {
        const std::string written = engine::PropertyList::serialize(root);
        if (written.empty())
            std::abort();
        engine::Ref* again = engine::PropertyList::parse(written.data(), written.size());
        if (!again || engine::PropertyList::serialize(again) != written)
            std::abort();
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
