#include "tools/layouteditor/trajectory_tool_dialog.h"

#include "formats/layout/layout_record.h"
#include "formats/layout/layout_scrambling.h"
#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/layouteditor/document/trajectory_recorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quelix {

namespace {

constexpr const char* kFilter = "Trajectory file (*.traj)|*.traj";

QSpinBox* Spin(const char* name, int value = 0) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-kLayoutPixelLimit, kLayoutPixelLimit);
    box->setValue(value);
    return box;
}

} // namespace

TrajectoryToolDialog::TrajectoryToolDialog(FileSystem& files, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), files_(files), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Trajectory helper tools"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget;
    layout->addWidget(tabs);

    auto* parallax = new QWidget;
    auto* parallaxLayout = new QHBoxLayout(parallax);
    auto* left = new QVBoxLayout;
    auto* load = new QPushButton(QStringLiteral("Load reference Trajectory"));
    reference_ = new QListWidget;
    left->addWidget(load);
    left->addWidget(reference_);
    auto* options = new QFormLayout;
    options->addRow(QStringLiteral("Value to Add to X :"), Spin("addX"));
    options->addRow(QStringLiteral("Value to Add to Y :"), Spin("addY"));
    options->addRow(QStringLiteral("Value to Add to W :"), Spin("addW"));
    options->addRow(QStringLiteral("Value to Add to H :"), Spin("addH"));
    for (const auto& [text, name] : {std::pair{"Add W to X", "addWToX"}, std::pair{"Add H to Y", "addHToY"},
                                     std::pair{"Y=Y+H", "yIsYPlusH"}, std::pair{"Value <0  => 0", "negativeToZero"}}) {
        auto* box = new QCheckBox(QString::fromLatin1(text));
        box->setObjectName(QString::fromLatin1(name));
        options->addRow(box);
    }
    auto* apply = new QPushButton(QStringLiteral("Apply ->"));
    options->addRow(apply);
    auto* right = new QVBoxLayout;
    result_ = new QListWidget;
    auto* saveNew = new QPushButton(QStringLiteral("Save new Trajectory"));
    right->addWidget(result_);
    right->addWidget(saveNew);
    parallaxLayout->addLayout(left);
    parallaxLayout->addLayout(options);
    parallaxLayout->addLayout(right);
    tabs->addTab(parallax, QStringLiteral("Parallax trajectory"));

    auto* merge = new QWidget;
    (new QVBoxLayout(merge))->addWidget(new QLabel(QStringLiteral("Coming soon")));
    tabs->addTab(merge, QStringLiteral("Merge Trajectories"));

    auto* generator = new QWidget;
    auto* generatorLayout = new QHBoxLayout(generator);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Start X :"), Spin("startX"));
    fields->addRow(QStringLiteral("Start Y :"), Spin("startY"));
    fields->addRow(QStringLiteral("End X :"), Spin("endX"));
    fields->addRow(QStringLiteral("End Y :"), Spin("endY"));
    fields->addRow(QStringLiteral("Step X"), Spin("stepX", 1));
    fields->addRow(QStringLiteral("Step Y"), Spin("stepY", 1));
    fields->addRow(QStringLiteral("Start W:"), Spin("startW"));
    fields->addRow(QStringLiteral("Start H :"), Spin("startH"));
    for (const char* disabled : {"End W :", "End H :", "Step ;"}) {
        auto* box = Spin("unused");
        box->setEnabled(false);
        fields->addRow(QString::fromLatin1(disabled), box);
    }
    auto* generate = new QPushButton(QStringLiteral("Generate Trajectory"));
    fields->addRow(generate);
    auto* text = new QVBoxLayout;
    generated_ = new QPlainTextEdit;
    auto* saveGenerated = new QPushButton(QStringLiteral("Save new Trajectory"));
    text->addWidget(generated_);
    text->addWidget(saveGenerated);
    generatorLayout->addLayout(fields);
    generatorLayout->addLayout(text);
    tabs->addTab(generator, QStringLiteral("Trajectory generator"));

    connect(load, &QPushButton::clicked, this, &TrajectoryToolDialog::LoadReference);
    connect(apply, &QPushButton::clicked, this, &TrajectoryToolDialog::ApplyParallax);
    connect(generate, &QPushButton::clicked, this, &TrajectoryToolDialog::GenerateLines);
    connect(saveNew, &QPushButton::clicked, this, [this] { Save(NewLines()); });
    connect(saveGenerated, &QPushButton::clicked, this, [this] { Save(GeneratedLines()); });
}

