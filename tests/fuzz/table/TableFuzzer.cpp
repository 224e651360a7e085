// libFuzzer target: random bytes as a table file of every row class, and as a question bank, read
// into the store the game loads its tables into. Every row read is written and read back: the
// second writing must give the same bytes as the first, or a field is read and written in
// different forms.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ByteBuffer.h"
#include "data/DateTemplate.h"
#include "data/IExcelBean.h"
#include "data/RowLayout.h"

namespace {

std::vector<unsigned char> bytesOf(const RowLayout& layout, IExcelBean* row) {
    ByteBuffer* out = new ByteBuffer();
    layout.write(row, out);
    std::vector<unsigned char> bytes(out->buffer, out->buffer + out->length);
    delete out;
    return bytes;
}

void checkRoundTrip(const RowLayout& layout, IExcelBean* row) {
    const std::vector<unsigned char> first = bytesOf(layout, row);
    ByteBuffer in(first.data(), static_cast<int>(first.size()), true);
    std::unique_ptr<IExcelBean> again(layout.create());
    again->read(&in);
    if (in.hasFailed() || in.remaining() != 0 || bytesOf(layout, again.get()) != first)
        std::abort();
}

void parseAs(const RowLayout& layout, const std::string& fileName, bool bank, const uint8_t* data,
             size_t size) {
    DateTemplate store;
    if (bank)
        store.questionBankNames.push_back(DateTemplate::tableNameForFile(fileName));
    ByteBuffer buffer(data, static_cast<int>(size), true);
    store.parseDataToIExcelBean(fileName, &buffer);
    for (IExcelBean* row : store.findIExcelBeanVectorByClassName(layout.className))
        checkRoundTrip(layout, row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const RowLayout* layout : allRowLayouts()) {
        const std::string name = layout->className;
        if (name == "QuestionTemplate")
            parseAs(*layout, "data/bank_math_1.res", true, data, size);
        else
            parseAs(*layout, name + ".res", false, data, size);
    }
    return 0;
}
