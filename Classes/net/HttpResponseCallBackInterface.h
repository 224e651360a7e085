#pragma once

class HttpResponseObject;

// Base of every component that listens for HTTP replies (Service::regiseterHttpResponse).
class HttpResponseCallBackInterface {
public:
    virtual ~HttpResponseCallBackInterface() = default;
    // The reply may be null (a tag without a reply class).
    virtual void httpResponseCallBack(int tag, HttpResponseObject* reply);
};
