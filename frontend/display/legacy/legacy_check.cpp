#include "frontend/display/legacy/legacy_check.h"

#include "formats/config/front_end_config.h"
#include "frontend/display/legacy/legacy_texts.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace quelix {

namespace {

using E = LegacyElement;

bool IsBareName(std::string_view path) {
    return path.find('/') == std::string_view::npos && path.find('\\') == std::string_view::npos &&
           !(path.size() >= 2 && path[1] == ':');
}

bool IsProgramFile(std::string_view path, const LegacyCheckContext& context) {
    if (IsBareName(path)) {
        // A bare name is what the launcher would find on the search path, not a file beside us.
        std::string_view folders = context.searchPath;
        while (!folders.empty()) {
            const size_t colon = folders.find(':');
            const std::string_view folder = folders.substr(0, colon);
            if (!folder.empty() && context.files->IsFile(JoinPath(folder, path)))
                return true;
            if (colon == std::string_view::npos)
                break;
            folders.remove_prefix(colon + 1);
        }
        return false;
    }
    return context.files->IsFile(path);
}

struct PictureRule {
    std::string_view file; // as the message names it
    bool scrambledAllowed;
};

} // namespace

EmulatorLookup FindEmulatorProgram(std::string_view mameExe, const LegacyCheckContext& context) {
    if (!mameExe.empty() && IsProgramFile(mameExe, context))
        return {std::string(mameExe), true};
    const size_t arguments = mameExe.find(" -");
    if (arguments == std::string_view::npos)
        return {std::string(mameExe), false};
    std::string_view program = mameExe.substr(0, arguments);
    while (!program.empty() && program.back() == ' ')
        program.remove_suffix(1);
    return {std::string(program), !program.empty() && IsProgramFile(program, context)};
}

std::string CollectLegacyLayoutProblems(const FrontEndConfig& config, const LegacyLayout& layout,
                                        const LegacyCheckContext& context) {
    FileSystem& files = *context.files;
    std::string out;
    if (config.JUKEBOX.No() && config.VIDEO.No() && config.NOEMULATOR.No() && config.ISSELECTIONSCREEN.No()) {
        const EmulatorLookup emulator = FindEmulatorProgram(config.MAMEEXE, context);
        if (!emulator.found)
            out += emulator.path + std::string(legacy_texts::kDoesNotExist);
    }
    if (!files.IsFile(config.METADATADIR + "FullList.txt"))
        out += config.METADATADIR + std::string(legacy_texts::kFullListMissing);

    const std::string& folder = config.TEMPLATEDIR;
    auto picture = [&](bool applies, std::string_view file, bool scrambledAllowed) {
        if (!applies)
            return;
        const std::string path = folder + std::string(file);
        if (files.IsFile(path))
            return;
        // The scrambled form is turned into the plain picture when the layout's pictures are loaded.
        if (scrambledAllowed) {
            const std::string scrambled = path.substr(0, path.size() - 4) + ".qlx";
            if (files.IsFile(scrambled))
                return;
        }
        out += folder + std::string(file) + std::string(legacy_texts::kDoesNotExist);
    };
    picture(true, "Layout.png", true);
    picture(layout[E::Marquee].On() || layout[E::List].On(), "missingMarquee.png", false);
    picture(layout[E::List].On(), "Selection.png", false);
    picture(layout[E::Snap].On(), "missingSnapShot.png", false);
    picture(layout[E::ListTxt].On(), "ListSelection.png", false);
    picture(layout[E::ListTxt].On(), "ListBkGround.png", false);
    picture(layout[E::Custom1].On(), "MissingCustom1.png", true);
    picture(layout[E::Custom2].On(), "MissingCustom2.png", true);
    picture(layout[E::Custom3].On(), "Custom3.png", true);
    picture(layout[E::Custom0].On(), "Custom0.png", true);
    picture(layout[E::Custom4].On(), "Custom4.png", true);
    // The message spells the layout file's name as owners have always seen it.
    if (!files.IsFile(folder + "Layout.cfg"))
        out += folder + "Layout.Cfg" + std::string(legacy_texts::kDoesNotExist);

    if (config.SCREENSAVER.Yes()) {
        const std::string pattern = "*." + config.SCREENSAVEREXTENSION;
        bool found = false;
        for (const FolderEntry& entry : files.ListFolder(config.SCREENSAVERDIR)) {
            if (!entry.isFolder && MatchWildcard(pattern, entry.name)) {
                found = true;
                break;
            }
        }
        if (!found)
            out += config.SCREENSAVERDIR + std::string(legacy_texts::kNoScreenSaverPicture);
    }
    return out;
}

bool CheckLegacyLayout(const FrontEndConfig& config, const LegacyLayout& layout, const LegacyCheckContext& context,
                       MessageBoxes& messages, const std::function<void()>& showCursor) {
    const std::string problems = CollectLegacyLayoutProblems(config, layout, context);
    if (problems.empty())
        return true;
    if (showCursor)
        showCursor();
    messages.Show(problems + std::string(legacy_texts::kCheckFooter), legacy_texts::kMessageTitle);
    return false;
}

} // namespace quelix
