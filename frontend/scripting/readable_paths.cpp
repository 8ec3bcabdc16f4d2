/*
 * Decides whether a script may read a path by comparing normalised path components against a set
 * of allowed root folders. NormalisedComponents splits on either separator, drops empty and "."
 * parts, resolves "..", lowercases and keeps a leading root component. Allows normalises the given
 * path and the host path, rejects either when it begins with "..", and then accepts the path only
 * when some root's components are a prefix of the host path's components.
 */
#include "frontend/scripting/readable_paths.h"

#include "formats/config/front_end_config.h"
#include "platform/file_system.h"
#include "platform/text.h"

namespace quelix {

std::vector<std::string> NormalisedComponents(std::string_view path) {
    std::vector<std::string> components;
    size_t i = 0;
    // A leading separator becomes the "/" root; a "C:"-style prefix becomes a lowercased drive
    // root; that leading component is never popped by "..".
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
        components.emplace_back("/");
        i = 1;
    } else if (path.size() >= 2 && path[1] == ':') {
        components.push_back(LowerCase1252(path.substr(0, 2)));
        i = 2;
    }
    const size_t rooted = components.size();
    // The bound is inclusive so the part after the last separator is taken; at the end, i becomes
    // size + 1 and the loop stops.
    while (i <= path.size()) {
        size_t end = i;
        while (end < path.size() && path[end] != '/' && path[end] != '\\')
            ++end;
        const std::string_view part = path.substr(i, end - i);
        if (part.empty() || part == ".") {
            // nothing
        } else if (part == "..") {
            // For example, "C:\Games\..\Roms\X.zip" gives "c:", "roms", "x.zip"; an absolute path
            // drops a ".." above its root, while "a/../../b" gives "..", "b".
            if (components.size() > rooted && components.back() != "..")
                components.pop_back();
            else if (rooted == 0)
                components.emplace_back("..");
        } else {
            components.push_back(LowerCase1252(part));
        }
        i = end + 1;
    }
    return components;
}

namespace {

bool Absolute(const std::vector<std::string>& components) {
    // Absolute when the path starts with the "/" root or a drive component ending in ':'; no
    // component is ever an empty string, so back() is always valid.
    return !components.empty() && (components.front() == "/" || components.front().back() == ':');
}

} // namespace

bool ReadablePaths::Allows(std::string_view path) const {
    // A relative path that climbs out of the cabinet is refused before the files are asked.
    const std::vector<std::string> given = NormalisedComponents(path);
    if (!given.empty() && given.front() == "..")
        return false;
    // The host path is checked as well, because the climb out can appear only after the file
    // system maps the path.
    const std::vector<std::string> wanted = NormalisedComponents(files_.HostPath(path));
    if (!wanted.empty() && wanted.front() == "..")
        return false;
    std::vector<std::string> roots = {"",
                                      config_.ROMDIR,
                                      std::string(FolderOf(config_.MAMEEXE)),
                                      config_.SNAPDIR,
                                      config_.SNAPVIDEODIR,
                                      config_.MARQUEEDIR,
                                      config_.CUSTOMDIR1,
                                      config_.CUSTOMDIR2,
                                      config_.CUSTOM1VIDEODIR,
                                      config_.CUSTOM2VIDEODIR,
                                      config_.PICTURELISTDIR,
                                      config_.GAMEINFODIR,
                                      config_.TEMPLATEDIR,
                                      config_.METADATADIR,
                                      config_.PLUGINDIR};
    roots.insert(roots.end(), extraFolders_.begin(), extraFolders_.end());
    for (size_t k = 0; k < roots.size(); ++k) {
        // The cabinet's own folder is "" (where relative paths start); an empty setting names nothing.
        if (k > 0 && roots[k].empty())
            continue;
        // A root whose components are empty is a prefix of every wanted path of the same kind.
        const std::vector<std::string> root = NormalisedComponents(files_.HostPath(roots[k]));
        // A relative root holds relative paths only.
        if ((!root.empty() && root.front() == "..") || Absolute(root) != Absolute(wanted))
            continue;
        // Matching is by whole components: the root "c:\roms" allows "c:\roms\a.zip" but not
        // "c:\romsextra\a.zip".
        if (root.size() <= wanted.size() && std::equal(root.begin(), root.end(), wanted.begin()))
            return true;
    }
    return false;
}

} // namespace quelix
