/*
 * Checks that PushTable picks handlers by message number and body class together, runs them in the
 * order they were added, and copes with a handler that adds more while it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/SessionMessages.h"
#include "service/PushTable.h"

TEST(PushTable, HandlersRunInOrderForTheirClassOnlyAndOnesAddedDuringARunCountFromTheNext) {
    PushTable table;
    std::vector<std::string> seen;
    table.on<LoginResponse>([&](LoginResponse& reply) {
        seen.push_back("first " + reply.text);
        // Enough new entries to move the table's storage while this handler runs.
        for (int k = 0; k < 64; ++k) table.on<LoginResponse>([&](LoginResponse&) { seen.push_back("late"); });
    });
    table.on<LoginResponse>([&](LoginResponse&) { seen.push_back("second"); });
    table.on<ErrorNotify>([&](ErrorNotify&) { seen.push_back("error"); });

    LoginResponse login;
    login.text = "a";
    table.handle(LoginResponse::kNumber, login);
    EXPECT_EQ(seen, (std::vector<std::string>{"first a", "second"}));

    seen.clear();
    RegistResponse other;  // another class under the login's number
    table.handle(LoginResponse::kNumber, other);
    EXPECT_TRUE(seen.empty());

    // The first run added 64 "late" handlers, so this one calls 2 + 64 = 66. "first" adds another
    // 64 here, and the count shows that they wait for the next run.
    table.handle(LoginResponse::kNumber, login);
    EXPECT_EQ(seen.size(), 2u + 64u);
    EXPECT_EQ(table.numbers(), (std::vector<int>{LoginResponse::kNumber, ErrorNotify::kNumber}));
    EXPECT_FALSE(table.handles(RegistResponse::kNumber));
}
