/*
 * Does nothing by default, so a body without fields needs neither override.
 */
#include "net/IMsgBody.h"

void IMsgBody::read(ByteBuffer*) {}

void IMsgBody::write(ByteBuffer**) {}
