/*
 * Counts failed required lookups for the whole process and logs each holder and name pair once,
 * with one mutex guarding both the counter and the set of pairs.
 */
#include "gameComponet/ui/parse/UIFind.h"

#include <mutex>
#include <set>

#include "engine/base/Log.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace uifind {
namespace {
std::mutex lock;
int failureCount = 0;
std::set<std::string> reported;
}  // namespace

int failures() {
    std::lock_guard<std::mutex> guard(lock);
    return failureCount;
}

void reportMissing(const std::string& holder, const std::string& name, const char* wanted, KPComponent* found) {
    std::lock_guard<std::mutex> guard(lock);
    // Counted before the duplicate check, so two failures of one pair add 2 but log one line.
    ++failureCount;
    if (!reported.insert(holder + "/" + name).second)
        return;
    if (found)
        engine::logError("%s: component %s is a %s, not the %s its screen needs", holder.c_str(), name.c_str(),
                         typeid(*found).name(), wanted);
    else
        engine::logError("%s: no component %s (a %s) that its screen needs", holder.c_str(), name.c_str(), wanted);
}

}  // namespace uifind
