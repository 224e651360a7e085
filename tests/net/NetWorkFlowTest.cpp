// The network-wait state's steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "service/NetWorkFlowManager.h"

TEST(NetWorkFlowManager, EachStateStepsAndFiresAsTheTableSays) {
    struct Row {
        int from;
        int to;
        std::vector<std::string> fired;
    };
    // One update() takes -2 to -3 with load_close and -4 to -5 with show_load, while 0, -3, -5 and
    // 10 stay put and fire nothing.
    const std::vector<Row> rows = {
        {0, 0, {}},   {-1, -2, {}}, {-2, -3, {"load_close"}}, {-3, -3, {}}, {-4, -5, {"show_load"}},
        {-5, -5, {}}, {10, 10, {}},
    };
    NetWorkFlowManager* flow = NetWorkFlowManager::shareNetWorkFlowManager();
    for (const Row& r : rows) {
        // Made anew for each row and before the state is set, so it holds this row's events alone.
        EventLog events({"load_close", "show_load"});
        flow->setNetWorkStateError(r.from);
        flow->update(1.f / 60);
        EXPECT_EQ(flow->getState(), r.to) << r.from;
        EXPECT_EQ(events.events, r.fired) << r.from;
        EXPECT_EQ(flow->isShowing(), r.to == 10);
    }
    flow->setNetWorkStateOk();
    EXPECT_EQ(flow->getState(), 0);
}
