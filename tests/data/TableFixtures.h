/*
 * Builds the bytes of a table file in memory and feeds them to a store under a chosen file name. A
 * test states the record count, chains the field calls in record order and hands bytes() to
 * parseInto. The count is never checked against the records, so a test can promise more rows than
 * it writes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ByteBuffer.h"
#include "data/DateTemplate.h"

// Small builders for table files, written byte by byte so the tests do not lean on the
// row classes they check.
class TableBytes {
public:
    explicit TableBytes(unsigned short count) { out.putShort(count); }
    TableBytes& text(const std::string& t) {
        out.putUTF(t);
        return *this;
    }
    TableBytes& integer(int v) {
        out.putInt(v);
        return *this;
    }
    TableBytes& real(double v) {
        out.putDouble(v);
        return *this;
    }
    TableBytes& list(const std::vector<std::string>& texts) {
        out.putShort(static_cast<unsigned short>(texts.size()));
        for (const auto& t : texts) out.putUTF(t);
        return *this;
    }
    // Writes a list count with no texts behind it, such as 0xFFFF, which is read as -1.
    TableBytes& rawShort(unsigned short v) {
        out.putShort(v);
        return *this;
    }
    std::vector<unsigned char> bytes() const {
        return std::vector<unsigned char>(out.buffer, out.buffer + out.length);
    }

private:
    ByteBuffer out;
};

inline void parseInto(DateTemplate& store, const std::string& fileName,
                      const std::vector<unsigned char>& bytes) {
    ByteBuffer in(bytes.data(), static_cast<int>(bytes.size()), true);
    store.parseDataToIExcelBean(fileName, &in);
}

// A record of the three-text layout (VersionTemplate, HelpTemplate...).
inline TableBytes& threeTexts(TableBytes& t, const std::string& a, const std::string& b,
                              const std::string& c) {
    return t.text(a).text(b).text(c);
}

// One QuestionTemplate-layout record.
inline TableBytes& question(TableBytes& t, const std::string& id, const std::string& text, int right,
                            int level) {
    t.text(id).text(text).integer(0);
    // Answers 5 and 6 stay empty, so right names an answer with text only from 1 to 4.
    for (int i = 1; i <= 6; ++i) t.text(i <= 4 ? "答案" + std::to_string(i) : "");
    return t.integer(right).integer(level).integer(0).text("解析");
}
