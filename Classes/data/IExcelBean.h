#pragma once

#include <string>
#include <vector>

class ByteBuffer;

// Base of every table row. A row reads and writes itself as one record, field by field,
// in the record order of its class. A record cut short by the end of the data leaves the
// buffer's failure flag set; the parser checks it and drops the row.
class IExcelBean {
public:
    virtual ~IExcelBean();
    virtual void read(ByteBuffer* buffer);
    virtual void write(ByteBuffer** buffer);

protected:
    // A text list is a signed 16-bit count and that many texts; a count of 0 or less is empty.
    static void readTextList(ByteBuffer* buffer, std::vector<std::string>& list);
    static void writeTextList(ByteBuffer* buffer, const std::vector<std::string>& list);
};
