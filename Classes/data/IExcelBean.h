#pragma once

class ByteBuffer;

// Base of every table row. A row reads and writes itself as one record, field by field,
// in the record order of its class (each class's RowLayout). A record cut short by the end
// of the data leaves the buffer's failure flag set; the parser checks it and drops the row.
class IExcelBean {
public:
    virtual ~IExcelBean();
    virtual void read(ByteBuffer* buffer);
    virtual void write(ByteBuffer** buffer);
};
