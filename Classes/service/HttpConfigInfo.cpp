#include "service/HttpConfigInfo.h"

HttpConfigInfo* HttpConfigInfo::shareHttpConfigInfo() {
    static HttpConfigInfo* instance = new HttpConfigInfo();
    return instance;
}
