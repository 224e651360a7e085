#pragma once

#include "net/MsgFields.h"

// Two 16-bit values, written unsigned and read back signed. No message carries it.
struct XYPoint : IMsgBody {
    int16_t x = 0, y = 0;
    QG_MSG_FIELDS {
        f.i16(x);
        f.i16(y);
    }
};
