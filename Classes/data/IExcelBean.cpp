/*
 * Default row behaviour: reading and writing do nothing unless a class overrides them.
 */
#include "data/IExcelBean.h"

IExcelBean::~IExcelBean() = default;

void IExcelBean::read(ByteBuffer*) {}

void IExcelBean::write(ByteBuffer**) {}
