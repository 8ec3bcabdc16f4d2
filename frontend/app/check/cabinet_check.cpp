#include "frontend/app/check/cabinet_check.h"

#include "formats/config/config_texts.h"
#include "formats/config/front_end_config.h"
#include "formats/layout/layout_reader.h"
#include "frontend/app/check/check_texts.h"
#include "frontend/app/check/script_check.h"
#include "frontend/app/launch/launch_command.h"
#include "platform/file_system.h"
#include "platform/picture_decoder.h"
#include "platform/text.h"

#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace quelix {

namespace {

constexpr const char* kPlugNPlayFolder = "PLUGNPLAY";
constexpr const char* kPlugNPlayConfig = "plugnplay\\plugnplay.cfg";

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && UpperCase1252(text.substr(text.size() - end.size())) == UpperCase1252(end);
}

class Checker {
public:
    Checker(FileSystem& files, PictureDecoder& pictures, ProgramProbe& programs)
        : files_(files), pictures_(pictures), programs_(programs) {}

    std::vector<CheckProblem> Run() {
        const std::string name = ConfigurationName();
        ConfigReadContext context{files_, nullptr, "", nullptr};
        const FileRead read = files_.Read(name, ReadLimit::kSettings);
        if (read.error != FileError::None) {
            Add(name, std::string(read.error == FileError::Missing ? check_texts::kConfigMissing
                                                                   : check_texts::kConfigUnreadable) +
                          "; " + std::string(check_texts::kStopsHere));
            return std::move(problems_);
        }
        ResetConfiguration(config_);
        config_.path = name;
        LoadConfigFile(config_, name, context);
        configName_ = name;

        CheckLists();
        CheckEmulator();
        CheckLayout();
        CheckLayoutScript();
        CheckPlugins();
        return std::move(problems_);
    }

private:
    void Add(std::string file, std::string text) { problems_.push_back({std::move(file), std::move(text)}); }

    // As start-up chooses: plug'n play modules first, then the pointer file ("Quelix.cfg" without one).
    std::string ConfigurationName() {
        for (const FolderEntry& entry : files_.ListFolder(kPlugNPlayFolder)) {
            if (!entry.isFolder && EndsWithNoCase(entry.name, ".pnp"))
                return kPlugNPlayConfig;
        }
        FrontEndConfig pointer;
        ReadConfigPointer(pointer, files_, kConfigPointerName);
        return pointer.nameToActivate;
    }

    void CheckLists() {
        if (config_.USEGAMELIST.Yes()) {
            if (!files_.IsFile(config_.GAMELIST))
                Add(configName_, std::string(check_texts::kGameListMissing) + " (" + config_.GAMELIST + ")");
        } else if (!config_.ROMDIR.empty() && !files_.IsFolder(config_.ROMDIR)) {
            Add(configName_, std::string(check_texts::kRomFolderMissing) + " (" + config_.ROMDIR + ")");
        }
    }

    void CheckEmulator() {
        if (config_.NOEMULATOR.Yes() || config_.JUKEBOX.Yes() || config_.VIDEO.Yes() ||
            config_.ISSELECTIONSCREEN.Yes())
            return; // nothing of these configurations starts MAMEEXE
        std::optional<EmulatorSetting> emulator = ParseEmulatorSetting(config_.MAMEEXE);
        if (!emulator) {
            Add(configName_, std::string(check_texts::kEmulatorQuotes));
            return;
        }
        if (emulator->program.empty()) {
            Add(configName_, std::string(check_texts::kEmulatorNotSet));
            return;
        }
        const std::string program = ProgramPath(emulator->program, files_);
        switch (programs_.Probe(program)) {
        case ProgramState::Runnable:
            break;
        case ProgramState::Missing:
            Add(configName_, std::string(check_texts::kEmulatorMissingPrefix) + emulator->program);
            break;
        case ProgramState::NotExecutable:
            Add(configName_, std::string(check_texts::kEmulatorNotExecutablePrefix) + emulator->program);
            break;
        }
    }

    void CheckLayout() {
        const std::string path = config_.TEMPLATEDIR + "Layout.cfg";
        const FileRead read = files_.Read(path, ReadLimit::kLayout);
        if (read.error != FileError::None) {
            Add(path, std::string(read.error == FileError::Missing ? check_texts::kLayoutMissing
                                                                   : check_texts::kLayoutUnreadable));
            return;
        }
        LayoutText text;
        LayoutDocument document;
        LayoutReadContext context{&files_, config_.TEMPLATEDIR, nullptr};
        ReadLayoutBytes(*read.bytes, text, document, context);
        if (text.kind == LayoutFileKind::NotALayout) {
            Add(path, std::string(check_texts::kNotALayoutPrefix) + std::string(NotALayoutReason(*read.bytes)));
            return;
        }
        if (text.kind != LayoutFileKind::ObjectFormat)
            return; // the pictures of a legacy layout are named by its own settings
        std::set<std::string> seen;
        for (const LayoutRecord& object : document.objects) {
            if (object.visible >= 0)
                continue;
            CheckPicture(path, object.imagefilename, seen);
            CheckPicture(path, object.selectionfilename, seen);
            if (object.useimagemask != 0)
                CheckPicture(path, object.imagemaskfilename, seen);
            if (object.useselectionmask != 0)
                CheckPicture(path, object.selectionmaskfilename, seen);
        }
    }

