#pragma once
// An owner's first aid ("quelix --check"): reads what the front end reads at start-up (the
// configuration, the game list's sources, the emulator's program, the layout and its pictures, the
// layout script and the plug-ins) and tells every problem found, without opening a window and without
// writing anything.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class FileSystem;
class PictureDecoder;

// Whether a program named by the configuration can be started.
enum class ProgramState { Runnable, Missing, NotExecutable };

class ProgramProbe {
public:
    virtual ~ProgramProbe() = default;
    // program: a host path, or a bare name the search path resolves.
    virtual ProgramState Probe(const std::string& program) = 0;
};

// The host's answer: a bare name is looked for in PATH; a path must be a file with execute permission.
class HostProgramProbe final : public ProgramProbe {
public:
    ProgramState Probe(const std::string& program) override;
};

struct CheckProblem {
    std::string file; // as the cabinet's files name it ("Quelix.cfg", "layouts\Demo\Layout.cfg")
    std::string text; // one of the check_texts, filled in
};

std::vector<CheckProblem> CheckCabinet(FileSystem& files, PictureDecoder& pictures, ProgramProbe& programs);

// The report as printed: one "file: text" line a problem, then the count line.
std::string FormatCheckReport(const std::vector<CheckProblem>& problems);

} // namespace quelix
