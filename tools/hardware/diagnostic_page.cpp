/*
 * Builds a test page with an Init and a Set Mode button for each unit id from 7 to 10, plus
 * buttons that act on all four, and reports each result in an information box. Set Mode sends the
 * mode chosen in the combo box with kModeLimit and succeeds only when the driver answers Taken.
 * The pause between units goes through sleep_, which SetSleep can replace.
 */
#include "tools/hardware/diagnostic_page.h"

#include "platform/ledwiz/driver.h"
#include "tools/common/dialogs.h"
#include "tools/hardware/core/hardware_texts.h"
#include "tools/hardware/hardware_session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>

namespace quelix {

namespace ht = hardware_texts;

namespace {

constexpr std::chrono::milliseconds kModeLimit{1000};

// Two upper-case hex digits behind a lower-case prefix: 7 gives "0x07", 10 gives "0x0A".
QString Hex(int id) {
    return QStringLiteral("0x%1").arg(id, 2, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

} // namespace

DiagnosticPage::DiagnosticPage(HardwareSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    auto* grid = new QGridLayout(this);
    mode_ = new QComboBox(this);
    for (int mode : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18})
        mode_->addItem(QString::number(mode), mode);
    grid->addWidget(mode_, 0, 2);
    for (int id = 7; id <= 10; ++id) {
        auto* init = new QPushButton(QStringLiteral("Init ") + Hex(id), this);
        auto* set = new QPushButton(QStringLiteral("Set Mode on ") + Hex(id), this);
        // Ids 7 to 10 fill rows 1 to 4; row 0 holds the mode box.
        grid->addWidget(init, id - 6, 0);
        grid->addWidget(set, id - 6, 1);
        connect(init, &QPushButton::clicked, this, [this, id] {
            const bool ok = session_.driver.Init(id);
            session_.dialogs.Message(this, MessageKind::Information, Q(ht::kDiagnosticPage), Q(ok ? ht::kInitOk : ht::kInitFailed));
        });
        connect(set, &QPushButton::clicked, this, [this, id] {
            const bool ok = SetMode(id);
            session_.dialogs.Message(this, MessageKind::Information, Q(ht::kDiagnosticPage),
                                     Q(ok ? ht::kSetModeOk : ht::kSetModeFailed));
        });
    }
    auto* initAll = new QPushButton(Q(ht::kInitAll), this);
    auto* setAll = new QPushButton(Q(ht::kSetModeAll), this);
    auto* setAllDelay = new QPushButton(Q(ht::kSetModeAllDelay), this);
    delay_ = new QSpinBox(this);
    delay_->setRange(0, 99999);
    delay_->setValue(100);
    grid->addWidget(initAll, 5, 0);
    grid->addWidget(setAll, 5, 1);
    grid->addWidget(setAllDelay, 6, 1);
    grid->addWidget(new QLabel(Q(ht::kDelayField), this), 6, 2);
    grid->addWidget(delay_, 6, 3);
    grid->setRowStretch(7, 1);
    connect(initAll, &QPushButton::clicked, this, [this] {
        bool any = false;
        // Stops at the first unit that opens; success means at least one did.
        for (int id = 7; id <= 10 && !any; ++id)
            any = session_.driver.Init(id);
        session_.dialogs.Message(this, MessageKind::Information, Q(ht::kDiagnosticPage), Q(any ? ht::kInitOk : ht::kInitFailed));
    });
    connect(setAll, &QPushButton::clicked, this, [this] { SetModeOnAll(false); });
    connect(setAllDelay, &QPushButton::clicked, this, [this] { SetModeOnAll(true); });
    // Blocks the calling thread for the whole delay.
    sleep_ = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
}

QPushButton* DiagnosticPage::Button(const QString& caption) const {
    // The first button with exactly this caption, or nullptr when there is none.
    for (auto* button : findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

bool DiagnosticPage::SetMode(int id) {
    return session_.driver.GpWizSetMode(id, mode_->currentData().toInt(), kModeLimit) == ledwiz::GpWizResult::Taken;
}

void DiagnosticPage::SetModeOnAll(bool withDelay) {
    bool any = false;
    for (int id = 7; id <= 10; ++id) {
        // The pause comes before each later unit even once one has taken the mode.
        if (withDelay && id > 7)
            sleep_(delay_->value());
        // No unit is tried once one has taken the mode, so one click sets at most one unit.
        if (any)
            continue;
        any = SetMode(id);
    }
    session_.dialogs.Message(this, MessageKind::Information, Q(ht::kDiagnosticPage),
                             Q(any ? ht::kAtLeastOne : ht::kAllFailed));
}

} // namespace quelix
