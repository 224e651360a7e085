/*
 * Turns rows into binary records and back by walking a layout's field list and choosing the buffer
 * call from each field's kind. Records carry no names or kinds, so reader and writer must use the
 * same list.
 */
#include "data/RowLayout.h"

#include "app/ByteBuffer.h"
#include "data/IExcelBean.h"

// Both pointers must be valid, and `row` must be of the class the layout describes, as the
// accessors cast without checking.
void RowLayout::read(IExcelBean* row, ByteBuffer* buffer) const {
    for (const RowField& field : fields) {
        switch (field.kind) {
            case FieldKind::Text:
                field.text(row) = buffer->readUTF();
                break;
            case FieldKind::Integer:
                field.integer(row) = buffer->readInt();
                break;
            case FieldKind::Real:
                field.real(row) = buffer->readDouble();
                break;
            case FieldKind::TextList: {
                // A signed 16-bit count; 0 or less is an empty list.
                std::vector<std::string>& list = field.textList(row);
                // Without this, reading into a used row would append to its old entries.
                list.clear();
                const int count = buffer->readShort();
                // Stop at the end of the data instead of spinning through up to 32767 empty reads.
                for (int i = 0; i < count && !buffer->hasFailed(); ++i) list.push_back(buffer->readUTF());
                break;
            }
        }
    }
}

// Takes a null buffer as a request to write nothing.
void RowLayout::write(IExcelBean* row, ByteBuffer* buffer) const {
    if (buffer == nullptr)
        return;
    for (const RowField& field : fields) {
        switch (field.kind) {
            case FieldKind::Text:
                buffer->putUTF(field.text(row));
                break;
            case FieldKind::Integer:
                buffer->putInt(field.integer(row));
                break;
            case FieldKind::Real:
                buffer->putDouble(field.real(row));
                break;
            case FieldKind::TextList: {
                const std::vector<std::string>& list = field.textList(row);
                // The count goes first because read needs it to find the list's end. Up to 32767
                // entries fit the signed count it reads.
                buffer->putShort(static_cast<unsigned short>(list.size()));
                for (const std::string& text : list) buffer->putUTF(text);
                break;
            }
        }
    }
}
