#include "frontend/display/layout/demo_layout.h"

#include "formats/layout/layout_writer.h"
#include "formats/layout/trajectory_file.h"

namespace quelix {

const std::vector<DemoPicture>& DemoLayoutPictures() {
    static const std::vector<DemoPicture> pictures = {
        {"background.png", 640, 480, "whole-screen background"},
        {"snap.png", 280, 210, "snapshot shown when a game has none"},
        {"marquee.png", 280, 70, "marquee shown when a game has none"},
        {"selection.png", 260, 24, "selection bar of the text list"},
        {"reflection.png", 280, 50, "starting picture of the snapshot's reflection"},
        {"logo.png", 260, 40, "blinking 'insert coin' logo"},
        {"star.png", 24, 24, "star on magenta (255,0,255) as the colour key"},
        {"stripes.png", 640, 8, "stripe pattern that scrolls left, seamless when wrapped"},
        {"font.png", 256, 80,
         "bitmap font: 16x16 cells, 16 a row; cells A-Z 0-25, ' , . : ( ) 26-31, "
         "a-z 33-58, 0-9 66-75"},
    };
    return pictures;
}

namespace {

// The star's path: clockwise along the screen's edge, ending where it began (a looping trajectory
// never shows its last point, so the loop closes without a pause).
std::vector<TrajectoryEntry> StarPath() {
    std::vector<TrajectoryEntry> points;
    const int left = 8, top = 8, right = 608, bottom = 420, steps = 15;
    auto leg = [&](int x0, int y0, int x1, int y1) {
        for (int i = 0; i < steps; ++i)
            points.push_back({x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, 24, 24, 0});
    };
    leg(left, top, right, top);
    leg(right, top, right, bottom);
    leg(right, bottom, left, bottom);
    leg(left, bottom, left, top);
    points.push_back({left, top, 24, 24, 0});
    return points;
}

void Place(LayoutRecord& object, int left, int top, int width, int height, int layer) {
    object.visible = -1;
    object.left = left;
    object.top = top;
    object.width = width;
    object.height = height;
    object.layer = layer;
}

} // namespace

bool WriteDemoLayout(FileSystem& files, std::string_view folder, std::string* error, DemoMotion motion) {
    LayoutSource source = DefaultLayoutSource();
    source.globals.resolutionx = 640;
    source.globals.resolutiony = 480;
    source.globals.transparent = 0xFF00FF;
    source.globals.control = static_cast<int32_t>(ListControl::UpDown);
    for (LayoutRecord& object : source.objects)
        object.visible = 0;

    LayoutRecord& background = source.objects[kKindLayout];
    Place(background, 0, 0, 640, 480, 0);
    background.imagefilename = "background.png";

    LayoutRecord& list = source.objects[kKindListTxt];
    Place(list, 20, 40, 260, 24, 3);
    list.nbitems = 14;
    list.font_sizey = 22;
    list.offset = 2;
    list.fontname = "Arial";
    list.font_color = 0xFFFFFF;
    list.selectionfilename = "selection.png";
    list.alphaselection = 160;
    list.selectionpos = 6;
    list.fixselection = 0;
    list.textalign = "LEFT";

    LayoutRecord& snap = source.objects[kKindSnap];
    Place(snap, 340, 40, 280, 210, 2);
    snap.imagefilename = "snap.png";

    LayoutRecord& reflection = source.objects[kKindReflection1];
    Place(reflection, 340, 252, 280, 50, 4);
    reflection.imagefilename = "reflection.png";
    reflection.srcleft = 340;
    reflection.srctop = 190;
    reflection.srcwidth = 280;
    reflection.srcheight = 60;
    reflection.flipped = -1;
    reflection.gradualmask = -1;

    LayoutRecord& marquee = source.objects[kKindMarquee];
    Place(marquee, 340, 310, 280, 70, 2);
    marquee.imagefilename = "marquee.png";

    LayoutRecord& info = source.objects[kKindInfo];
    Place(info, 340, 388, 280, 40, 3);
    info.fontname = "Arial";
    info.font_sizey = 14;
    info.font_color = 0xC0C0C0;

    LayoutRecord& logo = source.objects[kKindImage1 + 1];
    Place(logo, 20, 392, 260, 40, 5);
    logo.imagefilename = "logo.png";
    logo.blink = -1;
    logo.visibleblink = 700;
    logo.hiddenblink = 300;

    LayoutRecord& star = source.objects[kKindImage1];
    Place(star, 8, 8, 24, 24, 6);
    star.imagefilename = "star.png";
    star.usetrajectory = -1;
    star.trajectoryfile = "star.trj";
    star.trajectorydelay = 40;
    star.trajectoryreplication = 2;
    star.trajectoryreplicationindex = -2;
    star.alpha = 220;

    // The stripe and the ticker end above the screen's bottom 20 rows, where the credits line is
    // written over the layout; the ticker's letters keep clear of the panels' bottom edge (y 447).
    LayoutRecord& stripes = source.objects[kKindCustom0];
    Place(stripes, 0, 452, 640, 8, 1);
    stripes.imagefilename = "stripes.png";
    stripes.scroll = 2;
    stripes.speed = 1;
    stripes.scrolldelay = 30;

    LayoutRecord& ticker = source.objects[kKindScrollText1];
    Place(ticker, 0, 431, 640, 16, 4);
    ticker.imagefilename = "font.png";
    ticker.nbcharbyrow = 16;
    ticker.bitmapfontwitdth = 16;
    ticker.bitmapfontheight = 16;
    ticker.txtscrollspeed = 2;
    ticker.txtscrolldelay = 20;
    ticker.defaultext = "Welcome to the Quelix demo cabinet. Insert coin.";

    const struct {
        int kind;
        int left, top, width, height;
        const char* action;
    } zones[] = {
        {kKindClickZone1, 20, 40, 260, 160, "PREVGAME"},
        {kKindClickZone1 + 1, 20, 208, 260, 160, "NEXTGAME"},
        {kKindClickZone1 + 2, 340, 40, 280, 210, "RUNGAME"},
    };
    for (const auto& zone : zones) {
        LayoutRecord& object = source.objects[zone.kind];
        Place(object, zone.left, zone.top, zone.width, zone.height, 7);
        object.action = zone.action;
    }

    if (motion == DemoMotion::Still) {
        logo.blink = 0;
        star.usetrajectory = 0;
        stripes.speed = 0;
        ticker.txtscrollspeed = 0;
    }

    if (!files.WriteFile(JoinPath(folder, "star.trj"), FormatTrajectory(StarPath()))) {
        if (error)
            *error = "Cannot write " + JoinPath(folder, "star.trj") + ".";
        return false;
    }
    return WriteLayoutFile(files, JoinPath(folder, "Layout.cfg"), source, error);
}

} // namespace quelix
