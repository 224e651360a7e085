/*
 * Defines empty default handlers, so a call without an override does nothing.
 */
#include "net/ResponseCallBackInterface.h"

#include "net/HttpResponseCallBackInterface.h"

void ResponseCallBackInterface::responseCallBack(Head*, IMsgBody*) {}

void HttpResponseCallBackInterface::httpResponseCallBack(int, HttpResponseObject*) {}
