// The layering of the tree, read from the sources' #include lines: the formats, the script engine and
// the platform core never reach up into the front end or SDL, and the desktop tools never include the
// front end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;
    int line = 0;
    std::string target;
};

// Every #include of the C++ sources under `folder`, less the sub-folders in `skipped`.
std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder,
                                   const std::vector<std::string>& skipped) {
    std::vector<Include> found;
    const fs::path base = root / folder;
    if (!fs::is_directory(base))
        return found;
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        bool skip = false;
        for (const std::string& sub : skipped)
            skip |= relative.generic_string().rfind(sub + "/", 0) == 0 || relative.generic_string() == sub;
        if (skip) {
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".hpp"))
            continue;
        std::ifstream in(it->path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            const size_t hash = text.find_first_not_of(" \t");
            if (hash == std::string::npos || text[hash] != '#')
                continue;
            const size_t word = text.find_first_not_of(" \t", hash + 1);
            if (word == std::string::npos || text.compare(word, 7, "include") != 0)
                continue;
            const size_t open = text.find_first_of("\"<", word + 7);
            if (open == std::string::npos)
                continue;
            const size_t close = text.find_first_of("\">", open + 1);
            found.push_back({relative.generic_string(), number, text.substr(open + 1, close - open - 1)});
        }
    }
    return found;
}

bool IsFrontEnd(const std::string& target) {
    return target.rfind("frontend/", 0) == 0;
}

bool IsSdl(const std::string& target) {
    return target.rfind("SDL", 0) == 0 || target.rfind("platform/sdl/", 0) == 0;
}

struct Rule {
    const char* folder;
    std::vector<std::string> skipped;
    bool noSdl;
};

// The rules, and what breaking one looks like (the check itself is checked on a scratch tree).
std::vector<std::string> Violations(const fs::path& root) {
    const Rule rules[] = {
        {"formats", {}, true},
        {"vbscript", {}, true},
        {"platform", {"platform/sdl", "platform/input", "platform/ffmpeg", "platform/ledwiz"}, true},
        {"tools", {}, false},
    };
    std::vector<std::string> violations;
    for (const Rule& rule : rules) {
        for (const Include& include : IncludesUnder(root, rule.folder, rule.skipped)) {
            if (IsFrontEnd(include.target) || (rule.noSdl && IsSdl(include.target)))
                violations.push_back(include.file + ":" + std::to_string(include.line) + " includes " +
                                     include.target);
        }
    }
    return violations;
}

TEST(LayeringTest, LowerLayersIncludeNeitherTheFrontEndNorSdl) {
    const std::vector<std::string> violations = Violations(QUELIX_SOURCE_DIR);
    std::string list;
    for (const std::string& violation : violations)
        list += violation + "\n";
    EXPECT_TRUE(violations.empty()) << list;
}

TEST(LayeringTest, TheCheckSeesEachKindOfUpwardInclude) {
    const fs::path root = fs::temp_directory_path() / ("quelix-layering-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto put = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    put("formats/config/a.cpp", "#include \"frontend/app/front_end.h\"\n");
    put("vbscript/b.h", "  #  include <SDL2/SDL.h>\n");
    put("platform/c.cpp", "#include \"platform/sdl/sdl_presenter.h\"\n");
    put("platform/sdl/d.cpp", "#include <SDL2/SDL.h>\n");          // allowed: the SDL layer
    put("platform/input/e.cpp", "#include \"frontend/app/x.h\"\n"); // not this test's rule
    put("tools/keys/f.cpp", "#include \"frontend/settings/settings.h\"\n");
    put("tools/keys/g.cpp", "#include <SDL2/SDL.h>\n// #include \"frontend/app/y.h\"\n");
    const std::vector<std::string> violations = Violations(root);
    fs::remove_all(root);
    EXPECT_EQ(violations, (std::vector<std::string>{"formats/config/a.cpp:1 includes frontend/app/front_end.h",
                                                     "vbscript/b.h:1 includes SDL2/SDL.h",
                                                     "platform/c.cpp:1 includes platform/sdl/sdl_presenter.h",
                                                     "tools/keys/f.cpp:1 includes frontend/settings/settings.h"}));
}

} // namespace
