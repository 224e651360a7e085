#include "data/IExcelBean.h"

#include "app/ByteBuffer.h"

IExcelBean::~IExcelBean() = default;

void IExcelBean::read(ByteBuffer*) {}

void IExcelBean::write(ByteBuffer**) {}

void IExcelBean::readTextList(ByteBuffer* buffer, std::vector<std::string>& list) {
    list.clear();
    const int count = buffer->readShort();
    // Stop at the end of the data instead of spinning through up to 32767 empty reads.
    for (int i = 0; i < count && !buffer->hasFailed(); ++i) {
        list.push_back(buffer->readUTF());
    }
}

void IExcelBean::writeTextList(ByteBuffer* buffer, const std::vector<std::string>& list) {
    buffer->putShort(static_cast<unsigned short>(list.size()));
    for (const std::string& text : list) {
        buffer->putUTF(text);
    }
}
