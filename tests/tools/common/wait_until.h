#pragma once
// Handles Qt events until a condition holds. The QTRY_ macros report to QTest, which does not run under
// GoogleTest: a failed QTRY_ only returns from the test body, so the test passes without its remaining
// checks. Tests wrap this in EXPECT_TRUE/ASSERT_TRUE instead.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <utility>

namespace quelix_test {

template <typename Condition> bool WaitUntil(Condition&& condition, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!std::forward<Condition>(condition)()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

} // namespace quelix_test