QSpinBox* TrajectoryToolDialog::Field(const char* name) const {
    return findChild<QSpinBox*>(QString::fromLatin1(name));
}

QCheckBox* TrajectoryToolDialog::Option(const char* name) const {
    return findChild<QCheckBox*>(QString::fromLatin1(name));
}

void TrajectoryToolDialog::SetReference(const std::vector<std::string>& lines) {
    reference_->clear();
    for (const std::string& line : lines)
        reference_->addItem(FromSystemText(line));
}

void TrajectoryToolDialog::LoadReference() {
    auto chosen = dialogs_.OpenFile(this, QStringLiteral("Load reference Trajectory"), QDir::currentPath(), QtFilter(kFilter));
    if (!chosen || chosen->isEmpty())
        return;
    auto bytes = files_.ReadFile(ToSystemText(*chosen), ReadLimit::kLayout);
    if (!bytes)
        return;
    std::vector<std::string> lines;
    for (std::string_view line : LineViews(*bytes))
        lines.emplace_back(line);
    SetReference(lines);
}

void TrajectoryToolDialog::ApplyParallax() {
    std::vector<std::string> reference;
    for (int i = 0; i < reference_->count(); ++i)
        reference.push_back(ToSystemText(reference_->item(i)->text()));
    ParallaxOptions options;
    options.addX = Field("addX")->value();
    options.addY = Field("addY")->value();
    options.addW = Field("addW")->value();
    options.addH = Field("addH")->value();
    options.addWToX = Option("addWToX")->isChecked();
    options.addHToY = Option("addHToY")->isChecked();
    options.yIsYPlusH = Option("yIsYPlusH")->isChecked();
    options.negativeToZero = Option("negativeToZero")->isChecked();
    result_->clear();
    for (const std::string& line : ParallaxTrajectory(reference, options))
        result_->addItem(FromSystemText(line));
}

void TrajectoryToolDialog::GenerateLines() {
    generated_->clear();
    for (const char* step : {"stepX", "stepY"})
        if (Field(step)->value() == 0)
            Field(step)->setValue(1);
    LineOptions options{Field("startX")->value(), Field("startY")->value(), Field("endX")->value(),
                        Field("endY")->value(),   Field("stepX")->value(),  Field("stepY")->value(),
                        Field("startW")->value(), Field("startH")->value()};
    QStringList lines;
    for (const std::string& line : LineTrajectory(options))
        lines << FromSystemText(line);
    generated_->setPlainText(lines.join(QLatin1Char('\n')));
}

std::vector<std::string> TrajectoryToolDialog::NewLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < result_->count(); ++i)
        lines.push_back(ToSystemText(result_->item(i)->text()));
    return lines;
}

std::vector<std::string> TrajectoryToolDialog::GeneratedLines() const {
    std::vector<std::string> lines;
    for (const QString& line : generated_->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(ToSystemText(line));
    return lines;
}

void TrajectoryToolDialog::Save(const std::vector<std::string>& lines) {
    auto chosen = dialogs_.SaveFile(this, QStringLiteral("Save new Trajectory"), QDir::currentPath(), QtFilter(kFilter));
    if (!chosen || chosen->isEmpty())
        return;
    const std::string path = ToSystemText(*chosen);
    if (files_.IsFile(path) &&
        !dialogs_.Confirm(this, windowTitle(), QStringLiteral("File") + *chosen + QStringLiteral(" already exists! Overwrite?")))
        return;
    if (!files_.WriteFile(path, JoinLines(lines))) {
        dialogs_.Message(this, MessageKind::Error, windowTitle(), QStringLiteral("Cannot write ") + *chosen + QStringLiteral("."));
        return;
    }
    dialogs_.Message(this, MessageKind::Information, windowTitle(), QStringLiteral("Saved!"));
}

} // namespace quelix