    void CheckPicture(const std::string& layoutPath, const std::string& name, std::set<std::string>& seen) {
        if (name.empty() || !seen.insert(UpperCase1252(name)).second)
            return;
        const std::string path = JoinPath(config_.TEMPLATEDIR, name);
        const FileRead read = files_.Read(path, ReadLimit::kPicture);
        if (read.error == FileError::Missing) {
            // A scrambled original is made plain when the configuration is activated.
            const size_t dot = path.rfind('.');
            if (dot != std::string::npos && files_.IsFile(path.substr(0, dot) + ".qlx"))
                return;
            Add(layoutPath, std::string(check_texts::kPictureMissingPrefix) + name);
            return;
        }
        if (read.error != FileError::None) {
            Add(layoutPath, std::string(check_texts::kPictureUnreadablePrefix) + name);
            return;
        }
        // A scrambled picture is made plain at activation; its own reader tells its faults then.
        if (!EndsWithNoCase(name, ".qlx") && !pictures_.Decode(*read.bytes))
            Add(layoutPath, std::string(check_texts::kPictureUnreadablePrefix) + name);
    }

    void CheckScriptFile(const std::string& path, std::span<const std::string_view> events) {
        const FileRead read = files_.Read(path, ReadLimit::kScript);
        if (read.error != FileError::None) {
            Add(path, std::string(check_texts::kScriptUnreadable));
            return;
        }
        for (const ScriptProblem& problem : CheckScriptText(*read.bytes, events)) {
            Add(path, problem.line > 0 ? std::string(check_texts::kLinePrefix) + std::to_string(problem.line) + ": " +
                                             problem.text
                                       : problem.text);
        }
    }

    void CheckLayoutScript() {
        const std::string path = config_.TEMPLATEDIR + "Quelix.vbs";
        if (files_.IsFile(path))
            CheckScriptFile(path, LayoutScriptEvents());
    }

    void CheckPlugins() {
        std::vector<std::string> names;
        if (config_.PLUGINBROWSE.Text() == "YES") {
            if (!files_.IsFolder(config_.PLUGINDIR)) {
                Add(configName_, std::string(check_texts::kPluginFolderMissing) + " (" + config_.PLUGINDIR + ")");
                return;
            }
            for (const FolderEntry& entry : files_.ListFolder(config_.PLUGINDIR)) {
                if (!entry.isFolder && EndsWithNoCase(entry.name, ".qlxplug"))
                    names.push_back(entry.name);
            }
            std::sort(names.begin(), names.end());
        } else {
            const std::string list =
                JoinPath(config_.PLUGINDIR, std::string(FileNameOf(configName_)) + ".plugin.load");
            std::optional<std::string> text = files_.ReadFile(list, ReadLimit::kSettings);
            if (!text)
                return; // no activation list: no plug-ins
            for (std::string_view line : SplitLines(*text)) {
                if (line.empty())
                    continue;
                const std::string path = JoinPath(config_.PLUGINDIR, line);
                if (!files_.IsFile(path))
                    Add(list, std::string(check_texts::kPluginMissingPrefix) + std::string(line));
                else
                    names.emplace_back(line);
            }
        }
        for (const std::string& name : names)
            CheckScriptFile(JoinPath(config_.PLUGINDIR, name), PluginEvents());
    }

    FileSystem& files_;
    PictureDecoder& pictures_;
    ProgramProbe& programs_;
    FrontEndConfig config_;
    std::string configName_;
    std::vector<CheckProblem> problems_;
};

ProgramState ProbePath(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return ProgramState::Missing;
    return ::access(path.c_str(), X_OK) == 0 ? ProgramState::Runnable : ProgramState::NotExecutable;
}

} // namespace

ProgramState HostProgramProbe::Probe(const std::string& program) {
    if (program.find('/') != std::string::npos)
        return ProbePath(program);
    const char* search = std::getenv("PATH");
    std::string_view folders = search ? search : "/usr/local/bin:/usr/bin:/bin";
    ProgramState best = ProgramState::Missing;
    while (true) {
        const size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        const ProgramState state = ProbePath((folder.empty() ? std::string(".") : folder) + "/" + program);
        if (state == ProgramState::Runnable)
            return state;
        if (state == ProgramState::NotExecutable)
            best = state;
        if (colon == std::string_view::npos)
            return best;
        folders.remove_prefix(colon + 1);
    }
}

std::vector<CheckProblem> CheckCabinet(FileSystem& files, PictureDecoder& pictures, ProgramProbe& programs) {
    return Checker(files, pictures, programs).Run();
}

std::string FormatCheckReport(const std::vector<CheckProblem>& problems) {
    std::string report;
    for (const CheckProblem& problem : problems)
        report += problem.file + ": " + problem.text + "\n";
    if (problems.empty())
        report += std::string(check_texts::kNoProblem) + "\n";
    else if (problems.size() == 1)
        report += std::string(check_texts::kOneProblem) + "\n";
    else
        report += std::to_string(problems.size()) + std::string(check_texts::kProblemsSuffix) + "\n";
    return report;
}

} // namespace quelix
