#pragma once
// Runs long work (reading the emulator's listing, writing thousands of files) off the window's thread
// while the window keeps drawing: the caller's page is disabled meanwhile, progress reaches the bar
// through queued calls, and the call returns the work's result once it is done.
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QThread>

#include <cstdint>
#include <functional>
#include <optional>

namespace quelix {

// A progress callback for the worker: sets the bar (0 to 1000) from bytes done of total.
inline std::function<bool(uint64_t, uint64_t)> ProgressTo(QProgressBar* bar) {
    QPointer<QProgressBar> target(bar);
    return [target](uint64_t done, uint64_t total) {
        const int value = total == 0 ? 0 : static_cast<int>(done * 1000 / total);
        QMetaObject::invokeMethod(
            target.data(), [target, value] { if (target) target->setValue(value); }, Qt::QueuedConnection);
        return true;
    };
}

template <typename Work> auto RunInBackground(Work work) -> decltype(work()) {
    std::optional<decltype(work())> result;
    QEventLoop loop;
    QThread* thread = QThread::create([&] { result.emplace(work()); });
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    delete thread;
    return std::move(*result);
}

} // namespace quelix
