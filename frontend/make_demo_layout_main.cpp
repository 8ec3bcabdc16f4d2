// make-demo-layout [--still] FOLDER: writes the demo cabinet's layout ("Layout.cfg", "star.trj") into
// FOLDER and lists the pictures it names; --still writes it with nothing moving.
#include "frontend/display/layout/demo_layout.h"
#include "platform/disk_file_system.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const bool still = argc == 3 && std::string(argv[1]) == "--still";
    if (argc != 2 && !still) {
        std::fprintf(stderr, "usage: make-demo-layout [--still] FOLDER\n");
        return 2;
    }
    quelix::DiskFileSystem files(argv[argc - 1]);
    std::string error;
    const auto motion = still ? quelix::DemoMotion::Still : quelix::DemoMotion::Animated;
    if (!quelix::WriteDemoLayout(files, "", &error, motion)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (const quelix::DemoPicture& picture : quelix::DemoLayoutPictures())
        std::printf("%.*s %dx%d %.*s\n", static_cast<int>(picture.name.size()), picture.name.data(),
                    picture.width, picture.height, static_cast<int>(picture.content.size()),
                    picture.content.data());
    return 0;
}
