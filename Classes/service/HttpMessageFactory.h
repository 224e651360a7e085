#pragma once

#include <string>

class HttpResponseObject;

// Turns a reply text into the reply object of its tag and hands it to Service::excuteHttp.
class HttpMessageFactory {
public:
    static HttpMessageFactory* shareMessageFactory();
    // A failure status other than 0 hands the tag on without a reply.
    void dispatchMsg(int tag, const std::string& text, int failureStatus);
    // The parsed reply of a tag (null for a tag without a reply class); the caller owns it.
    static HttpResponseObject* parse(int tag, const std::string& text);

private:
    HttpMessageFactory() = default;
};
