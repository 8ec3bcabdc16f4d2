// make-demo-layout FOLDER: writes the demo cabinet's layout ("Layout.cfg", "star.trj") into FOLDER
// and lists the pictures it names.
#include "frontend/display/layout/demo_layout.h"
#include "platform/disk_file_system.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-layout FOLDER\n");
        return 2;
    }
    quelix::DiskFileSystem files(argv[1]);
    std::string error;
    if (!quelix::WriteDemoLayout(files, "", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (const quelix::DemoPicture& picture : quelix::DemoLayoutPictures())
        std::printf("%.*s %dx%d %.*s\n", static_cast<int>(picture.name.size()), picture.name.data(),
                    picture.width, picture.height, static_cast<int>(picture.content.size()),
                    picture.content.data());
    return 0;
}
