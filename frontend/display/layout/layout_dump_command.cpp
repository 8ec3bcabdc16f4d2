#include "frontend/display/layout/layout_dump_command.h"

#include "formats/layout/layout_dump.h"
#include "frontend/display/layout/layout_state.h"
#include "platform/disk_file_system.h"

#include <filesystem>

namespace quelix {

namespace {

// Keeps the reader's log and messages for the error stream.
class CollectingOutput final : public DebugOutput, public MessageBoxes {
public:
    void Write(std::string_view text) override { text_ += text; }
    void Show(std::string_view text, std::string_view) override {
        text_ += text;
        text_ += "\n";
    }
    std::string text_;
};

} // namespace

int RunLayoutDump(const std::vector<std::string>& args, std::string& out, std::string& err) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err += "usage: layout-dump LAYOUT_FILE\n"
               "Prints how the front end reads a layout file: the layout-wide values, the 39 objects and the "
               "draw list (for a layout of the old kind: its lines and the value of every key).\n";
        return 2;
    }
    std::error_code ignored;
    const std::filesystem::path host = std::filesystem::absolute(args[0], ignored);
    DiskFileSystem files(host.parent_path().string());
    CollectingOutput collected;
    LayoutState state(files, collected, collected);
    const std::string name = host.filename().string();
    if (!state.Read(name, "")) {
        err += collected.text_;
        return 1;
    }
    out += DumpLayout(state.Text(), state.Document());
    err += collected.text_;
    return 0;
}

} // namespace quelix
